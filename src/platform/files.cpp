#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tubrix::files {

namespace {

void sync(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path);
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw std::system_error(error, std::generic_category(), "fsync " + path);
}

}  // namespace

void syncFile(const std::string& path) { sync(path, O_RDONLY); }

void syncFolder(const std::string& path) { sync(path, O_RDONLY | O_DIRECTORY); }

}  // namespace tubrix::files
