// Holds the sources to the layering written down in ARCHITECTURE.md: a folder
// of src/ includes only the folders (or single headers) its line allows, and
// only the folders marked Qt include Qt headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_paths.h"
#include "support/temp_dir.h"

namespace tubrix {
namespace {

namespace fs = std::filesystem;

// One folder's line from the rules block. The word Qt sets qt, and every other word goes into
// allowed, either as a whole folder ("app") or as one header path ("sizing/sizing.h").
struct Rule {
  bool qt = false;
  std::set<std::string> allowed;  // folders and single headers ("sizing/sizing.h")
};

// Reads the block between the include-rules markers: "folder: a b c".
std::map<std::string, Rule> readRules(const fs::path& architecture, std::string& problem) {
  // An unreadable file sets problem and returns an empty map, and wrongIncludes then checks
  // nothing.
  std::ifstream in(architecture);
  if (!in) {
    problem = "cannot read " + architecture.string();
    return {};
  }
  std::map<std::string, Rule> rules;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    // The markers are matched anywhere in a line, so they can sit inside an HTML comment, as in
    // the test's ARCHITECTURE.md. Lines with a colon outside the block are ignored.
    if (line.find("include rules: begin") != std::string::npos) {
      inside = true;
    } else if (line.find("include rules: end") != std::string::npos) {
      inside = false;
    } else if (inside && line.find(':') != std::string::npos) {
      std::string folder = line.substr(0, line.find(':'));
      // operator[] returns the existing entry, so a folder written on two lines merges both into
      // one rule. A bare "app:" still creates an entry with nothing allowed, so that folder may
      // include only itself.
      Rule& rule = rules[folder];
      std::istringstream words(line.substr(line.find(':') + 1));
      for (std::string w; words >> w;) {
        if (w == "Qt")
          rule.qt = true;
        else
          rule.allowed.insert(w);
      }
    }
  }
  // This also covers a file that has the markers but no rule lines between them.
  if (rules.empty()) problem = "no include rules in " + architecture.string();
  return rules;
}

// Every include under src/ that its folder's rule does not allow, as
// "src/app/x.cpp:3: #include \"ui/controls.h\"".
std::vector<std::string> wrongIncludes(const fs::path& root, std::string& problem) {
  auto rules = readRules(root / "ARCHITECTURE.md", problem);
  std::vector<std::string> wrong;
  if (rules.empty()) return wrong;
  // Group 1 is the bracket kind and group 2 the path. Spaces are allowed before and after the #.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  const fs::path src = root / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
    const fs::path relative = entry.path().lexically_relative(src);
    // The folder is the first path part below src. A file lying directly in src gets its own file
    // name as its folder and is reported as having no line.
    const std::string folder = relative.begin()->string();
    const std::string shown = "src/" + relative.generic_string();
    auto rule = rules.find(folder);
    if (rule == rules.end()) {
      wrong.push_back(shown + ": folder " + folder + " has no line in ARCHITECTURE.md");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[2];
      // Quoted includes without a slash ("local.h") pass, and so do those whose first part has no
      // rule line.
      bool ok = true;
      if (m[1] == "<") {
        // Qt's headers: <QWidget>, <QtGui/QPainter>, <qglobal.h>.
        bool qtHeader = (target.size() > 1 && target[0] == 'Q' && std::isupper(target[1])) ||
                        target.rfind("Qt", 0) == 0 || target.rfind("qt", 0) == 0;
        ok = !qtHeader || rule->second.qt;
      } else if (auto slash = target.find('/'); slash != std::string::npos) {
        const std::string to = target.substr(0, slash);
        // In the test, ui allows "sizing/sizing.h" by its exact path, but "sizing/tables.h"
        // matches neither the folder nor a listed header.
        if (rules.count(to))
          ok = to == folder || rule->second.allowed.count(to) || rule->second.allowed.count(target);
      }
      if (!ok) wrong.push_back(shown + ":" + std::to_string(number) + ": " + line);
    }
  }
  // Sorting makes the result independent of directory order, so the test can compare the exact
  // vector.
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

// Puts each finding on its own indented line of the failure message.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

TEST(Layers, EveryIncludeUnderSrcIsAllowed) {
  std::string problem;
  auto wrong = wrongIncludes(TUBRIX_SOURCE_DIR, problem);
  // A missing or empty ARCHITECTURE.md must fail here rather than pass with zero findings.
  ASSERT_EQ(problem, "");
  EXPECT_TRUE(wrong.empty()) << "includes against the layering of ARCHITECTURE.md:"
                             << joined(wrong);
}

TEST(Layers, AWrongIncludeIsNamedWithItsFile) {
  test::TempDir dir;
  const fs::path root = dir.str();
  fs::create_directories(root / "src/app");
  fs::create_directories(root / "src/ui");
  fs::create_directories(root / "src/sizing");
  std::ofstream(root / "ARCHITECTURE.md")
      << "<!-- include rules: begin -->\napp:\nui: app sizing/sizing.h\nsizing: ui app\n"
         "gui: Qt ui app\n<!-- include rules: end -->\n";
  std::ofstream(root / "src/app/a.cpp") << "#include \"app/a.h\"\n#include \"ui/controls.h\"\n";
  std::ofstream(root / "src/ui/b.cpp")
      << "#include \"sizing/sizing.h\"\n#include \"sizing/tables.h\"\n#include <QString>\n"
         "#include <string>\n#include \"local.h\"\n";
  std::ofstream(root / "src/sizing/c.cpp") << "#include \"ui/controls.h\"\n";
  std::string problem;
  auto wrong = wrongIncludes(root, problem);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(wrong, (std::vector<std::string>{
                       "src/app/a.cpp:2: #include \"ui/controls.h\"",
                       "src/ui/b.cpp:2: #include \"sizing/tables.h\"",
                       "src/ui/b.cpp:3: #include <QString>",
                   }));

  // Each file in a folder with no rule line is reported once, without a line number, and its
  // includes are not read.
  fs::create_directories(root / "src/extra");
  std::ofstream(root / "src/extra/d.cpp") << "\n";
  wrong = wrongIncludes(root, problem);
  EXPECT_NE(joined(wrong).find("src/extra/d.cpp: folder extra has no line"), std::string::npos)
      << joined(wrong);
}

}  // namespace
}  // namespace tubrix
