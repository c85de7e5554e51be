// Compaction of the three databases that hold the user's own data.
#pragma once

#include <string>

namespace tubrix {

class Application;

// Name of the compacted copy written next to a database: "job.mdb" ->
// "job-compacted.mdb" (lower case).
std::string compactedName(const std::string& fileName);

// Compacts job.mdb, setup.mdb and settings.mdb in this order, each into its
// "-compacted.mdb" copy, which is flushed to disk and then replaces the file
// by an atomic rename. The program's open handles are released first and
// reopened afterwards, also after a failure.
// True when all three were done; on the first failure (an empty or missing
// copy among them) the run stops, deletes the copy it was writing, and only
// then logs the error (with its box); the result is false. Files finished
// before the failure stay compacted. A sound copy left by an earlier run is
// never overwritten (the run fails on it); one that does not open as a
// database or fails its integrity check is moved aside under a dated name,
// with a message, and the run goes on.
bool DBCompact(Application& app);

}  // namespace tubrix
