// The runner's script line parser: words come out of any line, and a line
// written back from its words (each quoted) parses to the same words.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) return 0;  // one line at a time, as read
  std::vector<std::string> words;
  if (!tubrix::splitScriptLine(line, words)) return 0;
  std::string again;
  for (const auto& w : words) {
    again += " \"";
    for (char c : w) {
      if (c == '"' || c == '\\') again += '\\';
      again += c;
    }
    again += '"';
  }
  std::vector<std::string> reparsed;
  if (!tubrix::splitScriptLine(again, reparsed) || reparsed != words) std::abort();
  return 0;
}
