/*
 * Checks exporting a job and its systems as a Grid of string rows and writing it as CSV, TSV, XLS
 * or XLSX, plus the print window's export flow. exportGrid puts the job rows, a blank row and a
 * header first, then one row per system in the given order, then the notice. separatedText turns a
 * grid into text with CRLF line ends, quoting cells and prefixing formula-like ones. formatForName
 * picks a format from the file name, and saveGrid writes it. The workbook tests read files back
 * with Python's xlrd and openpyxl and are skipped without them. PrintExport replaces the job
 * database with FakeRecords and scripts file choices and replies through ports.
 */
#include "reports/export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "reports/frmprint.h"
#include "reports/job_records.h"
#include "reports/notices.h"
#include "reports/workbooks.h"
#include "support/temp_dir.h"
#include "ui/forms.h"

namespace tubrix::test {

using report::Grid;
using report::Record;
using Rows = std::vector<std::vector<std::string>>;
namespace fs = std::filesystem;

namespace {

// Reads in binary so CRLF line ends come back unchanged; a file that cannot be opened gives an
// empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Record job(const std::string& name) {
  return {{"jobno", name}, {"buildname", "Tower"}, {"location", "Dock St"}};
}

// mani and mcomp decide the lineset count column; rliq fills the liquid line size.
Record sys(const std::string& id, const std::string& mani, const std::string& mcomp) {
  return {{"id", id}, {"mani", mani}, {"mcomp", mcomp}, {"rliq", "3/8"}, {"option", ""}};
}

// Cells of a grid row without its trailing empty cells.
std::vector<std::string> trimmed(std::vector<std::string> row) {
  while (!row.empty() && row.back().empty()) row.pop_back();
  // Rows are compared after trimming because the writers pad rows and the readers drop empty cells
  // at the end.
  return row;
}

}  // namespace

// A job without systems gives exactly five rows: the job name, building and location rows, a blank
// row and the 30-column header. Nothing follows the header.
TEST(Export, JobWithoutSystemsHasJobRowsBlankAndHeaderOnly) {
  Grid g = report::exportGrid({job("J1")}, {}, "Velmar");
  ASSERT_EQ(g.rows.size(), 5u);
  EXPECT_EQ(g.rows[0], (std::vector<std::string>{"Job Name", "J1"}));
  EXPECT_EQ(g.rows[1], (std::vector<std::string>{"Building Name", "Tower"}));
  EXPECT_EQ(g.rows[2], (std::vector<std::string>{"Location", "Dock St"}));
  EXPECT_TRUE(g.rows[3].empty());
  ASSERT_EQ(g.rows[4].size(), 30u);
  // Header texts keep their leading and trailing spaces.
  EXPECT_EQ(g.rows[4][14], "Liquid Line Drop ");
  EXPECT_EQ(g.rows[4][29], " Optional Required Accessories");
}

// Systems keep the order given. The lineset column (6) is 2 only for mani "0" with two
// compressors; mani "1" or an empty mani gives 1. The empty brand selects the second notice.
TEST(Export, SystemRowsInGivenOrderWithLinesetsAndTheNotice) {
  Grid g = report::exportGrid({job("J1")},
                              {sys("1", "0", "2"), sys("2", "1", "2"), sys("3", "", "2")}, "");
  ASSERT_GE(g.rows.size(), 8u);
  EXPECT_EQ(g.rows[5][0], "1");
  EXPECT_EQ(g.rows[5][6], "2");  // two compressors, not manifolded
  EXPECT_EQ(g.rows[6][6], "1");  // manifolded
  EXPECT_EQ(g.rows[7][6], "1");  // null mani
  EXPECT_EQ(g.rows[5][12], "3/8");
  // Two blank rows, then the second brand's notice (any brand but the first)
  // in rows of 3, 4, 3 and 5 lines with a blank row between paragraphs.
  const auto& notice = report::secondBrandNotice();
  std::vector<size_t> sizes;
  // The notice starts at row 10: the header is row 4, the systems are rows 5 to 7 and two blank
  // rows follow.
  size_t r = 8;
  EXPECT_TRUE(g.rows[r++].empty());
  EXPECT_TRUE(g.rows[r++].empty());
  EXPECT_EQ(g.rows[r][0], notice[0][0]);
  size_t run = 0;
  // Each blank row closes a run of notice lines. The last run is pushed after the loop, so the
  // notice must not end with a blank row.
  for (; r < g.rows.size(); ++r) {
    if (g.rows[r].empty()) {
      sizes.push_back(run);
      run = 0;
    } else {
      ++run;
    }
  }
  sizes.push_back(run);
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 4, 3, 5}));
}

// R-454B and R-32 systems bring their room check after the last column; a job
// without them keeps the columns it always had.
TEST(Export, A2lFieldsFollowTheLastColumnOnlyWhenASystemHasThem) {
  Record a2l = sys("2", "0", "1");
  a2l["type"] = "454B";
  a2l["refrig"] = "R-454B";
  a2l["roomarea"] = "150";
  a2l["factory"] = "8";
  a2l["roomcheck"] = "Max. charge for this room: 9.9 lbs.";
  a2l["mount"] = "Ducted";
  a2l["opening"] = "1";
  a2l["perlb0"] = "14.458";
  a2l["perlb1"] = "10.742";
  a2l["perlb2"] = "58.275";
  a2l["house0"] = "1500";
  a2l["house1"] = "100";
  a2l["house2"] = "1200";
  a2l["mitigcheck"] = "Min. room area: 107.42 sq. ft. (entered 100: below the minimum)";
  // plain has only a non-A2L system and sets the base column count; mixed adds one 454B system.
  const Grid plain = report::exportGrid({job("J1")}, {sys("1", "0", "1")}, "");
  const Grid mixed = report::exportGrid({job("J1")}, {sys("1", "0", "1"), a2l}, "");
  const size_t columns = plain.rows[4].size();
  // The 13 A2L columns are appended after the last standard column, in this order.
  ASSERT_EQ(mixed.rows[4].size(), columns + 13);
  EXPECT_EQ(std::vector<std::string>(mixed.rows[4].begin() + static_cast<long>(columns),
                                     mixed.rows[4].end()),
            (std::vector<std::string>{
                "A2L Refrigerant", "Room Area", "Indoor Unit Mounting", "Factory Charge",
                "Room Charge Limit", "Lowest Duct Opening", "Conditioned Area per Charge",
                "Room Area per Charge", "Airflow per Charge", "Total Conditioned Area",
                "Smallest Room Served", "Blower Airflow", "With Leak Detection"}));
  EXPECT_EQ(trimmed(mixed.rows[5]).size(), trimmed(plain.rows[5]).size());  // the R-22 system
  // The A2L system's extra cells hold its stored fields in the same order as the new headers.
  EXPECT_EQ(std::vector<std::string>(mixed.rows[6].begin() + static_cast<long>(columns),
                                     mixed.rows[6].end()),
            (std::vector<std::string>{
                "R-454B", "150", "Ducted", "8", "Max. charge for this room: 9.9 lbs.", "1",
                "14.458", "10.742", "58.275", "1500", "100", "1200",
                "Min. room area: 107.42 sq. ft. (entered 100: below the minimum)"}));
  // The written lines keep every field: 32 without A2L systems, 45 with them.
  auto fieldsOfLine = [](const std::string& text, size_t line) {
    size_t start = 0;
    for (size_t i = 0; i < line; ++i) start = text.find("\r\n", start) + 2;
    const std::string l = text.substr(start, text.find("\r\n", start) - start);
    return static_cast<size_t>(std::count(l.begin(), l.end(), ',')) + 1;
  };
  const std::string plainCsv = report::separatedText(plain, ',');
  const std::string mixedCsv = report::separatedText(mixed, ',');
  // Even though the plain header has fewer cells, the written line is padded to 32 fields.
  EXPECT_EQ(fieldsOfLine(plainCsv, 4), 32u);
  EXPECT_EQ(fieldsOfLine(mixedCsv, 4), columns + 13);
  EXPECT_EQ(fieldsOfLine(mixedCsv, 0), columns + 13);
  EXPECT_NE(mixedCsv.find(",Ducted,8,Max. charge for this room: 9.9 lbs.,1,14.458,"),
            std::string::npos);
  // The last header cell ends its line with no trailing separator.
  EXPECT_NE(report::separatedText(mixed, '\t').find("\tWith Leak Detection\r\n"),
            std::string::npos);
}

// The format comes from a case-sensitive match on the last characters of the whole path.
// Upper-case ".XLS" falls back to Csv, "notxls" counts as Xls without a dot, and a directory named
// "x.xls" has no effect because the path ends in "/a".
TEST(Export, FormatByTheLastCharactersOfTheName) {
  using F = report::GridFormat;
  const std::pair<const char*, F> cases[] = {
      {"/x/a.csv", F::Csv}, {"/x/a.tsv", F::Tsv},   {"/x/a.xls", F::Xls},
      {"/x/a.XLS", F::Csv}, {"/x/a.xlsx", F::Xlsx}, {"/x/a.XLSX", F::Csv},
      {"/x/bare", F::Csv},  {"/x/notxls", F::Xls},  {"/x.xls/a", F::Csv},
  };
  for (auto [name, format] : cases) EXPECT_EQ(report::formatForName(name), format) << name;
}

// In CSV, a cell is quoted when it contains a comma, a quote or a line feed, with each quote
// doubled; a tab stays bare. In TSV, the tab forces quoting and the comma does not. A one-row line
// is padded with 27 separators to 32 fields and ends in CRLF.
TEST(Export, SeparatedTextQuotesWhatNeedsIt) {
  Grid g;
  g.addRow({"plain", "a,b", "say \"hi\"", "two\nlines", "tab\there"});
  std::string csv = report::separatedText(g, ',');
  EXPECT_EQ(csv, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",tab\there" +
                     std::string(27, ',') + "\r\n");
  std::string tsv = report::separatedText(g, '\t');
  const std::string tsvStart = "plain\ta,b\t\"say \"\"hi\"\"\"\t\"two\nlines\"\t\"tab\there\"\t";
  EXPECT_EQ(tsv.substr(0, tsvStart.size()), tsvStart);
}

// A cell starting with =, +, -, @, tab or CR gets a leading apostrophe in both text formats.
// Signed numbers such as -5, +3 and -1.5E+3 are left alone. This exemption is wider than
// isPlainNumber, which rejects "+3" and "1e5".
TEST(Export, TextExportsNeutraliseFormulaCells) {
  const std::pair<std::string, std::string> cases[] = {
      {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
      {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"-5", "-5"},
      {"+3", "+3"},
      {"-0.25", "-0.25"},
      {"-1.5E+3", "-1.5E+3"},
      {"Job = one", "Job = one"},
      {"", ""},
  };
  for (const auto& [cell, written] : cases) {
    SCOPED_TRACE(cell);
    Grid g;
    g.addRow({cell});
    for (char separator : {',', '\t'}) {
      const std::string text = report::separatedText(g, separator);
      // This is the quoting rule the writer applies to the already-prefixed text: wrap the cell in
      // quotes and double the quotes inside whenever it contains the separator, a quote or a CR.
      const bool quotedCell =
          written.find_first_of(std::string{separator, '"', '\r'}) != std::string::npos;
      std::string want = written;
      if (quotedCell) {
        want.clear();
        for (char c : written) want += c == '"' ? std::string("\"\"") : std::string(1, c);
        want = "\"" + want + "\"";
      }
      // Rows are padded, so a separator always follows the first cell; including it in the
      // comparison shows where the cell ends.
      EXPECT_EQ(text.substr(0, want.size() + 1), want + separator)
          << "separator " << int(separator);
    }
  }
  TempDir dir;
  Grid g;
  g.addRow({"=1+1", "-5"});
  report::saveGrid(g, dir.file("j.csv"), report::GridFormat::Csv);
  // saveGrid in CSV format writes the same prefixed text as separatedText.
  EXPECT_EQ(slurp(dir.file("j.csv")).substr(0, 8), "'=1+1,-5");
}

// The workbooks read back by independent readers give the cells of the grid.
TEST(Export, WorkbooksReadBackWithTheSameCells) {
  // Debian's own interpreter, which the packages install into.
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // Skipped unless the interpreter can import both reader libraries.
  if (std::system((python + " -c 'import xlrd, openpyxl' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "python3-xlrd and python3-openpyxl are needed";
  TempDir dir;
  std::vector<Record> systems;
  for (int i = 1; i <= 40; ++i) {
    Record s = sys(std::to_string(i), "0", "2");
    // The comment holds a comma, quotes, a line feed, a 300-character run and non-ASCII UTF-8
    // bytes, so quoting, length and encoding all have to survive the round trip.
    s["comment"] = "Filter drier, \"sight glass\"\nand a long note " + std::string(300, 'x') +
                   " \xC2\xB0"
                   "F";
    systems.push_back(s);
  }
  // The job name needs quoting as well.
  Grid g = report::exportGrid({job("Job, \"one\"")}, systems, "Velmar");
  Rows expected;
  for (const auto& row : g.rows) expected.push_back(trimmed(row));

  // The reader uses xlrd for .xls and openpyxl otherwise, turns every cell into a string, cuts
  // each row after its last non-empty cell and writes the rows as JSON.
  const std::string reader = R"(
import json, sys
path = sys.argv[1]
rows = []
if path.endswith('.xls'):
    import xlrd
    sh = xlrd.open_workbook(path).sheet_by_index(0)
    rows = [[str(c.value) for c in sh.row(r)] for r in range(sh.nrows)]
else:
    import openpyxl
    sh = openpyxl.load_workbook(path).worksheets[0]
    rows = [['' if c is None else str(c) for c in r] for r in sh.iter_rows(values_only=True)]
rows = [r[:max([i + 1 for i, c in enumerate(r) if c] or [0])] for r in rows]
json.dump(rows, open(sys.argv[2], 'w'))
)";
  std::ofstream(dir.file("read.py")) << reader;
  for (auto [name, format] : {std::pair{"j.xls", report::GridFormat::Xls},
                              std::pair{"j.xlsx", report::GridFormat::Xlsx}}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    report::saveGrid(g, path, format);
    const std::string cmd =
        python + " " + dir.file("read.py") + " " + path + " " + dir.file("out.json");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Rows got = nlohmann::json::parse(slurp(dir.file("out.json"))).get<Rows>();
    // Trailing empty rows are not stored in a workbook.
    Rows want = expected;
    while (!want.empty() && want.back().empty()) want.pop_back();
    // resize pads any rows the reader did not return and drops any beyond the grid, so only the
    // grid's own rows are compared.
    got.resize(want.size());
    EXPECT_EQ(got, want);
  }
}

// A plain number is an optional minus followed by digits with no leading zero. A decimal part
// needs digits on both sides of the point and no trailing zero. "-0", a plus sign, exponents,
// spaces and fractions are rejected, and so is more than 11 digits: 12345678901 passes, while
// 123456789012 fails.
TEST(Export, PlainNumbersOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"0", true},           {"7", true},         {"24000", true},
      {"-1", true},          {"3.1", true},       {"0.98", true},
      {"12345678901", true}, {"", false},         {"-", false},
      {"-0", false},         {"007", false},      {".98", false},
      {"3.", false},         {"3.10", false},     {"+3", false},
      {"1e5", false},        {" 3", false},       {"3 ", false},
      {"1/2", false},        {"3.1.2", false},    {"123456789012", false},
      {"0x10", false},       {".98 lbs.", false},
  };
  for (auto [text, number] : cases) EXPECT_EQ(report::isPlainNumber(text), number) << text;
}

// The Excel 2007+ workbook read back: numbers are numbers, the columns fit
// their content, cells with line breaks wrap on a plain line feed, and the
// rows through the header stay in view. The text exports keep their cells.
TEST(Export, XlsxIsMadeForWorkingIn) {
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  if (std::system((python + " -c 'import openpyxl' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "python3-openpyxl is needed";
  TempDir dir;
  Record one = sys("1", "0", "2");
  one["nom"] = "24000";
  one["linear"] = "007";
  one["rlpsi"] = "3.10";
  one["comment"] = "Filter drier\r\nSight glass\rSump heat";
  one["modelnu"] = "A model number long enough to widen its column";
  Grid g = report::exportGrid({job("12345")}, {one}, "Velmar");
  // Five frozen rows make the freeze pane A6, keeping the job rows and the header in view.
  ASSERT_EQ(g.frozenRows, 5u);
  const std::string path = dir.file("j.xlsx");
  report::saveGrid(g, path, report::GridFormat::Xlsx);
  const std::string reader = R"(
import json, sys
import openpyxl
sh = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = {'freeze': sh.freeze_panes, 'cells': {}, 'widths': {}}
for r in sh.iter_rows():
    for c in r:
        if c.value is not None:
            out['cells'][c.coordinate] = [type(c.value).__name__, str(c.value), bool(c.alignment.wrap_text)]
for k, d in sh.column_dimensions.items():
    out['widths'][k] = d.width
json.dump(out, open(sys.argv[2], 'w'))
)";
  std::ofstream(dir.file("read.py")) << reader;
  ASSERT_EQ(
      std::system(
          (python + " " + dir.file("read.py") + " " + path + " " + dir.file("out.json")).c_str()),
      0);
  const auto got = nlohmann::json::parse(slurp(dir.file("out.json")));
  EXPECT_EQ(got["freeze"], "A6");
  const auto cell = [&](const char* at) { return got["cells"][at]; };
  // Plain numbers become integer cells, even the job name "12345"; "007" and "3.10" fail
  // isPlainNumber and stay text.
  EXPECT_EQ(cell("B1"), nlohmann::json::array({"int", "12345", false})) << "the job name";
  EXPECT_EQ(cell("A6"), nlohmann::json::array({"int", "1", false}));      // System ID
  EXPECT_EQ(cell("E6"), nlohmann::json::array({"int", "24000", false}));  // Capacity
  EXPECT_EQ(cell("G6"), nlohmann::json::array({"int", "2", false}));      // linesets
  EXPECT_EQ(cell("H6"), nlohmann::json::array({"str", "007", false}));
  EXPECT_EQ(cell("M6"), nlohmann::json::array({"str", "3/8", false}));
  EXPECT_EQ(cell("O6"), nlohmann::json::array({"str", "3.10", false}));
  // CRLF and a lone CR are both written as a line feed, and the cell is set to wrap.
  EXPECT_EQ(cell("U6"),
            nlohmann::json::array({"str", "Filter drier\nSight glass\nSump heat", true}));
  EXPECT_EQ(cell("A5"), nlohmann::json::array({"str", "System ID", false}));
  // The model number's column is as wide as its text; the others fit their
  // header; the notice's long lines do not widen the first column.
  const double model = got["widths"]["B"];
  EXPECT_GE(model, 40);
  EXPECT_LE(model, 50);
  const double accessories = got["widths"]["U"];
  EXPECT_GE(accessories, 20) << "\"Required Accessories\"";
  // The width follows the longest line of the cell, not its whole length.
  EXPECT_LT(accessories, 30) << "its longest line, not the whole text";
  const double first = got["widths"]["A"];
  // The notice's long lines in column A do not set that column's width.
  EXPECT_LT(first, 20);

  // The text export keeps the cells as they were.
  const std::string csv = report::separatedText(g, ',');
  // Only the workbook normalises line breaks; the CSV keeps the original mix inside the quoted
  // cell.
  EXPECT_NE(csv.find("\"Filter drier\r\nSight glass\rSump heat\""), std::string::npos);
  EXPECT_NE(csv.find(",007,"), std::string::npos);
}

// ---- the print window's export, with a job database of its own ----

struct FakeRecords : report::JobRecords {
  std::vector<Record> build{job("J1")};
  std::vector<Record> systems{sys("1", "0", "1")};
  std::vector<std::string> jobNames() override { return {"J1"}; }
  std::vector<Record> jobs() override { return build; }
  std::vector<Record> jobRows(const std::string& name) override {
    std::vector<Record> out;
    for (auto& b : build)
      if (report::field(b, "jobno") == name) out.push_back(b);
    return out;
  }
  std::vector<Record> systemsBySystem(const std::string&) override { return systems; }
  std::vector<Record> systemsWithJob(const std::string&) override { return systems; }
};

// Each test opens the print window against FakeRecords. ports supplies the file-dialog results
// from files and the replies to questions from answers.
struct PrintExport : ::testing::Test {
  ScriptedPorts ports;
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};
  TempDir dir;
  FrmPrint* print = nullptr;

  void SetUp() override {
    registerStandardForms(app);
    // The factory is installed before the form opens, since the form's job list (checked as
    // {"J1"}) comes from these records; each call gets a fresh FakeRecords.
    report::setJobRecordsFactory(app, [](Application&) { return std::make_unique<FakeRecords>(); });
    print = dynamic_cast<FrmPrint*>(app.open("frmprint"));
    // An assertion in SetUp ends the test when "frmprint" is not a FrmPrint.
    ASSERT_NE(print, nullptr);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto& m : ports.messages) out.push_back(m.text);
    return out;
  }
  // Types the job name into the combo box, then clicks the export button found by its caption.
  void exportAs(const std::string& job) {
    print->cmbjob.userType(job);
    print->find("Print Selected Job to File")->userClick();
  }
};

// A chosen file gets the grid for the selected job and a "Saved!" message. The job name is kept in
// printLookupText, and the window stays open.
TEST_F(PrintExport, WritesTheChosenFileAndSaysSaved) {
  EXPECT_EQ(print->cmbjob.text(), "Please Select Job Name");
  EXPECT_EQ(print->cmbjob.items(), std::vector<std::string>{"J1"});
  ports.files.push_back(dir.file("out.csv"));
  exportAs("J1");
  EXPECT_EQ(texts(), std::vector<std::string>{"Saved!"});
  EXPECT_EQ(slurp(dir.file("out.csv")).substr(0, 12), "Job Name,J1,");
  EXPECT_EQ(app.design().printLookupText, "J1");
  EXPECT_NE(app.find("frmprint"), nullptr);  // stays open
}

// The placeholder text as the job name only repeats it as a message and opens no dialog. A nullopt
// file result stands for a cancelled dialog: no message, and nothing is written.
TEST_F(PrintExport, NoJobChosenOrCancelledDialogWritesNothing) {
  exportAs("Please Select Job Name");
  EXPECT_EQ(texts(), std::vector<std::string>{"Please Select Job Name"});
  ports.messages.clear();
  ports.files.push_back(std::nullopt);
  exportAs("J1");
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// When the chosen file exists, the question offers Yes, No and Cancel. No opens the dialog again,
// and here the second choice is a .tsv file, so TSV is written. Cancel stops after the question
// and keeps the old file. Yes overwrites it.
TEST_F(PrintExport, OverwriteQuestionNoAsksAgainCancelKeepsTheOldFile) {
  std::ofstream(dir.file("old.csv")) << "old";
  ports.files = {dir.file("old.csv"), dir.file("new.tsv")};
  ports.answers = {Answer::No};
  exportAs("J1");
  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(ports.messages[0].text, "Do you want to overwrite the existing file?");
  EXPECT_EQ(ports.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(ports.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(texts()[1], "Saved!");
  EXPECT_EQ(slurp(dir.file("old.csv")), "old");
  EXPECT_EQ(slurp(dir.file("new.tsv")).substr(0, 12), "Job Name\tJ1\t");

  ports.messages.clear();
  ports.files = {dir.file("old.csv")};
  ports.answers = {Answer::Cancel};
  exportAs("J1");
  EXPECT_EQ(texts().size(), 1u);
  EXPECT_EQ(slurp(dir.file("old.csv")), "old");

  ports.messages.clear();
  ports.files = {dir.file("old.csv")};
  ports.answers = {Answer::Yes};
  exportAs("J1");
  EXPECT_EQ(texts().back(), "Saved!");
  EXPECT_EQ(slurp(dir.file("old.csv")).substr(0, 8), "Job Name");
}

TEST_F(PrintExport, TheProgramsOwnDatabasesAreNoDestination) {
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "Backup");
  app.design().dataDir = data.string();
  for (const char* f : {"job.mdb", "setup.mdb", "Backup/job.mdb"})
    std::ofstream(data / f) << "database " << f;
  fs::create_symlink(data / "job.mdb", dir.file("link.csv"));
  fs::create_hard_link(data / "setup.mdb", dir.file("hard.csv"));
  for (const std::string& chosen : {(data / "job.mdb").string(), dir.file("data/../data/setup.mdb"),
                                    (data / "Backup/job.mdb").string(), dir.file("link.csv"),
                                    dir.file("hard.csv"), (data / "job.mdb-journal").string()}) {
    SCOPED_TRACE(chosen);
    ports.messages.clear();
    ports.files = {chosen};
    ports.answers = {Answer::Yes};
    exportAs("J1");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("is one of Tubrix's own databases"), std::string::npos) << texts()[0];
  }
  EXPECT_EQ(slurp((data / "job.mdb").string()), "database job.mdb");
  EXPECT_EQ(slurp((data / "setup.mdb").string()), "database setup.mdb");
  EXPECT_EQ(slurp((data / "Backup/job.mdb").string()), "database Backup/job.mdb");
  EXPECT_FALSE(fs::exists(data / "job.mdb-journal"));
}

// For each format, a target in a missing directory gives one critical message containing "could
// not be saved", and the temporary directory stays empty.
TEST_F(PrintExport, UnwritableTargetIsToldAndLeavesNoFile) {
  for (const char* name : {"missing/out.csv", "missing/out.xls", "missing/out.xlsx"}) {
    SCOPED_TRACE(name);
    ports.messages.clear();
    ports.files.push_back(dir.file(name));
    exportAs("J1");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find("could not be saved"), std::string::npos) << texts()[0];
    EXPECT_EQ(ports.messages[0].icon, MsgIcon::Critical);
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace tubrix::test
