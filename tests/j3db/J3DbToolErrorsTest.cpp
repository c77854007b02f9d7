#include "J3DbToolFixture.h"

#include "support/UncheckedStoreRow.h"
#include "vkdb/VKDatabase.h"

#include <gmock/gmock.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

using ::testing::HasSubstr;

namespace {

using J3DbToolErrorsTest = J3DbToolFixture;

// A wrong call ends with 2 and points to the help; failed work ends with 1.
TEST_F(J3DbToolErrorsTest, WrongCallsAndFailedWorkChangeNothing)
{
    EXPECT_THAT(RunPlain({"--help"}).out, HasSubstr("param set NR SCHLÜSSEL WERT"));
    ASSERT_EQ(Run({"init"}).exitCode, 0);
    WriteLocal("a.txt", "x");
    ASSERT_EQ(Run({"put", m_dir.file("a.txt"), "D:\\Praxis\\Daten\\a.txt"}).exitCode, 0);
    ASSERT_EQ(mkfifo(m_dir.file("pipe").c_str(), 0600), 0);
    const std::string before = DatabaseBytes();
    const char* const kUnreachable =
        "Datenbankserver user=praxis dbname=praxis host=127.0.0.1 port=1 ist nicht erreichbar. Bitte prüfen, ob er läuft";
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* fragment;
    } cases[] = {
        {{}, 2, "Kein Befehl"},
        {{"--verbose", "ls", "C:\\"}, 2, "Unbekannte Option --verbose"},
        {{"kopiere", "a", "b"}, 2, "Unbekannter Befehl kopiere (bekannt: init, ls, put, get, rm, import, param, migrate)"},
        {{"put", m_dir.file("a.txt")}, 2, "Falsche Zahl von Argumenten für put"},
        {{"ls", "-a", "C:\\"}, 2, "ls kennt nur die Option -l"},
        {{"init", "--leer"}, 2, "Unbekannte Option --leer für init"},
        {{"param", "del", "1"}, 2, "Unbekannter Befehl param del (bekannt: get, set, ls)"},
        {{"migrate", m_database, m_database}, 2, "migrate braucht zwei verschiedene Datenbanken"},
        // Paths no dialog would ever show.
        {{"put", m_dir.file("a.txt"), "D:\\Praxis\\Daten\\..\\..\\evil.txt"}, 2, "\"..\" ist unter Windows nicht erlaubt"},
        {{"put", m_dir.file("a.txt"), "relative.txt"}, 2, "kein absoluter Pfad"},
        {{"put", m_dir.file("a.txt"), "Z:\\x.txt"}, 2, "liegt in keinem Ordner, den der Dateidialog zeigt"},
        {{"put", m_dir.file("a.txt"), "D:\\Praxis\\Daten\\a\x1B[31m.txt"}, 2,
         "a\\x1B[31m.txt\" kann nicht gespeichert werden: ein Name enthält ein Steuerzeichen"},
        {{"put", m_dir.file("fehlt.txt"), "D:\\Praxis\\Daten\\b.txt"}, 1, "gibt es nicht, oder sie ist keine Datei"},
        {{"put", m_dir.file("a.txt"), "D:\\Praxis\\Daten\\a.txt\\b"}, 1, "unter einer Datei"},
        {{"put", m_dir.file("a.txt"), "D:\\Praxis\\Daten\\Zahn 🦷.txt"}, 1, "Windows-1252"},
        {{"get", "D:\\Praxis\\Daten\\fehlt.txt"}, 1, "existiert nicht"},
        {{"get", "D:\\Praxis\\Daten\\a.txt", m_dir.file("kein/ordner/x.txt")}, 1, "kann nicht geschrieben werden"},
        {{"ls", "C:\\Nichts"}, 1, "gibt es in der Datenbank nichts"},
        {{"import", m_dir.file("fehlt"), "D:\\Praxis\\Daten"}, 1, "gibt es nicht"},
        {{"param", "set", "12a", "k", "v"}, 1, "Zahl von 0 bis 999"},
        {{"param", "set", "1", "k", "Zahn 🦷"}, 1, "Windows-1252"},
        {{"param", "set", "1", "", "v"}, 1, "Der Schlüssel \"\" ist leer oder enthält Steuerzeichen"},
        {{"param", "set", "1", "k\x1B[2J", "v"}, 1, "Der Schlüssel \"k\\x1B[2J\" ist leer"},
        {{"put", m_dir.file("pipe"), "D:\\Praxis\\Daten\\p.txt"}, 1, "gibt es nicht, oder sie ist keine Datei"},
        // However a server location carries its password, no message shows it.
        {{"--db", "postgresql://praxis:geheim@127.0.0.1:1/praxis", "ls", "C:\\"}, 1, kUnreachable},
        {{"--db", "postgresql://praxis@127.0.0.1:1/praxis?%70assword=geheim", "ls", "C:\\"}, 1, kUnreachable},
        {{"--db", "host=127.0.0.1 port=1 dbname=praxis user=praxis password=geheim", "ls", "C:\\"}, 1, kUnreachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const SResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_THAT(result.err, HasSubstr(c.fragment));
        EXPECT_THAT(result.err, ::testing::Not(HasSubstr("geheim")));
        EXPECT_EQ(result.err.find("j3db --help") != std::string::npos, c.exitCode == 2);
    }
    EXPECT_EQ(DatabaseBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("kein")));
}

TEST_F(J3DbToolErrorsTest, DatabaseFaultsSayWhatHappened)
{
    const SResult missing = Run({"ls", "C:\\x"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("j3db init"));
    std::ofstream(m_database, std::ios::binary) << "Dies ist ein Brief, keine Datenbank.\n";
    const SResult letter = Run({"param", "set", "1", "k", "v"});
    EXPECT_THAT(letter.err, HasSubstr("keine lesbare Datenbank (beschädigt oder kein SQLite-Format)"));
    EXPECT_EQ(DatabaseBytes(), "Dies ist ein Brief, keine Datenbank.\n");

    std::filesystem::remove(m_database);
    ASSERT_EQ(Run({"init"}).exitCode, 0);
    {
        CVKDatabase db;
        ASSERT_TRUE(db.Open(m_database));
        ASSERT_TRUE(j3test::StoreUnchecked(db, "D:\\Praxis\\Daten\\a.txt"));
        ASSERT_TRUE(db.ExecuteScript("DROP INDEX files_listing")) << db.GetLastError().GetString();
    }
    // Without the listing index the listing is read from the table itself.
    EXPECT_EQ(Ok({"ls", "D:\\Praxis\\Daten"}), "a.txt\n");
}

TEST_F(J3DbToolErrorsTest, ALockedDatabaseNamesTheProcessThatHoldsIt)
{
    ASSERT_EQ(Run({"init"}).exitCode, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(m_database.c_str(), &db);
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO parpool VALUES('1','k','v');",
                     nullptr, nullptr, nullptr);
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    const SResult result = Run({"param", "ls"});
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("ist von Prozess " + std::to_string(holder)));
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("Arbeitsstation")));
    EXPECT_THAT(result.err, ::testing::Not(HasSubstr("beschädigt")));
}

} // namespace
