/*
 * Builds a whole Jet 4 file in memory as a list of kPageSize pages and joins them at the end.
 * write() keeps page 0 for the header and pages 1 and 2 for the catalogue's usage maps and
 * definition. It then appends, for each table, its definition pages, one page of usage maps and
 * its data pages, and records a catalogue row pointing at the definition. The catalogue's own rows
 * are encoded last, because they name pages of every table. encodeRow and tdefPages both take
 * offsets from layoutOf, so a row's bytes and the definition that describes them agree. Multi-byte
 * fields are written low byte first.
 */
#include "support/jet_writer.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tubrix::test::jet {

namespace {

using Bytes = std::vector<uint8_t>;

// Writes into a buffer already sized for the position; bits above 16 are dropped.
void put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = v & 0xff;
  b[at + 1] = (v >> 8) & 0xff;
}
void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff;
}
void append16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
void append32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
// Copies the host's in-memory representation of the double as it is.
void appendDouble(Bytes& b, double d) {
  uint8_t raw[8];
  std::memcpy(raw, &d, 8);
  b.insert(b.end(), raw, raw + 8);
}

// Decodes by the lead byte and folds in six bits per continuation byte. Example: C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9. U+1F600 becomes the pair D83D DE00.
std::u16string utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1f;
      extra = 1;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0f;
      extra = 2;
    } else {
      cp = c & 0x07;
      extra = 3;
    }
    // Throws when the lead byte promises more continuation bytes than the string has left.
    if (extra && i + extra >= s.size()) throw std::invalid_argument("bad UTF-8");
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

Bytes ucs2(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s) append16(b, c);
  return b;
}

// Text as Jet 4 keeps it: the one-byte "compressed" form (FF FE, then a byte
// a character) when every character fits in one byte, UCS-2 otherwise.
Bytes jetText(const std::string& s) {
  std::u16string u = utf16(s);
  // An empty string starts out not narrow, so it becomes zero UCS-2 bytes rather than a lone FF
  // FE.
  bool narrow = !u.empty();
  for (char16_t c : u)
    if (c == 0 || c > 0xff) narrow = false;
  if (!narrow) return ucs2(u);
  Bytes b{0xff, 0xfe};
  for (char16_t c : u) b.push_back(static_cast<uint8_t>(c));
  return b;
}

// Bytes each fixed column takes in the row's fixed area.
size_t fixedSize(Type t) {
  switch (t) {
    case Type::Bool:
      return 0;  // the value lives in the null mask
    case Type::Byte:
      return 1;
    case Type::Int:
      return 2;
    case Type::Long:
      return 4;
    case Type::Double:
    case Type::DateTime:
      return 8;
    default:
      return 0;
  }
}
// Text, Memo and Ole columns go in the variable area.
bool isFixed(Type t) { return t != Type::Text && t != Type::Memo && t != Type::Ole; }

int64_t wholeOf(const Value& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  // true becomes -1, so a Byte column stores 0xff and an Int column 0xffff.
  if (auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  throw std::invalid_argument("a whole number was expected");
}
double doubleOf(const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  throw std::invalid_argument("a number was expected");
}

// The column layout of a table: fixed offsets and variable-column indexes.
struct Layout {
  std::vector<size_t> fixedOffset;
  std::vector<int> varIndex;  // -1 for fixed columns
  size_t fixedBytes = 0;
  int varCount = 0;
};

// Fixed offsets accumulate in column order. Example: Long, Text, Int give fixedOffset 0, 0, 4;
// varIndex -1, 0, -1; fixedBytes 6 and varCount 1.
Layout layoutOf(const std::vector<Column>& columns) {
  Layout l;
  for (const Column& c : columns) {
    if (isFixed(c.type)) {
      l.fixedOffset.push_back(l.fixedBytes);
      l.varIndex.push_back(-1);
      l.fixedBytes += fixedSize(c.type);
    } else {
      l.fixedOffset.push_back(0);
      l.varIndex.push_back(l.varCount++);
    }
  }
  return l;
}

// The row is laid out as its column count, the fixed area, the variable data, the end of that
// data, the variable offsets last to first, the variable count and finally the null mask. A null
// leaves its mask bit clear, zero fixed bytes and an empty variable entry that still gets an
// offset.
Bytes encodeRow(const std::vector<Column>& columns, const Layout& layout,
                const std::vector<Value>& row) {
  if (row.size() != columns.size()) throw std::invalid_argument("row has the wrong width");
  const size_t n = columns.size();
  Bytes b;
  append16(b, static_cast<uint32_t>(n));
  Bytes fixed(layout.fixedBytes, 0);
  // One bit per column, rounded up: 9 columns take 2 bytes.
  std::vector<uint8_t> mask((n + 7) / 8, 0);
  std::vector<Bytes> var(layout.varCount);
  for (size_t i = 0; i < n; ++i) {
    const Value& v = row[i];
    if (std::holds_alternative<std::monostate>(v)) continue;
    const Type t = columns[i].type;
    bool present = true;
    Bytes raw;
    switch (t) {
      case Type::Bool:
        // A Bool keeps its value only in the mask bit, so false and null look the same.
        present = wholeOf(v) != 0;
        break;
      case Type::Byte:
        raw.push_back(static_cast<uint8_t>(wholeOf(v)));
        break;
      case Type::Int:
        append16(raw, static_cast<uint32_t>(wholeOf(v)) & 0xffff);
        break;
      case Type::Long:
        append32(raw, static_cast<uint32_t>(wholeOf(v)));
        break;
      case Type::Double:
      case Type::DateTime:
        appendDouble(raw, doubleOf(v));
        break;
      case Type::Text: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) throw std::invalid_argument("text was expected");
        // The limit counts UTF-16 units, matching the 510-byte length in the definition.
        if (utf16(*s).size() > 255) throw std::invalid_argument("text longer than 255");
        raw = jetText(*s);
        break;
      }
      case Type::Memo: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) throw std::invalid_argument("text was expected");
        Bytes text = jetText(*s);
        append32(raw, static_cast<uint32_t>(text.size()) | 0x80000000u);  // kept in the row
        append32(raw, 0);
        append32(raw, 0);
        raw.insert(raw.end(), text.begin(), text.end());
        break;
      }
      case Type::Ole:
        // Only a null Ole value gets through, because nulls are skipped above.
        throw std::invalid_argument("long binary values are not written");
    }
    if (present) mask[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    if (isFixed(t))
      std::copy(raw.begin(), raw.end(), fixed.begin() + layout.fixedOffset[i]);
    else
      var[layout.varIndex[i]] = std::move(raw);
  }
  b.insert(b.end(), fixed.begin(), fixed.end());
  std::vector<uint32_t> offsets;
  for (const Bytes& v : var) {
    // Offsets count from the row's start, including the 2-byte column count. Example: Long then
    // Text holding 4 bytes of text puts the text at 6, the end at 10 and gives a 17-byte row.
    offsets.push_back(static_cast<uint32_t>(b.size()));
    b.insert(b.end(), v.begin(), v.end());
  }
  if (layout.varCount > 0) {
    // End of the variable data, then the offsets last to first.
    append16(b, static_cast<uint32_t>(b.size()));
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) append16(b, *it);
    append16(b, static_cast<uint32_t>(layout.varCount));
  } else {
    append16(b, 0);
  }
  b.insert(b.end(), mask.begin(), mask.end());
  return b;
}

// Bytes before a data page's table of row offsets.
constexpr size_t kDataHeader = 14;

// Rows packed onto data pages, each page filled from its end.
std::vector<Bytes> dataPages(const std::vector<Bytes>& rows, uint32_t tdefPage) {
  // Rows are copied backwards from the page end while the offset table grows from byte 14. A row
  // fits while its start stays at or past the end of that table, its own entry included. No rows
  // give no pages.
  std::vector<Bytes> pages;
  size_t i = 0;
  while (i < rows.size()) {
    Bytes page(kPageSize, 0);
    page[0] = 0x01;
    page[1] = 0x01;
    put32(page, 4, tdefPage);
    size_t end = kPageSize, count = 0;
    while (i < rows.size()) {
      const Bytes& r = rows[i];
      // A row too long even for an empty page throws rather than looping forever.
      if (r.size() + 2 + kDataHeader > kPageSize) throw std::invalid_argument("row too long");
      if (end < r.size() || end - r.size() < kDataHeader + 2 * (count + 1)) break;
      end -= r.size();
      std::copy(r.begin(), r.end(), page.begin() + end);
      put16(page, kDataHeader + 2 * count, static_cast<uint32_t>(end));
      ++count;
      ++i;
    }
    put16(page, 12, static_cast<uint32_t>(count));
    // Free space: a first row of 100 bytes gives end 3996 and 3996 - 14 - 2 = 3980.
    put16(page, 2, static_cast<uint32_t>(end - kDataHeader - 2 * count));
    pages.push_back(std::move(page));
  }
  return pages;
}

// A data page holding rows given as byte strings (the usage maps).
Bytes rowsPage(const std::vector<Bytes>& rows) {
  // The maps are rows of a data page with definition page 0, and they must fit on one page.
  auto pages = dataPages(rows, 0);
  if (pages.size() != 1) throw std::invalid_argument("usage map too large");
  return pages[0];
}

// A type 0 usage map: the first page, then one bit per page from there.
Bytes usageMap(size_t first, size_t count) {
  Bytes b{0x00};
  append32(b, static_cast<uint32_t>(first));
  // At least one bitmap byte even for no pages. Example: first 5, count 3 gives 00, 05 00 00 00,
  // 07.
  Bytes bits(std::max<size_t>(1, (count + 7) / 8), 0);
  for (size_t i = 0; i < count; ++i) bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  b.insert(b.end(), bits.begin(), bits.end());
  return b;
}

// The definition of a table, split over as many pages as it needs.
std::vector<Bytes> tdefPages(const Table& t, bool system, size_t rows, uint32_t mapPage,
                             uint32_t firstPage) {
  const Layout layout = layoutOf(t.columns);
  Bytes b(63, 0);
  b[0] = 0x02;
  b[1] = 0x01;
  put32(b, 12, static_cast<uint32_t>(rows));
  put32(b, 16, static_cast<uint32_t>(rows));
  b[40] = system ? 0x53 : 0x4e;
  put16(b, 41, static_cast<uint32_t>(t.columns.size()));
  put16(b, 43, static_cast<uint32_t>(layout.varCount));
  put16(b, 45, static_cast<uint32_t>(t.columns.size()));
  // A reference is the page number shifted left by 8 with the row in the low byte; rows 0 and 1
  // match the order of the maps write() puts on the map page.
  put32(b, 55, (mapPage << 8) | 0);  // pages owned
  put32(b, 59, (mapPage << 8) | 1);  // pages with free space
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const Type type = t.columns[i].type;
    Bytes c(25, 0);
    c[0] = static_cast<uint8_t>(type);
    put16(c, 5, static_cast<uint32_t>(i));
    put16(c, 7, layout.varIndex[i] < 0 ? 0 : static_cast<uint32_t>(layout.varIndex[i]));
    put16(c, 9, static_cast<uint32_t>(i));
    if (type == Type::Text || type == Type::Memo) put16(c, 11, 0x0409);  // general sort order
    c[15] = isFixed(type) ? 0x03 : 0x02;
    if (type == Type::Text || type == Type::Memo) c[16] = 0x01;  // compressed unicode
    put16(c, 21, static_cast<uint32_t>(layout.fixedOffset[i]));
    // Text gets 510 bytes, room for 255 two-byte characters.
    put16(c, 23,
          type == Type::Text   ? 510
          : type == Type::Bool ? 1
                               : static_cast<uint32_t>(fixedSize(type)));
    b.insert(b.end(), c.begin(), c.end());
  }
  for (const Column& c : t.columns) {
    Bytes name = ucs2(utf16(c.name));
    append16(b, static_cast<uint32_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
  }
  append16(b, 0xffff);
  // The length stored at offset 8 counts the bytes after the first 8.
  put32(b, 8, static_cast<uint32_t>(b.size() - 8));
  std::vector<Bytes> pages;
  size_t at = 0;
  while (at < b.size()) {
    Bytes page(kPageSize, 0);
    // Continuation pages keep an 8-byte header; the first page gets its header from b itself.
    size_t start = pages.empty() ? 0 : 8;
    size_t take = std::min(b.size() - at, kPageSize - start);
    std::copy(b.begin() + at, b.begin() + at + take, page.begin() + start);
    page[0] = 0x02;
    page[1] = 0x01;
    put16(page, 2, static_cast<uint32_t>(kPageSize - start - take));
    pages.push_back(std::move(page));
    at += take;
  }
  // Every page except the last points at the next one, which assumes the pages are placed
  // consecutively from firstPage, as write() does.
  for (size_t i = 0; i + 1 < pages.size(); ++i)
    put32(pages[i], 4, static_cast<uint32_t>(firstPage + i + 1));
  return pages;
}

// The keystream that masks the header's settings area.
void rc4Mask(uint8_t* data, size_t n) {
  const uint8_t key[4] = {0xc7, 0xda, 0x39, 0x6b};
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % 4]) & 0xff;
    std::swap(s[i], s[j]);
  }
  // Applying the same keystream again restores the data.
  for (size_t k = 0, i = 0, j = 0; k < n; ++k) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    data[k] ^= s[(s[i] + s[j]) & 0xff];
  }
}

Bytes headerPage(const Options& options) {
  Bytes p(kPageSize, 0);
  p[1] = 0x01;
  std::memcpy(&p[4], "Standard Jet DB", 15);
  put32(p, 0x14, 1);  // Jet 4
  const double created = 40123.5;
  put16(p, 0x3c, 1252);
  put32(p, 0x3e, options.encodingKey);
  // The password, masked with the creation date (an empty one is all mask).
  Bytes password = ucs2(utf16(options.password));
  password.resize(40, 0);
  const uint32_t dateMask = static_cast<uint32_t>(static_cast<int32_t>(created));
  // Each of the 40 password bytes is XORed with a byte of the whole part of created (40123), low
  // byte first, cycling over its four bytes.
  for (size_t i = 0; i < 40; ++i) p[0x42 + i] = password[i] ^ ((dateMask >> (8 * (i % 4))) & 0xff);
  put32(p, 0x6e, 0x0409);
  std::memcpy(&p[0x72], &created, 8);
  // The mask goes on last, so that the fields from 0x3c to 0x7a written above are covered by the
  // 128 masked bytes starting at 0x18.
  rc4Mask(&p[0x18], 128);
  return p;
}

const std::vector<Column>& catalogColumns() {
  // Static, so the reference stays valid.
  static const std::vector<Column> c = {{"Id", Type::Long},    {"ParentId", Type::Long},
                                        {"Name", Type::Text},  {"Type", Type::Int},
                                        {"Flags", Type::Long}, {"LvProp", Type::Ole}};
  return c;
}

}  // namespace

std::vector<uint8_t> write(const std::vector<Table>& tables, const Options& options,
                           std::vector<Placed>* placed) {
  std::vector<Bytes> pages;
  pages.push_back(headerPage(options));
  // Empty placeholders: the catalogue is only known once every table has been placed.
  pages.emplace_back();  // 1: the catalogue's usage maps, filled below
  pages.emplace_back();  // 2: the catalogue's definition, filled below

  Table catalog{"MSysObjects", catalogColumns(), {}};
  const int64_t kTablesFolder = 0x0F000001;
  // The catalogue's own row, whose Id 2 is its definition page.
  catalog.rows.push_back({int64_t{2}, kTablesFolder, std::string("MSysObjects"), int64_t{1},
                          int64_t{static_cast<int32_t>(0x80000002u)}, std::monostate{}});
  for (const Table& t : tables) {
    const Layout layout = layoutOf(t.columns);
    std::vector<Bytes> rows;
    for (const auto& r : t.rows) rows.push_back(encodeRow(t.columns, layout, r));
    const uint32_t tdef = static_cast<uint32_t>(pages.size());
    // The definition's page count depends only on the columns.
    const size_t tdefCount = tdefPages(t, false, 0, 0, tdef).size();
    const uint32_t mapPage = tdef + static_cast<uint32_t>(tdefCount);
    auto data = dataPages(rows, tdef);
    // Example: the first table gets its definition at page 3, with one definition page, its map at
    // 4 and its data from 5.
    const size_t first = mapPage + 1;
    for (Bytes& p : tdefPages(t, false, rows.size(), mapPage, tdef)) pages.push_back(std::move(p));
    // Row 0 maps the pages the table owns; row 1, the pages with free space, is left empty.
    pages.push_back(rowsPage({usageMap(first, data.size()), usageMap(first, 0)}));
    for (Bytes& p : data) pages.push_back(std::move(p));
    if (placed) placed->push_back({t.name, tdef, first, data.size()});
    // The catalogue row's Id is the table's definition page.
    catalog.rows.push_back(
        {int64_t{tdef}, kTablesFolder, t.name, int64_t{1}, int64_t{0}, std::monostate{}});
  }
  const Layout layout = layoutOf(catalog.columns);
  std::vector<Bytes> rows;
  for (const auto& r : catalog.rows) rows.push_back(encodeRow(catalog.columns, layout, r));
  auto data = dataPages(rows, 2);
  // The catalogue's data pages follow all the tables.
  const size_t first = pages.size();
  for (Bytes& p : data) pages.push_back(std::move(p));
  pages[1] = rowsPage({usageMap(first, data.size()), usageMap(first, 0)});
  auto tdef = tdefPages(catalog, true, rows.size(), 1, 2);
  // Only page 2 is kept for the catalogue's definition.
  if (tdef.size() != 1) throw std::invalid_argument("catalogue definition too large");
  pages[2] = tdef[0];

  Bytes out;
  out.reserve(pages.size() * kPageSize);
  for (const Bytes& p : pages) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void writeFile(const std::string& path, const std::vector<Table>& tables, const Options& options,
               std::vector<Placed>* placed) {
  const Bytes bytes = write(tables, options, placed);
  // Any existing file is truncated; checking the stream once after the write catches both a failed
  // open and a failed write.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace tubrix::test::jet
