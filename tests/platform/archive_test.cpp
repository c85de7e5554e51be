// The zip archive writer and reader, also against the standard command-line tools.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/temp_dir.h"
#include "support/template_data.h"

namespace tubrix::zip {
namespace {

namespace fs = std::filesystem;

// True when the shell finds the tool on the path. Output is discarded, so a missing tool only
// makes the tests that need it skip.
bool haveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command with its output discarded and returns std::system's status, where 0 means
// the tool succeeded.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Each test gets a fresh folder holding job.mdb and setup.mdb. make packs both into plain.adk or
// locked.adk, depending on whether a password is given.
struct Archives : ::testing::Test {
  test::TempDir dir;
  std::string job, setup;

  void SetUp() override {
    // Half text, half noise, so both the compressor and the CRC have work.
    std::mt19937 rng(7);
    std::string data;
    for (int i = 0; i < 20000; ++i) data += "job line " + std::to_string(i) + "\n";
    // The fixed seed 7 gives the same noise on every run, so a failure reproduces.
    for (int i = 0; i < 200000; ++i) data += static_cast<char>(rng());
    job = data;
    setup = "company record";
    write("job.mdb", job);
    write("setup.mdb", setup);
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir.file(name), std::ios::binary) << content;
  }
  std::string make(const std::string& password) {
    const std::string path = dir.file(password.empty() ? "plain.adk" : "locked.adk");
    ArchiveWriter w(path, password);
    // setup.mdb is added first, so in the tests entries()[0] is setup.mdb and entries()[1] is
    // job.mdb.
    w.addFile("setup.mdb", dir.file("setup.mdb"));
    w.addFile("job.mdb", dir.file("job.mdb"));
    w.commit();
    return path;
  }
};

TEST_F(Archives, RoundTripWithAndWithoutPassword) {
  // The empty password gives a plain archive and the other an encrypted one, and the entry's
  // encrypted flag must follow.
  for (const std::string password : {"", "s3cret pass"}) {
    SCOPED_TRACE(password);
    const std::string path = make(password);
    ArchiveReader r(path, true);
    ASSERT_EQ(r.entries().size(), 2u);
    EXPECT_EQ(r.entries()[0].name, "setup.mdb");
    EXPECT_EQ(r.entries()[1].name, "job.mdb");
    EXPECT_EQ(r.entries()[1].encrypted, !password.empty());
    EXPECT_EQ(r.entries()[1].size, job.size());
    r.setPassword(password);
    std::vector<double> fractions;
    // The progress callback gets the entry count, here 2, and a fraction that must end at exactly
    // 1.0. Returning true lets the check go on.
    r.verify([&](size_t, size_t n, double f) {
      EXPECT_EQ(n, 2u);
      fractions.push_back(f);
      return true;
    });
    EXPECT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    r.extract(r.entries()[1], dir.file("out.mdb"));
    EXPECT_EQ(test::readFile(dir.file("out.mdb")), job);
  }
}

// Both an empty password and a wrong one are reported as a wrong password on extract, and verify
// throws as well.
TEST_F(Archives, EncryptedEntriesNeedTheRightPassword) {
  const std::string path = make("right");
  for (const std::string given : {"", "wrong"}) {
    SCOPED_TRACE(given);
    ArchiveReader r(path);
    r.setPassword(given);
    try {
      r.extract(r.entries()[1], dir.file("out.mdb"));
      FAIL() << "extracted without the password";
    } catch (const ArchiveError& e) {
      EXPECT_TRUE(e.wrongPassword()) << e.what();
    }
    EXPECT_THROW(r.verify(), ArchiveError);
  }
}

TEST_F(Archives, DamagedDataFailsVerification) {
  const std::string path = make("");
  std::string bytes = test::readFile(path);
  bytes[bytes.size() / 2] ^= 0x5A;  // inside job.mdb's compressed data
  std::ofstream(path, std::ios::binary) << bytes;
  ArchiveReader r(path, true);
  EXPECT_THROW(r.verify(), ArchiveError);
}

TEST_F(Archives, NotAnArchiveCannotBeOpened) {
  EXPECT_THROW(ArchiveReader(dir.file("job.mdb")), ArchiveError);
  EXPECT_THROW(ArchiveReader(dir.file("missing.adk")), ArchiveError);
}

// A writer destroyed without commit leaves the file it would replace untouched. A commit whose
// progress callback returns false throws a cancelled error and leaves no file behind.
TEST_F(Archives, UncommittedWriterLeavesTheOldFile) {
  write("old.adk", "old content");
  {
    ArchiveWriter w(dir.file("old.adk"));
    w.addFile("job.mdb", dir.file("job.mdb"));
  }
  EXPECT_EQ(test::readFile(dir.file("old.adk")), "old content");
  {
    ArchiveWriter w(dir.file("cancelled.adk"));
    w.addFile("job.mdb", dir.file("job.mdb"));
    try {
      w.commit([](size_t, size_t, double) { return false; });
      FAIL() << "a cancelled write was committed";
    } catch (const ArchiveError& e) {
      EXPECT_TRUE(e.cancelled()) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(dir.file("cancelled.adk")));
}

TEST_F(Archives, FailureNamesItsOwnSystemReasonNotAStaleOne) {
  // A folder that does not exist: libzip cannot make its temporary file.
  ArchiveWriter w(dir.file("missing/x.adk"));
  w.addFile("setup.mdb", dir.file("setup.mdb"));
  // errno holds an unrelated value both before the failure and when the error is read. The
  // description must therefore come from the failure itself, not from errno read later.
  errno = EISDIR;
  try {
    w.commit();
    FAIL() << "an archive was written into a missing folder";
  } catch (const ArchiveError& e) {
    errno = EISDIR;  // what a later call may leave behind
    EXPECT_EQ(e.description(), "Failure to create temporary file: No such file or directory");
    EXPECT_EQ(errorText(e.code()).find("Is a directory"), std::string::npos) << errorText(e.code());
  }
}

// A single leading separator is dropped and the name lowercased. Any parent step, inner folder,
// drive prefix, doubled leading separator, bare dot-dot or empty name gives an empty result.
TEST(EntryNames, OnlyPlainFileNamesInLowerCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"job.mdb", "job.mdb"},
      {"\\JOB.MDB", "job.mdb"},
      {"/Setup.mdb", "setup.mdb"},
      {"../job.mdb", ""},
      {"..\\job.mdb", ""},
      {"sub/job.mdb", ""},
      {"/etc/passwd", ""},
      {"C:job.mdb", ""},
      {"..", ""},
      {"", ""},
      {"\\\\job.mdb", ""},
  };
  for (auto [name, plain] : cases) EXPECT_EQ(plainEntryName(name), plain) << name;
}

// The standard tool must accept the archive with the right password, quoted because it holds a
// space, and reject a wrong or empty one. Input from /dev/null keeps a password prompt from
// waiting.
TEST_F(Archives, StandardToolTestsOurEncryptedArchive) {
  if (!haveTool("7z")) GTEST_SKIP() << "7z is not installed (p7zip-full)";
  const std::string path = make("pw 123");
  EXPECT_EQ(run("7z t '-ppw 123' " + path), 0);
  EXPECT_NE(run("7z t -pwrong " + path), 0);
  EXPECT_NE(run("7z t -p " + path + " </dev/null"), 0);
}

// An archive made by zip -P with an upper-case entry name reads back byte for byte, and its name
// normalises to job.mdb.
TEST_F(Archives, ReadsTraditionallyEncryptedArchiveOfTheStandardTool) {
  if (!haveTool("zip")) GTEST_SKIP() << "zip is not installed";
  fs::rename(dir.file("job.mdb"), dir.file("JOB.MDB"));
  const std::string path = dir.file("tool.zip");
  ASSERT_EQ(run("cd " + dir.str() + " && zip -q -P oldpw tool.zip JOB.MDB"), 0);
  ArchiveReader r(path, true);
  ASSERT_EQ(r.entries().size(), 1u);
  EXPECT_TRUE(r.entries()[0].encrypted);
  EXPECT_EQ(plainEntryName(r.entries()[0].name), "job.mdb");
  r.setPassword("oldpw");
  r.extract(r.entries()[0], dir.file("out.mdb"));
  EXPECT_EQ(test::readFile(dir.file("out.mdb")), job);
}

}  // namespace
}  // namespace tubrix::zip
