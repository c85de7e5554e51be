// A scripted session asked for something a user could not do: a message box
// with no queued answer, a control that does not exist, a click on a disabled
// button. The runner reports it and stops; window handlers let it pass through
// their own error traps.
#pragma once

#include <stdexcept>

namespace tubrix {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tubrix
