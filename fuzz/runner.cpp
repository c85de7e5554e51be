// The whole runner on a scratch data folder: any script ends with exit code
// 0, 1 or 2, and every line it prints is JSON.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "runner/script_runner.h"

namespace fs = std::filesystem;

namespace {

// Made once, never destroyed: the clean-up at exit still needs it.
const fs::path& scratchRoot() {
  static const fs::path* root = [] {
    std::string pattern = (fs::temp_directory_path() / "tubrix-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    auto* r = new fs::path(pattern);
    if (!tubrix::prepareDataDir((*r / "pristine").string(), tubrix::templateDir()).ok) std::abort();
    // Whatever the script saves or exports lands in here, not beside the fuzzer.
    fs::current_path(*r);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(scratchRoot(), ec);
    });
    return r;
  }();
  return *root;
}

// A data folder as new: the databases copied, the rest linked (read only).
std::string freshDataFolder() {
  const fs::path root = scratchRoot();
  const fs::path data = root / "data";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data);
  for (const auto& e : fs::directory_iterator(root / "pristine")) {
    const fs::path to = data / e.path().filename();
    if (e.path().extension() == ".mdb" && e.path().filename() != "modelmatrix.mdb")
      fs::copy_file(e.path(), to);
    else
      fs::create_hard_link(e.path(), to, ec);
  }
  return data.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string script(reinterpret_cast<const char*>(data), size);
  // File dialogs answer only with names inside the scratch folder.
  std::istringstream lines(script);
  std::string kept, line;
  std::vector<std::string> words;
  while (std::getline(lines, line)) {
    if (tubrix::splitScriptLine(line, words) && !words.empty() && words[0] == "file")
      line = "file " + (scratchRoot() / "out").string();
    kept += line + '\n';
  }
  tubrix::RunnerOptions options{
      freshDataFolder(), "2026-01-15T10:30:00", tubrix::templateDir(), {}};
  std::istringstream in(kept);
  std::ostringstream out, err;
  const int rc = tubrix::runScript(in, out, err, options);
  if (rc < 0 || rc > 2) std::abort();
  std::istringstream printed(out.str());
  while (std::getline(printed, line))
    if (!nlohmann::json::accept(line)) {
      std::cerr << "not JSON: " << line << "\n";
      std::abort();
    }
  return 0;
}
