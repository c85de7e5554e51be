// What the main window asks of the sizing engine. The window's buttons and
// entries call these; the engine reads and writes the window's controls and
// the shared design.
#pragma once

#include <string>

namespace tubrix {

class FrmStyle;

// "Calculate" (vbtcalc): the recommended sizing of the design; also run after
// a saved system has been put back into the window.
void Calculate(FrmStyle& f);

// Empties the results of the last calculation: the recommended, optional and
// commercial result boxes with their colours, the comments, the accessory
// lists and what the design keeps of them (the additional charge the room
// check adds), so that no result is shown, saved or printed beside inputs it
// was not computed from.
void ClearResults(FrmStyle& f);

// Entry checks of the line length and vertical change against the limits of
// the equipment: run on every change of calD(1)/calD(2), on every location
// change and at the start of Calculate. May show messages, clear entries and
// switch tabs; logs unexpected errors itself.
void VerEntry(FrmStyle& f);

// Optional line sizing.
// vbtsize: clear the size buttons and show the panel pctoptional.
void OptionalSizingOpen(FrmStyle& f);
// optliq(position) / optsuct(position) chosen (positions 1..9): the
// variable-speed option limits of the chosen size.
void OptionalSizingChooseLiquid(FrmStyle& f, int position);
void OptionalSizingChooseSuction(FrmStyle& f, int position);
// vaBtn11 "Calculate Optional Sizing": evaluate the chosen sizes.
void OptionalSizingEvaluate(FrmStyle& f);

// R-454B and R-32 (A2L). The design's code of a model's refrigerant ("R454B"
// gives "454B"), empty when it is not one of them.
std::string a2lDesignCode(const std::string& modelRefrigerant);
bool isA2lRefrigerant(const std::string& designCode);
// The refrigerant as the unit summary names it: "R22", "R410a", "R-454B", "R-32".
std::string refrigerantSummary(const std::string& designCode);
// The room charge-limit check of an A2L system (txtroom, cmbmount, txtfactory
// into lblroom): run when one of its entries changes and after Calculate.
// Hides the check for other refrigerants.
void RoomCheck(FrmStyle& f);
// Empties the entries of the A2L checks: a figure typed in one unit system
// means something else in the other.
void ClearA2lEntries(FrmStyle& f);

}  // namespace tubrix
