// The main window's first tab, "Job/System Information": saving a system or a
// job, putting a saved system back into the window (returnsys), deleting, and
// moving through the jobs and the systems of a job with the arrows and lists.
// The main window owns one JobTab and wires the tab's buttons and lists to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tubrix {

class FrmStyle;
class Control;

namespace db {
class Recordset;
}  // namespace db
namespace jobs {
class JobStore;
struct Job;
struct SysRecord;
}  // namespace jobs

class JobTab {
 public:
  explicit JobTab(FrmStyle& window);
  // Attaches the handlers to the tab's buttons and lists.
  void wire();

  // ---- buttons and lists ----
  void saveSystem();            // vbtsve(1)
  void saveJob();               // vbtsve(2)
  void deleteClick(int index);  // vbtdel2(0..5)
  void systemForward();         // vbtprv(1)
  void systemBackward();        // vbtnxt(1)
  void jobForward();            // vbtprv(2)
  void jobBackward();           // vbtnxt(2)
  void systemChosen();          // cmbid(1) click
  void jobChosen();             // cmbid(2) click
  void newSystem();             // vbtnew(1)
  void newJob();                // vbtnew(2)

  // Puts the system at the current record of rssys back into the window and
  // recalculates it.
  void returnsys();

 private:
  FrmStyle& f_;
  jobs::JobStore openStore();
  jobs::Job jobFromWindow() const;
  // Runs one step of a handler: the engine's "no current record" is passed
  // over after onNoRecord ran; any other database error ends the handler
  // (the caller catches it) .
  void step(const std::function<void()>& work, const std::function<void()>& onNoRecord);
  void reportFailure(const std::string& what, const std::exception& error);
  void moveJob(bool forward);
  void moveSystem(bool forward);
  // Fills the job list from the jobs in table order (sorted for the eye).
  void fillJobList(const std::vector<std::string>& names);
  db::Recordset& openSystemsAtLast(const std::string& jobName,
                                   const std::function<void()>& onNoRecord);
  // Adds the ids of the open system recordset to the system list, sorted.
  void addSystemIds();
  void refreshJobList(jobs::JobStore& store, const std::string& jobName);
  void showJob();     // the job boxes from the current record of RsJob
  void showSystem();  // txtid, txtfloor, txtapart from the current record of rssys
  std::string systemCounter() const;
  void systemsEmptyInArrows();
  void systemsEmptyInLists();
  void applyManifold(const std::string& mani);
  void applyManualCapacity(const std::string& nom);
  static std::string storedControl(const std::string& column, const std::string& value);
  void restoreStoredChoices(const jobs::SysRecord& r);
};

}  // namespace tubrix
