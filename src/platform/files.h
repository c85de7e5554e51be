// Files made to last: what was written reaches the disk before the program
// goes on, as an atomic save needs before it renames a new file over an old.
#pragma once

#include <string>

namespace tubrix::files {

// Flushes the file's contents to disk (fsync); std::system_error on failure.
void syncFile(const std::string& path);
// Flushes the folder's entries (a new name, a rename) to disk.
void syncFolder(const std::string& path);

}  // namespace tubrix::files
