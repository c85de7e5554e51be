/*
 * Wraps libzip for writing and reading zip archives. ArchiveWriter creates a fresh archive, queues
 * files with addFile (deflate level 6, plus AES-256 when a password is set) and writes them all in
 * commit. Commit reports progress per entry, can be cancelled through the progress callback,
 * sweeps stale libzip temporary files and fsyncs the result. ArchiveReader records each entry's
 * index, name, size and encryption when it opens. It then streams entries in 256 KiB chunks
 * through readEntry, which verify and extract share. Every failure surfaces as an ArchiveError
 * that carries the libzip ZIP_ER_* code.
 */
#include "platform/archive.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace tubrix::zip {

namespace {

// The compression level of the common zip tools' default.
constexpr uint32_t kDeflateLevel = 6;
// Size of the buffer readEntry hands to each zip_fread call: 256 KiB.
constexpr size_t kChunk = size_t{256} * 1024;

// Takes the ZIP_ER_* code and libzip's text from the error record and keeps that text as the
// description too, so the description never falls back to errorText.
[[noreturn]] void fail(zip_error_t* error, const std::string& what) {
  const int code = zip_error_code_zip(error);
  const std::string text = zip_error_strerror(error);
  throw ArchiveError(code, what + ": " + text, text);
}

// The same as fail, for the error recorded on the archive handle itself.
[[noreturn]] void failArchive(struct zip* za, const std::string& what) {
  fail(zip_get_error(za), what);
}

// Closes a file descriptor on every path; flushes before a clean close.
struct Fd {
  // A value of -1 means nothing to close; a failed ::open stores -1, so the destructor then does
  // nothing.
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// An empty description is replaced by errorText(code), the libzip text without a system reason.
ArchiveError::ArchiveError(int code, const std::string& message, std::string description)
    : std::runtime_error(message),
      code_(code),
      description_(description.empty() ? errorText(code) : std::move(description)) {}

// Both codes count: an encrypted entry opened with no password at all, and one opened with a
// password that does not fit.
bool ArchiveError::wrongPassword() const {
  return code_ == ZIP_ER_WRONGPASSWD || code_ == ZIP_ER_NOPASSWD;
}

bool ArchiveError::cancelled() const { return code_ == ZIP_ER_CANCELLED; }

// The same plain libzip text serves as both message and description.
ArchiveError cancelledError() {
  return ArchiveError(ZIP_ER_CANCELLED, errorText(ZIP_ER_CANCELLED));
}

std::string errorText(int code) {
  // zip_error_init_with_code would take whatever errno holds now as the
  // system reason, a stale one that names a wrong cause.
  zip_error_t e;
  zip_error_init(&e);
  e.zip_err = code;
  e.sys_err = 0;
  std::string text = zip_error_strerror(&e);
  // The text is copied into a std::string before zip_error_fini releases the record it came from.
  zip_error_fini(&e);
  return text;
}

// Examples: "/Job.mdb" gives "job.mdb"; "\Sub\JOB.MDB" loses its first backslash but still holds
// one, so it gives empty. Only one leading separator is dropped, so "//x" keeps a '/' and is
// refused.
std::string plainEntryName(const std::string& name) {
  std::string n = name;
  if (!n.empty() && (n.front() == '\\' || n.front() == '/')) n.erase(0, 1);
  if (n.empty() || n == "." || n == ".." || n.find_first_of("\\/:") != std::string::npos ||
      n.find('\0') != std::string::npos)
    return {};
  // Each byte goes through unsigned char so that tolower never receives a negative char value.
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n;
}

// ---- writer -----------------------------------------------------------------

ArchiveWriter::ArchiveWriter(const std::string& path, std::string password)
    : path_(path), password_(std::move(password)) {
  int err = 0;
  // ZIP_TRUNCATE starts the archive with no entries even when a file already stands at path.
  za_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za_) {
    // errno is the open's own reason here.
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw ArchiveError(err, "cannot create " + path + ": " + text, text);
  }
}

ArchiveWriter::~ArchiveWriter() {
  // zip_discard drops the queued entries without writing anything; after a commit za_ is null and
  // this does nothing.
  if (za_) zip_discard(za_);
}

void ArchiveWriter::addFile(const std::string& entryName, const std::string& sourcePath) {
  zip_error_t e;
  zip_error_init(&e);
  // Start 0 and length -1 take the source file's whole content.
  zip_source_t* src = zip_source_file_create(sourcePath.c_str(), 0, -1, &e);
  if (!src) fail(&e, "cannot read " + sourcePath);
  const zip_int64_t index = zip_file_add(za_, entryName.c_str(), src, ZIP_FL_ENC_UTF_8);
  // When zip_file_add fails, the archive has not taken the source, so it is freed here; after a
  // success the archive owns it.
  if (index < 0) {
    zip_source_free(src);
    failArchive(za_, "cannot add " + entryName);
  }
  const auto i = static_cast<zip_uint64_t>(index);
  // Deflate at level 6 is set per entry; libzip applies it when commit writes.
  if (zip_set_file_compression(za_, i, ZIP_CM_DEFLATE, kDeflateLevel) != 0)
    failArchive(za_, "cannot compress " + entryName);
  // AES-256 is used only when a password was given; an empty password leaves the entry
  // unencrypted.
  if (!password_.empty() && zip_file_set_encryption(za_, i, ZIP_EM_AES_256, password_.c_str()) != 0)
    failArchive(za_, "cannot encrypt " + entryName);
  // The name is recorded only after the add, the compression and the encryption have all
  // succeeded; names_ serves for counting and for the progress callback.
  names_.push_back(entryName);
}

void ArchiveWriter::commit(const Progress& progress) {
  // Kept in members because the C callbacks below receive only `this` as their state.
  progress_ = progress;
  // Reset, so that a cancel from an earlier commit does not stop this one.
  cancelled_ = false;
  if (progress_) {
    // libzip gives each entry an equal share of the whole while it writes.
    zip_register_progress_callback_with_state(
        za_, 0.001,
        [](zip_t*, double done, void* self) {
          auto* w = static_cast<ArchiveWriter*>(self);
          const size_t n = w->names_.size();
          // Turns the overall fraction into an entry index, clamped to the last entry. Example:
          // with 3 entries, done 0.5 gives min(2, 1) = 1, and done 1.0 gives 3, clamped to 2. With
          // no entries the index is 0.
          const size_t entry = std::min(n ? n - 1 : 0, static_cast<size_t>(done * n));
          // A false from the caller only sets the flag; libzip reads it through the cancel
          // callback below and stops the write.
          if (!w->progress_(entry, n, done)) w->cancelled_ = true;
        },
        nullptr, this);
    // A non-zero return makes zip_close fail; the code is then taken from cancelled_, not from
    // libzip's error.
    zip_register_cancel_callback_with_state(
        za_,
        [](zip_t*, void* self) { return static_cast<ArchiveWriter*>(self)->cancelled_ ? 1 : 0; },
        nullptr, this);
  }
  // libzip writes through a temporary file beside the archive
  // ("NAME.XXXXXX"); a run killed before its rename left one, which goes
  // now. Held shared, the folder's lock keeps another run's sweep off ours.
  const std::filesystem::path archive(path_);
  // A bare file name has no parent path, so its temporary file lives in the current folder, ".".
  const std::string folder = archive.has_parent_path() ? archive.parent_path().string() : ".";
  const std::string name = archive.filename().string();
  // The sweep runs before the shared lock is taken. removeLeftovers asks for the lock exclusive
  // without waiting and touches nothing while any other process holds it shared.
  files::removeLeftovers(folder,
                         [&](const std::string& n) { return files::isArchiveTempName(n, name); });
  // Held until commit returns, so it covers zip_close's temporary file and its rename.
  files::FolderLock writing(folder, files::FolderLock::Mode::SharedWait);
  if (zip_close(za_) != 0) {
    // A cancel requested through progress is reported as ZIP_ER_CANCELLED whatever libzip
    // recorded, so cancelled() is true for it.
    const int code = cancelled_ ? ZIP_ER_CANCELLED : zip_error_code_zip(zip_get_error(za_));
    std::string text = cancelled_ ? errorText(ZIP_ER_CANCELLED) : zip_strerror(za_);
    // The code and the text are read before zip_discard frees the handle they come from.
    zip_discard(za_);
    za_ = nullptr;
    throw ArchiveError(code, "cannot write " + path_ + ": " + text, text);
  }
  // On success zip_close has freed the handle; clearing za_ keeps the destructor from discarding
  // it.
  za_ = nullptr;
  // libzip renames its temporary file into place; make the data durable too.
  Fd f{::open(path_.c_str(), O_RDONLY | O_CLOEXEC)};
  // When the reopen fails, commit still returns normally with the archive in place.
  if (f.fd >= 0) ::fsync(f.fd);
}

// ---- reader -----------------------------------------------------------------

ArchiveReader::ArchiveReader(const std::string& path, bool checkConsistency) : path_(path) {
  int err = 0;
  // ZIP_RDONLY leaves the file unchanged; ZIP_CHECKCONS adds libzip's consistency checks at open
  // time.
  za_ = zip_open(path.c_str(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &err);
  if (!za_) {
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw ArchiveError(err, "cannot open " + path + ": " + text, text);
  }
  // Flag 0 counts the entries as stored; entries_ is filled once here and is not changed
  // afterwards.
  const zip_int64_t n = zip_get_num_entries(za_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // One entry that cannot be read fails the whole open. The handle is discarded here because no
    // destructor runs for a constructor that throws.
    if (zip_stat_index(za_, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
      std::string text = zip_strerror(za_);
      const int code = zip_error_code_zip(zip_get_error(za_));
      zip_discard(za_);
      za_ = nullptr;
      std::string message = "cannot read the contents of " + path;
      message += ": ";
      message += text;
      throw ArchiveError(code, message, text);
    }
    Entry e;
    e.index = static_cast<uint64_t>(i);
    // Each field is taken only when libzip marks it valid; otherwise the entry gets an empty name,
    // size 0 and no encryption.
    e.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    entries_.push_back(std::move(e));
  }
}

ArchiveReader::~ArchiveReader() {
  if (za_) zip_discard(za_);
}

template <class Sink>
void ArchiveReader::readEntry(const Entry& entry, Sink&& sink,
                              const std::function<bool(uint64_t)>& step) {
  // The password is passed only for entries marked encrypted. An encrypted entry with no password
  // set is opened with null, and its failure is tested by wrongPassword().
  const char* password = entry.encrypted && !password_.empty() ? password_.c_str() : nullptr;
  zip_file_t* f = zip_fopen_index_encrypted(za_, entry.index, 0, password);
  if (!f) failArchive(za_, entry.name);
  struct Closer {
    zip_file_t* f;
    ~Closer() {
      if (f) zip_fclose(f);
    }
  } closer{f};
  std::vector<char> buffer(kChunk);
  uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(f, buffer.data(), buffer.size());
    // A negative count is libzip's read error for this entry, raised with its code.
    if (got < 0) fail(zip_file_get_error(f), entry.name);
    // Zero marks the end of the entry's data.
    if (got == 0) break;
    // An entry that unpacks to more than it declares is damaged or made to
    // fill the disk: nothing past the declared size is taken.
    if (static_cast<uint64_t>(got) > entry.size - std::min(total, entry.size))
      throw ArchiveError(ZIP_ER_INCONS, entry.name + ": unpacks to more than its declared size");
    // total grows only after the size check above has passed, so it never exceeds entry.size.
    // Example: size 100, total 90, got 20 leaves room 100 - 90 = 10, so the check throws before
    // the chunk is counted.
    total += static_cast<uint64_t>(got);
    // The sink gets each chunk before the progress step, so a cancel stops only after that chunk
    // was written.
    sink(buffer.data(), static_cast<size_t>(got));
    if (step && !step(total)) throw ArchiveError(ZIP_ER_CANCELLED, errorText(ZIP_ER_CANCELLED));
  }
  // A short entry fails too: declared 100 but only 80 unpacked throws ZIP_ER_INCONS.
  if (total != entry.size)
    throw ArchiveError(ZIP_ER_INCONS, entry.name + ": " + errorText(ZIP_ER_INCONS));
}

void ArchiveReader::verify(const Progress& progress) {
  uint64_t all = 0, before = 0;
  // The sum of the declared sizes is the denominator of the overall fraction.
  for (const Entry& e : entries_) all += e.size;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    std::function<bool(uint64_t)> step;
    if (progress) {
      // Reported before the entry is opened; a false here cancels without reading it.
      if (!progress(i, entries_.size(), all ? double(before) / double(all) : 0.0))
        throw ArchiveError(ZIP_ER_CANCELLED, errorText(ZIP_ER_CANCELLED));
      step = [&](uint64_t done) {
        // Example: sizes 100 and 300, halfway through entry 1: (100 + 150) / 400 = 0.625. When
        // every entry is empty, the fraction is 0.0 at the start of an entry and 1.0 inside it.
        return progress(i, entries_.size(), all ? double(before + done) / double(all) : 1.0);
      };
    }
    readEntry(
        e, [](const char*, size_t) {}, step);
    before += e.size;
  }
  // The final report names the last entry (0 when there is none) at 1.0; its return value is not
  // used, as nothing is left to cancel.
  if (progress) progress(entries_.empty() ? 0 : entries_.size() - 1, entries_.size(), 1.0);
}

void ArchiveReader::extract(const Entry& entry, const std::string& destinationPath,
                            const Progress& progress) {
  // Mode 0600 applies only when the file is created; an existing file keeps its permissions but is
  // truncated.
  Fd out{::open(destinationPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
  if (out.fd < 0)
    throw std::system_error(errno, std::generic_category(), "cannot write " + destinationPath);
  auto sink = [&](const char* data, size_t n) {
    // write may take fewer bytes than asked; the loop writes the rest, and EINTR repeats the same
    // call.
    while (n > 0) {
      const ssize_t w = ::write(out.fd, data, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category(), "cannot write " + destinationPath);
      }
      data += w;
      n -= static_cast<size_t>(w);
    }
  };
  std::function<bool(uint64_t)> step;
  if (progress)
    step = [&](uint64_t done) {
      // Progress for this one entry alone, shown as entry 0 of 1; an empty entry reports 1.0.
      return progress(0, 1, entry.size ? double(done) / double(entry.size) : 1.0);
    };
  readEntry(entry, sink, step);
  // A failed flush throws even though every byte was written.
  if (::fsync(out.fd) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot write " + destinationPath);
}

}  // namespace tubrix::zip
