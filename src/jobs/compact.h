// Compaction of the three databases that hold the user's own data.
#pragma once

#include <string>

namespace tubrix {

class Application;

// Name of the compacted copy written next to a database: "job.mdb" ->
// "job-compacted.mdb" (lower case).
std::string compactedName(const std::string& fileName);

// Compacts job.mdb, setup.mdb and settings.mdb in this order, each into its
// "-compacted.mdb" copy, which then replaces the file by an atomic rename.
// The program's open handles are released first and reopened afterwards.
// True when all three were done; on the first failure the run stops, the
// error is logged (with its box) and the result is false. Files finished
// before the failure stay compacted.
bool DBCompact(Application& app);

}  // namespace tubrix
