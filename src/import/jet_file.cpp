/*
 * Opens an Access (Jet 3 or Jet 4) database with libmdb after checking its first page, and returns
 * its user tables, column names and rows as text. The constructor reads the header itself: the
 * magic, the version and page size, the unmasked settings area for the encryption and password
 * flags, and whether the file length is a whole number of pages. Only then does it open the file
 * with libmdb and read the catalogue. Impl holds the path, header and libmdb handle, finds tables
 * by name ignoring case, and reads the row count stored on a table's definition page. forEachRow
 * binds every column, turns each cell into the text the old program would have shown, and checks
 * the count of rows read against the stored count.
 */
#include "import/jet_file.h"

extern "C" {
#include <mdbtools.h>
}

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tubrix::import {

namespace {

// Version 0 files use 2048-byte pages and every later version uses 4096, so both the size check
// and the row-count offset depend on the version byte.
constexpr size_t kJet3Page = 2048;
constexpr size_t kJet4Page = 4096;

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The lengths are compared first, then each byte is folded with std::tolower.
bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Little-endian: bytes 01 02 03 04 give 0x04030201. The last byte is widened first so that
// shifting it by 24 cannot run into the sign bit of an int.
uint32_t get32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The keystream Jet masks the settings area of its first page with.
void unmaskHeader(unsigned char* data, size_t n) {
  // A 256-byte permutation is shuffled from the four key bytes, then stepped once per data byte;
  // each byte is XORed with the permutation entry it selects. Applying it twice restores the data.
  const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % 4]) & 0xff;
    std::swap(s[i], s[j]);
  }
  for (size_t k = 0, i = 0, j = 0; k < n; ++k) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    data[k] ^= s[(s[i] + s[j]) & 0xff];
  }
}

struct Header {
  int version = -1;  // 0 Jet 3, 1 Jet 4, higher: later Access formats
  size_t pageSize = 0;
  bool password = false;
  bool encrypted = false;
};

// Returns nullopt when the file cannot be opened, holds fewer than 0x98 bytes, or lacks the magic.
// If size is given, it gets the file's length, or an error value left unchecked when that cannot
// be read.
std::optional<Header> readHeader(const std::string& path, uintmax_t* size = nullptr) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::array<unsigned char, 0x98> p{};
  f.read(reinterpret_cast<char*>(p.data()), p.size());
  if (f.gcount() != static_cast<std::streamsize>(p.size())) return std::nullopt;
  if (get32(&p[0]) != 0x100 || std::memcmp(&p[4], "Standard Jet DB", 15) != 0) return std::nullopt;
  Header h;
  h.version = p[0x14];
  h.pageSize = h.version == 0 ? kJet3Page : kJet4Page;
  // The settings area starts at 0x18 and runs 126 bytes in Jet 3 and 128 in Jet 4, so the flags at
  // 0x3e, 0x42 and 0x72 are read after unmasking.
  unmaskHeader(&p[0x18], h.version == 0 ? 126 : 128);
  h.encrypted = get32(&p[0x3e]) != 0;
  // The database password: empty when its bytes are zero, in Jet 4 after
  // taking away the mask made of the creation date.
  const size_t len = h.version == 0 ? 20 : 40;
  bool raw = false, masked = false;
  double created = 0;
  std::memcpy(&created, &p[0x72], 8);
  uint32_t mask = 0;
  // Only a finite creation value inside the int32 range is turned into a mask; otherwise the mask
  // stays 0. The mask's low byte applies to the 1st, 5th, 9th… password byte, the next byte to the
  // 2nd, 6th…, and so on.
  if (h.version != 0 && std::isfinite(created) && std::fabs(created) < 2e9)
    mask = static_cast<uint32_t>(static_cast<int32_t>(created));
  for (size_t i = 0; i < len; ++i) {
    const unsigned char b = p[0x42 + i];
    raw = raw || b != 0;
    masked = masked || (b ^ ((mask >> (8 * (i % 4))) & 0xff)) != 0;
  }
  // A password counts only when the bytes are non-zero both as stored and after the mask is taken
  // away. In Jet 3 the mask is 0, so the two tests agree.
  h.password = raw && masked;
  if (size) {
    std::error_code ec;
    *size = std::filesystem::file_size(path, ec);
  }
  return h;
}

// A number as the old program turned it into text: 15 significant digits
// for a Double (7 for a Single), no trailing zeros.
void appendNumber(std::string& out, double d, int digits = 15) {
  char buf[64];
  // Example: 10.5444 with 15 digits gives "10.5444" and 36000 gives "36000"; very large or very
  // small values come out in exponent form, such as "1e+20".
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, digits);
  out.append(buf, r.ptr);
}

// Days since 30 December 1899 as the date box shows a date: M/D/YYYY.
std::string jetDate(double days) {
  // The time of day is dropped by floor, so 25569.75 gives the same date as 25569: z = 719468,
  // which the civil-calendar steps below turn into 1/1/1970.
  const long whole = static_cast<long>(std::floor(days));
  // Civil date from a day count (days since 1970-01-01 = whole - 25569).
  long z = whole - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

// Frees the libmdb table definition when the handle leaves scope, including when open() throws
// partway through.
struct TableHandle {
  MdbTableDef* def = nullptr;
  ~TableHandle() {
    if (def) mdb_free_tabledef(def);
  }
};

}  // namespace

// Only the header is read; version 0 or 1 passes, and a later Access format does not.
bool looksLikeJet(const std::string& path) {
  auto h = readHeader(path);
  return h && h->version <= 1;
}

struct JetFile::Impl {
  std::string path;
  Header header;
  MdbHandle* mdb = nullptr;
  ~Impl() {
    if (mdb) mdb_close(mdb);
  }

  // A linear scan of the catalogue, taking only user tables and returning the first whose name
  // matches without regard to case.
  MdbCatalogEntry* entry(std::string_view name) const {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
      auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
      if (e->object_type == MDB_TABLE && mdb_is_user_table(e) && sameNoCase(e->object_name, name))
        return e;
    }
    return nullptr;
  }

  void open(TableHandle& t, std::string_view name) const {
    MdbCatalogEntry* e = entry(name);
    if (!e) throw ImportError(fileName(path) + " has no table " + std::string(name) + ".");
    t.def = mdb_read_table(e);
    if (!t.def || !mdb_read_columns(t.def))
      throw ImportError(fileName(path) + " is damaged: the table " + std::string(name) +
                        " cannot be read.");
  }

  // The row count the table's definition page records.
  long recordedRows(const TableHandle& t) const {
    // Returns -1 when the definition page cannot be read or does not start with 0x02; forEachRow
    // then skips its row-count check. The count sits at offset 12 in Jet 3 and 16 in Jet 4.
    std::ifstream f(path, std::ios::binary);
    unsigned char b[20] = {};
    f.seekg(static_cast<std::streamoff>(t.def->entry->table_pg) *
            static_cast<std::streamoff>(header.pageSize));
    f.read(reinterpret_cast<char*>(b), sizeof b);
    if (!f || b[0] != 0x02) return -1;
    return static_cast<long>(get32(&b[header.version == 0 ? 12 : 16]));
  }
};

// The checks run from cheapest to costliest, so a refused file gets the most specific message. If
// a later step throws, impl_ is already built and its destructor closes any libmdb handle that was
// opened.
JetFile::JetFile(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  const std::string name = fileName(path);
  if (!std::filesystem::is_regular_file(path))
    throw ImportError("The file " + name + " cannot be found.");
  uintmax_t size = 0;
  auto header = readHeader(path, &size);
  if (!header)
    throw ImportError(name +
                      " is not a job file of the old program: it is not an Access (Jet) "
                      "database.");
  if (header->version > 1)
    throw ImportError(name + " is a later Access database, not a job file of the old program.");
  if (header->password || header->encrypted)
    throw ImportError(name +
                      " is protected by a database password. Open it in Access, remove "
                      "the password, and import it again.");
  // A file must hold at least three whole pages: a Jet 4 file of 10000 bytes fails because 10000
  // is not a multiple of 4096.
  if (size < 3 * header->pageSize || size % header->pageSize != 0)
    throw ImportError(name + " is damaged: the file is cut short.");
  impl_->header = *header;
  impl_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
  if (!impl_->mdb) throw ImportError(name + " is damaged: it cannot be opened.");
  // The bind size matches the 65536 + 1 byte buffers forEachRow binds, leaving a byte for the
  // terminator. Booleans are bound as numbers, which forEachRow expects as "1".
  mdb_set_bind_size(impl_->mdb, 65536);
  mdb_set_boolean_fmt_numbers(impl_->mdb);
  if (!mdb_read_catalog(impl_->mdb, MDB_ANY))
    throw ImportError(name + " is damaged: its list of tables cannot be read.");
}

JetFile::~JetFile() = default;

std::vector<std::string> JetFile::tables() const {
  std::vector<std::string> out;
  MdbHandle* mdb = impl_->mdb;
  for (unsigned i = 0; i < mdb->num_catalog; ++i) {
    auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
    if (e->object_type == MDB_TABLE && mdb_is_user_table(e)) out.emplace_back(e->object_name);
  }
  return out;
}

std::optional<std::string> JetFile::findTable(std::string_view name) const {
  if (auto* e = impl_->entry(name)) return std::string(e->object_name);
  return std::nullopt;
}

std::vector<std::string> JetFile::columns(std::string_view table) const {
  TableHandle t;
  impl_->open(t, table);
  std::vector<std::string> out;
  for (unsigned i = 0; i < t.def->num_cols; ++i)
    out.emplace_back(static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i))->name);
  return out;
}

long JetFile::rowCount(std::string_view table) const {
  TableHandle t;
  impl_->open(t, table);
  return impl_->recordedRows(t);
}

void JetFile::forEachRow(std::string_view table,
                         const std::function<void(const JetRow&)>& row) const {
  TableHandle t;
  impl_->open(t, table);
  MdbHandle* mdb = impl_->mdb;
  const unsigned n = t.def->num_cols;
  std::vector<MdbColumn*> cols(n);
  // One buffer per column, reused for every row; libmdb writes each cell's text into it on every
  // fetch.
  std::vector<std::vector<char>> bound(n, std::vector<char>(65536 + 1));
  std::vector<int> lengths(n, 0);
  for (unsigned i = 0; i < n; ++i) {
    cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(t.def->columns, i));
    mdb_bind_column(t.def, static_cast<int>(i + 1), bound[i].data(), &lengths[i]);
  }
  // The stored count is read before any row, so a damaged page cannot change it during the read.
  const long recorded = impl_->recordedRows(t);
  mdb_rewind_table(t.def);
  JetRow values(n);
  long read = 0;
  while (mdb_fetch_row(t.def)) {
    for (unsigned i = 0; i < n; ++i) {
      MdbColumn* c = cols[i];
      auto& v = values[i];
      v.reset();
      // Fixed-width numeric cells are decoded from the current page buffer at the column's value
      // offset, not from the bound text; cur_value_len is 0 for an empty cell.
      const unsigned char* raw = mdb->pg_buf + c->cur_value_start;
      const bool present = c->cur_value_len > 0;
      switch (c->col_type) {
        case MDB_BOOL:
          // A Yes/No cell always gets a value, never null: "1" becomes "-1" and anything else
          // becomes "0".
          v = std::string(std::strcmp(bound[i].data(), "1") == 0 ? "-1" : "0");
          break;
        case MDB_BYTE:
          if (present) v = std::to_string(raw[0]);
          break;
        case MDB_INT:
          // A 16-bit little-endian signed value: bytes FF FF give "-1".
          if (present) v = std::to_string(static_cast<int16_t>(raw[0] | (raw[1] << 8)));
          break;
        case MDB_LONGINT:
          if (present) v = std::to_string(static_cast<int32_t>(get32(raw)));
          break;
        case MDB_FLOAT:
          if (present) {
            float f;
            std::memcpy(&f, raw, 4);
            v.emplace();
            appendNumber(*v, f, 7);
          }
          break;
        case MDB_DOUBLE:
          if (present) {
            double d;
            std::memcpy(&d, raw, 8);
            v.emplace();
            appendNumber(*v, d);
          }
          break;
        case MDB_MONEY:
          if (present) {
            int64_t m;
            std::memcpy(&m, raw, 8);
            v.emplace();
            // Currency is stored as an integer in ten-thousandths: 105444 becomes "10.5444".
            appendNumber(*v, static_cast<double>(m) / 10000.0);
          }
          break;
        case MDB_DATETIME:
          if (present) {
            double d;
            std::memcpy(&d, raw, 8);
            v = jetDate(d);
          }
          break;
        case MDB_TEXT:
        case MDB_MEMO:
        case MDB_NUMERIC:
          // Text-like cells come from the bound buffer and stay null only when the cell has no
          // length and the buffer is empty.
          if (present || bound[i][0] != '\0') v = std::string(bound[i].data());
          break;
        default:
          break;  // binary, long binary and GUID cells carry nothing we keep
      }
    }
    ++read;
    row(values);
  }
  // Every readable row has already gone to row() when this throws, so a caller sees the good rows
  // before the error.
  if (recorded >= 0 && read != recorded)
    throw ImportError(fileName(impl_->path) + " is damaged: the table " + std::string(table) +
                      " records " + std::to_string(recorded) + " rows, but " +
                      std::to_string(read) + " can be read.");
}

}  // namespace tubrix::import
