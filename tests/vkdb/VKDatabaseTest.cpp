#include "PracticeFile.h"

#include "vkbasis/CVKSysBase.h"
#include "vkdb/DBFileStore.h"
#include "vkdb/VKField.h"
#include "vkdb/VKQuery.h"
#include "vkdb/VKSchema.h"
#include "vkdb/VKSortKeyFunction.h"
#include "vkdb/VKTransaction.h"

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0)
{
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out)
        out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Changes a file behind the layer's back, as another program could.
void RawSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

bool Contains(const CString& text, const char* fragment)
{
    return text.Find(fragment) >= 0;
}

// Records the database errors the layer reports to the program.
class RecordingSysBase : public CVKSysBase {
public:
    RecordingSysBase() { gp_VKSysBase = this; }
    ~RecordingSysBase() override { gp_VKSysBase = nullptr; }
    void DoDBError(const CString& message) override { messages.push_back(message); }
    CString DBErrorString() override { return ", Workstation: 7"; }
    std::vector<CString> messages;
};

} // namespace

TEST(VKDatabaseOpen, CreateRefusesAnExistingFile)
{
    if (j3test::OnServer())
        GTEST_SKIP() << "a file of its own";
    j3test::TempDir folder;
    const auto file = folder.path() / "vorhanden.j3db";
    WriteBytes(file, "wichtige Daten");
    CVKDatabase db;
    EXPECT_FALSE(db.Create(file));
    EXPECT_TRUE(Contains(db.GetLastError(), "existiert bereits"));
    EXPECT_EQ(ReadBytes(file), "wichtige Daten");
}

TEST(VKDatabaseOpen, RefusedFilesStayUntouched)
{
    if (j3test::OnServer())
        GTEST_SKIP() << "files of their own";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing file", [](const auto&) {}, "j3db init"},
        {"text file", [](const auto& f) { WriteBytes(f, std::string(5000, 'x')); }, "keine lesbare Datenbank"},
        {"empty file", [](const auto& f) { WriteBytes(f, ""); }, "keine J3-Praxisdatenbank (sie ist leer)"},
        {"foreign database", [](const auto& f) { RawSql(f, "CREATE TABLE kunden(name TEXT)"); },
         "keine J3-Praxisdatenbank"},
        {"newer schema",
         [](const auto& f) {
             CVKDatabase db;
             ASSERT_TRUE(db.Create(f));
             db.Close();
             RawSql(f, ("PRAGMA user_version=" + std::to_string(CVKSchema::CurrentVersion() + 1)).c_str());
         },
         "Programm aktualisieren"},
        {"damaged schema page",
         [](const auto& f) {
             CVKDatabase db;
             ASSERT_TRUE(db.Create(f));
             db.Close();
             WriteBytes(f, std::string(3000, '\x5A'), 100);  // behind the 100-byte header
         },
         "keine lesbare Datenbank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        j3test::TempDir folder;
        const auto file = folder.path() / "datei.j3db";
        c.make(file);
        const bool existed = std::filesystem::exists(file);
        const std::string before = ReadBytes(file);
        for (auto mode : {CVKDatabase::EOpenMode::ReadWrite, CVKDatabase::EOpenMode::ReadOnly}) {
            CVKDatabase db;
            EXPECT_FALSE(db.Open(file, mode));
            EXPECT_FALSE(db.IsOpen());
            EXPECT_TRUE(Contains(db.GetLastError(), c.message)) << db.GetLastError().GetString();
        }
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(std::filesystem::exists(file), existed);
    }
}

TEST_F(PracticeFile, OlderSchemaIsMigratedKeepingItsRecords)
{
    if (j3test::OnServer())
        GTEST_SKIP() << "changes the file's schema stamp behind the layer's back";
    db.Close();
    // Version 1 had the records but no file store.
    RawSql(Location(), "DROP TABLE files; PRAGMA user_version=1;"
                   "INSERT INTO parpool VALUES(x'323639', x'6B6579', x'76616C7565');");

    CVKDatabase reader;
    EXPECT_FALSE(reader.Open(Location(), CVKDatabase::EOpenMode::ReadOnly));
    EXPECT_TRUE(Contains(reader.GetLastError(), "schreibend")) << reader.GetLastError().GetString();

    ASSERT_TRUE(db.Open(Location())) << db.GetLastError().GetString();
    EXPECT_EQ(db.GetSchemaVersion(), CVKSchema::CurrentVersion());
    CVKQuery kept(db, "SELECT wert FROM parpool WHERE nr = x'323639'");
    ASSERT_TRUE(kept.Next());
    EXPECT_EQ(kept.ColumnText(0), "value");
    EXPECT_TRUE(CDBFileStore(db).SaveFile("C:\\neu.txt", "x"));
    EXPECT_TRUE(reader.Open(Location(), CVKDatabase::EOpenMode::ReadOnly));
}

TEST_F(PracticeFile, LockedDatabaseWaitsThenReportsAndWritesNothing)
{
    RecordingSysBase sysBase;
    CVKDatabase other;
    ASSERT_TRUE(other.Open(Location()));
    CDBFileStore store(db);
    db.SetBusyTimeout(200);
    {
        CVKTransaction otherWrite(other);
        ASSERT_TRUE(otherWrite.IsActive());
        ASSERT_TRUE(CDBFileStore(other).SaveFile("C:\\andere\\a.txt", "von der anderen Station"));

        EXPECT_FALSE(store.SaveFile("C:\\hier\\b.txt", "hier"));
        EXPECT_TRUE(Contains(db.GetLastError(), "gesperrt")) << db.GetLastError().GetString();
        ASSERT_EQ(sysBase.messages.size(), 1u);
        EXPECT_EQ(sysBase.messages[0], db.GetLastError() + ", Workstation: 7");
        ASSERT_TRUE(otherWrite.Commit());
    }
    EXPECT_FALSE(store.FileExists("C:\\hier\\b.txt"));
    EXPECT_TRUE(store.FileExists("C:\\andere\\a.txt"));
    EXPECT_TRUE(store.SaveFile("C:\\hier\\b.txt", "hier"));
}

TEST_F(PracticeFile, NestedTransactionsRollBackOnlyTheirOwnWork)
{
    CDBFileStore store(db);
    {
        CVKTransaction import(db);
        ASSERT_TRUE(store.SaveFile("C:\\i\\1.txt", "1"));
        {
            CVKTransaction part(db);
            ASSERT_TRUE(store.SaveFile("C:\\i\\2.txt", "2"));
        }  // no commit: only 2.txt goes
        ASSERT_TRUE(store.SaveFile("C:\\i\\3.txt", "3"));
        CVKDatabase other;
        ASSERT_TRUE(other.Open(Location(), CVKDatabase::EOpenMode::ReadOnly));
        EXPECT_FALSE(CDBFileStore(other).FileExists("C:\\i\\1.txt")) << "visible before the commit";
        ASSERT_TRUE(import.Commit());
    }
    EXPECT_TRUE(store.FileExists("C:\\i\\1.txt"));
    EXPECT_FALSE(store.FileExists("C:\\i\\2.txt"));
    EXPECT_TRUE(store.FileExists("C:\\i\\3.txt"));
    {
        CVKTransaction abandoned(db);
        ASSERT_TRUE(store.RemoveFile("C:\\i\\1.txt"));
    }
    EXPECT_TRUE(store.FileExists("C:\\i\\1.txt"));
}

TEST_F(PracticeFile, IntegrityCheckFindsDamageBehindTheFirstPage)
{
    if (j3test::OnServer())
        GTEST_SKIP() << "damages the file's pages";
    CDBFileStore store(db);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(store.SaveFile(CString("C:\\d\\datei") + CString(std::to_string(i)), CString(std::string(500, 'c'))));
    EXPECT_TRUE(db.CheckIntegrity()) << db.GetLastError().GetString();
    db.Close();
    WriteBytes(Location(), std::string(8 * 4096, '\x5A'), 2 * 4096);
    ASSERT_TRUE(db.Open(Location()));
    EXPECT_FALSE(db.CheckIntegrity());
    EXPECT_TRUE(Contains(db.GetLastError(), "besch\xE4" "digt")) << db.GetLastError().GetString();
}

TEST(VKDatabaseServer, RefusedLocationsNameTheServerWithoutThePassword)
{
    if (!j3test::OnServer())
        GTEST_SKIP() << "locations on a server";
    j3test::TempDir folder;
    const auto empty = j3test::NewPracticeDatabase(folder);
    const auto practice = j3test::NewPracticeDatabase(folder);
    ASSERT_TRUE(CVKDatabase().Create(practice));
    const struct {
        std::filesystem::path location;
        bool create;
        const char* message;
    } cases[] = {
        {"postgresql://pruefer:geheim@127.0.0.1:1/praxis", false,
         "Der Datenbankserver postgresql://pruefer@127.0.0.1:1/praxis ist nicht erreichbar"},
        {empty, false, "keine J3-Praxisdatenbank (sie ist leer)"},
        {practice, true, "gibt es schon Tabellen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location.string());
        CVKDatabase db;
        EXPECT_FALSE(c.create ? db.Create(c.location) : db.Open(c.location));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_TRUE(Contains(db.GetLastError(), c.message)) << db.GetLastError().GetString();
        EXPECT_FALSE(Contains(db.GetLastError(), "geheim"));
    }
    CVKDatabase db;
    EXPECT_TRUE(db.Open(practice)) << db.GetLastError().GetString();
}

TEST_F(PracticeFile, ALostServerConnectionFailsOneWriteClearlyAndTheNextOneReconnects)
{
    if (!j3test::OnServer())
        GTEST_SKIP() << "a session on a server";
    CDBFileStore store(db);
    CVKQuery session(db, "SELECT pg_backend_pid()");
    ASSERT_TRUE(session.Next());
    CVKDatabase admin;
    ASSERT_TRUE(admin.Open(Location()));
    const std::string terminate =
        "SELECT pg_terminate_backend(" + std::to_string(session.ColumnInt64(0)) + ", 5000)";
    ASSERT_TRUE(admin.ExecuteScript(terminate.c_str())) << admin.GetLastError().GetString();

    EXPECT_FALSE(store.SaveFile("C:\\weg.txt", "verloren"));
    EXPECT_TRUE(Contains(db.GetLastError(), "Keine Verbindung zum Datenbankserver postgresql://"))
        << db.GetLastError().GetString();
    EXPECT_TRUE(store.SaveFile("C:\\da.txt", "gespeichert")) << db.GetLastError().GetString();
    EXPECT_TRUE(CDBFileStore(admin).FileExists("C:\\da.txt"));
    EXPECT_FALSE(CDBFileStore(admin).FileExists("C:\\weg.txt"));
}

// j3key of the server must give the bytes of MakeKY, or the patient search
// would read other index ranges there.
TEST_F(PracticeFile, SortKeyFunctionGivesTheBytesOfMakeKY)
{
    std::vector<std::string> texts = {"", "   ", " M\xFC" "ller ", "\tStra\xDF" "e\r\n", std::string("a\0b", 3),
                                      std::string(63, 'x') + "\xDF" "y", std::string(70, '\xE6'), "\xA0Zimmer\x85"};
    for (int byte = 0; byte < 256; ++byte)
        texts.push_back(std::string(1, static_cast<char>(byte)) + "k");
    CVKQuery query(db, "SELECT j3key(?1)");
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        query.Reset();
        query.Bind(1, text);
        ASSERT_TRUE(query.Next()) << db.GetLastError().GetString();
        CString trimmed(text);
        trimmed.Trim();
        EXPECT_EQ(query.ColumnText(0), CVKField::MakeKY(trimmed, CVKSortKeyFunction::MaxLength));
    }
}
