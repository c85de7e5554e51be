// An R-454B system from the main window to paper and to a spreadsheet: saved
// under a job, the program restarted, the system reloaded, both system reports
// written as PDF by the renderer and read back with pdftotext, and the job
// exported through the print window.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "render/pdf.h"
#include "reports/document.h"
#include "reports/frmprint.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix::test {
namespace {

using Strings = std::vector<std::string>;

// Rows of comma-separated text: quoted fields may hold commas, doubled quotes
// and line breaks; lines end with CRLF.
std::vector<Strings> csvRows(const std::string& text) {
  std::vector<Strings> rows(1);
  std::string cell;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::exchange(cell, {}));
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(std::exchange(cell, {}));
      rows.emplace_back();
      ++i;
    } else {
      cell += c;
    }
  }
  if (!cell.empty() || !rows.back().empty()) rows.back().push_back(cell);
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

class A2lRoundTrip : public MainWindowTest {
 protected:
  FrmStyle* f = nullptr;
  std::vector<std::shared_ptr<const report::Document>> printed;
  QTemporaryDir out;

  void start() {
    f = &open();
    ports.onReport = [this](const ReportOutput& r) {
      printed.push_back(std::dynamic_pointer_cast<const report::Document>(r.content));
    };
  }
  static void choose(Control& list, const std::string& text) {
    const int i = list.findItem(text);
    ASSERT_GE(i, 0) << text << " is not in " << list.name();
    list.userChoose(i);
  }
  FrmPrint& printWindow() {
    auto* w = dynamic_cast<FrmPrint*>(app->open("frmprint"));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // The report as a PDF, read back as text with its white space collapsed.
  std::string pdfText(const report::Document& doc, const std::string& name) {
    const QString pdf = out.filePath(QString::fromStdString(name) + ".pdf");
    QString error;
    EXPECT_TRUE(render::writePdf(doc, QPageSize::Letter, pdf, &error)) << error.toStdString();
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    EXPECT_TRUE(p.waitForFinished());
    // The renderer's font sets "fl" and "fi" as ligatures; read them as letters.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB02), "fl")
        .replace(QChar(0xFB01), "fi")
        .simplified()
        .toStdString();
  }
  // The current system printed through the print window.
  std::string printCurrentSystem(const std::string& name) {
    printed.clear();
    printWindow().cmdprint[0].userClick();
    if (printed.size() != 1 || !printed[0]) {
      ADD_FAILURE() << "no report of the current system";
      return "";
    }
    return pdfText(*printed[0], name);
  }
};

TEST_F(A2lRoundTrip, SavedReloadedPrintedAndExportedWithTheRoomCheck) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is needed";
  const std::string job = "Harbor \"View\" O'Neil";
  start();
  // R-454B, 36000 BTUH, scroll, above the indoor unit: 50 ft, 10 ft up, four
  // short and two long elbows, .84 lbs additional. A ducted unit whose lowest
  // grille is 6 ft up, with 9.16 lbs from the factory: 9.999 lbs in all, too
  // much for a 150 sq. ft. room; by the instructions' figures for leak
  // detection the room is too small as well.
  f->Option1[opt::kIP].userClick();
  f->Option1[opt::kManual].userClick();
  f->Option1[opt::kAirConditioner].userClick();
  choose(f->cmbtons, "36000");
  f->Option1[opt::kR454B].userClick();
  f->Option1[opt::kScroll].userClick();
  choose(f->cmb2[0], "Above");
  f->calD[1].userType("50");
  f->calD[2].userType("10");
  f->calD[3].userType("4");
  f->calD[4].userType("2");
  f->vbtcalc.userClick();
  choose(f->cmbmount, "Ducted");
  f->txtopening.userType("6");
  f->txtfactory.userType("9.16");
  f->txtroom.userType("150");
  const char* const perLb[] = {"14.458", "10.742", "58.275"};
  const char* const house[] = {"1500", "100", "1200"};
  for (int i = 0; i < 3; ++i) {
    f->txtperlb[i].userType(perLb[i]);
    f->txthouse[i].userType(house[i]);
  }
  const std::string check =
      "Room without mechanical ventilation (IEC 60335-2-40 Annex GG)\r\nRelease height used: "
      "1.83 m (6.00 ft.)\r\nMax. charge for this room: 8.2 lbs.\r\nSmallest room for this "
      "charge: 223 sq. ft.";
  const std::string leak =
      "Min. conditioned area for this charge: 144.57 sq. ft.\r\nMin. room area: 107.42 sq. ft. "
      "(entered 100: below the minimum)\r\nMin. airflow: 582.71 cfm";
  ASSERT_EQ(f->lblroom.caption(), check);
  EXPECT_EQ(f->lblroom.back(), colours::kRed);
  ASSERT_EQ(f->lblmitig.caption(), leak);
  EXPECT_EQ(f->lblmitig.back(), colours::kRed);
  const std::string before = printCurrentSystem("before");

  f->txtjob.userType(job);
  f->txtid.userType("A-1");
  forgetMessages();
  f->vbtsve[1].userClick();
  ASSERT_EQ(messages(), Strings{"System Added"});

  start();  // the program closed and started again
  choose(f->cmbid[2], job);
  EXPECT_EQ(f->lblsumref[0].caption(), "R-454B");
  EXPECT_EQ(f->txtroom.text(), "150");
  EXPECT_EQ(f->cmbmount.text(), "Ducted");
  EXPECT_EQ(f->txtopening.text(), "6");
  EXPECT_TRUE(f->txtopening.visible());
  EXPECT_EQ(f->txtfactory.text(), "9.16");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f->txtperlb[i].text(), perLb[i]);
    EXPECT_EQ(f->txthouse[i].text(), house[i]);
  }
  EXPECT_EQ(f->lblroom.caption(), check);
  EXPECT_EQ(f->lblroom.back(), colours::kRed);
  EXPECT_EQ(f->lblmitig.caption(), leak);
  EXPECT_EQ(f->lblmitig.back(), colours::kRed);

  // The reloaded system prints the figures of the design as it was entered
  // (its job, ID and the "NA" of a manual design's valves came with the save);
  // the piping report of the job prints the same.
  const std::string installation = printCurrentSystem("installation");
  auto sizing = [](const std::string& text) {
    const size_t from = text.find("Option 1 Sizing");
    return from == std::string::npos ? "" : text.substr(from, text.find("Page 1 of", from) - from);
  };
  EXPECT_NE(sizing(before), "");
  EXPECT_EQ(sizing(installation), sizing(before));
  printed.clear();
  FrmPrint& print = printWindow();
  choose(print.cmbjob, job);
  print.cmdprint[1].userClick();
  ASSERT_EQ(printed.size(), 1u);
  const std::string piping = pdfText(*printed[0], "piping");
  const std::string room =
      "150 sq. ft., Ducted mounting, lowest opening 6 ft.: Room without mechanical ventilation "
      "(IEC 60335-2-40 Annex GG); Release height used: 1.83 m (6.00 ft.); Max. charge for this "
      "room: 8.2 lbs.; Smallest room for this charge: 223 sq. ft.";
  const std::string leakRow =
      "With Leak Detection: Min. conditioned area for this charge: 144.57 sq. ft.; Min. room "
      "area: 107.42 sq. ft. (entered 100: below the minimum); Min. airflow: 582.71 cfm";
  struct Printed {
    const char* report;
    const std::string& text;
  };
  for (const Printed& p : {Printed{"before the save", before},
                           Printed{"installation", installation}, Printed{"piping", piping}}) {
    SCOPED_TRACE(p.report);
    for (const std::string& t :
         {std::string("Refrigerant Type: R-454B"),
          std::string("Computed from refrigerant properties, not manufacturer data. Follow the "
                      "equipment's installation instructions."),
          std::string("Room Charge Limit:"), room, leakRow})
      EXPECT_NE(p.text.find(t), std::string::npos) << t << "\n in: " << p.text;
  }
  // With the valves filled in the row reads as one (before the save the text
  // of the empty valve row comes between the label and its value).
  EXPECT_NE(installation.find("Room Charge Limit: " + room), std::string::npos);
  EXPECT_NE(piping.find("Room Charge Limit: " + room), std::string::npos);

  // The export of the job: the A2L fields after the last column.
  const std::string csv = out.filePath("job.csv").toStdString();
  ports.files.push_back(csv);
  FrmPrint& exporter = printWindow();
  choose(exporter.cmbjob, job);
  forgetMessages();
  exporter.cmdprint[3].userClick();
  ASSERT_EQ(messages(), Strings{"Saved!"});
  const auto rows = csvRows(readText(csv));
  size_t header = 0;
  while (header < rows.size() && (rows[header].empty() || rows[header][0] != "System ID")) ++header;
  ASSERT_LT(header + 1, rows.size()) << "no header and system row";
  const Strings& names = rows[header];
  const Strings& values = rows[header + 1];
  auto column = [&](const std::string& name) -> std::string {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i < values.size() ? values[i] : "";
    ADD_FAILURE() << "no column " << name;
    return "";
  };
  EXPECT_EQ(column("System ID"), "A-1");
  EXPECT_EQ(column("Refrigerant"), "454B");
  EXPECT_EQ(column("A2L Refrigerant"), "R-454B");
  EXPECT_EQ(column("Room Area"), "150");
  EXPECT_EQ(column("Indoor Unit Mounting"), "Ducted");
  EXPECT_EQ(column("Factory Charge"), "9.16");
  EXPECT_EQ(column("Room Charge Limit"), check);
  EXPECT_EQ(column("Lowest Duct Opening"), "6");
  EXPECT_EQ(column("Conditioned Area per Charge"), "14.458");
  EXPECT_EQ(column("Room Area per Charge"), "10.742");
  EXPECT_EQ(column("Airflow per Charge"), "58.275");
  EXPECT_EQ(column("Total Conditioned Area"), "1500");
  EXPECT_EQ(column("Smallest Room Served"), "100");
  EXPECT_EQ(column("Blower Airflow"), "1200");
  EXPECT_EQ(column("With Leak Detection"), leak);
  EXPECT_EQ(names[names.size() - 13], "A2L Refrigerant");  // after the last column
  EXPECT_EQ(names.back(), "With Leak Detection");
}

}  // namespace
}  // namespace tubrix::test
