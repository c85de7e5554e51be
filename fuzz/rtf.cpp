// The RTF reader: any bytes give text, and text of an ASCII document is UTF-8.
#include "platform/rtf.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Checks strict UTF-8. The lead byte sets the count n of continuation bytes (0xxxxxxx gives 0,
// 110xxxxx gives 1, 1110xxxx gives 2, 11110xxx gives 3), and any other lead byte fails.
bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    if (c < 0x80)
      n = 0;
    else if ((c >> 5) == 6)
      n = 1;
    else if ((c >> 4) == 14)
      n = 2;
    else if ((c >> 3) == 30)
      n = 3;
    else
      return false;
    // A sequence cut short by the string's end fails; a lone 0xC3 as the last byte has i + 1 ==
    // size.
    if (i + n >= s.size() && n > 0) return false;
    // 0x3F >> n keeps the lead byte's payload bits: 0x1F for n=1, 0x0F for n=2, 0x07 for n=3.
    unsigned cp = n == 0 ? c : (c & (0x3Fu >> n));
    for (size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr unsigned kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (0xC0 0x80 decodes to 0, below 0x80), values above 0x10FFFF and
    // UTF-16 surrogates.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string rtf(reinterpret_cast<const char*>(data), size);
  const std::string text = tubrix::rtfToText(rtf);
  bool ascii = true;
  // Only all-ASCII input is judged; abort tells the fuzzer the rule broke.
  for (unsigned char c : rtf) ascii = ascii && c < 0x80;
  if (ascii && !validUtf8(text)) std::abort();
  return 0;
}
