// The About window: title, version, the maker's contacts and a button that
// starts the desktop's system-information tool.
//
// Controls: picicon, lbltitle, lblversion, lblmaker, lblweb (a link: opens
// the maker's web shortcut), lblemail, lblphone, lblline (separator),
// lbldisclaimer, vbtok "OK", vbtsysinfo "&System Info...".
#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"

namespace tubrix {

// Programs that show the machine's system information, looked up on PATH in
// this order.
const std::vector<std::string>& systemInfoTools();
// The first of them found as an executable file in the directories of a
// PATH-style list; empty when none is there.
std::string findSystemInfoTool(const std::string& pathList);

class FrmAbout : public Window {
 public:
  explicit FrmAbout(Application& app);
  void load() override;

  // Starts the system-information tool, or says that there is none.
  void startSystemInfo();

  Control& picicon;
  Control& lbltitle;
  Control& lblversion;
  Control& lblmaker;
  Control& lblweb;
  Control& lblemail;
  Control& lblphone;
  Control& lblline;
  Control& lbldisclaimer;
  Control& vbtok;
  Control& vbtsysinfo;
};

}  // namespace tubrix
