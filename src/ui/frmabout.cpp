/*
 * Builds the modal About window and finds a system-information program to launch from it. Fixed
 * captions are set at construction, while the title and version are refreshed in load. The System
 * Info button searches PATH for the first listed tool and falls back to a message box when none is
 * found or it cannot be started.
 */
#include "ui/frmabout.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/application.h"
#include "app/startup.h"
#include "ui/menu.h"

namespace tubrix {

namespace fs = std::filesystem;

const std::vector<std::string>& systemInfoTools() {
  static const std::vector<std::string> tools = {"hardinfo2", "hardinfo", "kinfocenter"};
  return tools;
}

std::string findSystemInfoTool(const std::string& pathList) {
  std::vector<std::string> dirs;
  size_t start = 0;
  // The test uses <= so a trailing segment is still read: for "/usr/bin::/opt" the loop keeps
  // "/usr/bin", skips the empty middle entry, keeps "/opt", then stops once start reaches 15.
  while (start <= pathList.size()) {
    size_t end = pathList.find(':', start);
    if (end == std::string::npos) end = pathList.size();
    // An empty entry would mean the current folder; a tool is never taken from there.
    if (end > start) dirs.push_back(pathList.substr(start, end - start));
    start = end + 1;
  }
  // Tools are the outer loop, so an earlier tool in any directory wins over a later tool found in
  // an earlier directory.
  for (const std::string& tool : systemInfoTools()) {
    for (const std::string& dir : dirs) {
      // Relative directories are skipped like empty ones.
      if (dir.empty() || dir.front() != '/') continue;
      fs::path candidate = fs::path(dir) / tool;
      std::error_code ec;
      // The error_code overload keeps a missing or unreadable path from throwing; the file must
      // also be executable by this process.
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate.string();
    }
  }
  return {};
}

FrmAbout::FrmAbout(Application& app)
    : Window(app, "frmabout", std::string("About ") + kAppTitle),
      picicon(add("picicon", ControlKind::Picture)),
      lbltitle(add("lbltitle", ControlKind::Label)),
      lblversion(add("lblversion", ControlKind::Label)),
      lblmaker(add("lblmaker", ControlKind::Label)),
      lblweb(add("lblweb", ControlKind::Label)),
      lblemail(add("lblemail", ControlKind::Label)),
      lblphone(add("lblphone", ControlKind::Label)),
      lblline(add("lblline", ControlKind::Label)),
      lbldisclaimer(add("lbldisclaimer", ControlKind::Label)),
      vbtok(add("vbtok", ControlKind::Button)),
      vbtsysinfo(add("vbtsysinfo", ControlKind::Button)) {
  setModal(true);
  lblmaker.setCaption("Quorvin Software");
  lblweb.setCaption("www.quorvin-software.example");
  lblweb.setFore(Colour::rgbOf(0, 0, 255));  // shown as a link, underlined by the view
  lblemail.setCaption("support@quorvin-software.example");
  lblphone.setCaption("1-800-555-0142");
  lbldisclaimer.setCaption(
      "For Product Application Support contact your local Territory Manager, Field Service "
      "Representative, Sales Engineer or Application Support Specialists.");
  vbtok.setCaption("OK");
  vbtsysinfo.setCaption("&System Info...");
  lblweb.onClick = [this] { openDataDocument(this->app(), "\\Quorvin Software.url"); };
  vbtok.onClick = [this] { this->app().close(name()); };
  vbtsysinfo.onClick = [this] { startSystemInfo(); };
}

void FrmAbout::load() {
  setCaption(std::string("About ") + kAppTitle);
  lbltitle.setCaption(kAppTitle);
  lblversion.setCaption("Version " + programVersion());
}

void FrmAbout::startSystemInfo() {
  const char* path = std::getenv("PATH");
  const std::string tool = findSystemInfoTool(path ? path : "");
  if (!tool.empty() && ports().startProgram(tool)) return;
  message("System Information Is Unavailable At This Time");
}

}  // namespace tubrix
