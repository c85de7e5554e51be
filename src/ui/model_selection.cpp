// Choosing the unit on the unit tab: unit type, mode, family, model and
// capacity, and what each choice locks, unlocks and shows.
#include <cstdlib>

#include "app/system_design.h"
#include "app/units.h"
#include "app/vbnum.h"
#include "modeldata/model_db.h"
#include "platform/recordset.h"
#include "sizing/sizing.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace {

// The capacity box and the summary type labels take this colour for an air conditioner and the
// next one for a heat pump. UnitTypeChosen and populatesum both use the pair, so a change here
// changes both places together.
constexpr Colour kAirConditionerColour = Colour::rgbOf(128, 255, 255);
constexpr Colour kHeatPumpColour = Colour::rgbOf(255, 128, 128);

// A text the old runtime would take as a number as a whole ("12.5", " 7 ").
bool isNumberText(const std::string& text) {
  // Leading blanks are skipped first, so an empty or all-blank text is rejected before strtod
  // runs. For example, " 7 " and "12.5" pass, but "12abc" and "" fail.
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (*begin == '\0') return false;
  char* end = nullptr;
  std::strtod(begin, &end);
  // strtod consumed nothing, so the text does not start with a number. Only blanks may follow what
  // it consumed.
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

// Stored Yes/No values: "Yes"/"True" or a non-zero number.
Flag yesNoFlag(const std::string& text) {
  // Only these five spellings count as words. "TRUE" or "Y" fall through to the number test and
  // give kFalse, while "-1" gives kTrue and "0" or "No" give kFalse.
  if (text == "Yes" || text == "yes" || text == "YES" || text == "True" || text == "true")
    return kTrue;
  return isNumberText(text) && vb::val(text) != 0 ? kTrue : kFalse;
}

// The columns of a model row the load reads, all read before anything of the
// design changes, so that a row with a missing column changes nothing.
struct ModelFacts {
  // Every column is kept as text exactly as stored. GetModelData decides later which columns
  // become numbers.
  std::string minLength, maxLength, maxVert, otherTables;
  std::string compressorInformation, violateRules, nominalCapacity;
  std::string ratedVapor, ratedLiquid, minLiquid, maxLiquid, minVapor, maxVapor;
  std::string summerTemp, summerMaxVert, summerMaxLength, summerMaxLiq;
  std::string nameplate, maxVertAbove, maxVertBelow;
  std::string vaporConnection, liquidConnection;
  std::string comRes, unitType, refrigerant, compressorNumber, compressorType;

  // The constructor runs inside GetModelData's try block, so anything thrown while reading a
  // column goes to reportModelDatabaseError before any design field is written.
  explicit ModelFacts(const modeldata::Row& r)
      : minLength(r.text("min_vapor_OD_Length")),
        maxLength(r.text("max_vapor_OD_Length")),
        maxVert(r.text("Max_Vert_Length")),
        otherTables(r.text("Other_Tables")),
        compressorInformation(r.text("Compressor_information")),
        violateRules(r.text("violate_rules")),
        nominalCapacity(r.text("Nominal_capacity")),
        ratedVapor(r.text("Rated_Vapor_line")),
        ratedLiquid(r.text("Rated_Liquid_line")),
        minLiquid(r.text("Min_Liq_od")),
        maxLiquid(r.text("max_Liq_od")),
        minVapor(r.text("Min_vapor_OD")),
        maxVapor(r.text("Max_vapor_OD")),
        summerTemp(r.text("SummerTemp")),
        summerMaxVert(r.text("SummerMaxVert")),
        summerMaxLength(r.text("SummerMaxLgth")),
        summerMaxLiq(r.text("SummerMaxLiq")),
        nameplate(r.text("Nameplate_charge")),
        maxVertAbove(r.text("max_vert_OD_above")),
        maxVertBelow(r.text("max_vert_OD_below")),
        vaporConnection(r.text("Vapor_connection")),
        liquidConnection(r.text("Liquid_connection")),
        comRes(r.text("Com_Res")),
        unitType(r.text("unit_type")),
        refrigerant(r.text("Refrigerant")),
        compressorNumber(r.text("Compressor_number")),
        compressorType(r.text("Compressor_type")) {}
};

// Nameplate charge as the result fields show it. A charge that is not a
// number is shown as it is stored, with the unit.
std::string nameplateText(const std::string& charge, int unitSystem) {
  // A charge that is not a number only gets a unit added. A number is taken as pounds: with a
  // stored "12.5", the imperial result is "12.5 lbs.", and SI converts it with two decimals.
  if (!isNumberText(charge)) return charge + (unitSystem == kSI ? " klg" : " lbs.");
  double pounds = vb::val(charge);
  if (unitSystem == kSI) return vb::format(pounds * units::kPoundsToKg, "##.00") + " klg";
  return vb::format(pounds, "##.0") + " lbs.";
}

}  // namespace

// Many handlers branch on this option button rather than on design().selectByModel.
bool FrmStyle::manualMode() const { return Option1[opt::kManual].checked(); }

int FrmStyle::capacityRowBtuh() const {
  const units::CapacityRow* row = units::findCapacity(cmbtons.text());
  // Returns 0 when the capacity text matches no row, as with the empty text that model mode
  // leaves.
  return row ? row->btuhValue : 0;
}

std::string FrmStyle::capacityTextFor(const std::string& nominalCapacity) const {
  // SI shows the metric form of the stored capacity; imperial shows the stored text unchanged.
  return design().unitSystem == kSI ? GetMetricCap(nominalCapacity) : nominalCapacity;
}

void FrmStyle::reportModelDatabaseError(const std::exception& error) {
  // The flag is set on the first failure and is never cleared in this function. Later failures
  // therefore show no box, and a broken database gives one message rather than one per list
  // change.
  if (modelDbErrorShown_) return;
  modelDbErrorShown_ = true;
  message("The model database " + app().dataFile(modeldata::kFileName) + " could not be read:\r\n" +
              error.what() +
              "\r\n\r\nSelect by Model# is not available; Manual Selection can still be used.",
          MsgIcon::Exclamation);
}

// ---------------------------------------------------------------------------
// Unit type chosen (Option1(8) "Air Conditioner", Option1(9) "Heat Pump").
void FrmStyle::UnitTypeChosen(const std::string& unitType) {
  SystemDesign& d = design();
  // The capacity box takes the unit type's colour before anything else changes.
  cmbtons.setBack(unitType == "AC" ? kAirConditionerColour : kHeatPumpColour);
  d.unitType = unitType;
  // The models belonged to a family of the previous unit type, so the list is emptied and locked
  // until a family is chosen again.
  Control& models = cmbpipe[0];
  models.setEnabled(false);
  models.clearItems();
  models.setText(kModelPrompt);
  if (manualMode()) {
    // In manual mode the capacity restarts at the first residential size. The nominalTons "1.0"
    // below is the tonnage the 12000 row gets in CapacityChosen.
    cmbtons.setText(d.unitSystem == kSI ? "3.5148" : "12000");
    // The capacity shown is the one in force: its row unlocks and locks the
    // choices, so that no choice of the earlier capacity stays ticked.
    CapacityChosen();
    // The calculation derives the location from the list again.
    d.unitLocation = 0;
    d.nominalTons = "1.0";
    d.compressorCount = 1;
    d.manifolded = 0;
  }
  // The families of the new unit type replace the old ones. If the read fails, the old list stays.
  fillFamilyList();
  // The model list is emptied a second time so that it ends on its prompt, whatever the calls
  // above did to it.
  models.clearItems();
  models.setText(kModelPrompt);
  // The design-temperature answers stay cleared and locked until a model with a summer temperature
  // enables them.
  for (int i = 0; i <= 1; ++i) {
    OptYes[i].setChecked(false);
    OptYes[i].setEnabled(false);
  }
}

void FrmStyle::fillFamilyList() {
  std::optional<std::vector<std::string>> families;
  try {
    families = modeldata::ModelDatabase::of(app()).families(design().unitType);
    modelDatabaseReadOk();
  } catch (const std::exception& e) {
    reportModelDatabaseError(e);
    return;
  }
  // A missing result leaves the family list as it was. An empty result clears it down to the
  // prompt.
  if (!families) return;
  Control& list = cmbpipe[1];
  list.clearItems();
  list.setText(kFamilyPrompt);
  for (auto& family : *families) list.addItem(family);
}

// Mode chosen (Option1(13) "Manual Selection", Option1(14) "Select by Model#").
void FrmStyle::ModeChosen(bool byModel) {
  SystemDesign& d = design();
  Frame10.setVisible(false);
  OptYes[0].setChecked(false);
  OptYes[1].setChecked(false);
  // Changing mode drops any design-temperature question that was still unanswered.
  d.designTempPending = kFalse;
  Option1[opt::kAirConditioner].setVisible(true);
  Option1[opt::kHeatPump].setVisible(true);

  if (!byModel) {
    cmbtons.setText(kSelectSize);
    for (Control* c : {&cmbpipe[0], &cmbpipe[1], &lblmodel, &lblfamily}) c->setVisible(false);
    cmbpipe[0].setText(kModelPrompt);
    d.selectByModel = kFalse;
    d.isCommercial = kFalse;
    // GetEnable unlocks the base choices before selectStartChoices ticks the setup defaults among
    // them.
    GetEnable();
    // The starting choices of a design by hand are the setup defaults, not
    // what the last model had ticked.
    selectStartChoices();
    Option1[opt::kR410a].setEnabled(true);
    // The service valves are a model's; a design by hand has none.
    Label72.setCaption("");
    Label73.setCaption("");
    Frame10.setVisible(false);
    txtin[0].setText("N/A");
    txtin[2].setText("N/A");
    txtin[4].setText("");  // the commercial nameplate charge of the last model
  } else {
    for (Control* c : {&cmbpipe[0], &cmbpipe[1], &lblmodel, &lblfamily}) c->setVisible(true);
    cmbpipe[0].setText(kModelPrompt);
    cmbtons.setText("");
    d.selectByModel = kTrue;
    // In model mode every choice stays locked and the capacity stays blank until a model fills
    // them in.
    GetDisable();
    Frame10.setVisible(true);
  }
}

// Family chosen in cmbpipe(1): the family's models of the unit type.
void FrmStyle::FamilyChosen() {
  std::vector<std::string> models;
  try {
    models =
        modeldata::ModelDatabase::of(app()).modelsOfFamily(cmbpipe[1].text(), design().unitType);
    modelDatabaseReadOk();
  } catch (const std::exception& e) {
    reportModelDatabaseError(e);
    return;
  }
  Control& list = cmbpipe[0];
  list.clearItems();
  list.setText(kModelPrompt);
  for (auto& model : models) list.addItem(model);
  // The capacity belonged to the previous model, so it is blanked until a model of the new family
  // is chosen.
  cmbtons.setText("");
  list.setEnabled(true);
  for (int i = 0; i <= 1; ++i) {
    OptYes[i].setChecked(false);
    OptYes[i].setEnabled(false);
  }
  inputsChanged();
}

// Model chosen in cmbpipe(0): load it, then lock the manual choices.
void FrmStyle::ModelChosen() {
  // GetDisable runs even when the load fails, so the manual choices end up locked either way.
  GetModelData();
  GetDisable();
  inputsChanged();
}

bool FrmStyle::GetModelData() {
  SystemDesign& d = design();
  const std::string model = cmbpipe[0].text();
  std::optional<modeldata::Row> row;
  std::optional<ModelFacts> facts;
  try {
    // An unknown model number gives an empty result, which leads to the "not found" message and
    // not to the error box.
    row = modeldata::ModelDatabase::of(app()).findModel(model);
    if (row) facts.emplace(*row);
    modelDatabaseReadOk();
  } catch (const std::exception& e) {
    reportModelDatabaseError(e);
    return false;
  }
  if (!facts) {
    message("Model Number not found in database");
    return false;
  }
  const ModelFacts& m = *facts;
  const int us = d.unitSystem;

  // The three length limits are stored as 16-bit whole numbers. The other limits stay text.
  d.minVaporOdLength = vb::toInt16(vb::val(m.minLength));
  d.maxVaporOdLength = vb::toInt16(vb::val(m.maxLength));
  d.maxVertLength = vb::toInt16(vb::val(m.maxVert));
  d.otherTables = m.otherTables;

  // The return comes after only these four fields are written. Every other field keeps the
  // previous model's value.
  if (d.otherTables == "warn1") {
    // The model may not be piped with this program: show why and keep the
    // installation tab closed.
    rtbox1[0].setVisible(true);
    loadRichText(rtbox1[0], "warn1.rtf");
    frasum[1].setVisible(false);
    vbtgo.setEnabled(false);
    return false;
  }
  frasum[1].setVisible(true);
  loadRichText(rtbox1[0], "step1.rtf");
  vbtgo.setEnabled(true);

  d.compressorInformationRaw = m.compressorInformation;
  d.violateRules = yesNoFlag(m.violateRules);
  // capacityBtuh comes from the row here. CapacityChosen below does not overwrite it, because it
  // only derives capacity in manual mode.
  d.capacityBtuh = vb::toInt32(vb::val(m.nominalCapacity));
  d.selectedModel = model;
  d.ratedVaporLine = m.ratedVapor;
  d.ratedLiquidLine = m.ratedLiquid;
  d.minLiquidOd = m.minLiquid;
  d.maxLiquidOd = m.maxLiquid;
  d.minVaporOd = m.minVapor;
  d.maxVaporOd = m.maxVapor;
  d.summerTemp = m.summerTemp;
  d.summerMaxVert = m.summerMaxVert;
  d.summerMaxLength = m.summerMaxLength;
  d.summerMaxLiq = m.summerMaxLiq;
  d.nameplateCharge = m.nameplate;
  d.maxVertOdAbove = m.maxVertAbove;
  d.maxVertOdBelow = m.maxVertBelow;
  // Both flags are cleared before the question below sets them anew.
  d.designTempPending = kFalse;
  d.designTempAbove = kFalse;

  // Design-temperature question.
  double summer = vb::val(d.summerTemp);
  // The question is asked only for a positive summer temperature. SI shows it converted to
  // Celsius, while imperial shows the stored text as it is.
  if (summer > 0) {
    if (us == kSI) {
      double celsius = units::fahrenheitToCelsius(summer);
      Label74.setCaption("Is the design temp. > " + vb::str(celsius) + " deg C?");
    } else {
      Label74.setCaption("Is the design temp. > " + d.summerTemp + " deg F?");
    }
    if (d.loadingSavedSystem == kTrue) {
      // A saved system brings its answer with it.
      d.designTempPending = kFalse;
      Frame10.setVisible(true);
      OptYes[0].setEnabled(true);
      OptYes[1].setEnabled(true);
    } else {
      // A fresh choice leaves the question pending with neither answer ticked.
      d.designTempPending = kTrue;
      for (int i = 0; i <= 1; ++i) {
        OptYes[i].setEnabled(true);
        OptYes[i].setChecked(false);
      }
      Frame10.setVisible(true);
    }
  } else {
    Label74.setCaption("Outdoor Design Temp. N/A");
    for (int i = 0; i <= 1; ++i) {
      OptYes[i].setChecked(false);
      OptYes[i].setEnabled(false);
    }
    Frame10.setVisible(true);
  }
  // Whatever the model, the next load is a fresh choice again unless a saved
  // system sets the flag anew.
  d.loadingSavedSystem = kFalse;

  Label73.setCaption(tubeSizeText(m.vaporConnection, us) + " Vapor");
  Label72.setCaption(tubeSizeText(m.liquidConnection, us) + " Liquid");

  // Setting the capacity text and then running CapacityChosen applies that capacity row's locks
  // and tonnage to the model's size.
  cmbtons.setText(capacityTextFor(m.nominalCapacity));
  CapacityChosen();

  // Only "Com" counts as commercial. A commercial model clears and locks the two date fields and
  // shows its charge in the commercial field.
  if (m.comRes == "Com") {
    d.isCommercial = kTrue;
    for (int i = 3; i <= 4; ++i) {
      calD[i].setText("");
      calD[i].setEnabled(false);
    }
    txtin[4].setText(nameplateText(m.nameplate, us));
    // The residential frames' charge of an earlier model is not this one's.
    txtin[0].setText("");
    txtin[2].setText("");
  } else {
    d.isCommercial = kFalse;
    calD[3].setEnabled(true);
    calD[4].setEnabled(true);
    txtin[0].setText(nameplateText(m.nameplate, us));
    txtin[2].setText(nameplateText(m.nameplate, us));
    txtin[4].setText("");
  }

  // Any unit type other than "AC", including an empty one, is taken as a heat pump.
  const bool airConditioner = m.unitType == "AC";
  Option1[airConditioner ? opt::kAirConditioner : opt::kHeatPump].setChecked(true);
  d.selectByModel = kTrue;
  d.unitType = airConditioner ? "AC" : "HP";

  // Refrigerants are matched in this order: R22, then an A2L design code, then R-410A. Any other
  // text, an empty one included, becomes "410a".
  if (m.refrigerant == "R22") {
    d.refrigerant = "22";
    Option1[opt::kR22].setChecked(true);
  } else if (std::string a2l = a2lDesignCode(m.refrigerant); !a2l.empty()) {
    d.refrigerant = a2l;
    // Any A2L code other than "454B" ticks R-32.
    Option1[a2l == "454B" ? opt::kR454B : opt::kR32].setChecked(true);
  } else {
    d.refrigerant = "410a";
    Option1[opt::kR410a].setChecked(true);
  }

  const double compressors = vb::val(m.compressorNumber);
  // Only a value of exactly 1 means one compressor. 0, 3 or a text that is not a number all give
  // two.
  const int16_t count = compressors == 1 ? 1 : 2;
  Option1[count == 1 ? opt::kOne : opt::kTwo].setChecked(true);
  d.compressorCount = count;
  d.modelCompressorCount = count;

  const std::string& info = m.compressorInformation;
  // A compressor type that matches none of these branches leaves the earlier d.compressorType and
  // its button as they were.
  if (m.compressorType == "scroll" && (info == "Single" || info == "variable speed")) {
    Option1[opt::kScroll].setChecked(true);
    d.compressorType = "S";
    d.selectByModel = kTrue;
  } else if (m.compressorType == "Reciprocating") {
    Option1[opt::kReciprocating].setChecked(true);
    d.compressorType = "R";
    d.selectByModel = kTrue;
  } else if (m.compressorType == "scroll" && info == "2-step") {
    Option1[opt::kScroll2Step].setChecked(true);
    d.compressorType = "2S";
    d.selectByModel = kTrue;
  }

  struct Arrangement {
    bool manifoldedYes;
    bool twoStep;
    int16_t linesets;
  };
  std::optional<Arrangement> arrangement;
  // Each compressor-information and count pair maps to a row: for example, "Single" with 2
  // compressors is not manifolded and needs 2 linesets. A pair not listed, such as "variable
  // speed", leaves modelLinesetCount, manifolded and compressorInformation unchanged.
  if (info == "Manifolded") {
    arrangement = Arrangement{true, false, 1};
  } else if (info == "Single" && compressors == 1) {
    arrangement = Arrangement{false, false, 1};
  } else if (info == "Single" && compressors == 2) {
    arrangement = Arrangement{false, false, 2};
  } else if (info == "2-step" && compressors == 1) {
    arrangement = Arrangement{false, true, 1};
  } else if (info == "dual circuit" && compressors == 2) {
    arrangement = Arrangement{false, true, 2};
  }
  if (arrangement) {
    // A two-step arrangement ticks two-step after the compressor-type branch, whatever that branch
    // ticked.
    if (arrangement->twoStep) Option1[opt::kScroll2Step].setChecked(true);
    Option1[arrangement->manifoldedYes ? opt::kYes : opt::kNo].setChecked(true);
    d.modelLinesetCount = arrangement->linesets;
    d.manifolded = arrangement->manifoldedYes ? 1 : 0;
    d.compressorInformation = info;
  }

  // The button handlers above may have changed the capacity text.
  cmbtons.setText(capacityTextFor(m.nominalCapacity));
  return true;
}

// ---------------------------------------------------------------------------
// Capacity chosen in cmbtons (also run by the model load).
void FrmStyle::CapacityChosen() {
  SystemDesign& d = design();
  try {
    // Only manual mode takes the capacity from the text. In model mode the model's
    // Nominal_capacity stays in force.
    if (manualMode()) d.capacityBtuh = units::capacityBtuh(cmbtons.text());
    const units::CapacityRow* row = units::findCapacity(cmbtons.text());
    const bool heatPump = d.unitType == "HP";
    // A std::nullopt argument leaves that property of the button as it is. The enabled state is
    // set before the checked state.
    auto set = [this](int index, std::optional<bool> enabled, std::optional<bool> checked) {
      Control& b = Option1[index];
      if (enabled) b.setEnabled(*enabled);
      if (checked) b.setChecked(*checked);
    };
    // The large commercial sizes: two scroll compressors, R-22 selected.
    auto twoScrollCompressors = [&set](bool r410aEnabled) {
      set(opt::kR22, true, true);
      set(opt::kR410a, r410aEnabled, {});
      set(opt::kReciprocating, false, {});
      set(opt::kScroll, true, true);
      set(opt::kOne, false, false);
      set(opt::kTwo, true, true);
    };
    // btuh is 0 when no row matches, so none of the capacity branches below apply.
    const int btuh = row ? row->btuhValue : 0;
    // R-454B and R-32 are offered for residential capacities only.
    if (btuh > 60000) {
      for (int i : {opt::kR454B, opt::kR32}) {
        if (Option1[i].checked()) {
          set(opt::kR22, {}, true);
          d.refrigerant = "22";
        }
        set(i, false, false);
      }
    }
    if (!row) {
      // No row means only a message, but the layout, summary and checks below still run.
      message("Please Select Capacity from Dropdown Box");
      d.dualCompressorResidential = 0;
    } else if (btuh <= 60000) {
      if (manualMode()) {
        GetEnable();
        d.scroll2Step = kFalse;
      }
      static const std::pair<int, const char*> kResidentialTons[] = {
          {12000, "1.0"}, {18000, "1.5"}, {24000, "2.0"}, {30000, "2.5"},
          {36000, "3.0"}, {42000, "3.5"}, {48000, "4.0"}, {60000, "5.0"}};
      // A residential capacity missing from this table, such as 54000, keeps the previous
      // nominalTons.
      for (auto& [capacity, tons] : kResidentialTons)
        if (capacity == btuh) d.nominalTons = tons;
      d.isCommercial = kFalse;
    } else if (btuh == 72000 || btuh == 90000) {
      set(opt::kR22, true, {});
      set(opt::kR410a, false, {});
      set(opt::kReciprocating, false, {});
      set(opt::kScroll, true, true);
      set(opt::kOne, true, true);
      set(opt::kTwo, false, {});
      set(opt::kYes, false, false);
      set(opt::kNo, true, true);
      d.linesetCount = 1;
      d.compressorCount = 1;
      d.dualCompressorResidential = 0;
      d.nominalTons = "7.5";
      d.isCommercial = kTrue;
    } else if (btuh == 120000) {
      set(opt::kR22, true, {});
      set(opt::kR410a, false, {});
      set(opt::kReciprocating, false, {});
      set(opt::kScroll, true, true);
      set(opt::kOne, true, true);
      set(opt::kTwo, true, {});
      set(opt::kNo, true, {});
      set(opt::kYes, false, false);
      d.linesetCount = 1;
      d.compressorCount = 1;
      // A heat pump at 120000 may not have two compressors, so "No" is ticked in place of the
      // choice left open above.
      if (heatPump) {
        set(opt::kTwo, false, {});
        set(opt::kNo, {}, true);
      }
      d.dualCompressorResidential = 0;
      d.nominalTons = "10.0";
      d.isCommercial = kTrue;
    } else if (btuh == 150000) {
      twoScrollCompressors(false);
      set(opt::kYes, false, false);
      set(opt::kNo, true, true);
      d.linesetCount = 2;
      d.compressorCount = 2;
      d.dualCompressorResidential = 0;
      d.nominalTons = "6.0";
      d.isCommercial = kTrue;
    } else if (btuh == 180000) {
      // The buttons first: "Yes" sets the manifolding the tonnage depends on.
      twoScrollCompressors(false);
      if (!heatPump) {
        set(opt::kYes, true, true);
        set(opt::kNo, true, {});
        d.linesetCount = 1;
      } else {
        set(opt::kYes, false, false);
        set(opt::kNo, true, true);
        d.linesetCount = 2;
      }
      d.compressorCount = 2;
      d.dualCompressorResidential = 0;
      // For example, an air conditioner whose "Yes" handler set manifolded to 1 gets "15.0". A
      // heat pump, or an unmanifolded unit, gets "7.5".
      d.nominalTons = (!heatPump && d.manifolded == 1) ? "15.0" : "7.5";
      d.isCommercial = kTrue;
    } else if (btuh == 240000) {
      // R-410A stays selectable at 240000 only for an air conditioner.
      twoScrollCompressors(!heatPump);
      set(opt::kYes, false, false);
      set(opt::kNo, true, true);
      d.linesetCount = 2;
      d.compressorCount = 2;
      d.dualCompressorResidential = 0;
      d.nominalTons = "10.0";
      d.isCommercial = kTrue;
    }

    // Any capacity above 60000 that is not listed, such as 96000, changes no buttons and no
    // tonnage but still passes through these steps.
    CheckCommercial();
    ChkLocation();

    if (d.isCommercial == kTrue) {
      // Commercial equipment has no residential dates, fields or options, so these are cleared.
      for (int i = 1; i <= 4; ++i) calD[i].setText("");
      txtin[18].setText("");
      txtin[19].setText("");
      rtboptions.setText("");
    }
    showAccessoryArea();
    keepTickedChoicesUsable();
    followTickedChoices();
    populatesum();
    inputsChanged();
  } catch (const std::exception&) {
    message("No Model Found in the Database for this Size and Type");
  }
}

// ---------------------------------------------------------------------------
void FrmStyle::GetEnable() {
  // Only manual mode unlocks anything. Two-step, "Yes" and "Two" stay locked until a capacity row
  // unlocks them.
  if (!manualMode()) return;
  for (int i : {opt::kR22, opt::kR410a, opt::kR454B, opt::kR32, opt::kReciprocating, opt::kScroll,
                opt::kNo, opt::kOne})
    Option1[i].setEnabled(true);
  cmbtons.setEnabled(true);
  for (int i : {opt::kScroll2Step, opt::kYes, opt::kTwo}) Option1[i].setEnabled(false);
  calD[3].setEnabled(true);
  calD[4].setEnabled(true);
}

void FrmStyle::GetDisable() {
  // All eleven choice buttons and the capacity box are locked. The date fields are left alone.
  for (int i : {opt::kR22, opt::kR410a, opt::kR454B, opt::kR32, opt::kReciprocating, opt::kScroll,
                opt::kScroll2Step, opt::kNo, opt::kYes, opt::kOne, opt::kTwo})
    Option1[i].setEnabled(false);
  cmbtons.setEnabled(false);
}

// The installation tab's layout for commercial or residential equipment.
void FrmStyle::CheckCommercial() {
  // Both layouts hide pctoptional and enable the calculate button. Only the commercial layout
  // disables sizing.
  pctoptional.setVisible(false);
  vbtcalc.setBack(colours::kLightBlue);
  vbtsize.setBack(colours::kLightBlue);
  vbtcalc.setEnabled(true);
  if (design().isCommercial == kTrue) {
    vbtsize.setEnabled(false);
    frnrec.setVisible(false);
    Frame1[1].setVisible(false);
    frmcomm.setVisible(true);
  } else {
    frnrec.setVisible(true);
    Frame1[1].setVisible(true);
    frmcomm.setVisible(false);
  }
}

void FrmStyle::showAccessoryArea() {
  const bool commercial = design().isCommercial == kTrue;
  // The caption and the visible rich-text box always match the commercial flag.
  Label34.setCaption(commercial ? "Commercial Equipment" : "Required Accessories");
  rtbox1[1].setVisible(!commercial);
  rtbox1[3].setVisible(commercial);
}

void FrmStyle::populatesum() {
  const SystemDesign& d = design();
  const bool airConditioner = d.unitType == "AC";
  // Any compressor type other than "S" or "2S", an empty one included, is shown as reciprocating.
  std::string compressor = d.compressorType == "S"    ? "Scroll Compressor"
                           : d.compressorType == "2S" ? "Scroll 2-Step Compressor"
                                                      : "Reciprocating Compressor";
  std::string count, linesets;
  // Manifolding takes precedence over the compressor count: two manifolded compressors need only
  // one lineset.
  if (d.manifolded == 1) {
    count = "2 - Manifolded Compressors";
    linesets = "1 Lineset will be Required";
  } else if (d.compressorCount == 2) {
    count = "2 Compressors";
    linesets = "2 Linesets are Required";
  } else {
    count = "Single Compressor";
    linesets = "1 Lineset will be Required";
  }
  const std::string capacity = cmbtons.text() + (d.unitSystem == kSI ? " KW" : " BTUH");
  // The same summary is written to all three copies, indexes 0 to 2.
  for (int copy = 0; copy <= 2; ++copy) {
    lblsumtype[copy].setCaption(airConditioner ? "Air Conditioner" : "Heat Pump");
    lblsumtype[copy].setBack(airConditioner ? kAirConditionerColour : kHeatPumpColour);
    lblsumcap[copy].setCaption(capacity);
    lblsumcomp[copy].setCaption(compressor);
    lblsumnum[copy].setCaption(count);
    lblsumline[copy].setCaption(linesets);
    lblsumref[copy].setCaption(refrigerantSummary(d.refrigerant));
  }
  // The room check runs last, after every summary label is current.
  RoomCheck(*this);
}

void FrmStyle::ChkLocation() {
  const std::string& text = cmb2[0].text();
  // The codes are Above 2, Below 1 and Horizontal 3. Any other text leaves unitLocation unchanged,
  // for example the 0 that UnitTypeChosen sets.
  if (text == "Above")
    design().unitLocation = 2;
  else if (text == "Below")
    design().unitLocation = 1;
  else if (text == "Horizontal")
    design().unitLocation = 3;
}

}  // namespace tubrix
