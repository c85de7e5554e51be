#include "platform/rtf.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace tubrix::rtf {

namespace {

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is Latin-1.
uint32_t cp1252(unsigned char b) {
  static const uint16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (b >= 0x80 && b <= 0x9F) return high[b - 0x80];
  return b;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose text is not part of the document.
bool skippedDestination(std::string_view word) {
  static const char* const kSkipped[] = {
      "fonttbl",  "colortbl", "stylesheet", "info",     "pict",          "object",
      "header",   "footer",   "headerl",    "headerr",  "headerf",       "footerl",
      "footerr",  "footerf",  "footnote",   "listtable", "listoverridetable",
      "revtbl",   "rsidtbl",  "latentstyles", "themedata", "colorschememapping",
      "datastore", "xmlnstbl", "filetbl",   "generator", "fldinst"};
  for (const char* s : kSkipped)
    if (word == s) return true;
  return false;
}

struct GroupState {
  bool skip = false;
  int uc = 1;  // characters that follow a \uN as its fallback
};

}  // namespace

std::string toPlainText(std::string_view in) {
  size_t start = 0;
  while (start < in.size() && std::isspace(static_cast<unsigned char>(in[start]))) ++start;
  if (in.substr(start, 5) != "{\\rtf") return std::string(in);

  std::string out;
  std::vector<GroupState> stack{GroupState{}};
  int fallbackToSkip = 0;  // replacement characters still to drop after \uN
  auto emit = [&](std::string_view text) {
    if (stack.back().skip) return;
    out += text;
  };
  auto emitCodePoint = [&](uint32_t cp) {
    if (stack.back().skip) return;
    appendUtf8(out, cp);
  };

  size_t i = start;
  const size_t n = in.size();
  while (i < n) {
    char c = in[i];
    if (c == '{') {
      stack.push_back(stack.back());
      fallbackToSkip = 0;
      ++i;
    } else if (c == '}') {
      if (stack.size() > 1) stack.pop_back();
      fallbackToSkip = 0;
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= n) break;
      char d = in[i];
      if (std::isalpha(static_cast<unsigned char>(d))) {
        size_t w = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(in[i]))) ++i;
        std::string_view word = in.substr(w, i - w);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (i < n && in[i] == '-') {
          negative = true;
          ++i;
        }
        while (i < n && std::isdigit(static_cast<unsigned char>(in[i]))) {
          hasParam = true;
          param = param * 10 + (in[i] - '0');
          ++i;
        }
        if (negative) param = -param;
        if (i < n && in[i] == ' ') ++i;  // the delimiter belongs to the word

        if (fallbackToSkip > 0) {
          // A control word counts as one fallback character.
          --fallbackToSkip;
          continue;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page" ||
            word == "row") {
          emit("\r\n");
        } else if (word == "tab" || word == "cell") {
          emit("\t");
        } else if (word == "uc" && hasParam) {
          stack.back().uc = static_cast<int>(param);
        } else if (word == "u" && hasParam) {
          emitCodePoint(static_cast<uint32_t>(param < 0 ? param + 65536 : param));
          fallbackToSkip = stack.back().uc;
        } else if (word == "emdash") {
          emitCodePoint(0x2014);
        } else if (word == "endash") {
          emitCodePoint(0x2013);
        } else if (word == "bullet") {
          emitCodePoint(0x2022);
        } else if (word == "lquote") {
          emitCodePoint(0x2018);
        } else if (word == "rquote") {
          emitCodePoint(0x2019);
        } else if (word == "ldblquote") {
          emitCodePoint(0x201C);
        } else if (word == "rdblquote") {
          emitCodePoint(0x201D);
        } else if (skippedDestination(word)) {
          stack.back().skip = true;
        }
        // Formatting words (\b, \i, \ul, \plain, \fs, \f, \cf ...) change only
        // the look, which plain text does not carry.
      } else {
        ++i;
        if (d == '\'') {
          if (i + 1 < n && hexDigit(in[i]) >= 0 && hexDigit(in[i + 1]) >= 0) {
            unsigned char b = static_cast<unsigned char>(hexDigit(in[i]) * 16 + hexDigit(in[i + 1]));
            i += 2;
            if (fallbackToSkip > 0) {
              --fallbackToSkip;
            } else {
              emitCodePoint(cp1252(b));
            }
          }
        } else if (d == '*') {
          stack.back().skip = true;
        } else if (d == '\\' || d == '{' || d == '}') {
          if (fallbackToSkip > 0)
            --fallbackToSkip;
          else
            emit(std::string(1, d));
        } else if (d == '~') {
          emitCodePoint(0x00A0);
        } else if (d == '_') {
          emit("-");
        } else if (d == '\r' || d == '\n') {
          emit("\r\n");
        }
        // \- (optional hyphen) and other symbols show nothing.
      }
    } else if (c == '\r' || c == '\n') {
      ++i;  // line breaks of the file are not text
    } else {
      if (fallbackToSkip > 0) {
        --fallbackToSkip;
      } else {
        emit(std::string(1, c));
      }
      ++i;
    }
  }
  return out;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return toPlainText(buffer.str());
}

}  // namespace tubrix::rtf
