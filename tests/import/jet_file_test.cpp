// The Jet reader on files the test writer makes, with mdbtools' mdb-export
// as the second reader of every file: both must see the same rows.
#include "import/jet_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/jet_writer.h"
#include "support/temp_dir.h"

namespace tubrix::import {
namespace {

namespace jet = test::jet;
using jet::Type;
using Cells = std::vector<std::optional<std::string>>;

// Runs a shell command and returns its stdout, or an empty string if popen fails. The exit status
// is not looked at, so a failing command shows up as missing rows.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// Single-quotes a string for the shell; each ' becomes '\'' (close the quote, an escaped quote,
// reopen). For example, O'Brien becomes 'O'\''Brien'.
std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// mdb-export's CSV: a header line, then rows; quoted text with "" inside,
// unquoted numbers, empty for null.
std::vector<Cells> mdbExport(const std::string& file, const std::string& table) {
  // -D and -T give dates and date-times as M/D/Y, which normalised() then turns into the reader's
  // form.
  const std::string cmd = std::string(TUBRIX_MDB_EXPORT) + " -D '%m/%d/%Y' -T '%m/%d/%Y' " +
                          shellQuoted(file) + " " + shellQuoted(table) + " 2>/dev/null";
  const std::string csv = run(cmd);
  std::vector<Cells> rows;
  Cells row;
  std::string cell;
  // wasQuoted tells a quoted empty cell (an empty string) from an unquoted empty one (null).
  bool quoted = false, wasQuoted = false, inQuotes = false;
  // Closes the current cell and resets the cell state for the next one.
  auto endCell = [&] {
    if (wasQuoted || !cell.empty())
      row.push_back(cell);
    else
      row.push_back(std::nullopt);
    cell.clear();
    wasQuoted = false;
  };
  for (size_t i = 0; i < csv.size(); ++i) {
    char c = csv[i];
    if (inQuotes) {
      // Inside quotes, a doubled quote is one literal quote and the second is skipped. Commas and
      // newlines stay in the cell, so a memo with "\n" remains one row.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      inQuotes = quoted = wasQuoted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\n') {
      endCell();
      rows.push_back(row);
      row.clear();
    } else {
      cell += c;
    }
  }
  (void)quoted;
  // The first line is the header of column names.
  if (!rows.empty()) rows.erase(rows.begin());  // the header
  return rows;
}

// Collects every row of the table through forEachRow, in the order the reader delivers them.
std::vector<Cells> readAll(const JetFile& f, const std::string& table) {
  std::vector<Cells> rows;
  f.forEachRow(table, [&](const JetRow& r) { rows.push_back(r); });
  return rows;
}

// mdb-export writes Yes/No as 1/0 and dates with leading zeros; our reader
// gives what the job columns hold (-1/0, M/D/YYYY).
Cells normalised(Cells row, const std::vector<jet::Column>& columns) {
  for (size_t i = 0; i < row.size() && i < columns.size(); ++i) {
    if (!row[i]) continue;
    if (columns[i].type == Type::Bool) row[i] = *row[i] == "1" ? "-1" : "0";
    if (columns[i].type == Type::DateTime) {
      int m, d, y;
      if (std::sscanf(row[i]->c_str(), "%d/%d/%d", &m, &d, &y) == 3)
        row[i] = std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
    }
  }
  return row;
}

// Builds sys rows that vary with i. jobno is "Zoë Łódź Straße" when i % 3 == 0, else the quoted
// O'Brien name. Lang is 1 or 2, mcomp is null when i % 5 == 0, and legacy is true for odd i. The
// date serial is 45000 + i, linear is 10.5444 + i, and code is i % 200, which keeps it within a
// byte. For i = 7 this gives Lang 2, mcomp 2, legacy -1, date 3/22/2023 and linear 17.5444, as the
// test expects.
jet::Table sample(int systems) {
  jet::Table t{"sys",
               {{"jobno", Type::Text},
                {"id", Type::Text},
                {"Lang", Type::Long},
                {"mcomp", Type::Int},
                {"legacy", Type::Bool},
                {"date", Type::DateTime},
                {"linear", Type::Double},
                {"comment", Type::Memo},
                {"code", Type::Byte}},
               {}};
  for (int i = 0; i < systems; ++i)
    t.rows.push_back({std::string(i % 3 ? "O'Brien \"North\" Hall" : "Zoë Łódź Straße"),
                      std::string("Unit ") + std::to_string(i), int64_t{1 + i % 2},
                      i % 5 ? jet::Value{int64_t{2}} : jet::Value{}, bool(i % 2), 45000.0 + i,
                      10.5444 + i, std::string("1. Add oil\n2. Sump heat ") + std::to_string(i),
                      int64_t{i % 200}});
  return t;
}

TEST(JetFile, ReadsWhatTheWriterWroteLikeMdbExport) {
  test::TempDir dir;
  const std::string file = dir.file("job.mdb");
  jet::Table build{"build",
                   {{"jobno", Type::Text}, {"buildname", Type::Text}, {"phone", Type::Text}},
                   {{std::string("O'Brien \"North\" Hall"), std::string("Café 北京"), {}},
                    {std::string("Zoë Łódź Straße"), {}, std::string("555-0100")}}};
  // Enough systems to spread over several data pages.
  jet::Table sys = sample(120);
  std::vector<jet::Placed> placed;
  jet::writeFile(file, {build, sys}, {}, &placed);
  // placed[1] describes sys. More than two data pages means the reader has to follow the table
  // across page boundaries.
  ASSERT_GT(placed[1].dataPages, 2u);

  JetFile f(file);
  EXPECT_EQ(f.tables(), (std::vector<std::string>{"build", "sys"}));
  // findTable matches regardless of case and returns the name as stored; an absent table gives
  // nullopt.
  EXPECT_EQ(f.findTable("SYS"), "sys");
  EXPECT_EQ(f.findTable("setup"), std::nullopt);
  EXPECT_EQ(f.columns("sys").size(), sys.columns.size());
  EXPECT_EQ(f.rowCount("sys"), 120);

  auto rows = readAll(f, "sys");
  ASSERT_EQ(rows.size(), 120u);
  // Row 0 has i = 0: the first jobno, Lang 1, a null mcomp (0 % 5 == 0), No as "0", and serial
  // 45000 as 3/15/2023.
  EXPECT_EQ(rows[0], (Cells{"Zoë Łódź Straße", "Unit 0", "1", std::nullopt, "0", "3/15/2023",
                            "10.5444", "1. Add oil\n2. Sump heat 0", "0"}));
  EXPECT_EQ(rows[7], (Cells{"O'Brien \"North\" Hall", "Unit 7", "2", "2", "-1", "3/22/2023",
                            "17.5444", "1. Add oil\n2. Sump heat 7", "7"}));

  // The second reader sees the same cells.
  for (const auto& [table, columns] : {std::pair{std::string("build"), build.columns},
                                       std::pair{std::string("sys"), sys.columns}}) {
    // build adds text in several scripts and null cells, so both readers must agree on encoding
    // and on null versus empty.
    auto ours = readAll(f, table);
    auto theirs = mdbExport(file, table);
    ASSERT_EQ(theirs.size(), ours.size()) << table;
    for (size_t i = 0; i < ours.size(); ++i)
      EXPECT_EQ(normalised(theirs[i], columns), ours[i]) << table << " row " << i;
  }
}

TEST(JetFile, RefusesFilesItCannotTrust) {
  test::TempDir dir;
  const jet::Table build{"build", {{"jobno", Type::Text}}, {{std::string("A")}}};
  const jet::Table sys = sample(200);
  std::vector<jet::Placed> placed;
  const auto good = jet::write({build, sys}, {}, &placed);
  auto damaged = good;
  // A data page in the middle of sys overwritten.
  const size_t page = placed[1].firstDataPage + 1;
  std::fill(damaged.begin() + page * jet::kPageSize, damaged.begin() + (page + 1) * jet::kPageSize,
            0xA5);
  // The file loses its last 1000 bytes.
  auto cut = good;
  cut.resize(good.size() - 1000);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // part of the refusal; nullptr when the file opens
    // True when opening succeeds and the refusal comes only from reading the rows.
    bool rowsRefused = false;
  };
  const std::vector<Case> cases = {
      {"zeros", std::vector<uint8_t>(8 * jet::kPageSize, 0), "is not a job file"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "is not a job file"},
      {"password", jet::write({build, sys}, {"secret"}), "protected by a database password"},
      {"encrypted", jet::write({build, sys}, {"", 0x1234}), "protected by a database password"},
      {"cut short", cut, "cut short"},
      {"damaged page", damaged, "records 200 rows, but", true},
  };
  // Each case is written to a file named after it, and the error must name that file. If the
  // constructor throws, the catch checks the message. If it opens a file that was meant to be
  // refused, the ASSERT stops the case. For rowsRefused, readAll must throw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.file(std::string(c.name) + ".mdb");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
    try {
      JetFile f(file);
      ASSERT_TRUE(c.rowsRefused) << "opened";
      readAll(f, "sys");
      FAIL() << "read";
    } catch (const ImportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << "names the file";
    }
  }
  // The untouched file reads whole; mdb-export agrees on its rows.
  const std::string file = dir.file("good.mdb");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(good.data()), good.size());
  // looksLikeJet is a check that only returns a verdict; it tells the good file from the zero file
  // written above without throwing.
  EXPECT_TRUE(looksLikeJet(file));
  EXPECT_FALSE(looksLikeJet(dir.file("zeros.mdb")));
  // The untouched bytes give all 200 rows, so the refusals above come from the changes alone.
  EXPECT_EQ(readAll(JetFile(file), "sys").size(), 200u);
  EXPECT_EQ(mdbExport(file, "sys").size(), 200u);
}

}  // namespace
}  // namespace tubrix::import
