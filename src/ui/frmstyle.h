// The main window "frmstyle": the tabbed window that leads the dealer through
// one system design (job/system tab, unit tab, installation tab). The class
// holds every control of the window by its own name and the window's event
// handlers; the model selection (ui/model_selection.cpp), the
// installation entries (ui/installation.cpp) and the sizing engine (sizing/)
// work on it through the members and procedures declared here.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "platform/recordset.h"
#include "ui/controls.h"

namespace tubrix {

class JobTab;

// Exclusivity groups of the option buttons (the frames they sit in).
namespace groups {
inline constexpr const char* kUnits = "units";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kUnitType = "unittype";
inline constexpr const char* kRefrigerant = "refrigerant";
inline constexpr const char* kCompressorType = "comptype";
inline constexpr const char* kCompressorCount = "compcount";
inline constexpr const char* kManifold = "manifold";
inline constexpr const char* kDesignTemp = "designtemp";
inline constexpr const char* kLiquid = "liquid";
inline constexpr const char* kSuction = "suction";
}  // namespace groups

// Tabs of SSTab1.
inline constexpr int kTabJob = 0;
inline constexpr int kTabUnit = 1;
inline constexpr int kTabInstallation = 2;

// Indexes of Option1, by caption.
namespace opt {
inline constexpr int kOne = 0;
inline constexpr int kTwo = 1;
inline constexpr int kR22 = 2;
inline constexpr int kR410a = 3;
inline constexpr int kIP = 4;
inline constexpr int kSI = 5;
inline constexpr int kReciprocating = 6;
inline constexpr int kScroll = 7;
inline constexpr int kAirConditioner = 8;
inline constexpr int kHeatPump = 9;
inline constexpr int kNo = 10;
inline constexpr int kYes = 11;
inline constexpr int kScroll2Step = 12;
inline constexpr int kManual = 13;
inline constexpr int kByModel = 14;
inline constexpr int kR454B = 15;
inline constexpr int kR32 = 16;
}  // namespace opt

// Texts the window shows in more than one place.
inline constexpr const char* kModelPrompt = "Optional: Select  Model#";
inline constexpr const char* kFamilyPrompt = "Optional: Select  Family";
inline constexpr const char* kSelectSize = "Select Size";
inline constexpr const char* kNoCurrentSystem = "No Current System";

// Caption of an optional-size button for a tube size (inch text "1/4"): the
// inch text in I-P, "6.35 mm" in S-I; a text that is no tube size comes back
// unchanged.
std::string sizeButtonCaption(std::string_view inch, int unitSystem);

class FrmStyle : public Window, public DatabaseHolder {
 public:
  explicit FrmStyle(Application& app);
  ~FrmStyle() override;

  void load() override;
  // The menu bar of the main window.
  bool menuCommand(const std::string& tool) override;
  // Closing the main window ends the program (safety copies of the databases first).
  void unload() override;
  // A loaded or saved job or system with changes not saved asks first: save,
  // discard or cancel.
  bool queryClose() override;
  // The title names the job and system shown and marks unsaved changes.
  void afterUserEvent() override { updateTitle(); }
  void updateTitle();

  // ---- DatabaseHolder: the job recordsets stay open between actions ----
  void releaseDatabases() override;
  void reopenDatabases() override;

  // ======================= controls, by their own names =======================
  // Control arrays first: buildControls() fills them before the single
  // controls below are bound by name.
  ControlArray txtin{"txtin"};          // 0..19 result and charge fields
  ControlArray calD{"calD"};            // 0..4 numeric entries
  ControlArray Option1{"Option1"};      // 0..16 unit tab option buttons
  ControlArray OptYes{"OptYes"};        // 0 "Yes", 1 "No": design temperature above?
  ControlArray optliq{"optliq"};        // 1..9 optional liquid sizes
  ControlArray optsuct{"optsuct"};      // 1..9 optional suction sizes
  ControlArray cmbpipe{"cmbpipe"};      // 0 model list, 1 family list
  ControlArray cmb2{"cmb2"};            // 0 location list
  ControlArray cmbid{"cmbid"};          // 1 system list, 2 job list
  ControlArray rtbox1{"rtbox1"};        // 0..3 step texts
  ControlArray lblsystem{"lblsystem"};  // 1 system counter, 2 job counter
  ControlArray vbtnxt{"vbtnxt"};        // right of the lists: 1 next system, 2 next job
  ControlArray vbtprv{"vbtprv"};        // left: 1 previous system, 2 previous job
  ControlArray vbtsve{"vbtsve"};        // 1 save system, 2 save job
  ControlArray vbtnew{"vbtnew"};        // 1 new system, 2 new job
  ControlArray vbtdel2{"vbtdel2"};      // 0..5 delete and small window actions
  ControlArray txtbuild{"txtbuild"};    // 0..7 job fields
  ControlArray FXImage1{"FXImage1"};    // 0 brand logo
  ControlArray Label3{"Label3"};        // 0 capacity caption, 6 "Vapor", 7 "Suction Riser"
  ControlArray Label2{"Label2"};        // 6..12 installation step captions (7: length)
  ControlArray Frame1{"Frame1"};        // 0 "System Selections", 1 "Option 2 Sizing"
  // The three copies of the unit summary: 0 job tab, 1 unit tab, 2 installation tab.
  ControlArray frasum{"frasum"};
  ControlArray lblsumtype{"lblsumtype"};  // "Air Conditioner" / "Heat Pump"
  ControlArray lblsumcap{"lblsumcap"};    // capacity with unit
  ControlArray lblsumref{"lblsumref"};    // "R22" / "R410a"
  ControlArray lblsumcomp{"lblsumcomp"};  // compressor type
  ControlArray lblsumnum{"lblsumnum"};    // compressor count / manifolded
  ControlArray lblsumline{"lblsumline"};  // linesets
  // The entry pads of the installation frame and their number lists
  // (0 length, 1 vertical change, 2 short elbows, 3 long elbows); the
  // numeric entries replace them, so they stay hidden.
  ControlArray pctpad{"pctpad"};
  ControlArray lstpad{"lstpad"};
  // The check of an A2L system with leak detection: the instructions' figures
  // per lb (per kg), 0 conditioned area, 1 room area, 2 airflow, and the
  // house's own figures in the same order.
  ControlArray lblperlb{"lblperlb"};
  ControlArray txtperlb{"txtperlb"};
  ControlArray lblhouse{"lblhouse"};
  ControlArray txthouse{"txthouse"};

 private:
  bool built_ = buildControls();

 public:
  // ---- window ----
  Control& SSTab1 = get("SSTab1");
  // ---- job/system tab ----
  Control& txtjob = get("txtjob");
  Control& frasys = get("frasys");  // "System Information"
  Control& txtid = get("txtid");
  Control& fpDate = get("fpDate");
  Control& txtapart = get("txtapart");
  Control& txtfloor = get("txtfloor");
  Control& Picture3 = get("Picture3");
  // ---- unit tab ----
  Control& lblmodel = get("lblmodel");    // "Select by Model#:"
  Control& lblfamily = get("lblfamily");  // "Select by Family:"
  Control& Frame10 = get("Frame10");
  Control& Label74 = get("Label74");
  Control& cmbtons = get("cmbtons");
  Control& vbtgo = get("vbtgo");
  Control& lblfootnote = get("lblfootnote");
  Control& Label72 = get("Label72");  // liquid service valve
  Control& Label73 = get("Label73");  // vapor service valve
  Control& vaBtn12 = get("vaBtn12");
  // ---- installation tab ----
  Control& vbtlocate = get("vbtlocate");
  Control& vbtlegth = get("vbtlegth");
  Control& vbtvertlift = get("vbtvertlift");
  Control& vbtshort = get("vbtshort");
  Control& vbtlong = get("vbtlong");
  Control& Label6 = get("Label6");
  Control& vbtcalc = get("vbtcalc");
  Control& vbtsize = get("vbtsize");
  Control& FXIwork = get("FXIwork");
  Control& pctlocate = get("pctlocate");
  Control& chkund = get("chkund");
  // "Option 1 Sizing"
  Control& frnrec = get("frnrec");
  Control& Label13 = get("Label13");
  Control& lblcap = get("lblcap");
  Control& txtcomment = get("txtcomment");
  // "Option 2 Sizing" (Frame1(1))
  Control& Label22 = get("Label22");
  Control& lbloptcap = get("lbloptcap");
  Control& txtoptcomment = get("txtoptcomment");
  // Room charge-limit check of R-454B and R-32 systems (beyond the old window)
  Control& frmroom = get("frmroom");
  Control& lblroomarea = get("lblroomarea");
  Control& txtroom = get("txtroom");
  Control& lblmount = get("lblmount");
  Control& cmbmount = get("cmbmount");
  Control& lblfactory = get("lblfactory");
  Control& txtfactory = get("txtfactory");
  Control& lblroom = get("lblroom");
  Control& lblopening = get("lblopening");
  Control& txtopening = get("txtopening");
  Control& frmmitig = get("frmmitig");
  Control& lblmitig = get("lblmitig");
  // "Recommended Line Sizing" (commercial)
  Control& frmcomm = get("frmcomm");
  Control& Label19 = get("Label19");
  Control& Label67 = get("Label67");
  Control& lblComCap = get("lblComCap");
  // accessories
  Control& Label34 = get("Label34");
  Control& rtboptions = get("rtboptions");
  // optional sizing panel
  Control& pctoptional = get("pctoptional");
  Control& fraliq = get("fraliq");
  Control& frasuct = get("frasuct");
  Control& vaBtn11 = get("vaBtn11");
  Control& rtboptacc = get("rtboptacc");
  Control& cmdselclose = get("cmdselclose");

  // ---- the job working recordsets (kept open between actions) ----
  // RsJob: every job in table order; rssys: the systems of one job. The job
  // name of rssys is kept so that a release/reopen around compaction or
  // restore can rebuild them.
  std::shared_ptr<db::Database> DbJob;
  db::Recordset RsJob;
  std::shared_ptr<db::Database> dbsys;
  db::Recordset rssys;
  std::optional<std::string> rssysJob;
  // Opens DbJob/RsJob over every job, or dbsys/rssys over one job's systems.
  void openJobRecordset();
  void openSystemRecordset(const std::string& jobno);
  // The handlers of the job/system tab (ui/job_tab.cpp).
  JobTab& jobTab() { return *jobTab_; }

  // ======================= event handlers =======================
  void Option1Click(int index);
  void OptYesClick(int index);
  void SSTab1Click();
  void vbtgoClick();
  void vaBtn12Click();
  void cmdselcloseClick();

  // ======================= window procedures =======================
  // Model selection (ui/model_selection.cpp).
  void UnitTypeChosen(const std::string& unitType);  // Option1(8)/(9)
  void ModeChosen(bool byModel);                     // Option1(13)/(14)
  void FamilyChosen();                               // cmbpipe(1) click
  void ModelChosen();                                // cmbpipe(0) click
  // Loads the model named by the model list into the design; false when it
  // was not found or is blocked ("warn1").
  bool GetModelData();
  void CapacityChosen();  // cmbtons click, also from the model load
  void GetEnable();
  void GetDisable();
  void CheckCommercial();
  void populatesum();
  void ChkLocation();
  // Fills the family list for the design's unit type and brand.
  void fillFamilyList();

  // ---- the design in force is the one the buttons show ----
  // The design takes the refrigerant, compressor type, compressor count and
  // manifold choice of the ticked buttons (a group with none ticked keeps its value).
  void followTickedChoices();
  // In Manual Selection a ticked choice that a capacity row or a handler has
  // just disabled gives way to the first usable button of its group, selected
  // as a user would select it, so that the screen and the design agree.
  void keepTickedChoicesUsable();
  // The starting refrigerant, compressor type and count: the setup defaults,
  // where the buttons allow them.
  void selectStartChoices();
  // Ticks an option button without running its handler (the others of its
  // group clear): a saved system's buttons as they were stored.
  void tickQuietly(Control& button);
  // The line sets the manifold choice of the design gives at its capacity:
  // one when manifolded, else two but where the row keeps one.
  int16_t linesetsOfManifoldChoice() const;
  // An input the results depend on changed: the results of the earlier
  // inputs leave the window (nothing is shown, saved or printed beside inputs
  // it was not computed from).
  void inputsChanged();
  // The accessory area of commercial or residential equipment.
  void showAccessoryArea();
  // Set while a saved system is put back: its stored results belong to the
  // inputs being restored and stay.
  bool restoringSystem = false;

  // Units (ui/frmstyle.cpp).
  void switchUnits(int unitSystem);
  void commonTail();

  // Installation entries (ui/installation.cpp).
  void locationChanged();  // cmb2(0) click and change
  // What the location text sets in the window, without the entry checks (a
  // saved system is checked once it is whole).
  void applyLocation();
  void calDChange(int index);      // value change of calD(index)
  void txtinLostFocus(int index);  // digit check of calD(1..4)
  // Clears the commercial result fields txtin(15), (16), (18), (19) and lblComCap.
  void clearCommercialResults();

  // Loads a data-directory RTF into a rich-text control as plain text (empty
  // when the file cannot be read).
  void loadRichText(Control& box, const std::string& fileName);
  // The capacity text of the nominal capacity table row for a model capacity,
  // in the current units (kW text in S-I).
  std::string capacityTextFor(const std::string& nominalCapacity) const;
  // "Manual Selection" is the selected mode.
  bool manualMode() const;
  // BTUH of the capacity list's row (a kW text selects the same row); 0 when
  // the text is in no row.
  int capacityRowBtuh() const;
  // A failed read of the model database: tells the user once until a read
  // succeeds again; the window stays usable in Manual Selection.
  void reportModelDatabaseError(const std::exception& error);
  void modelDatabaseReadOk() { modelDbErrorShown_ = false; }

 private:
  bool modelDbErrorShown_ = false;
  bool leaving_ = false;  // the user agreed to close; a second asking stays quiet
  std::unique_ptr<JobTab> jobTab_;
  bool jobsWereOpen_ = false;
  long jobPosition_ = -1;  // where RsJob / rssys stood when released
  long systemPosition_ = -1;
  bool buildControls();
  void wireHandlers();
  void loadJobList();
  void applySetupDefaults();
  int16_t unitSystemShown() const;
  // Setup defaults 3 to 5 (1 first choice, 2 second): refrigerant, compressor
  // type, compressor count.
  int startDefaults_[3] = {1, 1, 1};
  bool keepingChoices_ = false;
};

}  // namespace tubrix
