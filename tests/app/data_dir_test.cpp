/*
 * Checks how the data folder is found and filled. resolveDataDir and defaultDataDir pick a path
 * from the command line, environment variables and HOME, and templateDir names the template
 * source. prepareDataDir and prepareDataFolder copy template files that are missing into the
 * folder. prepareDataFolder also clears what killed backups, restores and exports left behind, and
 * sweepLeftovers can do that work on its own. Tests change the environment only through ScopedEnv,
 * which puts it back, and they touch files only inside a test::TempDir.
 */
#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) an environment variable for one test.
class ScopedEnv {
 public:
  // The current value is recorded before anything changes, so the destructor can put it back. A
  // value that is present but empty sets the variable to an empty string, which is not the same as
  // nullopt unsetting it.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Puts back the recorded value, or unsets the variable if it had none, so later tests see the
  // environment as it was.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; every caller here passes a
  // string literal.
  const char* name_;
  // Empty when the variable was unset at construction.
  std::optional<std::string> old_;
};

// Reads the whole file as text. A missing file reads as an empty string, so an equality check
// fails plainly instead of throwing.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parent folders are created first, so nested paths such as guides/guide.pdf or a data folder not
// yet made still work; an existing file is truncated and replaced.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

TEST(DataDir, CommandLineBeatsEnvironmentBeatsDefault) {
  // An absolute XDG_DATA_HOME makes the default for the last two cases predictable.
  ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
  // Each case holds the command-line text (empty means none was given), the TUBRIX_DATA_DIR value
  // or nullopt for unset, and the expected path. A trailing slash is dropped whichever source
  // wins, and an empty variable counts as unset.
  struct Case {
    std::string commandLine;
    std::optional<std::string> env;
    std::string expected;
  } cases[] = {
      {"/from/cli", "/from/env", "/from/cli"},
      {"/from/cli/", std::nullopt, "/from/cli"},
      {"", "/from/env/", "/from/env"},
      {"", "", "/xdg/data/Z_Databases_Quorvin_DoNotDelete/Tubrix-5"},
      {"", std::nullopt, "/xdg/data/Z_Databases_Quorvin_DoNotDelete/Tubrix-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine + " / " + c.env.value_or("(unset)"));
    // Set inside the loop, so each case's variable is removed again before the next case.
    ScopedEnv env("TUBRIX_DATA_DIR", c.env);
    EXPECT_EQ(resolveDataDir(c.commandLine), c.expected);
  }
}

// XDG_DATA_HOME unset, empty or relative must all fall back to HOME/.local/share.
TEST(DataDir, DefaultFallsBackToHomeWithoutAnAbsoluteXdgDataHome) {
  ScopedEnv home("HOME", "/home/dealer");
  for (std::optional<std::string> xdg :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/dir")}) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    EXPECT_EQ(defaultDataDir(),
              "/home/dealer/.local/share/Z_Databases_Quorvin_DoNotDelete/Tubrix-5");
  }
}

TEST(DataDir, TemplateFromTheEnvironmentComesFirst) {
  ScopedEnv env("TUBRIX_TEMPLATE", "/some/template");
  // With TUBRIX_TEMPLATE set, its value comes back as given.
  EXPECT_EQ(templateDir(), "/some/template");
}

class PrepareDataDir : public ::testing::Test {
 protected:
  // Builds a template with two top-level files and one file in a sub-folder, so the copy has to
  // recurse.
  void SetUp() override {
    writeFile(tmpl / "job.mdb", "job template");
    writeFile(tmpl / "step1.rtf", "step one");
    writeFile(tmpl / "guides" / "guide.pdf", "guide");
  }
  // Declaration order matters: tmpl and data are initialised from dir, so dir must stay declared
  // first.
  test::TempDir dir;
  fs::path tmpl = dir.path() / "template";
  // Two levels below the temporary root, so preparation has to create intermediate folders too.
  fs::path data = dir.path() / "deep" / "data";
};

TEST_F(PrepareDataDir, CreatesTheFolderWithEveryTemplateFile) {
  auto r = prepareDataDir(data.string(), tmpl.string());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(readFile(data / "job.mdb"), "job template");
  EXPECT_EQ(readFile(data / "step1.rtf"), "step one");
  EXPECT_EQ(readFile(data / "guides" / "guide.pdf"), "guide");
  // No staging file named after a template file may remain once the copy has finished.
  EXPECT_FALSE(fs::exists(data / "job.mdb.part"));
}

// After a first preparation the user edits two files and deletes one, and the template gains a
// file. The second call must keep the edits, bring back the deleted file and add the new one.
TEST_F(PrepareDataDir, NeverOverwritesAndOnlyAddsWhatIsMissing) {
  ASSERT_TRUE(prepareDataDir(data.string(), tmpl.string()).ok);
  writeFile(data / "job.mdb", "the user's jobs");
  writeFile(data / "guides" / "guide.pdf", "the user's copy");
  fs::remove(data / "step1.rtf");
  writeFile(tmpl / "new.bmp", "added by a later release");

  auto r = prepareDataDir(data.string(), tmpl.string());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(readFile(data / "job.mdb"), "the user's jobs");
  EXPECT_EQ(readFile(data / "guides" / "guide.pdf"), "the user's copy");
  EXPECT_EQ(readFile(data / "step1.rtf"), "step one");
  EXPECT_EQ(readFile(data / "new.bmp"), "added by a later release");
}

TEST_F(PrepareDataDir, ALostJobDatabaseIsNotReplacedByAnEmptyOne) {
  // A second database in the template, so the first preparation leaves more than one database in
  // the data folder.
  writeFile(tmpl / "setup.mdb", "setup template");
  ASSERT_TRUE(prepareDataDir(data.string(), tmpl.string()).ok);
  // A database and an ordinary template file are both deleted; only the ordinary file comes back.
  fs::remove(data / "job.mdb");
  fs::remove(data / "step1.rtf");
  ASSERT_TRUE(prepareDataDir(data.string(), tmpl.string()).ok);
  EXPECT_EQ(readFile(data / "step1.rtf"), "step one");
  // The start-up upgrade reports the missing file; the exit copy skips it,
  // so the last good copy in Backup survives.
  EXPECT_FALSE(fs::exists(data / "job.mdb"));
}

// The message must name the missing path, and the data folder must not exist afterwards, so the
// template is checked before any folder is made.
TEST_F(PrepareDataDir, MissingTemplateIsReportedWithItsPath) {
  const fs::path missing = dir.path() / "no-template";
  auto r = prepareDataDir(data.string(), missing.string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(missing.string()), std::string::npos) << r.message;
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(PrepareDataDir, FolderThatCannotBeMadeIsReportedNotThrown) {
  // A file where a folder should be stops even a privileged user.
  writeFile(dir.path() / "blocker", "a file");
  // Tried once as the blocking file itself and once as a folder below it. Both must fail with the
  // path in the message rather than throw.
  for (const fs::path& target : {dir.path() / "blocker", dir.path() / "blocker" / "data"}) {
    SCOPED_TRACE(target.string());
    auto r = prepareDataDir(target.string(), tmpl.string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(target.string()), std::string::npos) << r.message;
  }
  // A template sub-folder blocked by a file of the user's: the rest still arrives.
  writeFile(data / "guides", "in the way");
  auto r = prepareDataDir(data.string(), tmpl.string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("guides"), std::string::npos) << r.message;
  // The failure for guides does not stop the other template files, and the user's file is left
  // untouched.
  EXPECT_EQ(readFile(data / "job.mdb"), "job template");
  EXPECT_EQ(readFile(data / "guides"), "in the way");
}

TEST(DataFolder, MissingTemplateIsToldNotCrashed) {
  test::TempDir dir;
  DataDirResult r = prepareDataFolder(dir.file("data"), dir.file("no-template"));
  EXPECT_FALSE(r.ok);
  // When the template is missing, the returned DataDirResult carries a message that mentions the
  // template.
  EXPECT_NE(r.message.find("template"), std::string::npos) << r.message;
}

TEST(DataFolder, ReadOnlyDatabaseIsTold) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.file("template"));
  std::ofstream(dir.file("template/job.mdb")) << "x";
  ASSERT_TRUE(prepareDataFolder(dir.file("data"), dir.file("template")).ok);
  // The rest runs as a user whose permissions apply. When that cannot be arranged the checks are
  // skipped, because root ignores mode bits.
  test::Unprivileged user(dir.path());
  if (!user.ok()) GTEST_SKIP() << "permissions do not stop root, and no other user can be had";
  // A database the owner may only read must be reported with the word read-only.
  std::filesystem::permissions(dir.file("data/job.mdb"), std::filesystem::perms::owner_read);
  EXPECT_NE(prepareDataFolder(dir.file("data"), dir.file("template")).message.find("read-only"),
            std::string::npos);
  // A folder without write permission must then be reported as one that cannot be written.
  std::filesystem::permissions(
      dir.file("data"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_NE(
      prepareDataFolder(dir.file("data"), dir.file("template")).message.find("cannot be written"),
      std::string::npos);
}

// What a killed backup (a snapshot folder) or restore (copies of the
// databases) left in the data folder goes at start-up; names that merely look
// alike, the live databases and whatever a symbolic link points at stay.
struct Leftovers : ::testing::Test {
  test::TempDir dir;
  fs::path data = dir.file("data");
  // Sits beside data, so links can point out of the data folder.
  fs::path outside = dir.file("outside");
  void SetUp() override {
    writeFile(dir.file("template/job.mdb"), "job template");
    writeFile(outside / "job.mdb", "outside");
    // The folder is prepared before the live databases are written, so their contents are the
    // test's own and not template copies.
    ASSERT_TRUE(prepareDataFolder(data.string(), dir.file("template")).ok);
    writeFile(data / "job.mdb", "live job");
    writeFile(data / "settings.mdb", "live settings");
  }
};

TEST_F(Leftovers, OnlyTheScratchOfKilledBackupsAndRestoresGoes) {
  // A backup snapshot is a folder named .backup- plus exactly six letters or digits. A restore
  // copy is exactly job-, setup- or settings-restoring.mdb, and the match is case-sensitive.
  const char* ours[] = {
      ".backup-a1B2c3/job.mdb", ".backup-a1B2c3/settings.mdb", ".backup-a1B2c3/setup.mdb-journal",
      "job-restoring.mdb",      "setup-restoring.mdb",         "settings-restoring.mdb"};
  // These miss the patterns in length, character, prefix, case or suffix. A snapshot-named folder
  // holding a text file or a sub-folder also stays whole.
  const char* notOurs[] = {
      "my-restoring.mdb.txt", "info-restoring.mdb", "Job-restoring.mdb", "job-restoring.mdb.bak",
      "job-restoring.MDB", "restoring.mdb", ".backup-abc/job.mdb", ".backup-abcdefg/job.mdb",
      ".backup-ab_de1/job.mdb", "backup-abcdef/job.mdb",
      // the right name, but something in it that a backup does not make
      ".backup-keepme/job.mdb", ".backup-keepme/notes.txt", ".backup-subdir/old/job.mdb"};
  for (const char* f : ours) writeFile(data / f, "scratch");
  for (const char* f : notOurs) writeFile(data / f, "user's");
  fs::create_directories(data / ".backup-Zz9Yy8");  // killed right after it was made
  // A plain file with a matching name is not a snapshot folder and stays.
  writeFile(data / ".backup-QQQQQQ", "a file of that name");
  // Links named like ours point out of the data folder.
  fs::create_directories(data / ".backup-linkin");
  // Symbolic links are neither followed nor removed, so the file they point at keeps its content.
  fs::create_symlink(outside / "job.mdb", data / ".backup-linkin/job.mdb");
  fs::create_directory_symlink(outside, data / ".backup-link01");
  fs::remove(data / "settings-restoring.mdb");
  fs::create_symlink(outside / "job.mdb", data / "settings-restoring.mdb");

  const DataDirResult r = prepareDataFolder(data.string(), dir.file("template"));
  ASSERT_TRUE(r.ok) << r.message;
  // No notes means nothing failed to be removed.
  EXPECT_TRUE(r.notes.empty());

  // symlink_status is used so that a dangling link would still count as present.
  for (const char* f :
       {".backup-a1B2c3", ".backup-Zz9Yy8", "job-restoring.mdb", "setup-restoring.mdb"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / f))) << f;
  for (const char* f : notOurs) EXPECT_EQ(readFile(data / f), "user's") << f;
  EXPECT_EQ(readFile(data / ".backup-QQQQQQ"), "a file of that name");
  EXPECT_TRUE(fs::is_symlink(data / ".backup-linkin/job.mdb"));
  EXPECT_TRUE(fs::is_symlink(data / ".backup-link01"));
  EXPECT_TRUE(fs::is_symlink(data / "settings-restoring.mdb"));
  EXPECT_EQ(readFile(outside / "job.mdb"), "outside");
  EXPECT_EQ(readFile(data / "job.mdb"), "live job");
  EXPECT_EQ(readFile(data / "settings.mdb"), "live settings");
}

// Of the copies compactions moved aside one per copy stays, the newest;
// temporary files of a killed backup or export written into the folder go.
TEST_F(Leftovers, OneDatedCopyOfEachAndNoTemporaryFilesStay) {
  // The child exits at once and waitpid reaps it, so its pid names no live process. A .part file
  // carrying that pid counts as left by a killed export.
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string dead = std::to_string(pid);
  // For each base name only the newest dated copy stays, whether it is marked damaged or leftover,
  // and each journal shares the fate of its copy. A base with a single dated copy keeps it. An
  // .adk name with exactly six trailing characters counts as temporary, but five characters or
  // another extension does not.
  const char* gone[] = {"job-compacted.mdb.damaged-20260101-090000",
                        "job-compacted.mdb.damaged-20260101-090000-journal",
                        "job-compacted.mdb.damaged-20260102-090000",
                        "job-compacted.mdb.leftover-20260102-120000", "Acme.adk.a1B2c3"};
  const char* kept[] = {"job-compacted.mdb.leftover-20260103-090000",
                        "job-compacted.mdb.leftover-20260103-090000-journal",
                        "setup-compacted.mdb.damaged-20250101-090000",
                        "info-compacted.mdb.damaged-20250101-090000",
                        "job-compacted.mdb",
                        "Acme.adk.a1B2c",
                        "Acme.zip.a1B2c3"};
  for (const char* f : gone) writeFile(data / f, "old");
  for (const char* f : kept) writeFile(data / f, "kept");
  writeFile(data / (".jobs.csv.part" + dead), "killed export");
  // A part file whose suffix is 1 stays.
  writeFile(data / ".jobs.csv.part1", "export in progress");

  const DataDirResult r = prepareDataFolder(data.string(), dir.file("template"));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.notes.empty());
  for (const char* f : gone) EXPECT_FALSE(fs::exists(data / f)) << f;
  for (const char* f : kept) EXPECT_TRUE(fs::exists(data / f)) << f;
  EXPECT_FALSE(fs::exists(data / (".jobs.csv.part" + dead)));
  EXPECT_TRUE(fs::exists(data / ".jobs.csv.part1"));
}

// Another copy of the program backing up or restoring into the folder holds
// it; its scratch is work in progress, not a leftover.
TEST_F(Leftovers, ScratchOfWorkInProgressStays) {
  // Scratch is planted before the lock is taken.
  writeFile(data / "job-restoring.mdb", "being restored");
  writeFile(data / ".backup-a1B2c3/job.mdb", "being packed");
  {
    // While the folder's lock is held in shared mode, as a copy at work would hold it, the sweep
    // leaves that copy's scratch alone.
    files::FolderLock working(data.string(), files::FolderLock::Mode::SharedWait);
    ASSERT_TRUE(working.held());
    EXPECT_TRUE(sweepLeftovers(data.string()).empty());
    EXPECT_TRUE(fs::exists(data / "job-restoring.mdb"));
    EXPECT_TRUE(fs::exists(data / ".backup-a1B2c3/job.mdb"));
  }
  // Once the lock is released at the end of the block, the same scratch counts as leftover and
  // goes.
  EXPECT_TRUE(sweepLeftovers(data.string()).empty());
  EXPECT_FALSE(fs::exists(data / "job-restoring.mdb"));
  EXPECT_FALSE(fs::exists(data / ".backup-a1B2c3"));
}

// A leftover that cannot be removed is told and left; start-up goes on.
TEST_F(Leftovers, OneThatCannotBeRemovedIsToldAndStartUpGoesOn) {
  writeFile(data / ".backup-a1B2c3/job.mdb", "scratch");
  writeFile(data / "job-restoring.mdb", "scratch");
  test::Unprivileged user(dir.path());
  if (!user.ok()) GTEST_SKIP() << "permissions do not stop root, and no other user can be had";
  // Without write permission on the snapshot folder, its file cannot be removed.
  fs::permissions(data / ".backup-a1B2c3", fs::perms::owner_read | fs::perms::owner_exec);
  const DataDirResult r = prepareDataFolder(data.string(), dir.file("template"));
  // Permissions are put back right after the call, so later checks and the removal of the
  // temporary folder are not blocked.
  fs::permissions(data / ".backup-a1B2c3", fs::perms::owner_all);
  EXPECT_TRUE(r.ok) << r.message;
  // Exactly one note, naming the folder that stayed. The removable restore copy is still cleared,
  // so one failure does not stop the sweep.
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_NE(r.notes[0].find(".backup-a1B2c3"), std::string::npos) << r.notes[0];
  EXPECT_TRUE(fs::exists(data / ".backup-a1B2c3/job.mdb"));
  EXPECT_FALSE(fs::exists(data / "job-restoring.mdb"));
}

}  // namespace
}  // namespace tubrix
