// The main window's first tab, "Job/System Information": saving a system or a
// job, putting a saved system back into the window (returnsys), deleting, and
// moving through the jobs and the systems of a job with the arrows and lists.
// The main window owns one JobTab and wires the tab's buttons and lists to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobs/job_store.h"

namespace tubrix {

class FrmStyle;
class Control;

class JobTab {
 public:
  explicit JobTab(FrmStyle& window);
  // Attaches the handlers to the tab's buttons and lists.
  void wire();

  // ---- buttons and lists ----
  // Both return whether the record was written. askUpdate false: the user
  // has already said to save (the unsaved-work question), so an existing
  // record is updated without asking again.
  bool saveSystem(bool askUpdate = true);  // vbtsve(1)
  bool saveJob(bool askUpdate = true);     // vbtsve(2)
  void deleteClick(int index);             // vbtdel2(0..5)
  // The arrows go through the entries of their list as it reads: the one at
  // the right of a list (vbtnxt) to the next entry, the one at the left
  // (vbtprv) to the previous.
  void systemNext();      // vbtnxt(1)
  void systemPrevious();  // vbtprv(1)
  void jobNext();         // vbtnxt(2)
  void jobPrevious();     // vbtprv(2)
  void systemChosen();    // cmbid(1) click
  void jobChosen();       // cmbid(2) click
  void newSystem();       // vbtnew(1)
  void newJob();          // vbtnew(2)

  // Puts the system at the current record of rssys back into the window and
  // recalculates it.
  void returnsys();

  // ---- the records the window shows ----
  // Fills the job list from the job recordset (opened anew) in list order.
  void listJobs();
  // The job and system lists and the shown system anew from the file (after
  // a restore replaced it): the job shown before, else none.
  void reloadFromFile();
  // Before the window leaves a loaded or saved job or system whose values in
  // the window differ from its record: save, discard or cancel. False when
  // the user cancelled or the save did not happen.
  bool confirmLeave();
  bool jobModified() const;
  bool systemModified() const;
  // "Tubrix - JOB / SYSTEM" of the records shown, a "*" after one whose
  // values in the window differ from it; "Tubrix" when none is shown.
  std::string title() const;

 private:
  FrmStyle& f_;
  jobs::JobStore openStore();
  jobs::Job jobFromWindow() const;
  void reportFailure(const std::string& what, const std::exception& error);
  // What the window would write for the system, column by column.
  jobs::SysValues valuesFromWindow() const;
  void moveJob(bool next);
  void moveSystem(bool next);
  // The job list from RsJob, the system list from rssys, each in list order;
  // the recordset's positions in that order are kept for the arrows.
  void fillJobList();
  void fillSystemList();
  // Shows the job at that place of the job list with its systems, the last
  // saved of them loaded.
  void showJobAt(long index);
  // Shows and loads the system at that place of the system list.
  void showSystemAt(long index);
  // After the systems of the shown job were reopened: shows the last saved of
  // them, or says there is none.
  void showLastSystem();
  void refreshJobList(const std::string& jobName);
  void showJob();     // the job boxes from the current record of RsJob
  void showSystem();  // txtid, txtfloor, txtapart from the current record of rssys
  void showJobCounter();
  void showSystemCounter();
  void noSystemShown();
  void markJobSaved();
  void markSystemSaved();
  void applyManifold(const std::string& mani);
  void applyManualCapacity(const std::string& nom);
  static std::string storedControl(const std::string& column, const std::string& value);
  void restoreStoredChoices(const jobs::SysRecord& r);

  // Recordset positions in list order, and the place of the record shown
  // (-1: none).
  std::vector<long> jobOrder_;
  long jobShown_ = -1;
  std::vector<long> systemOrder_;
  long systemShown_ = -1;
  // The job and system as last loaded or saved, as the window showed them.
  std::optional<jobs::Job> savedJob_;
  std::optional<jobs::SysValues> savedSystem_;
  std::string savedSystemId_;
};

}  // namespace tubrix
