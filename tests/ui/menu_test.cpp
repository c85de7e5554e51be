// The main window's menu commands, the documents they open and the end of
// the program with its database copies.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/recordset.h"
#include "support/template_data.h"
#include "ui/controls.h"
#include "ui/forms.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// Fixture that runs menu commands through runMenuCommand against a main window named frmstyle;
// touch writes a small file starting with a PDF header into the data folder so a document is
// present.
struct Menu : test::TemplateData {
  Window main{app, "frmstyle", "Tubrix"};
  bool run(const std::string& tool) { return runMenuCommand(app, main, tool); }
  void touch(const std::string& name) { std::ofstream(file(name)) << "%PDF-1.4\n"; }
};

// One menu tool with the document it should open when the brand is exactly "Velmar" (velmar) and
// the one it opens under any other brand (other).
struct DocumentCase {
  const char* tool;
  const char* velmar;
  const char* other;
};

TEST_F(Menu, DocumentsFollowTheBrandAndMissingOnesSayNothing) {
  const DocumentCase cases[] = {
      {"mnuguide", "resappguide410.pdf", "resappguide410.pdf"},
      {"mnucommresguide", "VelmarCommResGuide.pdf", "OstrlCommResGuide.pdf"},
      {"mnucomguide", "Velmarcomm.pdf", "OSTRLcomm.pdf"},
      {"mnuhelp", "Velmar-Help.pdf", "OsTrl-Help.pdf"},
      {"mnucomguide410", "Arcturo410.pdf", "Arcturo410.pdf"},
      {"mnucomguideadd", "ArcturoAddendum20Ton.pdf", "ArcturoAddendum20Ton.pdf"},
  };
  for (const DocumentCase& c : cases) {
    // Only "Velmar" picks the velmar name, so "Ostrel" and the empty brand expect the same file;
    // for example, mnuhelp under "" expects OsTrl-Help.pdf.
    for (const char* brand : {"Velmar", "Ostrel", ""}) {
      SCOPED_TRACE(std::string(c.tool) + " brand '" + brand + "'");
      app.design().brand = brand;
      const std::string doc = std::string(brand) == "Velmar" ? c.velmar : c.other;
      // Removing the document first makes the first run test the missing case: the command still
      // returns true but opens nothing.
      fs::remove(file(doc));
      ports.opened.clear();
      EXPECT_TRUE(run(c.tool));
      EXPECT_TRUE(ports.opened.empty()) << "missing " << doc;
      touch(doc);
      EXPECT_TRUE(run(c.tool));
      // The opened path is the full path in the data folder, file(doc), not the bare file name.
      EXPECT_EQ(ports.opened, std::vector<std::string>{file(doc)});
      fs::remove(file(doc));
    }
  }
  // No combination of tool, brand, missing or present document produced a message box.
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(Menu, WebUpdatesOpenTheShortcutsAddress) {
  // The first run opens the updates address; after the .url shortcut is overwritten with a non-web
  // URL, mnuweb still returns true but opens nothing.
  EXPECT_TRUE(run("mnuweb"));
  EXPECT_EQ(ports.opened,
            std::vector<std::string>{"https://www.quorvin-software.example/updates/tubrix"});
  // A shortcut to anything but a web page is not followed.
  std::ofstream(file("Quorvin Software Updates.url"), std::ios::trunc)
      << "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n";
  // Cleared so the check below sees only what the second run opened.
  ports.opened.clear();
  EXPECT_TRUE(run("mnuweb"));
  EXPECT_TRUE(ports.opened.empty());
}

// A desktop with no program for PDF files or web pages: the command says so
// instead of seeming to do nothing.
TEST_F(Menu, HelpGuidesAndWebUpdatesSaySoWhenNoProgramOpensThem) {
  app.design().brand = "Velmar";
  touch("Velmar-Help.pdf");
  touch("resappguide410.pdf");
  // With canOpen false, each of the three commands shows exactly one OK box starting "No program
  // to open " instead of opening its target.
  ports.canOpen = false;
  for (const char* tool : {"mnuhelp", "mnuguide", "mnuweb"}) {
    ports.messages.clear();
    EXPECT_TRUE(run(tool));
    ASSERT_EQ(ports.messages.size(), 1u) << tool;
    // rfind with start position 0 only matches at the start, so this checks that the text begins
    // with the prefix.
    EXPECT_EQ(ports.messages[0].text.rfind("No program to open ", 0), 0u) << tool;
    EXPECT_EQ(ports.messages[0].buttons, MsgButtons::OK);
  }
  // Messages are cleared at the start of each pass, so messages[0] here comes from the last tool,
  // mnuweb, whose text names the address itself.
  EXPECT_EQ(ports.messages[0].text,
            "No program to open the web page https://www.quorvin-software.example/updates/tubrix "
            "was found on this computer.");
  ports.messages.clear();
  // Rerunning mnuhelp shows that a document is named by its bare file name in quotes, not by its
  // full path.
  run("mnuhelp");
  EXPECT_EQ(ports.messages.at(0).text,
            "No program to open \"Velmar-Help.pdf\" was found on this computer.");
}

TEST_F(Menu, MessagesOfTheCommands) {
  struct Case {
    const char* tool;
    std::vector<std::string> texts;
  };
  // Each command with the exact message texts it shows, in order; an empty list means the command
  // stays silent.
  const Case cases[] = {
      {"mnucompact", {"Databases Compacted"}},
      {"mnurepair", {"Databases Repaired"}},
      {"bndfile", {}},
      {"tlguide", {}},
      {"mnuopen", {}},
      {"mnusave", {}},
      {"mnuinstall", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ports.messages.clear();
    EXPECT_TRUE(run(c.tool));
    std::vector<std::string> texts;
    for (auto& m : ports.messages) texts.push_back(m.text);
    EXPECT_EQ(texts, c.texts);
  }
  // None of these commands leaves a window open or opens anything, and an unknown tool makes
  // runMenuCommand return false.
  EXPECT_TRUE(app.windows().empty());
  EXPECT_TRUE(ports.opened.empty());
  EXPECT_FALSE(run("mnunothing"));
}

TEST_F(Menu, FailedCompactionFollowsTheLogBox) {
  // Text in place of settings.mdb makes compacting fail: an "Error" box comes first, then the
  // command's own "Tubrix" box with the support text.
  std::ofstream(file("settings.mdb"), std::ios::trunc) << "no database";  // uncompactable
  EXPECT_TRUE(run("mnucompact"));
  ASSERT_EQ(ports.messages.size(), 2u);
  EXPECT_EQ(ports.messages[0].title, "Error");
  EXPECT_EQ(ports.messages[1].text, "Error compacting databases! Call technical support.");
  EXPECT_EQ(ports.messages[1].title, "Tubrix");
}

TEST_F(Menu, WindowsOpenWithTheirModality) {
  struct Case {
    const char* tool;
    const char* form;
    bool modal;
  };
  for (const Case& c : {Case{"mnusetup", "frmsetup", true}, Case{"mnuabout", "frmabout", true},
                        Case{"mnugeneral", "frmcomment", true}}) {
    SCOPED_TRACE(c.tool);
    EXPECT_TRUE(run(c.tool));
    WindowBase* w = app.find(c.form);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->modal(), c.modal);
    // Closing the form before the next case keeps app.find from seeing a window left by an earlier
    // case.
    app.close(c.form);
  }
  EXPECT_TRUE(ports.messages.empty());
}

// Each form is tried twice: unregistered, the command returns true but shows one "not available
// yet" box and opens nothing; registered with a plain Window factory, it opens silently with its
// modality, e.g. frmprint modeless.
TEST_F(Menu, LaterWindowsSaySoUntilTheyArePartOfTheBuild) {
  struct Case {
    const char* tool;
    const char* form;
    bool modal;
    const char* notYet;
  };
  const Case cases[] = {
      {"mnubackup", "frmBackupXP", true, "Backing up files is not available yet."},
      {"mnurestore", "frmRestore", true, "Restoring files is not available yet."},
      {"mnuprint", "frmprint", false, "Printing is not available yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    {
      app.unregisterForm(c.form);
      ports.messages.clear();
      EXPECT_TRUE(run(c.tool));
      ASSERT_EQ(ports.messages.size(), 1u);
      EXPECT_EQ(ports.messages[0].text, c.notYet);
      EXPECT_EQ(app.find(c.form), nullptr);
    }
    {
      // The name is copied into the lambda so the factory keeps its own string after this block
      // ends.
      std::string form = c.form;
      app.registerForm(
          form, [form](Application& a) { return std::make_unique<Window>(a, form, "Tubrix"); });
      ports.messages.clear();
      EXPECT_TRUE(run(c.tool));
      EXPECT_TRUE(ports.messages.empty());
      ASSERT_NE(app.find(c.form), nullptr);
      EXPECT_EQ(app.find(c.form)->modal(), c.modal);
      app.close(c.form);
    }
  }
}

TEST_F(Menu, ACommandsErrorIsShownAsTheMenuBarsError) {
  // Broken throws DbError from load, so opening frmsetup fails inside the command; runMenuCommand
  // still returns true and the error becomes one "Error!" box whose lines are joined by \r\n.
  struct Broken : Window {
    explicit Broken(Application& a) : Window(a, "frmsetup", "x") {}
    void load() override { throw db::DbError(3044, "Not a valid path."); }
  };
  app.registerForm("frmsetup", formFactory<Broken>());
  EXPECT_TRUE(run("mnusetup"));
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].title, "Error!");
  EXPECT_EQ(ports.messages[0].text,
            "Error: 3044\r\nNot a valid path.\r\nApp: Tubrix\r\nModule: frmstyle\r\n"
            "Procedure: Menu Bar");
}

// A main window whose unload does what the real one does, and notes which
// windows were still open when it unloaded.
struct TestMain : Window {
  // Not owned; it points at the ExitTest fixture's vector, which outlives every TestMain the
  // fixture's factory builds.
  std::vector<std::string>* openAtUnload;
  TestMain(Application& a, std::vector<std::string>* log)
      : Window(a, "frmstyle", "Tubrix"), openAtUnload(log) {}
  void unload() override {
    // Names are recorded before mainWindowUnload runs, so the log shows which windows were still
    // open at that moment.
    for (WindowBase* w : app().windows()) openAtUnload->push_back(w->name());
    mainWindowUnload(app());
  }
};

struct ExitTest : test::TemplateData {
  std::vector<std::string> openAtUnload;
  ExitTest() {
    // Replaces the frmstyle factory so a main window opened through app.open is a TestMain logging
    // into this fixture.
    app.registerForm("frmstyle", [this](Application& a) {
      return std::make_unique<TestMain>(a, &openAtUnload);
    });
  }
  long setupRecords(const std::string& path) {
    // Opened read-only so counting the rows of the setup table does not alter the copy under test.
    auto database = db::Database::open(path, db::Database::Mode::ReadOnly);
    return database->openRecordset("select * from setup").recordCount();
  }
};

TEST_F(ExitTest, ExitClosesEveryWindowMainLastAndCopiesTheDatabases) {
  fs::create_directory(file("Backup"));
  // An old copy that is no database; the exit must overwrite it, which the record count of 1 below
  // shows.
  std::ofstream(file("Backup/setup.mdb")) << "an old copy that is no database";
  WindowBase* main = app.open("frmstyle");
  ASSERT_NE(main, nullptr);
  app.open("frmabout");
  app.open("frmcomment");
  EXPECT_TRUE(runMenuCommand(app, *asWindow(main), "mnuexit"));

  // Only frmstyle was still open when the main window unloaded, so mnuexit closed frmabout and
  // frmcomment first.
  EXPECT_EQ(openAtUnload, std::vector<std::string>{"frmstyle"});
  EXPECT_TRUE(app.windows().empty());
  EXPECT_TRUE(app.exitRequested());
  for (auto name : {"job.mdb", "info.mdb", "settings.mdb", "setup.mdb"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(file(std::string("Backup/") + name)));
  }
  EXPECT_EQ(setupRecords(file("Backup/setup.mdb")), 1) << "the older copy is replaced";
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(ExitTest, ClosingTheMainWindowEndsTheSameWay) {
  app.open("frmstyle");
  app.open("frmsetup");
  EXPECT_TRUE(app.close("frmstyle"));
  // Closing the main window directly differs: frmsetup is still open when the main window unloads
  // and is closed after it.
  EXPECT_EQ(openAtUnload, (std::vector<std::string>{"frmstyle", "frmsetup"}));
  EXPECT_TRUE(app.windows().empty());
  EXPECT_TRUE(app.exitRequested());
  EXPECT_TRUE(fs::is_regular_file(file("Backup/job.mdb")));
}

TEST_F(ExitTest, MissingInfoOnlySkipsItsCopy) {
  // Without info.mdb the exit skips only that copy, makes the other three and shows no message.
  fs::remove(file("info.mdb"));
  app.open("frmstyle");
  exitApplication(app);
  EXPECT_FALSE(fs::exists(file("Backup/info.mdb")));
  for (auto name : {"job.mdb", "settings.mdb", "setup.mdb"})
    EXPECT_TRUE(fs::is_regular_file(file(std::string("Backup/") + name))) << name;
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(ExitTest, BackupFolderThatCannotBeMadeIsPassedOver) {
  // A file named Backup keeps the folder from being made; the exit still closes every window and
  // shows nothing.
  std::ofstream(file("Backup")) << "a file where the folder would go";
  app.open("frmstyle");
  exitApplication(app);
  EXPECT_TRUE(app.exitRequested());
  EXPECT_TRUE(app.windows().empty());
  EXPECT_TRUE(ports.messages.empty());
}

// With no main window opened, the exit makes no copies and does not even create the Backup folder.
TEST_F(ExitTest, ExitBeforeTheMainWindowMakesNoCopies) {
  app.open("frmabout");
  exitApplication(app);
  EXPECT_TRUE(app.windows().empty());
  EXPECT_TRUE(app.exitRequested());
  EXPECT_FALSE(fs::exists(file("Backup")));
}

TEST_F(ExitTest, HelpTopicsOpenTheBrandsHelpDocument) {
  app.design().brand = "Velmar";
  std::ofstream(file("Velmar-Help.pdf")) << "%PDF";
  // 42 is stored as the help owner window; topic 100 then opens the brand's help document from the
  // data folder.
  initHelp(app, 42);
  EXPECT_EQ(app.design().helpOwnerWindow, 42);
  showHelpTopic(app, 100);
  EXPECT_EQ(ports.opened, std::vector<std::string>{file("Velmar-Help.pdf")});
  quitHelp(app);
}

}  // namespace
}  // namespace tubrix
