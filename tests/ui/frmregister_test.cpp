// The start window: first-run agreement, brand and dealer answer, the stored
// first-run states and the brand reset.
#include "ui/frmregister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "app/startup.h"
#include "platform/recordset.h"
#include "support/template_data.h"
#include "ui/forms.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

using Record = std::tuple<std::string, std::string, std::string>;  // Brand, firtstime, dealer

// Start-window fixture; its helpers read and write the ckinstall table of info.mdb in the template
// data directory, where each row holds a brand, a first-run mark and a dealer answer.
struct StartWindow : test::TemplateData {
  // Runs programEntry and returns the start window it opened; it throws rather than return a
  // reference through a null pointer when no such window exists.
  FrmRegister& start() {
    EXPECT_TRUE(programEntry(app));
    auto* w = dynamic_cast<FrmRegister*>(app.find("frmregister"));
    if (!w) throw std::runtime_error("start window not open");
    return *w;
  }
  // Deletes every ckinstall row and inserts one; an empty optional is bound as NULL through
  // std::monostate rather than as text, which is how the never-answered cases are built.
  void store(const std::optional<std::string>& brand, const std::optional<std::string>& first,
             const std::optional<std::string>& dealer) {
    auto database = db::Database::open(file("info.mdb"));
    database->execute("DELETE FROM ckinstall");
    auto val = [](const std::optional<std::string>& s) {
      return s ? db::Value(*s) : db::Value(std::monostate{});
    };
    database->execute("INSERT INTO ckinstall (Brand, firtstime, dealer) VALUES (?1, ?2, ?3)",
                      {val(brand), val(first), val(dealer)});
  }
  // Opens the file ReadOnly so the check does not write, and returns every row as text in column
  // order.
  std::vector<Record> records() {
    auto database = db::Database::open(file("info.mdb"), db::Database::Mode::ReadOnly);
    auto rs = database->openRecordset("select * from ckinstall");
    std::vector<Record> out;
    for (; !rs.eof(); rs.moveNext())
      out.emplace_back(rs.text("Brand"), rs.text("firtstime"), rs.text("dealer"));
    return out;
  }
  // Which layer the user sees: "agreement", "brand" or "base".
  static std::string layer(const FrmRegister& f) {
    // Summing the bools counts the visible layer markers; any total other than one, for example
    // the agreement frame together with the continue button giving 2, means overlapping layers or
    // none at all.
    int shown = f.fraagree.visible() + f.frabrand.visible() + f.vbtcontinue.visible();
    if (shown != 1) return "several layers at once";
    // A visible frame must also show one of its own inner controls, so a frame that is shown with
    // hidden contents reports "broken" instead of passing.
    if (f.fraagree.visible()) return f.optagree[0].visible() ? "agreement" : "broken";
    if (f.frabrand.visible()) return f.optbrand[0].visible() ? "brand" : "broken";
    return f.imgbrand.visible() && f.lblversion.visible() && f.vbtexit.visible() ? "base"
                                                                                 : "broken";
  }
};

TEST_F(StartWindow, FirstRunWalkStoresTheChoicesAndUncoversTheBase) {
  FrmRegister& f = start();
  EXPECT_EQ(f.caption(), "Tubrix");
  EXPECT_EQ(layer(f), "agreement");
  EXPECT_NE(f.rtblegal.text().find("END-USER AGREEMENT"), std::string::npos);
  EXPECT_EQ(app.design().unitType, "NOSEL");
  EXPECT_EQ(app.design().brand, "");
  EXPECT_EQ(app.design().isDealer, kFalse);
  EXPECT_EQ(app.design().brandLogoFile, "\\ostrl1.bmp");
  EXPECT_EQ(f.imgbrand.picture(), file("ostrlplant.bmp"));
  EXPECT_EQ(f.picbanner.picture(), file("piping.bmp"));
  EXPECT_EQ(f.lblversion.text(), "Version 5.9.7");

  f.optagree[0].userClick();
  EXPECT_EQ(layer(f), "brand");
  EXPECT_FALSE(f.vbtagree.enabled());
  EXPECT_FALSE(f.lblquestion.visible());
  EXPECT_FALSE(f.optdealer[0].visible());

  // Picking a brand stores it at once, with empty first-run and dealer fields, and reveals the
  // dealer question that names the brand.
  f.optbrand[0].userClick();
  EXPECT_EQ(records(), (std::vector<Record>{{"Velmar", "", ""}}));
  EXPECT_EQ(app.design().brand, "Velmar");
  EXPECT_TRUE(f.lblquestion.visible());
  EXPECT_TRUE(f.optdealer[1].visible());
  EXPECT_EQ(f.lblquestion.text(),
            "Do you have a signed dealer agreement with your local Velmar Distributor or Velmar "
            "Sales Office?");
  EXPECT_FALSE(f.vbtagree.enabled()) << "a brand alone is not enough";

  // Only the dealer answer enables the agree button, and that answer is already stored before any
  // confirmation.
  f.optdealer[1].userClick();
  EXPECT_TRUE(f.vbtagree.enabled());
  EXPECT_EQ(records(), (std::vector<Record>{{"Velmar", "", "No"}}));

  // Confirming writes "OK" into the first-run field, switches to the base layer and points the
  // logo files and the picture at the chosen brand.
  f.vbtagree.userClick();
  EXPECT_EQ(records(), (std::vector<Record>{{"Velmar", "OK", "No"}}));
  EXPECT_EQ(layer(f), "base");
  EXPECT_EQ(app.design().isDealer, kFalse);
  EXPECT_EQ(app.design().brandLogoFile, "\\Velmar1.bmp");
  EXPECT_EQ(app.design().reportLogoFile, "\\Velmar1.bmp");
  EXPECT_EQ(f.imgbrand.picture(), file("Velmarplant.bmp"));
  EXPECT_EQ(f.lblfooter.text().rfind("Velmar", 0), 0u);
  EXPECT_TRUE(f.vbtcontinue.enabled());
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(StartWindow, BrandPickedTwiceKeepsTheLastAndTheAnswerSetsDealerAtOnce) {
  FrmRegister& f = start();
  f.optagree[0].userClick();
  f.optbrand[0].userClick();
  f.optdealer[0].userClick();
  EXPECT_EQ(app.design().isDealer, kTrue);
  // A second brand click overwrites the brand in the single row but keeps the earlier dealer
  // answer, so the agree button stays enabled without answering again.
  f.optbrand[1].userClick();
  EXPECT_EQ(records(), (std::vector<Record>{{"Ostrel", "", "Yes"}}));
  EXPECT_EQ(app.design().brand, "Ostrel");
  EXPECT_EQ(f.lblquestion.text(),
            "Do you have a signed dealer agreement with your local Ostrel Heating and Air "
            "Conditioning Distributor?");
  EXPECT_TRUE(f.vbtagree.enabled());
  f.vbtagree.userClick();
  EXPECT_EQ(app.design().brandLogoFile, "\\ostrl1.bmp");
  EXPECT_EQ(f.imgbrand.picture(), file("ostrlplant.bmp"));
}

TEST_F(StartWindow, CancelExitDeletesTheRecordSoTheNextStartAsksAgain) {
  {
    // The reference lives only inside this block, because cancelling removes the window it refers
    // to.
    FrmRegister& f = start();
    f.optagree[0].userClick();
    f.optbrand[1].userClick();
    f.optdealer[0].userClick();
    f.vbtcancel.userClick();  // the window is gone after this
  }
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(app.exitRequested());
  EXPECT_TRUE(app.windows().empty());

  // A second Application on the same data directory needs its forms registered and its dataDir set
  // before programEntry can open the start window.
  Application next{ports, clock};

  registerStandardForms(next);
  next.design().dataDir = dir.str();
  ASSERT_TRUE(programEntry(next));
  auto* f = dynamic_cast<FrmRegister*>(next.find("frmregister"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(layer(*f), "agreement");
}

TEST_F(StartWindow, DoNotAgreeAndExitWriteNothing) {
  // One pass uses "I Do Not Agree" on an empty table and the other uses Exit on the base layer of
  // a confirmed row; both must leave the rows exactly as they were read before the start.
  for (bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed ? "Exit" : "I Do Not Agree");
    Application a{ports, clock};
    registerStandardForms(a);
    a.design().dataDir = dir.str();
    if (confirmed) store("Ostrel", "OK", "No");
    const auto before = records();
    ASSERT_TRUE(programEntry(a));
    auto* f = dynamic_cast<FrmRegister*>(a.find("frmregister"));
    ASSERT_NE(f, nullptr);
    (confirmed ? f->vbtexit : f->optagree[1]).userClick();
    EXPECT_TRUE(a.exitRequested());
    EXPECT_TRUE(a.windows().empty());
    EXPECT_EQ(records(), before);
  }
}

// One parameter row holds the ckinstall contents before the start (hasRecord false leaves the
// table empty) and the layer, design brand, dealer flag and picture file the start must show.
struct StoredState {
  const char* name;
  std::optional<std::string> brand, first, dealer;
  bool hasRecord;
  const char* layer;
  const char* designBrand;
  Flag isDealer;
  const char* picture;
};

class StartStates : public StartWindow, public ::testing::WithParamInterface<StoredState> {};

TEST_P(StartStates, NextStartShowsTheLayerOfTheStoredState) {
  const StoredState& s = GetParam();
  if (s.hasRecord) store(s.brand, s.first, s.dealer);
  FrmRegister& f = start();
  EXPECT_EQ(layer(f), s.layer);
  EXPECT_EQ(app.design().brand, s.designBrand);
  EXPECT_EQ(app.design().isDealer, s.isDealer);
  EXPECT_EQ(f.imgbrand.picture(), file(s.picture));
  EXPECT_EQ(f.lblversion.text(), "Version 5.9.7");
  // Only the agreement-layer states are walked further: whatever was stored, agreeing shows no
  // brand or dealer choice ticked and the agree button disabled.
  if (std::string(s.layer) == "agreement") {
    // Agreeing shows the brand layer with nothing chosen, whatever is stored.
    f.optagree[0].userClick();
    EXPECT_EQ(layer(f), "brand");
    EXPECT_FALSE(f.optbrand[0].checked() || f.optbrand[1].checked());
    EXPECT_FALSE(f.optdealer[0].checked() || f.optdealer[1].checked());
    EXPECT_FALSE(f.vbtagree.enabled());
  }
  EXPECT_TRUE(ports.messages.empty());
}

// Only the exact text "OK" in the first-run field reaches the base layer; NULL, the single space
// written by a reset and lower-case "ok" all return to the agreement layer. The dealer flag is
// true for "Yes" but not for "yes", while the stored brand still sets the picture and the design
// brand.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartStates,
    ::testing::Values(
        StoredState{"NeverRun", {}, {}, {}, false, "agreement", "", kFalse, "ostrlplant.bmp"},
        StoredState{"PickedNotConfirmed",
                    "Velmar",
                    {},
                    "Yes",
                    true,
                    "agreement",
                    "Velmar",
                    kTrue,
                    "Velmarplant.bmp"},
        StoredState{"Confirmed", "Velmar", "OK", "No", true, "base", "Velmar", kFalse,
                    "Velmarplant.bmp"},
        StoredState{"ConfirmedOstrelDealer", "Ostrel", "OK", "Yes", true, "base", "Ostrel", kTrue,
                    "ostrlplant.bmp"},
        StoredState{"Reset", "Velmar", " ", "Yes", true, "agreement", "Velmar", kTrue,
                    "Velmarplant.bmp"},
        StoredState{"OkIsCaseSensitive", "Ostrel", "ok", "yes", true, "agreement", "Ostrel", kFalse,
                    "ostrlplant.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartWindow, PictureResetClearsTheConfirmationAndEndsTheProgram) {
  store("Velmar", "OK", "Yes");
  for (bool banner : {true, false}) {
    SCOPED_TRACE(banner ? "banner" : "brand picture");
    // Each pass restores a confirmed row, because the previous pass's reset replaced the first-run
    // field with a single space.
    store("Velmar", "OK", "Yes");
    Application a{ports, clock};
    registerStandardForms(a);
    a.design().dataDir = dir.str();
    ASSERT_TRUE(programEntry(a));
    auto* f = dynamic_cast<FrmRegister*>(a.find("frmregister"));
    ASSERT_NE(f, nullptr);
    ports.messages.clear();
    (banner ? f->picbanner : f->imgbrand).userClick();
    // Clicking either picture replaces the first-run field with a single space, keeps the brand
    // and dealer answer, shows one message and requests exit.
    EXPECT_EQ(records(), (std::vector<Record>{{"Velmar", " ", "Yes"}}));
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_EQ(ports.messages[0].text,
              "The Velmar/Ostrel Setting has been Cleared/Reset. The program will now end so you "
              "can restart it");
    EXPECT_TRUE(a.exitRequested());
  }
  // The next start asks again, with the old brand still in force.
  FrmRegister& f = start();
  // A single space is not "OK", so the fixture's own start lands on the agreement layer while the
  // stored brand still sets the design.
  EXPECT_EQ(layer(f), "agreement");
  EXPECT_EQ(app.design().brand, "Velmar");
}

// Without a stored row the picture click has nothing to reset: no row appears, no message is shown
// and no exit is requested.
TEST_F(StartWindow, PictureResetBeforeAnyBrandDoesNothing) {
  FrmRegister& f = start();
  f.picbanner.userClick();
  EXPECT_TRUE(records().empty());
  EXPECT_TRUE(ports.messages.empty());
  EXPECT_FALSE(app.exitRequested());
  EXPECT_EQ(layer(f), "agreement");
}

// A bare Window registered as frmstyle, so the test can see which window Continue activates.
struct FakeMain : Window {
  explicit FakeMain(Application& a) : Window(a, "frmstyle", "Tubrix") {}
};

TEST_F(StartWindow, ContinueOpensTheMainWindowAndUnloadsTheStartWindow) {
  app.registerForm("frmstyle", formFactory<FakeMain>());
  store("Velmar", "OK", "No");
  start().vbtcontinue.userClick();
  EXPECT_EQ(app.find("frmregister"), nullptr);
  ASSERT_NE(app.active(), nullptr);
  EXPECT_EQ(app.active()->name(), "frmstyle");
  EXPECT_TRUE(ports.messages.empty());
}

TEST_F(StartWindow, ContinueFailureIsShownAndTheStartWindowStays) {
  // Its load throws a DbError, which Continue must report as one "Error!" message joining code,
  // text, app, module and procedure with CRLF, while the start window stays open.
  struct BrokenMain : Window {
    explicit BrokenMain(Application& a) : Window(a, "frmstyle", "Tubrix") {}
    void load() override { throw db::DbError(3024, "Could not find file 'modelmatrix.mdb'."); }
  };
  app.registerForm("frmstyle", formFactory<BrokenMain>());
  store("Velmar", "OK", "No");
  start().vbtcontinue.userClick();
  ASSERT_EQ(ports.messages.size(), 1u);
  EXPECT_EQ(ports.messages[0].title, "Error!");
  EXPECT_EQ(ports.messages[0].text,
            "Error: 3024\r\nCould not find file 'modelmatrix.mdb'.\r\nApp: Tubrix\r\n"
            "Module: frmregister\r\nProcedure: Continue Button Click");
  EXPECT_NE(app.find("frmregister"), nullptr);
}

// A job.mdb whose sys table lacks newer columns must leave the start with outdoorsummertemp added
// to sys.
TEST_F(StartWindow, StartUpgradesTheJobFileFirst) {
  fs::remove(file("job.mdb"));
  db::Database::create(file("job.mdb"))
      ->execute("CREATE TABLE sys (jobno TEXT, id TEXT); CREATE TABLE build (jobno TEXT)");
  start();
  auto database = db::Database::open(file("job.mdb"), db::Database::Mode::ReadOnly);
  EXPECT_TRUE(database->columnExists("sys", "outdoorsummertemp"));
}

// A missing job.mdb writes exactly one error-log line naming the table check, yet the start window
// still opens at the agreement layer.
TEST_F(StartWindow, MissingJobFileIsLoggedAndTheStartGoesOn) {
  fs::remove(file("job.mdb"));
  FrmRegister& f = start();
  EXPECT_EQ(test::countLines(errorLog()), 1u);
  EXPECT_NE(errorLog().find("Form: Check Tables - Procedure: MDIForm_Load()"), std::string::npos);
  EXPECT_EQ(layer(f), "agreement");
}

TEST_F(StartWindow, UnusableFirstRunFileIsToldNotCrashedOn) {
  struct Case {
    const char* name;
    std::function<void(StartWindow&)> spoil;
  };
  // These are three ways info.mdb can be unusable: absent, plain text, or a directory with its
  // name. Each start must show one message containing the file's path and still reach the
  // agreement layer.
  const Case cases[] = {
      {"missing", [](StartWindow& t) { fs::remove(t.file("info.mdb")); }},
      {"not a database",
       [](StartWindow& t) { std::ofstream(t.file("info.mdb"), std::ios::trunc) << "garbage"; }},
      {"a folder in its place",
       [](StartWindow& t) {
         fs::remove(t.file("info.mdb"));
         fs::create_directory(t.file("info.mdb"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil(*this);
    ports.messages.clear();
    Application a{ports, clock};
    registerStandardForms(a);
    a.design().dataDir = dir.str();
    ASSERT_TRUE(programEntry(a));
    auto* f = dynamic_cast<FrmRegister*>(a.find("frmregister"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(layer(*f), "agreement");
    ASSERT_EQ(ports.messages.size(), 1u);
    EXPECT_NE(ports.messages[0].text.find(file("info.mdb")), std::string::npos)
        << ports.messages[0].text;
    // Picking a brand cannot be stored either; the user is told again.
    f->optagree[0].userClick();
    f->optbrand[0].userClick();
    // Storing the brand fails again and adds exactly one more message, while the in-memory design
    // still takes the brand.
    EXPECT_EQ(ports.messages.size(), 2u);
    EXPECT_EQ(a.design().brand, "Velmar");
    // remove_all also handles the directory case, so the next case starts with no info.mdb before
    // spoiling it in its own way.
    fs::remove_all(file("info.mdb"));
  }
}

TEST_F(StartWindow, ChoicesThatCannotBeStoredAreReported) {
  if (!makeDataFolderReadOnly())
    GTEST_SKIP() << "permissions do not stop root, and no other user can be had";
  FrmRegister& f = start();
  EXPECT_TRUE(ports.messages.empty()) << "reading needs no write access";
  f.optagree[0].userClick();
  f.optbrand[0].userClick();
  f.optdealer[1].userClick();
  f.vbtagree.userClick();
  // The four clicks give exactly three messages, each naming info.mdb; the table stays empty and
  // the confirmation does not go through.
  ASSERT_EQ(ports.messages.size(), 3u);
  for (auto& m : ports.messages) EXPECT_NE(m.text.find(file("info.mdb")), std::string::npos);
  EXPECT_EQ(layer(f), "brand") << "unconfirmed, the window stays on the brand layer";
  EXPECT_TRUE(records().empty());
}

}  // namespace
}  // namespace tubrix
