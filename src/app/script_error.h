// A scripted session asked for something a user could not do: a message box
// with no queued answer, a control that does not exist, a click on a disabled
// button. The runner reports it and stops.
//
// It is deliberately no std::exception: the windows' error traps catch
// std::exception to report the program's own failures, and a script stop has
// to pass through every one of them to the runner without each trap having to
// remember to let it go.
#pragma once

#include <string>
#include <utility>

namespace tubrix {

class ScriptError {
 public:
  explicit ScriptError(std::string message) : message_(std::move(message)) {}
  // The text of the runner's error line.
  const char* what() const noexcept { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace tubrix
