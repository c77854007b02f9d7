#include "PracticeDb.h"

#include "dbdll/DBIdentity.h"
#include "dbdll/J3TempDir.h"
#include "dbdll/JParPool.h"
#include "dbdll/PracticeDatabase.h"
#include "j3params/J3MachineConfig.h"
#include "vkdb/DBFileFunctions.h"
#include "vkdb/VKDatabase.h"
#include "vkdb/VKTransaction.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes the process configuration name the file and the identity, as a
// workstation's configuration would.
class ConfiguredPractice : public ::testing::Test {
protected:
    void Configure(const std::filesystem::path& database)
    {
        const std::string ini = m_folder.file("j3machine.ini");
        std::ofstream(ini) << "[database]\n" << (CVKDatabase::IsServerLocation(database) ? "url" : "file") << " = "
                           << database.string()
                           << "\n[paths]\ntemp = D:\\Tmp\n[identity]\nworkstation = 7\nuser = 22\nprogid = AB\n"
                              "instance = 3\npraxis = P1\nmandant = 1\ntask = 12345\n";
        setenv("J3_CONFIG", ini.c_str(), 1);
        std::string error;
        ASSERT_TRUE(CJ3MachineConfig::ReloadCurrent(error)) << error;
    }
    void TearDown() override
    {
        CPracticeDatabase::Close();
        unsetenv("J3_CONFIG");
        std::string ignored;
        CJ3MachineConfig::ReloadCurrent(ignored);
    }

    j3test::TempDir m_folder;
};

} // namespace

TEST_F(ConfiguredPractice, OpensTheConfiguredFileWithTheConfiguredIdentity)
{
    const auto file = j3test::NewPracticeDatabase(m_folder);
    Configure(file);
    CString error;
    EXPECT_FALSE(CPracticeDatabase::Open(error));
    EXPECT_GE(error.Find("j3db init"), 0) << error.GetString();
    EXPECT_FALSE(dbDatabase.IsOpen());
    EXPECT_FALSE(dbDatabaseRO.IsOpen());

    ASSERT_TRUE(dbDatabase.Create(file));
    dbDatabase.Close();
    ASSERT_TRUE(CPracticeDatabase::Open(error)) << error.GetString();
    EXPECT_FALSE(dbDatabase.IsReadOnly());
    EXPECT_TRUE(dbDatabaseRO.IsReadOnly());
    const std::vector<CString> identity = {dbLfdWorkstation, dbPId, dbProgId, dbLfdInstanz, dbPraxisId, dbMdId, dbTaskId};
    EXPECT_EQ(identity, (std::vector<CString>{"7", "22", "AB", "3", "P1", "1", "12345"}));
    EXPECT_EQ(GetJ3TempDir(), "D:\\Tmp\\");
}

TEST_F(ConfiguredPractice, AnUnreachableServerIsNamedWithTheSettingThatChoseIt)
{
    Configure("postgresql://j3:geheim@127.0.0.1:1/praxis");
    CString error;
    EXPECT_FALSE(CPracticeDatabase::Open(error));
    for (const char* part : {"Der Datenbankserver postgresql://j3@127.0.0.1:1/praxis ist nicht erreichbar",
                             "j3machine.ini, Zeile 2 ([database] url)"})
        EXPECT_GE(error.Find(part), 0) << error.GetString();
    EXPECT_LT(error.Find("geheim"), 0);
}

namespace {

// Reads a number and stores the next, as dialog numbers are handed out.
bool CountUp()
{
    CVKTransaction transaction(dbDatabase);
    CJParPool counter(&dbDatabase, nullptr);
    counter.m_strNr = "269";
    counter.m_strKey = "zaehler";
    const bool found = counter.GetByK1(0) == CVKRSet::FOUND;
    counter.m_strValue = CString(std::to_string(found ? std::stoi(counter.m_strValue.str()) + 1 : 1));
    return (found ? counter.Rewrite("") : counter.Write("")) && transaction.Commit();
}

} // namespace

// Two workstations (processes) write the parameter pool and the file store at
// the same time; every write must arrive, and no number is handed out twice.
TEST_F(PracticeDb, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int Writes = 120;
    CPracticeDatabase::Close();
    std::vector<pid_t> children;
    for (int station = 1; station <= 2; ++station) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CString error;
            if (!CPracticeDatabase::Open(Location(), error))
                _exit(2);
            for (int i = 0; i < Writes; ++i) {
                CJParPool pool(&dbDatabase, nullptr);
                pool.m_strNr = "269";
                pool.m_strKey.Format("w%d-%03d", station, i);
                pool.m_strValue.Format("%d", i);
                CString path;
                path.Format("C:\\station%d\\%03d.txt", station, i);
                if (!pool.Write("") || !SaveTextFileDB(path, pool.m_strKey) ||
                    !SaveTextFileDB("C:\\gemeinsam.txt", pool.m_strKey) || !CountUp())
                    _exit(3);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    CString error;
    ASSERT_TRUE(CPracticeDatabase::Open(Location(), error)) << error.GetString();
    for (int station = 1; station <= 2; ++station) {
        for (int i = 0; i < Writes; ++i) {
            CJParPool pool(&dbDatabaseRO, nullptr);
            pool.m_strNr = "269";
            pool.m_strKey.Format("w%d-%03d", station, i);
            ASSERT_EQ(pool.GetByK1(0), CVKRSet::FOUND) << pool.m_strKey.GetString();
            EXPECT_EQ(pool.m_strValue, CString(std::to_string(i)));
            CString path, content;
            path.Format("C:\\station%d\\%03d.txt", station, i);
            ASSERT_TRUE(LoadTextFileDB(path, content)) << path.GetString();
            EXPECT_EQ(content, pool.m_strKey);
        }
    }
    CJParPool counter(&dbDatabaseRO, nullptr);
    counter.m_strNr = "269";
    counter.m_strKey = "zaehler";
    ASSERT_EQ(counter.GetByK1(0), CVKRSet::FOUND);
    EXPECT_EQ(counter.m_strValue, CString(std::to_string(2 * Writes))) << "an increment was lost";
    CString last;
    ASSERT_TRUE(LoadTextFileDB("C:\\gemeinsam.txt", last));
    EXPECT_TRUE(last == "w1-119" || last == "w2-119") << last.GetString();
}
