// The steps of Calculate and of the optional sizing, each its own procedure,
// working on the main window's controls and the shared design. sizing.h holds
// the entry points the window calls; these are the pieces they are made of.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tubrix {

class Application;
class Control;
class FrmStyle;
struct SystemDesign;

namespace sizing {

// The model columns that relax the vapor rules count only for a unit chosen
// by model number: a design described by hand after a model was looked at
// must not inherit them.
bool isVariableSpeedModel(const SystemDesign& d);
bool modelViolatesRules(const SystemDesign& d);

// Which per-size figures the last calculation computed. The design keeps the
// figures of every size ever computed; only those of the last run are current,
// and a figure that is not current is never shown as if it were.
struct SizingState {
  std::array<bool, 9> liquidCurrent{};  // liquid positions 1..9
  std::array<bool, 9> vaporCurrent{};   // vapor positions 1..9
  // A heat pump's liquid line needs a subcooler on a size outside the model's
  // range: the line stays on its fallback display, which the warnings keep.
  bool liquidWithoutSubcooler = false;
  bool chargesCurrent = false;  // the charge per tube size
  void clear() {
    liquidCurrent.fill(false);
    vaporCurrent.fill(false);
    liquidWithoutSubcooler = false;
    chargesCurrent = false;
  }
};
SizingState& sizingState(Application& app);

// Caption of a liquid / vapor position in the result fields ("3/8 in").
std::string liquidCaption(int position);
std::string vaporCaption(int position);

// ---- entries and limits ----
// The line length and vertical change of the entries, in feet as the sizing
// takes them (text of the entry, or metres converted).
void EntryLengths(const FrmStyle& f, SystemDesign& d);
// Residential inputs: length entry, feet, notes emptied, signed lift, button
// colours, vertical change not above length. False: Calculate stops.
bool ResidentialInputs(FrmStyle& f);
// The elbow counts: whole numbers from 0 to kMaxElbows (empty counts as 0).
// False after the message, with the focus on the entry: sizing stops.
inline constexpr int kMaxElbows = 99;
bool ElbowEntries(FrmStyle& f);
// Fixed limits of a manually described system. False: Calculate stops.
bool ManualLimits(FrmStyle& f);
// Limits of the selected outdoor model; refreshes the size ranges. False: stop.
bool ModelLimits(FrmStyle& f);
// Length and vertical-change limits of commercial equipment. False: stop.
bool CommercialLimits(FrmStyle& f);
// Allowed liquid / vapor sizes of the selected model and their option buttons.
void GetLiquidRange(FrmStyle& f);
void GetVaporRange(FrmStyle& f);

// ---- line selection ----
// Liquid step of the refrigerant's table; false when the R-410A 4.0-ton rule
// ends the calculation.
bool LiquidStep(FrmStyle& f);
void LiquidStep22(FrmStyle& f);
bool LiquidStep410(FrmStyle& f);
// The vapor selector of the design's refrigerant and tons (none for other tons).
void VaporStep(FrmStyle& f);

// ---- subcooler ----
// The cap-tube rule: empties the subcooler notes, and when the drop is above
// the refrigerant's threshold and a band holds the load, sets the notes and
// shows the drop and size in the two fields. True when it did.
bool SubcoolerRule(FrmStyle& f, bool r22, float drop, const std::string& tons,
                   const std::string& size, Control& dropField, Control& sizeField);
// The recommended sizing's copies (liquid fields txtin(8) and txtin(5)).
bool Subcooler22(FrmStyle& f, float drop, const std::string& tons, const std::string& size);
bool Subcooler410(FrmStyle& f, float drop, const std::string& tons, const std::string& size);

// ---- charge and oil ----
// Additional charge in pounds of a model-selected system from the model's
// charge tables.
double AddCharge(FrmStyle& f, int16_t lineLengthFt, const std::string& ratedLiquidLine,
                 const std::string& liquidSize);
// Ounces of oil to add for a line length; 0 when the table has no row.
int16_t AddOil(Application& app, int16_t lineLengthFt);
// Additional and total charge of the recommended sizing.
void ChargeStep(FrmStyle& f);

// ---- accessories, warnings, presentation ----
void AccessoryNotes(FrmStyle& f);
void AccessoryList(FrmStyle& f);
// The numbered accessory list of both the recommended and the optional
// sizing, from item `firstItem` on: the oil to add, sump heat and indoor TXV
// with their notes, the accumulator, the subcooler with its cap tube. An
// empty extra leaves its item out.
struct AccessoryExtras {
  std::string oil;
  std::string accumulator;
  std::string subcooler;
};
std::string accessoryList(SystemDesign& d, int firstItem, const AccessoryExtras& extras);
void Warnings(FrmStyle& f);
void PresentResults(FrmStyle& f);

// ---- commercial ----
void CommercialSizing(FrmStyle& f, const std::string& modelNumber);

// ---- optional sizing ----
void GetVarInfo(FrmStyle& f, const std::string& size, const std::string& line, int position);

}  // namespace sizing
}  // namespace tubrix
