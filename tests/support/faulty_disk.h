// A disk that misbehaves for chosen files: an SQLite file layer put in front
// of the default one for the life of the object. Files whose name ends with
// the given suffix (and the files SQLite keeps beside them) get the fault;
// every other file is written as usual.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace tubrix::test {

// SQLite calls the static callbacks below with no user pointer, so they reach the object through
// self(); the most recently constructed FaultyDisk is the one in effect.
class FaultyDisk {
 public:
  enum class Fault {
    Full,      // writes past `room` bytes fail as on a full disk
    Dropped,   // writes succeed but nothing reaches the file
    Vanished,  // the file is gone when SQLite closes it
  };

  FaultyDisk(Fault fault, std::string suffix, sqlite3_int64 room = 0) {
    // Set before registration so that open() finds this object for the first file SQLite opens.
    self() = this;
    fault_ = fault;
    suffix_ = std::move(suffix);
    room_ = room;
    base_ = sqlite3_vfs_find(nullptr);
    // Copying every field of the default VFS sends delete, access and the other calls that are not
    // replaced straight to it.
    vfs_ = *base_;
    vfs_.zName = "tubrix-faulty-disk";
    // SQLite allocates this many bytes per open file: our File header first, then the default
    // VFS's own file object, which real() finds just past the header.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &FaultyDisk::open;
    std::memset(&methods_, 0, sizeof methods_);
    // Version 1 leaves out the shared-memory and memory-map methods, which the memset keeps at
    // zero.
    methods_.iVersion = 1;
    methods_.xClose = &FaultyDisk::close;
    // The captureless lambdas here convert to plain function pointers and forward unchanged to the
    // wrapped file.
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
      return real(f)->pMethods->xRead(real(f), b, n, o);
    };
    methods_.xWrite = &FaultyDisk::write;
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return real(f)->pMethods->xTruncate(real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      return real(f)->pMethods->xSync(real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return real(f)->pMethods->xFileSize(real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) {
      return real(f)->pMethods->xUnlock(real(f), l);
    };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return real(f)->pMethods->xCheckReservedLock(real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return real(f)->pMethods->xFileControl(real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return real(f)->pMethods->xDeviceCharacteristics(real(f));
    };
    // The second argument makes this the default, so connections opened without naming a VFS go
    // through it.
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyDisk() {
    // The default is restored before this VFS is removed.
    sqlite3_vfs_register(base_, 1);
    sqlite3_vfs_unregister(&vfs_);
    self() = nullptr;
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

 private:
  // base must come first so that SQLite's sqlite3_file pointer can be cast to File.
  struct File {
    sqlite3_file base;
    bool faulty;
    // The memory SQLite hands over gets no constructor, so the name is held by pointer, created in
    // open() and deleted in close().
    std::string* name;
  };
  static FaultyDisk*& self() {
    static FaultyDisk* current = nullptr;
    return current;
  }
  static sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
  }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    FaultyDisk& d = *self();
    File* file = reinterpret_cast<File*>(f);
    // A failed open leaves no methods for SQLite to call afterwards.
    file->base.pMethods = nullptr;
    int rc = d.base_->xOpen(d.base_, name, real(f), flags, out);
    if (rc != SQLITE_OK) return rc;
    const std::string path = name ? name : "";
    file->faulty = false;
    // Marks the file when its path ends with the suffix alone or with the suffix plus -journal or
    // -wal, so suffix "jobs.db" catches ".../jobs.db-wal". A null name becomes empty and matches
    // only an empty suffix.
    for (const char* tail : {"", "-journal", "-wal"})
      if (path.size() >= d.suffix_.size() + std::strlen(tail) &&
          path.compare(path.size() - std::strlen(tail) - d.suffix_.size(), d.suffix_.size(),
                       d.suffix_) == 0 &&
          path.compare(path.size() - std::strlen(tail), std::string::npos, tail) == 0)
        file->faulty = true;
    file->name = new std::string(path);
    file->base.pMethods = &d.methods_;
    return SQLITE_OK;
  }
  static int close(sqlite3_file* f) {
    FaultyDisk& d = *self();
    File* file = reinterpret_cast<File*>(f);
    // The base file is closed before a vanished file is deleted; an error from that delete is not
    // reported.
    int rc = real(f)->pMethods->xClose(real(f));
    if (file->faulty && d.fault_ == Fault::Vanished)
      d.base_->xDelete(d.base_, file->name->c_str(), 0);
    delete file->name;
    return rc;
  }
  static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 offset) {
    FaultyDisk& d = *self();
    File* file = reinterpret_cast<File*>(f);
    // Dropped writes report success, so later reads return whatever the file held before.
    if (file->faulty && d.fault_ == Fault::Dropped) return SQLITE_OK;
    // Example: room 8192 lets a 4096-byte write at offset 4096 pass, but not one at 8192; with the
    // default room of 0 every write to a faulty file fails.
    if (file->faulty && d.fault_ == Fault::Full && offset + n > d.room_) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), b, n, offset);
  }

  Fault fault_;
  std::string suffix_;
  sqlite3_int64 room_;
  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
  sqlite3_io_methods methods_;
};

}  // namespace tubrix::test
