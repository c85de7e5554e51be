// Restores of archives that do not hold what they should: files that are not
// the program's databases, entries that unpack to more than they say or than
// the disk holds, and data files that cannot be replaced. Each is refused
// whole: no data file changes and no copy is left behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "backup/backup_fixture.h"
#include "backup/data_archive.h"
#include "backup/frmrestore.h"
#include "platform/archive.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// A database file made from SQL text ("" gives a file of 0 bytes).
void makeDatabase(const std::string& path, const std::string& sql) {
  // Removed first so sqlite3_open creates a new file rather than adding to an old one.
  fs::remove(path);
  if (sql.empty()) {
    // Opening the stream creates the empty file, which is closed at once as the temporary goes
    // away.
    std::ofstream(path, std::ios::binary);
    return;
  }
  // An ASSERT inside a void helper returns from this helper only; the calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // sqlite3_free does nothing on a null pointer, so no check is needed when no error text was set.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Appends v little-endian, low byte first: put16(s, 0x1234) adds 0x34 and then 0x12.
void put16(std::string& s, uint16_t v) {
  for (int i = 0; i < 2; ++i) s += static_cast<char>(v >> (8 * i));
}
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}
void put64(std::string& s, uint64_t v) {
  for (int i = 0; i < 8; ++i) s += static_cast<char>(v >> (8 * i));
}

// A zip archive with one stored entry whose headers claim `declared` bytes
// (through the zip64 fields) while it holds `data`.
void writeClaimingArchive(const std::string& path, const std::string& name, const std::string& data,
                          uint64_t declared) {
  // The zip64 extra field: its id and body length, then the declared uncompressed size followed by
  // the real compressed size.
  std::string extra;
  put16(extra, 0x0001);
  put16(extra, 16);
  put64(extra, declared);
  put64(extra, data.size());
  std::string zip;
  // The local header of a stored entry; both 32-bit sizes are all ones, so a reader takes the
  // sizes from the zip64 field.
  put32(zip, 0x04034b50);
  put16(zip, 45);
  put16(zip, 0);
  put16(zip, 0);  // stored
  put16(zip, 0);
  put16(zip, 0x21);
  put32(zip, 0);  // crc
  put32(zip, 0xffffffff);
  put32(zip, 0xffffffff);
  put16(zip, static_cast<uint16_t>(name.size()));
  put16(zip, static_cast<uint16_t>(extra.size()));
  // The name, the extra field and the real data follow the header; data.size() bytes are written
  // whatever "declared" says.
  zip += name + extra + data;
  // The central directory's offset, recorded in the end record below.
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  // The central entry repeats the local header's fields and points back to the local header at
  // offset 0.
  put32(zip, 0x02014b50);
  put16(zip, 45);
  put16(zip, 45);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, 0x21);
  put32(zip, 0);
  put32(zip, 0xffffffff);
  put32(zip, 0xffffffff);
  put16(zip, static_cast<uint16_t>(name.size()));
  put16(zip, static_cast<uint16_t>(extra.size()));
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, 0);
  put32(zip, 0);
  put32(zip, 0);  // local header at 0
  zip += name + extra;
  // The size of the one central entry, from its start to the end of its name and extra field.
  const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;
  // The end record: one entry on this disk and in total, then the directory's size and offset.
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, 1);
  put16(zip, 1);
  put32(zip, directorySize);
  put32(zip, directory);
  put16(zip, 0);
  std::ofstream(path, std::ios::binary) << zip;
}

// Each test starts with a restore window open and all three databases marked "old"; a restore from
// archive() brings in the "new" copies.
struct RestoreChecks : test::BackupData {
  FrmRestore* w = nullptr;
  void SetUp() override {
    BackupData::SetUp();
    w = dynamic_cast<FrmRestore*>(&open("frmRestore"));
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) mark(f, "old");
  }
  void mark(const std::string& f, const std::string& v) {
    setValue(f, "CREATE TABLE IF NOT EXISTS marker(v TEXT)");
    setValue(f, "DELETE FROM marker");
    setValue(f, "INSERT INTO marker VALUES ('" + v + "')");
  }
  std::string marker(const std::string& f) { return value(f, "select v from marker"); }
  // An archive of the three databases (marked "new"), job.mdb replaced by
  // the file at jobFile when given.
  std::string archive(const std::string& jobFile = {}) {
    // The databases are marked "new" only while they are packed and then set back to "old", so the
    // folder and the archive differ and the markers show which copy won.
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) mark(f, "new");
    const std::string path = elsewhere.file("restore.adk");
    // Removes any archive from an earlier call in the same test before writing.
    fs::remove(path);
    {
      zip::ArchiveWriter writer(path);
      for (const char* f : {"setup.mdb", "settings.mdb", "job.mdb"})
        writer.addFile(f, std::string(f) == "job.mdb" && !jobFile.empty() ? jobFile : file(f));
      writer.commit();
    }
    for (const char* f : {"job.mdb", "setup.mdb", "settings.mdb"}) mark(f, "old");
    return path;
  }
  // Browses to path, clears earlier messages, confirms and restores, and returns the last message
  // shown, or "" if there is none.
  std::string restoreInWindow(const std::string& path) {
    ports.files.push_back(path);
    w->vbtexport[4].userClick();
    ports.messages.clear();
    ports.answers.push_back(Answer::Yes);
    w->vbtexport[0].userClick();
    return ports.messages.empty() ? std::string() : ports.messages.back().text;
  }
  // setup.mdb and settings.mdb must still read "old" (job.mdb is left to each test, since some
  // replace it with a folder or pipe), and no "-restoring" copy or name starting ".backup-" may
  // remain.
  void expectNothingChanged() {
    for (const char* f : {"setup.mdb", "settings.mdb"}) EXPECT_EQ(marker(f), "old") << f;
    for (auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find("-restoring"), std::string::npos) << name;
      EXPECT_NE(name.rfind(".backup-", 0), 0u) << name;
    }
  }
};

// Each job file fails the shape check for the reason given; every message starts with the same
// error number and prefix, and the whole restore is refused.
TEST_F(RestoreChecks, RefusesFilesThatAreNotItsDatabases) {
  const std::string sys = "CREATE TABLE build(jobno TEXT, buildname TEXT);";
  struct Case {
    std::string sql, reason;
  };
  const std::vector<Case> cases = {
      {"", "it has no table \"build\", so it is not the job database"},
      {"PRAGMA user_version=1;", "it has no table \"build\""},
      {"CREATE TABLE foo(x);", "it has no table \"build\""},
      {sys + "CREATE TABLE s(jobno, id); CREATE VIEW sys AS SELECT * FROM s;",
       "it holds the view \"sys\", which Tubrix never makes"},
      {"CREATE TABLE build(name TEXT); CREATE TABLE sys(jobno, id);",
       "its table \"build\" has no column \"jobno\""},
      {sys + "CREATE TABLE sys(jobno TEXT, name TEXT);", "its table \"sys\" has no column \"id\""},
      {sys + "CREATE TABLE sys(jobno TEXT, id TEXT);"
             "CREATE TRIGGER wipe AFTER INSERT ON sys BEGIN DELETE FROM build; END;",
       "it holds the trigger \"wipe\", which Tubrix never makes"},
  };
  const std::string hostile = elsewhere.file("hostile.mdb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // One path serves every case; makeDatabase removes the previous case's file first.
    makeDatabase(hostile, c.sql);
    const std::string text = restoreInWindow(archive(hostile));
    EXPECT_EQ(text.rfind("Restore error.\r\nError number: 3343\r\nError description: The file "
                         "job.mdb in the backup cannot be restored: " +
                             c.reason,
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Nothing was restored."), std::string::npos) << text;
    EXPECT_EQ(marker("job.mdb"), "old");
    expectNothingChanged();
  }
}

// A job file without the later columns passes the check, is restored, and comes out with the
// "refrig" column in sys; setup.mdb is restored alongside it as "new".
TEST_F(RestoreChecks, OlderJobDatabaseIsRestoredAndUpgraded) {
  // A job file from before the columns the start-up upgrade adds.
  const std::string older = elsewhere.file("older.mdb");
  makeDatabase(older,
               "CREATE TABLE build(jobno TEXT, buildname TEXT, location TEXT);"
               "CREATE TABLE sys(jobno TEXT, id TEXT, nom TEXT);"
               "INSERT INTO build VALUES ('Old Job', 'Hall', 'Town');"
               "INSERT INTO sys VALUES ('Old Job', 'S1', '3');");
  EXPECT_EQ(restoreInWindow(archive(older)), "Restore completed!");
  EXPECT_EQ(value("job.mdb", "select id from sys where jobno='Old Job'"), "S1");
  EXPECT_EQ(value("job.mdb", "select count(*) from pragma_table_info('sys') where name='refrig'"),
            "1")
      << "the restored file has the columns a save writes";
  EXPECT_EQ(marker("setup.mdb"), "new");
}

// job.mdb in the data folder is a folder or a named pipe; the restore is refused with error 3044
// and the other two files stay "old".
TEST_F(RestoreChecks, DataFileThatCannotBeReplacedChangesNothing) {
  const std::string path = archive();
  struct Case {
    std::function<void()> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {[&] { fs::create_directories(dir.path() / "job.mdb" / "inside"); },
       "it is a folder, not a file"},
      {[&] { ASSERT_EQ(::mkfifo(file("job.mdb").c_str(), 0600), 0); },
       "it is not an ordinary file (a pipe, socket or device)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // remove_all clears either the previous case's folder or its pipe.
    fs::remove_all(file("job.mdb"));
    c.make();
    EXPECT_EQ(restoreInWindow(path),
              "Restore error.\r\nError number: 3044\r\nError description: job.mdb in the data "
              "folder cannot be replaced: " +
                  c.reason + ". Nothing was restored.");
    expectNothingChanged();
  }
}

TEST_F(RestoreChecks, FailurePartWayPutsTheReplacedFilesBack) {
  const std::string path = archive();
  // Once setup.mdb and settings.mdb are in place, job.mdb turns into a folder.
  auto progress = [&](const std::string& f, size_t, size_t, double) {
    if (f == "job.mdb" && !fs::exists(file("settings-restoring.mdb")) &&
        fs::is_regular_file(file("job.mdb"))) {
      fs::remove(file("job.mdb"));
      fs::create_directories(dir.path() / "job.mdb" / "inside");
    }
    return true;
  };
  // restoreArchive must throw RestoreError; reaching the FAIL line fails the test.
  try {
    backup::restoreArchive(app, path, backup::partFiles(true, true), "", progress);
    FAIL() << "the restore reported success";
  } catch (const backup::RestoreError& e) {
    EXPECT_EQ(std::string(e.what()),
              "job.mdb in the data folder could not be replaced: it is a folder, not a file. "
              "setup.mdb and settings.mdb were already restored and have been put back as "
              "before. Nothing was restored.");
  }
  expectNothingChanged();
}

TEST_F(RestoreChecks, EntriesTooLargeForTheDiskAreRefusedBeforeWriting) {
  const std::string path = elsewhere.file("claims.adk");
  // A 4-byte entry claims 5 << 30 bytes, which the message gives as 5 × 1024 = 5120 MB, and it is
  // refused before anything is written.
  writeClaimingArchive(path, "job.mdb", "tiny", uint64_t(5) << 30);
  const std::string text = restoreInWindow(path);
  EXPECT_NE(text.find("The file job.mdb in the backup would unpack to 5120 MB"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Nothing was restored."), std::string::npos) << text;
  EXPECT_EQ(marker("job.mdb"), "old");
  expectNothingChanged();
}

TEST_F(RestoreChecks, EntryThatUnpacksPastItsDeclaredSizeStopsAtIt) {
  // A real job database of some size, its central size entry shrunk.
  setValue("job.mdb", "CREATE TABLE pad(b BLOB)");
  setValue("job.mdb", "INSERT INTO pad VALUES (zeroblob(4000000))");
  const std::string path = archive();
  std::string bytes = test::readFile(path);
  // Central headers are found by their signature; each name starts 46 bytes into the header, and
  // the uncompressed size sits 24 bytes in.
  const size_t central = bytes.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(central, std::string::npos);
  // Walks every central header and changes only the one named job.mdb.
  for (size_t at = central; at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
    if (bytes.compare(at + 46, 7, "job.mdb") != 0) continue;
    const uint32_t declared = 1000;
    std::memcpy(&bytes[at + 24], &declared, 4);
  }
  std::ofstream(path, std::ios::binary) << bytes;

  // largest holds the biggest size job-restoring.mdb reaches at any progress call; the error_code
  // makes a missing file count as no reading.
  uintmax_t largest = 0;
  auto progress = [&](const std::string&, size_t, size_t, double) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file("job-restoring.mdb"), ec);
    if (!ec) largest = std::max(largest, size);
    return true;
  };
  // Only the customer part is restored; the data running past the declared size raises
  // ArchiveError.
  EXPECT_THROW(backup::restoreArchive(app, path, backup::partFiles(false, true), "", progress),
               zip::ArchiveError);
  // Writing stops at the declared 1000 bytes, not at the roughly 4 MB stored.
  EXPECT_LE(largest, 1000u) << "nothing past the declared size is written";
  EXPECT_EQ(marker("job.mdb"), "old");
  expectNothingChanged();
}

}  // namespace
}  // namespace tubrix
