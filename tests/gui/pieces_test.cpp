// The smaller parts of the desktop program: the calculator pad, the menu bar,
// the dialog translations and the data folder check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "calc_entry.h"
#include "main_menu.h"
#include "qt_ports.h"
#include "support/temp_dir.h"

namespace tubrix::gui {
namespace {

struct CalcCase {
  double start;
  std::vector<const char*> keys;
  const char* display;
};

class CalculatorTest : public ::testing::TestWithParam<CalcCase> {};

TEST_P(CalculatorTest, KeysGiveTheDisplay) {
  const CalcCase& c = GetParam();
  Calculator calc(c.start);
  for (const char* k : c.keys) calc.press(k);
  EXPECT_EQ(calc.display().toStdString(), c.display);
}

INSTANTIATE_TEST_SUITE_P(
    Pad, CalculatorTest,
    ::testing::Values(CalcCase{0, {"1", "2", ".", "5"}, "12.5"},
                      CalcCase{47, {}, "47"},               // starts from the entry's value
                      CalcCase{47, {"+", "3", "="}, "50"},  // the value is the first operand
                      CalcCase{
                          0, {"5", "+", "3", "*", "2", "="}, "16"},  // left to right, as a pad does
                      CalcCase{0, {"0", ".", "1", "+", "0", ".", "2", "="}, "0.3"},
                      CalcCase{0, {"9", "/", "0", "="}, "0"},  // no infinity in an entry
                      CalcCase{0, {"1", "2", "BS"}, "1"}, CalcCase{0, {"7", "+/-"}, "-7"},
                      CalcCase{0, {"5", "+", "-", "2", "="}, "3"},  // the last operator counts
                      CalcCase{0, {"8", "C"}, "0"},
                      CalcCase{12.5, {".", "5"}, "0.5"},  // a new number after the start value
                      CalcCase{0, {"1", "0", "0", "/", "3", "="}, "33.3333333333333"}));

TEST(Calculator, DivisionByZeroIsAnError) {
  Calculator calc(9);
  for (const char* k : {"/", "0", "="}) calc.press(k);
  EXPECT_TRUE(calc.error());
  calc.press("4");
  EXPECT_FALSE(calc.error());
}

TEST(MainMenu, CaptionsOrderAndTools) {
  QMenuBar bar;
  std::vector<std::string> sent;
  buildMenuBar(bar, [&](const std::string& tool) { sent.push_back(tool); });

  QStringList top;
  for (QAction* a : bar.actions()) top << a->text();
  // Each title has an access key of its own (Alt+F, Alt+S, ...).
  EXPECT_EQ(top, (QStringList{"&File", "&Setup", "&Print", "&General", "&Application Guide",
                              "&Help", "E&xit"}));
  auto items = [&](const char* menu) {
    QStringList out;
    for (QAction* a : bar.findChild<QMenu*>(menu)->actions()) out << a->text();
    return out;
  };
  EXPECT_EQ(items("bndfile"),
            (QStringList{"Backup Files", "Restore Files",
                         QString::fromUtf8("Import Jobs from the Old Program\u2026"),
                         "Compact All Databases"}));
  EXPECT_EQ(items("tlguide"),
            (QStringList{"Residential Application Guide", "Residential Communicating Guide",
                         "6 - 20 Ton Application Guide", "Install Adobe Reader"}));
  EXPECT_EQ(items("mnuhelp"), (QStringList{"Help", "Check for Web Updates", "About"}));

  // Every command entry sends its own tool; the submenu titles send nothing.
  std::vector<std::string> commands;
  for (QAction* a : bar.findChildren<QAction*>()) {
    const std::string tool = a->objectName().toStdString();
    if (tool.empty() || a->menu() || tool.find("_menu") != std::string::npos) continue;
    commands.push_back(tool);
    a->trigger();
  }
  EXPECT_EQ(sent, commands);
  EXPECT_EQ(sent.size(), 15u);
  EXPECT_NE(std::find(sent.begin(), sent.end(), "mnuimport"), sent.end());
}

TEST(Dialogs, FileFiltersInQtForm) {
  EXPECT_EQ(qtFileFilter("Comma Separated (*.csv)|*.csv|Tab Delimited|*.txt").toStdString(),
            "Comma Separated (*.csv);;Tab Delimited (*.txt)");
  EXPECT_EQ(qtFileFilter("Zip Files|*.zip;*.adk").toStdString(), "Zip Files (*.zip *.adk)");
  EXPECT_EQ(qtFileFilter("").toStdString(), "");
}

TEST(Dialogs, ClosingABoxAnswersWhatEscMeans) {
  EXPECT_EQ(answerOf(QMessageBox::Yes, MsgButtons::YesNo), Answer::Yes);
  EXPECT_EQ(answerOf(QMessageBox::NoButton, MsgButtons::YesNo), Answer::No);
  EXPECT_EQ(answerOf(QMessageBox::NoButton, MsgButtons::YesNoCancel), Answer::Cancel);
  EXPECT_EQ(answerOf(QMessageBox::NoButton, MsgButtons::OK), Answer::OK);
  EXPECT_EQ(qtButtons(MsgButtons::YesNoCancel),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// The first dialog opens in the documents folder, every later one in the folder
// of the file last chosen in any dialog, and a window's own remembered folder
// (the backup's) wins over both while it exists.
TEST(Dialogs, StartInTheDocumentsFolderThenInTheLastFolderUsed) {
  const QString documents = [] {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return d.isEmpty() || !QDir(d).exists() ? QDir::homePath() : d;
  }();
  tubrix::test::TempDir used, own;
  const QString usedFolder = QString::fromStdString(used.path().string());
  rememberDialogFile(QDir(usedFolder).filePath("gone/smith.adk"));  // a folder now removed
  EXPECT_EQ(dialogFolder(), documents);

  QtPorts ports;
  // Opens the save dialog and gives back the folder it showed, then cancels it.
  auto startFolder = [&ports](const std::string& initialDir) {
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      shown = dialog->directory().absolutePath();
      dialog->reject();
    });
    poll.start(20);
    FileDialogRequest request;
    request.save = true;
    request.title = "Export";
    request.filter = "Comma Separated (*.csv)|*.csv";
    request.initialDir = initialDir;
    EXPECT_FALSE(ports.fileDialog(request).has_value());
    return shown;
  };
  EXPECT_EQ(startFolder(""), QDir(documents).absolutePath());
  rememberDialogFile(QDir(usedFolder).filePath("job.csv"));
  EXPECT_EQ(startFolder(""), QDir(usedFolder).absolutePath());
  const QString ownFolder = QString::fromStdString(own.path().string());
  EXPECT_EQ(startFolder(ownFolder.toStdString()), QDir(ownFolder).absolutePath());
  EXPECT_EQ(startFolder((own.path() / "missing").string()), QDir(usedFolder).absolutePath());
}

// Only web pages and local files reach the desktop, whatever the caller asks.
TEST(Desktop, OpensOnlyWebPagesAndLocalFiles) {
  QtPorts ports;
  ports.setUnattended(true);  // checks, then opens nothing
  for (const char* url : {"https://example.com/guide", "HTTP://example.com", "file:///tmp/a.pdf"})
    EXPECT_TRUE(ports.openUrl(url)) << url;
  for (const char* url : {"javascript:alert(1)", "smb://server/share/x.exe", "ftp://host/f",
                          "ms-settings:", "mailto:a@b.c", "", "no scheme at all"})
    EXPECT_FALSE(ports.openUrl(url)) << url;

  const std::string shortcut = ::testing::TempDir() + "tubrix-shortcut-test.url";
  for (const auto& [target, opens] :
       {std::pair{"https://example.com", true}, std::pair{"smb://server/x.exe", false}}) {
    std::ofstream(shortcut) << "[InternetShortcut]\nURL=" << target << "\n";
    EXPECT_EQ(ports.openDocument(shortcut), opens) << target;
  }
  std::filesystem::remove(shortcut);
}

}  // namespace
}  // namespace tubrix::gui
