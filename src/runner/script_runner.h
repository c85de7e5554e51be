// The automation runner: drives the window models as a user would from a
// script of one command a line, printing JSON Lines of what happens.
// Commands: start, open FORM, click C, choose C TEXT, settext C TEXT, leave C,
// menu TOOL, answer Yes|No|Cancel|OK, file PATH, canceldialog, close [FORM],
// dump [FORM [CONTROL...]] (with controls named: only those), design.
// Long work prints its progress lines as it goes.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tubrix {

class Application;

struct RunnerOptions {
  std::string dataDir;  // resolved data directory
  std::string clock;    // "YYYY-MM-DDTHH:MM:SS" or empty for the real clock
  std::string templateDir;
  // Registers further windows after the program's own (tests).
  std::function<void(Application&)> moreForms;
  // Runs after a script that ended without error, on the program as the
  // script left it (tubrix-cli report current).
  std::function<void(Application&)> atEnd;
};

// Splits a script line into words; a double-quoted word may hold blanks and
// the escapes \" and \\. Returns false on an unterminated quote.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words);

// Runs the script; returns the process exit code (0 done, 2 script error,
// 1 the program could not start).
int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const RunnerOptions& options);

}  // namespace tubrix
