#include "platform/rtf.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace tubrix {

namespace {

// Encodes one code point as 1 to 4 UTF-8 bytes. For example, 0xE9 becomes 0xC0|(0xE9>>6) = 0xC3,
// then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, unsigned cp) {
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

// \'hh escapes are in the Windows Western code page, which our files use.
unsigned cp1252(unsigned char c) {
  static constexpr unsigned kHigh[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  // Only bytes 0x80 to 0x9F are looked up in the table, at index c - 0x80. Every other byte is
  // taken as the code point of the same number, so 0xE9 stays 0xE9.
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

// Groups whose content is no text of the document.
const std::set<std::string_view>& skippedDestinations() {
  static const std::set<std::string_view> s = {"fonttbl",
                                               "colortbl",
                                               "stylesheet",
                                               "info",
                                               "pict",
                                               "header",
                                               "headerl",
                                               "headerr",
                                               "headerf",
                                               "footer",
                                               "footerl",
                                               "footerr",
                                               "footerf",
                                               "object",
                                               "listtable",
                                               "listoverridetable",
                                               "revtbl",
                                               "rsidtbl",
                                               "generator",
                                               "themedata",
                                               "colorschememapping",
                                               "datastore",
                                               "latentstyles",
                                               "xmlnstbl",
                                               "fldinst",
                                               "filetbl",
                                               "pgdsctbl",
                                               "nonshppict",
                                               "footnote",
                                               "annotation",
                                               "bkmkstart",
                                               "bkmkend",
                                               "xe",
                                               "tc"};
  return s;
}

struct GroupState {
  bool skip = false;
  int uc = 1;  // characters that stand in for a \u character
};

}  // namespace

std::string rtfToText(const std::string& rtf) {
  size_t start = rtf.find_first_not_of(" \t\r\n");
  // Leading whitespace is allowed. Anything that does not then start with "{\rtf" is returned
  // unchanged, and so is an empty or all-whitespace input.
  if (start == std::string::npos || rtf.compare(start, 5, "{\\rtf") != 0) return rtf;

  std::string out;
  std::vector<GroupState> stack;
  GroupState cur;
  int pendingSkip = 0;  // fallback characters still to drop after \u
  // A \u high surrogate waits for the low one that follows it; characters
  // outside the basic plane are written as such a pair.
  unsigned pendingHigh = 0;
  const size_t n = rtf.size();
  size_t i = start;

  // A high surrogate with no low half after it becomes U+FFFD before the next output, so the
  // output never holds half a pair.
  auto flushHigh = [&] {
    if (pendingHigh) appendUtf8(out, 0xFFFD);
    pendingHigh = 0;
  };
  auto emit = [&](unsigned cp) {
    if (pendingSkip > 0) {
      --pendingSkip;
      return;
    }
    if (cur.skip) return;
    flushHigh();
    appendUtf8(out, cp);
  };
  // Ignores pendingSkip and only checks the skip flag, so callers that must respect the fallback
  // count check it themselves.
  auto emitText = [&](std::string_view t) {
    if (cur.skip) return;
    flushHigh();
    out.append(t);
  };
  auto emitUnicode = [&](long value) {
    if (cur.skip) return;
    // The value is a signed 16-bit number; writers also use the unsigned form.
    if (value < -32768 || value > 0xFFFF) {
      emit(0xFFFD);
      return;
    }
    const unsigned cp = static_cast<unsigned>(value < 0 ? value + 65536 : value);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      flushHigh();
      pendingHigh = cp;
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (pendingHigh)
        appendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00));
      else
        appendUtf8(out, 0xFFFD);
      pendingHigh = 0;
    } else {
      flushHigh();
      appendUtf8(out, cp);
    }
  };

  while (i < n) {
    char c = rtf[i];
    // A new group starts with its parent's skip and uc values. Owed fallback characters do not
    // carry across a group boundary.
    if (c == '{') {
      stack.push_back(cur);
      pendingSkip = 0;
      ++i;
    } else if (c == '}') {
      if (!stack.empty()) {
        cur = stack.back();
        stack.pop_back();
      }
      pendingSkip = 0;
      ++i;
      // The first '{' pushed the starting state, so an empty stack means the outermost group has
      // closed and whatever follows is ignored. An unmatched '}' also ends the scan.
      if (stack.empty()) break;  // end of the document
    } else if (c == '\r' || c == '\n') {
      // Raw line breaks in RTF are not text; only \par, \line, \sect, \page or an escaped line
      // break write "\n".
      ++i;
    } else if (c == '\\') {
      ++i;
      // A backslash as the last byte ends the scan.
      if (i >= n) break;
      char d = rtf[i];
      if (std::isalpha(static_cast<unsigned char>(d))) {
        size_t w = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
        std::string_view word(rtf.data() + w, i - w);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (i < n && rtf[i] == '-') {
          negative = true;
          ++i;
        }
        // The parameter is clamped at 0x10FFFF while digits are read, so a long digit run cannot
        // overflow. A '-' with no digits leaves hasParam false.
        while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
          hasParam = true;
          param = param * 10 + (rtf[i] - '0');
          if (param > 0x10FFFF) param = 0x10FFFF;
          ++i;
        }
        if (negative) param = -param;
        if (i < n && rtf[i] == ' ') ++i;  // the delimiter belongs to the word

        // Marks the current group as skipped. When the word opens its own group, as in {\fonttbl
        // ...}, that whole group is dropped and the parent resumes at its '}'.
        if (skippedDestinations().count(word)) {
          cur.skip = true;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
          if (pendingSkip == 0) emitText("\n");
        } else if (word == "tab") {
          emit('\t');
        } else if (word == "uc" && hasParam) {
          cur.uc = static_cast<int>(param < 0 ? 0 : param);
        } else if (word == "u" && hasParam) {
          pendingSkip = 0;
          emitUnicode(param);
          pendingSkip = cur.uc;
        } else if (word == "emdash") {
          emit(0x2014);
        } else if (word == "endash") {
          emit(0x2013);
        } else if (word == "bullet") {
          emit(0x2022);
        } else if (word == "lquote") {
          emit(0x2018);
        } else if (word == "rquote") {
          emit(0x2019);
        } else if (word == "ldblquote") {
          emit(0x201C);
        } else if (word == "rdblquote") {
          emit(0x201D);
        }
        // Every other control word only formats.
      } else {
        ++i;
        switch (d) {
          case '\\':
          case '{':
          case '}':
            emit(static_cast<unsigned char>(d));
            break;
          case '\'': {
            // Both hex digits are checked first, so stoul cannot throw. Without two of them the
            // escape writes nothing and the scan goes on after the quote.
            if (i + 2 <= n && std::isxdigit(static_cast<unsigned char>(rtf[i])) &&
                std::isxdigit(static_cast<unsigned char>(rtf[i + 1]))) {
              unsigned v = static_cast<unsigned>(std::stoul(rtf.substr(i, 2), nullptr, 16));
              i += 2;
              emit(cp1252(static_cast<unsigned char>(v)));
            }
            break;
          }
          case '~':
            emit(0x00A0);
            break;
          case '_':
            emit('-');
            break;
          case '*':
            // \* marks the group ignorable, whatever word follows it.
            cur.skip = true;
            break;
          case '\r':
          case '\n':
            // A backslash before a raw line break is a paragraph break, written even while
            // fallback characters are owed.
            emitText("\n");
            break;
          default:
            break;  // \- optional hyphen, \| and the like show nothing
        }
      }
    } else {
      // Plain bytes pass as they are (a file saved as UTF-8 stays UTF-8).
      if (pendingSkip > 0) {
        // Each byte counts as one fallback character, so a multi-byte UTF-8 fallback uses up
        // several.
        --pendingSkip;
      } else if (!cur.skip) {
        flushHigh();
        out += c;
      }
      ++i;
    }
  }
  // A high surrogate still waiting at the end becomes U+FFFD.
  flushHigh();
  return out;
}

std::string loadRtfText(const std::string& path) {
  // Read in binary so the parser sees the CR and LF bytes unchanged. A file that fails to open or
  // read gives an empty text, not the input.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return {};
  return rtfToText(ss.str());
}

}  // namespace tubrix
