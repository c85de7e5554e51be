// A data folder whose job.mdb holds one large job, for the report and export
// benchmarks and the report's memory figure.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "jobs/job_store.h"
#include "ui/forms.h"

namespace tubrix::bench {

namespace fs = std::filesystem;

// A data folder whose job.mdb holds one job of n systems.
class LargeJob {
 public:
  // The template is copied first (a std::runtime_error if it cannot be), then the application is
  // opened on the folder, and only then is the job written into its job.mdb.
  explicit LargeJob(int systems) {
    std::random_device rd;
    dir_ =
        fs::temp_directory_path() / ("tubrix-bench-" + std::to_string(rd()) + std::to_string(rd()));
    if (!prepareDataDir(dir_.string(), templateDir()).ok)
      throw std::runtime_error("no data template at " + templateDir());
    app_ = std::make_unique<Application>(ports_, clock_);
    registerStandardForms(*app_);
    app_->design().dataDir = dir_.string();
    app_->design().brand = "Velmar";
    // The job is saved before any sys row that names it.
    auto store = jobs::JobStore::open((dir_ / "job.mdb").string());
    jobs::Job j;
    j.jobno = "Harbor View";
    j.buildname = "North Tower";
    j.location = "12 Harbour Road";
    store.saveJob(j);
    // All the inserts share one transaction. The four bound values per row are the job number,
    // "Unit i", i as text and one shared comment.
    db::Transaction t(store.database());
    for (int i = 1; i <= systems; ++i)
      store.database().execute(
          "insert into sys (jobno, id, \"system\", Lang, unit, type, comp, mcomp, mani, nom, "
          "linear, vert, sr, lr, locate, rliq, rsuc, rlpsi, rspsi, rchg, nprchg, totalrchg, rnet, "
          "comment, fliq, fsuct, flpsi, fspsi, fchg, totalrchgopt, fnet, option, summertemp, "
          "outdoorsummertemp, commercial) values (?1, ?2, ?3, 1, 'HP', '410a', 'S', 1, 0, "
          "'36000', '75', '12', '4', '2', 'Above', '3/8 in', '7/8 in', '3.1', '1.9', '.98 lbs.', "
          "'6 lbs 4 oz', '7 lbs 3 oz', '310 BTUH (Ht.)', ?4, '1/2 in', '1 1/8 in', '1.2', '0.8', "
          "'1.6 lbs.', '7 lbs 14 oz', '120 BTUH (Ht.)', 'Sight glass', 2, '115', '0')",
          {std::string("Harbor View"), "Unit " + std::to_string(i), std::to_string(i),
           std::string("Liquid line filter drier. Sump heat. Hard start kit recommended for "
                       "lines above 50 feet; see the installation manual.")});
    t.commit();
  }
  // Resetting the application first ends it before its data directory is deleted.
  ~LargeJob() {
    app_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Application& app() { return *app_; }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
  // Declared before app_, so these are built before it and destroyed after it; app_ receives both
  // at construction.
  ScriptedPorts ports_;
  // A fixed time, so anything the application dates reads the same in every run.
  FixedClock clock_{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<Application> app_;
};

}  // namespace tubrix::bench
