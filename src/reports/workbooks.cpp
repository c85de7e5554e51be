/*
 * Writes rows of text cells to a one-sheet workbook in one of two formats. writeXls builds the
 * whole Excel 97 stream in memory with workbookStream. That stream holds each distinct text once,
 * a global part written through Biff, and a sheet part with one record per non-empty cell. It is
 * stored as "Workbook" in a compound file through libgsf. writeXlsx hands the cells to
 * libxlsxwriter, choosing numbers with isPlainNumber, cutting long texts with cutToCell and sizing
 * columns with columnWidths.
 */
#include "reports/workbooks.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tubrix::report {

namespace {

// Both writers cut texts to this many UTF-16 units. The row and column limits are checked only for
// the Excel 97 stream.
constexpr size_t kMaxCellChars = 32767;
constexpr size_t kMaxRows = 65536;  // Excel 97 sheet
constexpr size_t kMaxColumns = 256;

// UTF-16 code units of a UTF-8 text (bad bytes become U+FFFD).
std::u16string utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t n = 1;
    // Each branch reads a whole sequence only when all its bytes are present. A byte that starts
    // no sequence, or whose sequence runs past the end, becomes U+FFFD, and only that one byte is
    // used. Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < s.size()) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      n = 2;
    } else if ((c >> 4) == 14 && i + 2 < s.size()) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      n = 3;
    } else if ((c >> 3) == 30 && i + 3 < s.size()) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
           (s[i + 3] & 0x3F);
      n = 4;
    }
    i += n;
    // Code points above the 16-bit range take a surrogate pair. Example: U+1F600 less 0x10000 is
    // 0xF600, giving D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  if (out.size() > kMaxCellChars) out.resize(kMaxCellChars);
  return out;
}

// ---- BIFF8 records ----
class Biff {
 public:
  // Little-endian bytes of the stream. Only one record can be open at a time, since begin() keeps
  // a single length position.
  std::vector<uint8_t> bytes;

  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  // Starts a record; end() fills in its length.
  void begin(uint16_t type) {
    u16(type);
    // The length is written as zero here and patched by end(), which counts the bytes after the
    // length field.
    lengthAt_ = bytes.size();
    u16(0);
  }
  void end() {
    const size_t len = bytes.size() - lengthAt_ - 2;
    bytes[lengthAt_] = len & 0xFF;
    bytes[lengthAt_ + 1] = len >> 8;
  }
  size_t recordLength() const { return bytes.size() - lengthAt_ - 2; }
  void record(uint16_t type, std::initializer_list<uint16_t> words) {
    begin(type);
    for (uint16_t w : words) u16(w);
    end();
  }
  void shortName(const std::string& ascii) {
    // A length byte, a zero option byte and one byte per character, so a name holds at most 255
    // ASCII characters.
    u8(static_cast<uint8_t>(ascii.size()));
    u8(0);
    for (char c : ascii) u8(static_cast<uint8_t>(c));
  }

 private:
  size_t lengthAt_ = 0;
};

constexpr size_t kMaxRecordData = 8224;

void bof(Biff& b, uint16_t kind) {
  b.begin(0x0809);
  b.u16(0x0600);
  b.u16(kind);
  b.u16(0x0DBB);
  b.u16(0x07CC);
  b.u32(0);
  b.u32(0x00000006);
  b.end();
}

void xf(Biff& b, bool style) {
  b.begin(0x00E0);
  b.u16(0);                        // font
  b.u16(0);                        // number format: General
  b.u16(style ? 0xFFF5 : 0x0001);  // locked; style XFs have no parent
  b.u8(0x20);                      // bottom aligned
  b.u8(0);
  b.u8(0);
  b.u8(style ? 0xF4 : 0xF8);
  b.u32(0);
  b.u32(0);
  b.u16(0x20C0);
  b.end();
}

// The shared string table, continued over CONTINUE records; a string's
// characters may run on in the next record after a repeated option byte.
void sst(Biff& b, const std::vector<std::u16string>& strings, uint32_t total) {
  b.begin(0x00FC);
  // total counts every cell that uses a string; the next count holds only the distinct strings.
  // Example: ten cells over four texts give 10 and 4.
  b.u32(total);
  b.u32(static_cast<uint32_t>(strings.size()));
  for (const std::u16string& s : strings) {
    // A string's length and option byte stay together with at least its first character, 5 bytes
    // in all, so a string never starts at the very end of a record.
    if (b.recordLength() + 5 > kMaxRecordData) {
      b.end();
      b.begin(0x003C);
    }
    b.u16(static_cast<uint16_t>(s.size()));
    b.u8(0x01);  // UTF-16
    for (char16_t ch : s) {
      // A character that would not fit opens a continuation record, which repeats the option byte
      // before the rest of the characters.
      if (b.recordLength() + 2 > kMaxRecordData) {
        b.end();
        b.begin(0x003C);
        b.u8(0x01);
      }
      b.u16(ch);
    }
  }
  b.end();
}

std::vector<uint8_t> workbookStream(const CellRows& rows) {
  if (rows.size() > kMaxRows)
    throw std::runtime_error("an Excel 97 sheet holds at most 65536 rows");
  std::map<std::u16string, uint32_t> index;
  std::vector<std::u16string> strings;
  uint32_t total = 0;
  struct Cell {
    uint16_t row, col;
    uint32_t sst;
  };
  std::vector<Cell> cells;
  size_t columns = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() > kMaxColumns)
      throw std::runtime_error("an Excel 97 sheet holds at most 256 columns");
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].empty()) continue;
      std::u16string s = utf16(rows[r][c]);
      // Strings are numbered in order of first appearance, and a repeated text reuses its number.
      auto [it, added] = index.emplace(s, static_cast<uint32_t>(strings.size()));
      if (added) strings.push_back(std::move(s));
      ++total;
      cells.push_back({static_cast<uint16_t>(r), static_cast<uint16_t>(c), it->second});
      columns = std::max(columns, c + 1);
    }
  }

  Biff g;
  bof(g, 0x0005);
  g.record(0x0042, {0x04B0});  // code page: UTF-16
  g.record(0x003D, {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258});
  for (int i = 0; i < 5; ++i) {
    g.begin(0x0031);
    g.u16(200);  // 10 pt
    g.u16(0);
    g.u16(0x7FFF);
    g.u16(400);
    g.u16(0);
    g.u8(0);
    g.u8(0);
    g.u8(0);
    g.u8(0);
    g.shortName("Arial");
    g.end();
  }
  for (int i = 0; i < 15; ++i) xf(g, true);
  xf(g, false);
  g.record(0x0293, {0x8000, 0xFF00});  // style "Normal"
  g.begin(0x0085);
  // The sheet's offset is not known until the global part is finished, so a zero is written here
  // and its position kept.
  const size_t sheetOffsetAt = g.bytes.size();
  g.u32(0);
  g.u8(0);
  g.u8(0);
  g.shortName("Job");
  g.end();
  sst(g, strings, total);
  g.record(0x000A, {});

  // The sheet part is appended right after the global part, so the global part's size is where the
  // sheet starts. That size is patched in little-endian order.
  const uint32_t sheetOffset = static_cast<uint32_t>(g.bytes.size());
  for (int i = 0; i < 4; ++i) g.bytes[sheetOffsetAt + i] = (sheetOffset >> (8 * i)) & 0xFF;

  Biff s;
  bof(s, 0x0010);
  s.begin(0x0200);
  s.u32(0);
  s.u32(static_cast<uint32_t>(rows.size()));
  s.u16(0);
  s.u16(static_cast<uint16_t>(columns));
  s.u16(0);
  s.end();
  s.record(0x023E, {0x06B6, 0, 0, 0x40, 0, 0, 0, 0, 0});
  for (const Cell& c : cells) {
    s.begin(0x00FD);
    s.u16(c.row);
    s.u16(c.col);
    s.u16(15);
    s.u32(c.sst);
    s.end();
  }
  s.record(0x000A, {});

  g.bytes.insert(g.bytes.end(), s.bytes.begin(), s.bytes.end());
  return g.bytes;
}

std::string gerrorText(GError* err) {
  // Takes ownership of the error and frees it. A null error gives a generic text.
  std::string text = err ? err->message : "unknown error";
  if (err) g_error_free(err);
  return text;
}

}  // namespace

void writeXls(const CellRows& rows, const std::string& path) {
  static std::once_flag init;
  // libgsf is set up once per process, even when several threads write workbooks.
  std::call_once(init, [] { gsf_init(); });
  // The stream is built before the file is opened, so a sheet over the limits throws without
  // creating a file.
  const std::vector<uint8_t> stream = workbookStream(rows);

  GError* err = nullptr;
  GsfOutput* file = gsf_output_stdio_new(path.c_str(), &err);
  if (!file) throw std::runtime_error(gerrorText(err));
  GsfOutfile* ole = gsf_outfile_msole_new(file);
  GsfOutput* book = gsf_outfile_new_child(ole, "Workbook", FALSE);
  // Each close is tried even after a failure, and ok collects every result, so all objects are
  // released before any throw.
  bool ok = gsf_output_write(book, stream.size(), stream.data());
  ok = gsf_output_close(book) && ok;
  g_object_unref(book);
  ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
  g_object_unref(ole);
  // The file's error is read before its last reference goes. Closing the compound file may already
  // have closed the file, so it is closed here only when still open.
  std::string reason = gsf_output_error(file) ? gsf_output_error(file)->message : "";
  if (!gsf_output_is_closed(file)) ok = gsf_output_close(file) && ok;
  g_object_unref(file);
  if (!ok) throw std::runtime_error(reason.empty() ? "the workbook could not be written" : reason);
}

bool isPlainNumber(const std::string& text) {
  // Examples: "-12.5" and "0.5" pass, while "12.50", "007", "3.", "-0" and "1e5" fail.
  if (text.empty() || text.size() > 11) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  const size_t intStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const size_t intDigits = i - intStart;
  if (intDigits == 0) return false;                          // ".5", "-", "abc"
  if (intDigits > 1 && text[intStart] == '0') return false;  // "007" is a code, not 7
  if (i == text.size()) return text != "-0";
  if (text[i] != '.') return false;
  const size_t fracStart = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // "3." and "3.10" would come back as "3" and "3.1".
  return i == text.size() && i > fracStart && text.back() != '0';
}

namespace {

// Characters of the longest line of a cell (UTF-8 continuation bytes are no
// characters of their own).
size_t longestLine(const std::string& text) {
  // Example: "ab", LF, "cdé" gives 3, as the second byte of é counts for nothing.
  size_t longest = 0, line = 0;
  for (char ch : text) {
    if (ch == '\n') {
      longest = std::max(longest, line);
      line = 0;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++line;
    }
  }
  return std::max(longest, line);
}

// A line break inside a cell is a plain line feed in the workbook.
std::string withLineFeeds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // CR LF becomes one LF, and a lone CR becomes LF. Example: a, CR, LF, b, CR, c gives a, LF, b,
    // LF, c.
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

// The text cut at a whole character below the limit of a cell.
std::string cutToCell(const std::string& text) {
  // A UTF-8 text has no more UTF-16 units than bytes: short ones fit.
  if (text.size() < kMaxCellChars || utf16(text).size() < kMaxCellChars) return text;
  // Walks whole characters by their lead byte, counting two units for a four-byte one. It stops
  // before the count passes the limit, so no character is split.
  size_t n = 0, units = 0;
  while (n < text.size()) {
    size_t len = 1;
    unsigned char ch = static_cast<unsigned char>(text[n]);
    if (ch >= 0xF0)
      len = 4, units += 2;
    else if (ch >= 0xE0)
      len = 3, units += 1;
    else if (ch >= 0xC0)
      len = 2, units += 1;
    else
      units += 1;
    if (units > kMaxCellChars) break;
    n += len;
  }
  return text.substr(0, n);
}

// Column widths in characters: the longest line of the column's cells, with
// a little room, within bounds (longer texts wrap or run on). Rows of a
// single cell (the notice's paragraphs) are left out: they would make the
// first column as wide as a page.
std::vector<double> columnWidths(const CellRows& rows) {
  constexpr double kNarrowest = 8.43;  // the sheet's default
  constexpr double kWidest = 50;
  std::vector<double> widths;
  for (const auto& row : rows) {
    const auto filled = std::count_if(row.begin(), row.end(),
                                      [](const std::string& cell) { return !cell.empty(); });
    // Rows with fewer than two filled cells add nothing. A column seen only in such rows gets no
    // width and keeps the sheet's default.
    if (filled < 2) continue;
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    // Example: a longest line of 9 characters gives 11, while an empty cell gives 2, which the
    // clamp raises to 8.43.
    for (size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], static_cast<double>(longestLine(row[c])) + 2);
  }
  for (double& w : widths) w = std::clamp(w, kNarrowest, kWidest);
  return widths;
}

}  // namespace

void writeXlsx(const CellRows& rows, const std::string& path, size_t frozenRows) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (!book) throw std::runtime_error("the workbook cannot be created");
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Job");
  lxw_format* wrap = workbook_add_format(book);
  format_set_text_wrap(wrap);
  format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);
  // The first failure stops every loop. The workbook is still closed below, and that failure is
  // reported before any error from closing.
  lxw_error failed = LXW_NO_ERROR;
  const std::vector<double> widths = columnWidths(rows);
  for (size_t c = 0; c < widths.size() && !failed; ++c)
    failed = worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                  widths[c], nullptr);
  if (frozenRows > 0 && frozenRows < rows.size() && !failed)
    worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(frozenRows), 0);
  for (size_t r = 0; r < rows.size() && !failed; ++r) {
    for (size_t c = 0; c < rows[r].size() && !failed; ++c) {
      const std::string& text = rows[r][c];
      if (text.empty()) continue;
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      // A plain number is stored as a number. strtod reads the whole text, since isPlainNumber
      // allows nothing else.
      if (isPlainNumber(text)) {
        failed =
            worksheet_write_number(sheet, row, col, std::strtod(text.c_str(), nullptr), nullptr);
      } else if (text.find_first_of("\r\n") != std::string::npos) {
        failed =
            worksheet_write_string(sheet, row, col, cutToCell(withLineFeeds(text)).c_str(), wrap);
      } else {
        failed = worksheet_write_string(sheet, row, col, cutToCell(text).c_str(), nullptr);
      }
    }
  }
  lxw_error closed = workbook_close(book);
  if (failed) throw std::runtime_error(lxw_strerror(failed));
  if (closed) throw std::runtime_error(lxw_strerror(closed));
}

}  // namespace tubrix::report
