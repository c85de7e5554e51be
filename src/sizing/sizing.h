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

}  // namespace tubrix
