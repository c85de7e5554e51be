// The rest of a test run as an ordinary user when the tests run as root (as
// they do in CI): root writes through any permission, so a test of what the
// program does with a read-only folder or file would prove nothing there.
// The tree is handed to the unprivileged account and the effective user and
// group switch to it until the object goes; as another user nothing changes.
#pragma once

#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

namespace tubrix::test {

class Unprivileged {
 public:
  explicit Unprivileged(const std::filesystem::path& tree) {
    if (::geteuid() != 0) return;
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* pw = ::getpwnam("nobody")) {
      uid = pw->pw_uid;
      gid = pw->pw_gid;
    }
    std::error_code ec;
    bool handed = ::lchown(tree.c_str(), uid, gid) == 0;
    for (auto it = std::filesystem::recursive_directory_iterator(tree, ec);
         handed && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      handed = ::lchown(it->path().c_str(), uid, gid) == 0;
    // Real and effective ids both, as for a user who starts the program
    // (access() asks with the real one); the saved id stays root, which is
    // what lets the destructor switch back.
    if (!handed || ec || ::setresgid(gid, gid, 0) != 0) return;
    if (::setresuid(uid, uid, 0) != 0) {
      ::setresgid(0, 0, 0);
      return;
    }
    switched_ = true;
  }
  ~Unprivileged() {
    if (!switched_) return;
    // Root again first: only root may take back the group.
    if (::setresuid(0, 0, 0) == 0) ::setresgid(0, 0, 0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  // False when the tests run as root and the switch failed (no right to
  // change users): permissions then stop nothing.
  bool ok() const { return switched_ || ::geteuid() != 0; }

 private:
  bool switched_ = false;
};

}  // namespace tubrix::test
