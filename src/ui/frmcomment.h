// The installation comments window: the installation notes of the data
// directory (recsc1.rtf), read only.
//
// Controls: lblheading " Installation Comments", rtbcomment, vbtclose "Close".
#pragma once

#include "ui/controls.h"

namespace tubrix {

class FrmComment : public Window {
 public:
  explicit FrmComment(Application& app);
  void load() override;

  Control& lblheading;
  Control& rtbcomment;
  Control& vbtclose;
};

}  // namespace tubrix
