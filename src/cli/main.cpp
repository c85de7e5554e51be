// tubrix-cli: the automation runner and a few batch commands.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/vbnum.h"
#include "runner/script_runner.h"

namespace {

int usage() {
  std::cerr << "usage:\n"
               "  tubrix-cli run [--data-dir DIR] [--clock YYYY-MM-DDTHH:MM:SS] SCRIPT|-\n"
               "  tubrix-cli format VALUE MASK\n"
               "  tubrix-cli numtext VALUE [--float]\n";
  return 2;
}

int runCommand(const std::vector<std::string>& args) {
  tubrix::RunnerOptions opt;
  std::string dataDir, script;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (args[i] == "--clock" && i + 1 < args.size()) {
      opt.clock = args[++i];
    } else if (script.empty()) {
      script = args[i];
    } else {
      return usage();
    }
  }
  if (script.empty()) return usage();
  opt.dataDir = tubrix::resolveDataDir(dataDir);
  opt.templateDir = tubrix::templateDir();
  if (script == "-") return tubrix::runScript(std::cin, std::cout, std::cerr, opt);
  std::ifstream in(script);
  if (!in) {
    std::cout << nlohmann::json{{"error", "cannot read script " + script}}.dump(
                     -1, ' ', false, nlohmann::json::error_handler_t::replace)
              << "\n";
    return 2;
  }
  return tubrix::runScript(in, std::cout, std::cerr, opt);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string cmd = args[0];
  args.erase(args.begin());
  if (cmd == "run") return runCommand(args);
  if (cmd == "format" && args.size() == 2) {
    std::cout << tubrix::vb::format(tubrix::vb::val(args[0]), args[1]) << "\n";
    return 0;
  }
  if (cmd == "numtext" && (args.size() == 1 || (args.size() == 2 && args[1] == "--float"))) {
    double v = tubrix::vb::val(args[0]);
    std::cout << (args.size() == 2 ? tubrix::vb::str(static_cast<float>(v)) : tubrix::vb::str(v))
              << "\n";
    return 0;
  }
  return usage();
}
