// The print window "frmprint": the user picks a job and an output (screen or
// printer) and starts one of the three reports or the export of the job to a
// file.
//
// Controls: cmbjob (the job combo box, editable), fraoutput "Output To:" with
// the option buttons optoutput(0) "Screen" and optoutput(1) "Printer";
// buttons cmdprint(0) "Print Current System", cmdprint(1) "Print Selected Job
// From Database", cmdprint(2) "Print List of Jobs in Database", cmdprint(3)
// "Print Selected Job to File", cmdclose "Close".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls.h"

namespace tubrix {

namespace report {
class JobRecords;
}

class FrmPrint : public Window {
 public:
  explicit FrmPrint(Application& app);
  ~FrmPrint() override;
  void load() override;

  ControlArray optoutput{"optoutput"};
  ControlArray cmdprint{"cmdprint"};
  Control& cmbjob;
  Control& fraoutput;
  Control& cmdclose;

  void printCurrentSystem();
  void printSelectedJob();
  void printJobList();
  void exportSelectedJob();

 private:
  bool toPrinter() const;
  std::unique_ptr<report::JobRecords> records_;
};

}  // namespace tubrix
