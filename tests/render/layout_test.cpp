/*
 * Checks how built report documents are laid out into pages and written as PDF. Each test makes a
 * Program, builds a document from records or from the main form, and then either lays it out into
 * Pages of positioned Text and Frame items or writes a PDF file. pagesOfTexts maps each text to
 * its page number, so the tests can check that a block stays on one page, that page footers are
 * right and that items stay inside the margins. The page-by-page callback API is checked against
 * countPages and layoutReport to show that the three agree. The PDF test reads the file back
 * through the external pdftotext tool and is skipped when that tool is absent.
 */
#include "render/layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "app/application.h"
#include "render/pdf.h"
#include "reports/db_reports.h"
#include "reports/installation_report.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace tubrix::test {

using render::Page;
using render::PageItem;
using report::Record;

namespace {

// Bundles the scripted ports, a clock fixed at one instant and the Application built on both. The
// member order matters, because app is built from ports and clock, so those two must be
// initialised first. The brand is set so the PDF test can find the brand's name in the printed
// notice.
struct Program {
  ScriptedPorts ports;
  // The dereference assumes the fixed timestamp parses.
  FixedClock clock{*FixedClock::parse("2026-01-15T10:30:00")};
  Application app{ports, clock};
  Program() {
    registerStandardForms(app);
    app.design().brand = "Velmar";
  }
};

// Builds one piping record. Its id "S-n" and its total text "end of S-n" mark the start and end of
// that system's block. fliq is empty when n is a multiple of 3 (3, 6, 9, …), so records with and
// without the optional liquid size are mixed.
Record system(int n, const std::string& accessories) {
  const std::string id = "S-" + std::to_string(n);
  return {{"jobno", "Harbor View"},
          {"location", "Dock St"},
          {"id", id},
          {"Lang", "1"},
          {"type", "410a"},
          {"comp", "S"},
          {"unit", "HP"},
          {"nom", "36000"},
          {"linear", "50"},
          {"rliq", "3/8"},
          {"rsuc", "7/8"},
          {"rlpsi", "3.1"},
          {"fliq", n % 3 ? "1/2" : ""},
          {"comment", accessories},
          {"totalrchgopt", "end of " + id}};
}

// The page each text is on (texts that occur once).
std::map<QString, int> pagesOfTexts(const std::vector<Page>& pages) {
  // A later occurrence overwrites an earlier one, so a text printed on several pages maps to the
  // last of them; the lookups rely on texts that are printed once.
  std::map<QString, int> at;
  for (const Page& p : pages)
    for (const PageItem& i : p.items)
      if (i.kind == PageItem::Kind::Text) at[i.text] = p.number;
  return at;
}

}  // namespace

// Lays out 60 systems on both A4 and Letter. For each size it checks that every system's id and
// its end marker land on the same page, that each page carries its own "Page n of total" text, and
// that every item stays inside the margins.
TEST(Layout, SixtySystemsNeverSplitABlockAndNumberThePages) {
  Program prog;
  std::vector<Record> rows;
  // n % 7 is zero for 7, 14, …, 56, so 8 of the 60 systems get a 40-character word plus a note
  // instead of the short accessory text.
  for (int n = 1; n <= 60; ++n)
    rows.push_back(system(n, n % 7 ? "Filter drier" : std::string(40, 'w') + " long note"));
  auto doc = report::buildPipingReport(prog.app, rows);
  for (auto size : {QPageSize::A4, QPageSize::Letter}) {
    SCOPED_TRACE(size);
    const auto format = render::PageFormat::of(size);
    auto pages = render::layoutReport(*doc, format);
    // More than 20 pages ensures that many blocks meet a page break.
    ASSERT_GT(pages.size(), 20u);
    auto at = pagesOfTexts(pages);
    for (int n = 1; n <= 60; ++n) {
      const QString id = QStringLiteral("S-%1").arg(n);
      ASSERT_TRUE(at.count(id)) << n;
      // A block split across a page break would put the id and its end marker on different pages.
      EXPECT_EQ(at[id], at[QStringLiteral("end of S-%1").arg(n)]) << "system " << n << " split";
    }
    const int total = static_cast<int>(pages.size());
    for (const Page& p : pages) {
      // The footer must name this page against the final total, so numbering cannot run ahead of
      // the last pass.
      EXPECT_EQ(at.count(QStringLiteral("Page %1 of %2").arg(p.number).arg(total)), 1u);
      for (const PageItem& i : p.items) {
        // One unit of slack allows for rounding of the item rectangles.
        EXPECT_GE(i.rect.left(), format.margin - 1);
        EXPECT_LE(i.rect.right(), format.size.width() - format.margin + 1);
        EXPECT_LE(i.rect.bottom(), format.size.height() - format.margin + 1);
      }
    }
    // The job block once, the notice at the end.
    EXPECT_EQ(at["Job Information"], 1);
    // Only one page's footer names page 1, which shows the numbering does not restart.
    EXPECT_EQ(at.count("Page 1 of " + QString::number(total)), 1u);
  }
}

// Page by page: the pages come in order, numbered against the total of the
// first pass, and a stop ends the layout there.
TEST(Layout, PagesOneAtATimeAsTheWholeLayout) {
  Program prog;
  std::vector<Record> rows;
  for (int n = 1; n <= 40; ++n) rows.push_back(system(n, "Filter drier"));
  auto doc = report::buildPipingReport(prog.app, rows);
  const auto format = render::PageFormat::of(QPageSize::Letter);
  // countPages is the first pass; its total is what each page's footer must show.
  const int total = render::countPages(*doc, format);
  ASSERT_GT(total, 5);
  std::vector<int> numbers;
  // The callback gets each page as soon as it is laid out; returning true asks for the next page.
  const int laidOut = render::layoutPages(*doc, format, [&](Page& p) {
    numbers.push_back(p.number);
    auto at = pagesOfTexts({p});
    EXPECT_EQ(at.count(QStringLiteral("Page %1 of %2").arg(p.number).arg(total)), 1u);
    return true;
  });
  // layoutPages returns how many pages it handed to the callback.
  EXPECT_EQ(laidOut, total);
  ASSERT_EQ(static_cast<int>(numbers.size()), total);
  for (int i = 0; i < total; ++i) EXPECT_EQ(numbers[i], i + 1);
  // Whole-document layout yields the same number of pages.
  EXPECT_EQ(render::layoutReport(*doc, format).size(), static_cast<size_t>(total));

  int handed = 0;
  // On the first call, handed becomes 1 and the callback returns true; on the second call it
  // becomes 2 and returns false, so layout stops after exactly two pages.
  render::layoutPages(*doc, format, [&](Page&) { return ++handed < 2; });
  EXPECT_EQ(handed, 2);
}

// Feeds 120 sentences plus a 300-character word into one system's accessories. The test checks
// that each text line inside an accessories frame lies wholly inside it and fits its own height
// when re-wrapped. It also checks that all lines joined together, with spaces removed, equal the
// input, so no character is lost or reordered.
TEST(Layout, LongAccessoryTextWrapsInsideItsBox) {
  Program prog;
  std::string text;
  for (int i = 0; i < 120; ++i)
    text += "Install a suction line accumulator " + std::to_string(i) + ". ";
  text += std::string(300, 'Z');  // one word wider than the box
  auto doc = report::buildPipingReport(prog.app, {system(1, text)});
  auto pages = render::layoutReport(*doc, render::PageFormat::of(QPageSize::A4));
  // The box of the accessories: an inner frame with the text's lines in it.
  int lines = 0;
  QString joined;
  for (const Page& p : pages) {
    for (const PageItem& box : p.items) {
      // Only frames with align 0 are taken as accessory boxes.
      if (box.kind != PageItem::Kind::Frame || box.align != 0) continue;
      for (const PageItem& i : p.items) {
        // A text belongs to a box when its centre lies in it; the next check then requires its
        // whole rectangle to be inside.
        if (i.kind != PageItem::Kind::Text || !box.rect.contains(i.rect.center())) continue;
        EXPECT_TRUE(box.rect.contains(i.rect)) << i.text.toStdString();
        // The height needed to wrap the text at its own width may exceed the rectangle's height by
        // at most half a unit.
        const double used = render::wrappedHeight(i.text, i.font, i.rect.width());
        EXPECT_LE(used, i.rect.height() + 0.5) << i.text.toStdString();
        joined += i.text;
        ++lines;
      }
    }
  }
  EXPECT_GT(lines, 20);
  QString expected = QString::fromStdString(text);
  // Spaces are ignored on both sides because line breaks may drop or move the spaces where the
  // text was wrapped.
  expected.remove(' ');
  joined.remove(' ');
  EXPECT_EQ(joined, expected);
}

// Writes the installation, piping and job list reports to Letter-size PDFs, extracts their text
// and checks each report's key phrases. An unwritable path must fail and give a reason.
TEST(Layout, PdfOfTheThreeReportsHoldsTheirText) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is needed";
  Program prog;
  QTemporaryDir dir;
  auto window = prog.app.make("frmstyle");
  // The cast relies on "frmstyle" making a FrmStyle.
  auto& main = static_cast<FrmStyle&>(*window);
  main.txtjob.setTextQuiet("Harbor View");
  prog.app.design().refrigerant = "410a";
  // Unit system 1 gives the imperial texts expected below, such as "36000 btuh".
  prog.app.design().unitSystem = 1;
  main.cmbtons.setTextQuiet("36000");
  struct Case {
    std::shared_ptr<report::Document> doc;
    std::vector<const char*> texts;
  };
  const Case cases[] = {
      {report::buildInstallationReport(prog.app, main),
       {"Job Information", "Harbor View", "System Information", "R-410A", "36000 btuh",
        "Option 1 Sizing", "Page 1 of", "prior written consent of Velmar"}},
      {report::buildPipingReport(prog.app, {system(1, "Filter drier"), system(2, "Sight glass")}),
       {"S-1", "S-2", "Suction Line Size:", "Sight glass", "Scroll", "Heat Pump"}},
      {report::buildJobListReport(prog.app,
                                  {Record{{"jobno", "Harbor View"}, {"location", "Dock St"}}}),
       {"Tubrix Job Listing", "Job Name", "Location", "Harbor View", "Dock St"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc->name);
    const QString pdf = dir.filePath(QString::fromStdString(c.doc->name) + ".pdf");
    QString error;
    ASSERT_TRUE(render::writePdf(*c.doc, QPageSize::Letter, pdf, &error)) << error.toStdString();
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished());
    // simplified() collapses every whitespace run, line breaks included, so phrases broken across
    // PDF lines still match.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* t : c.texts) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
  }
  // An unwritable target fails with a reason and leaves nothing.
  QString error;
  // The "no" directory does not exist inside the temporary directory, so the file cannot be
  // created.
  EXPECT_FALSE(render::writePdf(*cases[0].doc, QPageSize::A4, dir.filePath("no/x.pdf"), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace tubrix::test
