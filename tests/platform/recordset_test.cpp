/*
 * Exercises the SQLite-backed database layer through its record-set interface: cursor moves with
 * BOF and EOF, field names in any case, value text, searches by bound criteria, adds, edits and
 * deletes, read-only sets, schema errors, reuse of prepared queries, opening errors, backups and
 * transactions. Each test starts from a new file whose jobs table holds rows A, B and C, opened
 * through the fixture's connection db. allJobnos reads through a second connection, so it sees
 * only what reached the file. Failures are compared by the engine number of the DbError, which
 * errorOf collects.
 */
#include "platform/recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace tubrix::db {
namespace {

// Runs f and returns the engine number it raised, 0 when it raised none.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const DbError& e) {
    return e.code();
  }
  return 0;
}

class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("test.mdb");
    // The column name with spaces checks quoting in the statements the layer builds, and row B
    // holds nulls for the null cases.
    db = Database::create(path);
    db->execute(
        "create table jobs (jobno text, n integer, x real, \"Rated max length\" text);"
        "insert into jobs values ('A', 1, 1.5, '50');"
        "insert into jobs values ('B', 2, null, null);"
        "insert into jobs values ('C', 3, 0.1, '75')");
  }

  // Lists jobno of every row through a fresh connection, in the order the select returns them.
  std::vector<std::string> allJobnos() {
    auto rs = Database::open(path)->openRecordset("select * from jobs");
    std::vector<std::string> out;
    while (!rs.eof()) {
      out.push_back(rs.text("jobno"));
      rs.moveNext();
    }
    return out;
  }

  test::TempDir dir;
  std::string path;
  std::shared_ptr<Database> db;
};

// A set with no rows is at BOF and EOF at once, counts 0, has position -1, and raises
// kNoCurrentRecord for every move, read, edit and delete.
TEST_F(RecordsetTest, EmptySetHasNoCurrentRecordAndEveryMoveFails) {
  auto rs = db->openRecordset("select * from jobs where jobno = ?", {std::string("none")});
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.recordCount(), 0);
  EXPECT_EQ(rs.absolutePosition(), -1);
  EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.moveLast(); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.moveNext(); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.text("jobno"); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.edit(); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), kNoCurrentRecord);
}

// A move past either end is allowed once and lands on EOF or BOF with no current record. A second
// move the same way raises, and a move back returns to the end record. Positions count from 0, so
// 3 is out of range in a three-row set.
TEST_F(RecordsetTest, MovingPastTheEndsReachesEofAndBofThenFails) {
  auto rs = db->openRecordset("select * from jobs");
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_EQ(rs.text("jobno"), "A");

  rs.moveLast();
  EXPECT_EQ(rs.text("jobno"), "C");
  EXPECT_EQ(rs.absolutePosition(), 2);
  rs.moveNext();  // from the last record: EOF, no error
  EXPECT_TRUE(rs.eof());
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.absolutePosition(), -1);
  EXPECT_EQ(errorOf([&] { rs.text("jobno"); }), kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.moveNext(); }), kNoCurrentRecord);
  rs.movePrevious();  // back from EOF to the last record
  EXPECT_EQ(rs.text("jobno"), "C");

  rs.moveFirst();
  rs.movePrevious();  // from the first record: BOF, no error
  EXPECT_TRUE(rs.bof());
  EXPECT_FALSE(rs.eof());
  EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), kNoCurrentRecord);
  rs.moveNext();  // back from BOF to the first record
  EXPECT_EQ(rs.text("jobno"), "A");

  rs.setAbsolutePosition(1);
  EXPECT_EQ(rs.text("jobno"), "B");
  EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(3); }), kInvalidArgument);
}

// Names match in any letter case, spaces included. Null reads as empty text, while numbers read as
// their number text, 1 and 1.5.
TEST_F(RecordsetTest, FieldsByNameIgnoreCaseAndNullReadsAsEmptyText) {
  auto rs = db->openRecordset("select * from jobs");
  EXPECT_TRUE(rs.hasColumn("JOBNO"));
  EXPECT_TRUE(rs.hasColumn("rated MAX length"));
  EXPECT_FALSE(rs.hasColumn("missing"));
  EXPECT_EQ(rs.text("Rated Max Length"), "50");
  EXPECT_EQ(rs.text("N"), "1");
  EXPECT_EQ(rs.text("x"), "1.5");
  EXPECT_EQ(errorOf([&] { rs.text("missing"); }), kItemNotFound);
  rs.moveNext();
  EXPECT_TRUE(rs.isNull("x"));
  EXPECT_EQ(rs.text("x"), "");
  EXPECT_EQ(rs.text("Rated max length"), "");
  rs.moveNext();
  EXPECT_EQ(rs.text("x"), "0.1");
}

// Whole doubles drop the decimal point, and 0.1 + 0.2 reads 0.3 rather than its binary tail. 15 ×
// 6.894757 keeps all six decimals, 103.421355. Very small and very large values use E notation
// with a signed two-digit exponent, and negative zero reads 0.
TEST(ValueText, NumbersAsNumberText) {
  struct Case {
    Value value;
    const char* text;
  } cases[] = {
      {std::monostate{}, ""},
      {int64_t{-1}, "-1"},
      {0.5, "0.5"},
      {-0.06, "-0.06"},
      {100.0, "100"},
      {0.1 + 0.2, "0.3"},
      {15 * 6.894757, "103.421355"},
      {0.00001, "1E-05"},
      {1e15, "1E+15"},
      {-0.0, "0"},
      {std::string("3/8"), "3/8"},
  };
  for (const auto& c : cases) EXPECT_EQ(valueText(c.value), c.text);
}

TEST_F(RecordsetTest, FindFirstMatchesQuotesExactlyAndKeepsPlaceWhenNothingMatches) {
  // Names that mix both quote kinds, and one that looks like an SQL condition, are written through
  // set and update, then each must be found exactly.
  const std::vector<std::string> names = {"O'Brien", "say \"hi\"", "x' OR '1'='1", "it's \"both\""};
  {
    auto rs = db->openRecordset("select * from jobs");
    for (const auto& name : names) {
      rs.addNew();
      rs.set("jobno", name);
      rs.set("n", int64_t{7});
      rs.update();
    }
  }
  auto rs = db->openRecordset("select * from jobs");
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(rs.findFirst({{"jobno", name}}));
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.text("jobno"), name);
  }

  // Starting from B, each miss must set noMatch and leave B current: a different letter case, the
  // other quote kind, one wrong criterion of two, and empty text against a null.
  rs.moveFirst();
  rs.moveNext();
  struct Miss {
    const char* what;
    std::vector<std::pair<std::string, Value>> criteria;
  } misses[] = {
      {"letter case", {{"jobno", std::string("o'brien")}}},
      {"quote kind", {{"jobno", std::string("say 'hi'")}}},
      {"second criterion", {{"jobno", std::string("O'Brien")}, {"n", int64_t{8}}}},
      {"null is not empty text", {{"x", std::string("")}}},
  };
  for (const auto& m : misses) {
    SCOPED_TRACE(m.what);
    EXPECT_FALSE(rs.findFirst(m.criteria));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.text("jobno"), "B");  // the place stays
  }

  EXPECT_TRUE(rs.findFirst({{"jobno", std::string("O'Brien")}, {"n", int64_t{7}}}));
  // A null criterion matches null, so the search lands on B, the first row whose x is null.
  EXPECT_TRUE(rs.findFirst({{"x", std::monostate{}}}));
  EXPECT_EQ(rs.text("jobno"), "B");
  EXPECT_TRUE(rs.findFirst({{"n", std::string("3")}}));  // a number column found by its text
  EXPECT_EQ(rs.text("jobno"), "C");
  EXPECT_EQ(allJobnos().size(), 7u);  // nothing was run as SQL
}

// With n >= 2 the set holds B and C, and after the add it counts 3. The new row goes to the end
// while the current record stays, so moveLastModified reaches it. cancelUpdate and moving away
// both drop a pending edit. A delete leaves no current record until the next move, which goes on
// from the deleted place.
TEST_F(RecordsetTest, AddEditDeleteAreWrittenBackAndSeenAfterReopening) {
  {
    auto rs = db->openRecordset("select * from jobs where n >= ?", {int64_t{2}});
    ASSERT_TRUE(rs.updatable());
    rs.addNew();
    rs.set("JOBNO", std::string("D"));
    rs.set("Rated max length", std::string("120"));
    EXPECT_EQ(rs.text("jobno"), "D");  // the pending values read back
    rs.update();
    // As before: the record that was current stays current after adding.
    EXPECT_EQ(rs.text("jobno"), "B");
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveLastModified();
    EXPECT_EQ(rs.text("Rated max length"), "120");
    // n was never set on the added row, so it stays null.
    EXPECT_TRUE(rs.isNull("n"));

    rs.moveFirst();
    rs.edit();
    rs.set("x", 2.25);
    rs.update();
    EXPECT_EQ(rs.text("x"), "2.25");

    rs.moveNext();  // C
    rs.edit();
    rs.set("jobno", std::string("lost"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.text("jobno"), "C");
    rs.edit();
    rs.set("jobno", std::string("lost too"));
    rs.moveNext();  // moving away drops the pending edit
    rs.movePrevious();
    EXPECT_EQ(rs.text("jobno"), "C");

    rs.deleteCurrent();
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.text("jobno"); }), kNoCurrentRecord);
    EXPECT_EQ(rs.recordCount(), 2);
    rs.moveNext();  // goes on with the record after the deleted one
    EXPECT_EQ(rs.text("jobno"), "D");
    rs.deleteCurrent();
    rs.moveNext();  // the deleted one was the last
    EXPECT_TRUE(rs.eof());
  }
  // After the block, C and D are gone from the file, and B's edited x is seen through another
  // connection.
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B"}));
  auto rs = Database::open(path)->openRecordset("select * from jobs where jobno = 'B'");
  EXPECT_EQ(rs.text("x"), "2.25");
}

// Adding to an empty set leaves it at EOF rather than on the new row. Deleting that only row and
// moving back leaves it at BOF and EOF together.
TEST_F(RecordsetTest, AddingToAnEmptySetLeavesItAtItsEnd) {
  db->execute("delete from jobs");
  auto rs = db->openRecordset("select * from jobs");
  rs.addNew();
  rs.set("jobno", std::string("first"));
  rs.update();
  EXPECT_TRUE(rs.eof());
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.recordCount(), 1);
  rs.moveFirst();
  EXPECT_EQ(rs.text("jobno"), "first");
  rs.deleteCurrent();
  rs.movePrevious();
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.eof());
}

// update, set and cancelUpdate each need an addNew or edit before them.
TEST_F(RecordsetTest, UpdateWithoutAddNewOrEditIsRefused) {
  auto rs = db->openRecordset("select * from jobs");
  EXPECT_EQ(errorOf([&] { rs.update(); }), kUpdateWithoutEdit);
  EXPECT_EQ(errorOf([&] { rs.set("jobno", std::string("Z")); }), kUpdateWithoutEdit);
  EXPECT_EQ(errorOf([&] { rs.cancelUpdate(); }), kUpdateWithoutEdit);
}

// A held set refreshes a row when it becomes current, so it sees the other set's edit of B. Moving
// to C, which the other set deleted, makes edit raise kRecordDeleted.
TEST_F(RecordsetTest, ChangesThroughAnotherRecordsetShowWhenARecordBecomesCurrent) {
  auto held = db->openRecordset("select * from jobs");
  {
    auto other = db->openRecordset("select * from jobs");
    ASSERT_TRUE(other.findFirst({{"jobno", std::string("B")}}));
    other.edit();
    other.set("Rated max length", std::string("99"));
    other.update();
    ASSERT_TRUE(other.findFirst({{"jobno", std::string("C")}}));
    other.deleteCurrent();
  }
  held.moveNext();
  EXPECT_EQ(held.text("Rated max length"), "99");
  EXPECT_TRUE(held.findFirst({{"Rated max length", std::string("99")}}));
  held.moveNext();  // C went away under us: editing it must not pass unnoticed
  EXPECT_EQ(errorOf([&] { held.edit(); }), kRecordDeleted);
}

TEST_F(RecordsetTest, FindFirstSeesChangesInSmallAndLargeRecordsets) {
  // A few records are re-read by key, many in one pass: both must see a change.
  db->execute("create table big (k integer, v text)");
  // In both sizes, the last key gets the new value and key 0 is deleted after the held set was
  // opened.
  for (int n : {3, 600}) {
    SCOPED_TRACE(n);
    db->execute("delete from big");
    for (int i = 0; i < n; ++i) db->execute("insert into big values (?1, 'old')", {int64_t{i}});
    auto held = db->openRecordset("select * from big");
    db->execute("update big set v = 'new' where k = ?1", {int64_t{n - 1}});
    db->execute("delete from big where k = 0");
    ASSERT_TRUE(held.findFirst({{"v", std::string("new")}}));
    EXPECT_EQ(std::get<int64_t>(held.value("k")), n - 1);
    EXPECT_FALSE(held.findFirst({{"k", int64_t{0}}}));  // gone from the file
  }
}

// A count, a join, distinct and a computed column each make the set read-only, so addNew and edit
// raise kReadOnly. A single-table select with column and table aliases stays updatable and writes
// through the alias j to jobno.
TEST_F(RecordsetTest, QueriesOverMoreThanOneTableOrWithFiguresAreReadOnly) {
  db->execute("create table other (jobno text, y text); insert into other values ('A', 'q')");
  const char* queries[] = {
      "select count(*) as c from jobs",
      "select jobs.jobno, other.y from jobs join other on jobs.jobno = other.jobno",
      "select distinct jobno from jobs",
      "select jobno || 'x' as j from jobs",
  };
  for (const char* q : queries) {
    SCOPED_TRACE(q);
    auto rs = db->openRecordset(q);
    EXPECT_FALSE(rs.eof());
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), kReadOnly);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), kReadOnly);
  }
  auto aliased = db->openRecordset("select jobno as j, n from jobs t where t.n = ?", {int64_t{3}});
  ASSERT_TRUE(aliased.updatable());
  aliased.edit();
  aliased.set("j", std::string("C2"));
  aliased.update();
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C2"}));
}

// Table and column names match in any case. An existing column, an existing table and a missing
// table each raise their own number, whether asked through the helper or as SQL text. Quotes
// inside names and the types memo and TEXT (50) are accepted.
TEST_F(RecordsetTest, SchemaChangesRaiseTheEngineNumbersTheUpgradeTests) {
  EXPECT_TRUE(db->tableExists("JOBS"));
  EXPECT_FALSE(db->tableExists("nothing"));
  EXPECT_TRUE(db->columnExists("jobs", "RATED MAX LENGTH"));
  EXPECT_FALSE(db->columnExists("jobs", "missing"));
  EXPECT_FALSE(db->columnExists("nothing", "jobno"));

  EXPECT_EQ(errorOf([&] { db->addColumn("jobs", "JobNo", "text"); }), kColumnExists);
  EXPECT_EQ(errorOf([&] { db->createTable("Jobs", "a text"); }), kTableExists);
  EXPECT_EQ(errorOf([&] { db->addColumn("nothing", "a", "text"); }), kTableNotFound);
  // The same statements written as SQL text give the same numbers.
  EXPECT_EQ(errorOf([&] { db->execute("ALTER TABLE jobs add column n text"); }), kColumnExists);
  EXPECT_EQ(errorOf([&] { db->execute("create table jobs (a text)"); }), kTableExists);

  db->addColumn("jobs", "Min \"odd\" name", "TEXT (50)");
  db->addColumn("jobs", "notes", "memo");
  db->createTable("new table", "\"a b\" text");
  EXPECT_TRUE(db->columnExists("jobs", "min \"odd\" name"));
  EXPECT_TRUE(db->columnExists("new table", "A B"));

  auto rs = db->openRecordset("select * from jobs");
  rs.edit();
  rs.set("notes", std::string("007"));
  rs.set("Min \"odd\" name", std::string("1.50"));
  // Both new columns must return 007 and 1.50 unchanged, leading and trailing zeros included.
  rs.update();
  auto again = db->openRecordset("select * from jobs");
  EXPECT_EQ(again.text("notes"), "007");  // a memo stays text
  EXPECT_EQ(again.text("min \"odd\" name"), "1.50");
}

// Each connection keeps its queries prepared; a query run again after the
// table changed shape (on this connection or another) sees the new columns.
TEST_F(RecordsetTest, AQueryRunAgainSeesColumnsAddedSinceItsLastRun) {
  auto ro = Database::open(path, Database::Mode::ReadOnly);
  const std::string query = "select * from jobs where n >= ?1";
  // Each round adds one column, so a stale prepared select would miss it. Round 0 expects 4 + 1 =
  // 5 columns and round 1 expects 6, on both the writable and the read-only connection.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(db->openRecordset(query, {int64_t{1}}).hasColumn("extra" + std::to_string(round)));
    EXPECT_FALSE(ro->openRecordset(query, {int64_t{1}}).hasColumn("extra" + std::to_string(round)));
    db->addColumn("jobs", "extra" + std::to_string(round), "text");
    // The new column gets jobno plus x, so row B reads Bx and row C reads Cx.
    db->execute("update jobs set extra" + std::to_string(round) + " = jobno || 'x'");
    auto rw = db->openRecordset(query, {int64_t{2}});
    EXPECT_EQ(rw.text("extra" + std::to_string(round)), "Bx");
    auto r = ro->openRecordset(query, {int64_t{3}});
    EXPECT_EQ(r.text("extra" + std::to_string(round)), "Cx");
    EXPECT_EQ(r.columnNames().size(), 5u + round);
    // An edit through the updatable set still lands in the new column.
    rw.edit();
    rw.set("extra" + std::to_string(round), std::string("edited"));
    rw.update();
    EXPECT_EQ(ro->openRecordset(query, {int64_t{2}}).text("extra" + std::to_string(round)),
              "edited");
  }
}

// A query run again while a run of it is still reading gets a statement of
// its own; both reads see every row.
TEST_F(RecordsetTest, ForwardReadsOfOneQueryMayNest) {
  const std::string query = "select jobno, n, x from jobs where n >= ?1 order by n";
  std::vector<std::string> seen;
  // The outer read with n >= 1 visits A, B and C. For each of them the nested read of the same
  // query with n >= 2 yields B and C, so every line ends with :BC, and B's null x gives B2::BC.
  db->forEachRow(query, {int64_t{1}}, [&](const RowView& outer) {
    std::string inner;
    db->forEachRow(query, {int64_t{2}}, [&](const RowView& row) { inner += row.text(0); });
    seen.push_back(outer.text(0) + outer.text(1) + ":" + outer.text(2) + ":" + inner);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A1:1.5:BC", "B2::BC", "C3:0.1:BC"}));
  EXPECT_EQ(db->openRecordset(query, {int64_t{3}}).text("jobno"), "C");
  // forEachRow refuses a statement that is no query with kGeneralError, and nothing is deleted.
  EXPECT_EQ(errorOf([&] { db->forEachRow("delete from jobs", {}, [](const RowView&) {}); }),
            kGeneralError);
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C"}));
}

// A missing file raises kFileNotFound and is not created. A folder or a pipe raises kInvalidPath
// with its own message, and a text file raises kUnrecognizedFormat.
TEST_F(RecordsetTest, OpeningFailsForAMissingFileAndForAFileThatIsNoDatabase) {
  EXPECT_EQ(errorOf([&] { Database::open(dir.file("missing.mdb")); }), kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.mdb")));
  // A folder or a pipe under the name is not called missing.
  ASSERT_EQ(::mkfifo(dir.file("pipe.mdb").c_str(), 0600), 0);
  const std::pair<std::string, std::string> others[] = {
      {dir.str(), "'" + dir.str() + "' is a folder, not a database file."},
      {dir.file("pipe.mdb"),
       "'" + dir.file("pipe.mdb") + "' is not an ordinary file (a pipe, socket or device)."},
  };
  for (const auto& [other, text] : others) {
    try {
      Database::open(other);
      ADD_FAILURE() << other << " opened";
    } catch (const DbError& e) {
      EXPECT_EQ(e.code(), kInvalidPath);
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
  std::ofstream(dir.file("text.mdb")) << "this is not a database, just a long enough text file\n";
  EXPECT_EQ(errorOf([&] { Database::open(dir.file("text.mdb")); }), kUnrecognizedFormat);
}

// The writable connection is closed first. The read-only one reads rows but refuses every write,
// and the file keeps its three rows.
TEST_F(RecordsetTest, ReadOnlyModeRefusesEveryWrite) {
  db->close();
  auto ro = Database::open(path, Database::Mode::ReadOnly);
  EXPECT_TRUE(ro->isReadOnly());
  auto rs = ro->openRecordset("select * from jobs");
  EXPECT_EQ(rs.text("jobno"), "A");
  EXPECT_FALSE(rs.updatable());
  EXPECT_EQ(errorOf([&] { rs.addNew(); }), kReadOnly);
  EXPECT_EQ(errorOf([&] { rs.edit(); }), kReadOnly);
  EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), kReadOnly);
  EXPECT_EQ(errorOf([&] { ro->execute("delete from jobs"); }), kReadOnly);
  EXPECT_EQ(errorOf([&] { ro->addColumn("jobs", "more", "text"); }), kReadOnly);
  EXPECT_EQ(allJobnos().size(), 3u);
}

// A closed set raises kObjectInvalid on any use. A set opened before its database closed still
// reads its current row, but writing and running new statements raise kObjectInvalid.
TEST_F(RecordsetTest, ClosedDatabaseAndRecordsetRaiseInsteadOfCrashing) {
  auto rs = db->openRecordset("select * from jobs");
  rs.close();
  EXPECT_EQ(errorOf([&] { rs.eof(); }), kObjectInvalid);
  auto kept = db->openRecordset("select * from jobs");
  db->close();
  EXPECT_EQ(kept.text("jobno"), "A");  // rows already read stay readable
  EXPECT_EQ(errorOf([&] {
              kept.edit();
              kept.update();
            }),
            kObjectInvalid);
  EXPECT_EQ(errorOf([&] { db->execute("select 1"); }), kObjectInvalid);
  EXPECT_EQ(errorOf([&] { db->openRecordset("select * from jobs"); }), kObjectInvalid);
}

// backupTo copies while a set is open on the source and replaces a target that is no database. It
// leaves no .part file behind and keeps the source writable. A target folder that does not exist
// gives an error.
TEST_F(RecordsetTest, BackupToCopiesAnOpenDatabaseAndReplacesAnOlderCopy) {
  auto held = db->openRecordset("select * from jobs");
  const std::string copy = dir.file("copy.mdb");
  std::ofstream(copy) << "an older copy that is not even a database";
  backupTo(*db, copy);
  EXPECT_FALSE(std::filesystem::exists(copy + ".part"));
  auto rs = Database::open(copy)->openRecordset("select * from jobs");
  EXPECT_EQ(rs.recordCount(), 3);
  rs.moveLast();
  EXPECT_EQ(rs.text("Rated max length"), "75");
  held.edit();  // the source stays usable
  held.set("n", int64_t{10});
  held.update();

  EXPECT_NE(errorOf([&] { backupTo(*db, dir.file("no/such/folder/copy.mdb")); }), 0);
}

// A Transaction left without commit, whether by an exception or by a failing statement, undoes
// every statement inside it. The failing statement's own number, kTableNotFound, is what comes
// out. Only commit makes the insert stick.
TEST_F(RecordsetTest, TransactionLandsWholeOrNotAtAll) {
  // Interrupted half-way by an exception: the file is as it was, also as
  // another connection sees it.
  try {
    Transaction t(*db);
    db->execute("insert into jobs (jobno) values ('D')");
    db->execute("update jobs set n = 99");
    throw std::runtime_error("disk full");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Database::open(path)->openRecordset("select * from jobs where n = 99").recordCount(),
            0);

  // A failing statement inside: the earlier statements go too.
  EXPECT_EQ(errorOf([&] {
              Transaction t(*db);
              db->execute("insert into jobs (jobno) values ('D')");
              db->execute("insert into nosuchtable values (1)");
              t.commit();
            }),
            kTableNotFound);
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C"}));

  {
    Transaction t(*db);
    db->execute("insert into jobs (jobno) values ('D')");
    // Not nested: a second guard on the same database is refused.
    EXPECT_EQ(errorOf([&] { Transaction inner(*db); }), kGeneralError);
    t.commit();
  }
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// Another connection holds an open transaction with a pending insert. With the busy timeout at 0,
// a transaction on db fails at once instead of waiting. Once the holder commits, its row X is in
// the file.
TEST_F(RecordsetTest, TransactionOnALockedFileFailsBeforeWriting) {
  auto other = Database::open(path);
  Transaction holding(*other);
  other->execute("insert into jobs (jobno) values ('X')");
  sqlite3_busy_timeout(db->handle(), 0);
  EXPECT_NE(errorOf([&] { Transaction t(*db); }), 0);
  holding.commit();
  EXPECT_EQ(allJobnos(), (std::vector<std::string>{"A", "B", "C", "X"}));
}

}  // namespace
}  // namespace tubrix::db
