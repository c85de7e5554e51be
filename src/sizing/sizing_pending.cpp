// Placeholders for the sizing engine while it is not part of the build: each
// does nothing, so the buttons show no result. Delete this file when the
// engine's own definitions are added.
#include "sizing/sizing.h"

namespace tubrix {

__attribute__((weak)) void Calculate(FrmStyle&) {}
__attribute__((weak)) void VerEntry(FrmStyle&) {}
__attribute__((weak)) void OptionalSizingOpen(FrmStyle&) {}
__attribute__((weak)) void OptionalSizingChooseLiquid(FrmStyle&, int) {}
__attribute__((weak)) void OptionalSizingChooseSuction(FrmStyle&, int) {}
__attribute__((weak)) void OptionalSizingEvaluate(FrmStyle&) {}

}  // namespace tubrix
