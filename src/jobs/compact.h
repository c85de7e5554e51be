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
// reopened afterwards, also after a failure. From the copy through the rename
// every other writer of the file (another copy of the program saving or
// compacting) is kept out; one that does not finish in time makes the run
// fail, saying the file is in use. A database that is a symbolic link is
// compacted where the link points, beside that file.
// True when all three were done; on the first failure (an empty or missing
// copy among them) the run stops, deletes the copy it was writing, and only
// then logs the error (with its box); the result is false. Files finished
// before the failure stay compacted. A copy left by an earlier run is never
// overwritten: a sound one beside a sound database is a finished copy whose
// rename never happened, and one that is no sound database would block every
// run; both are moved aside under a dated name (one such name per copy is
// kept, older ones go), with a message, and the run goes on. A sound copy
// beside a database that fails its own check may be the only good one: the
// run fails on it and leaves both.
bool DBCompact(Application& app);

}  // namespace tubrix
