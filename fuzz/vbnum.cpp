// The lenient number reader and number texts: any text reads as a number, and
// the text of that number reads back as the same figure to 15 digits.
#include "app/vbnum.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tubrix;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = vb::val(text);
  if (std::isnan(v)) std::abort();  // the reader gives a number or 0, never NaN
  const std::string shown = vb::str(v);
  const double back = vb::val(shown);
  // 15 significant digits: the figure read back lies within a few units of the 15th.
  if (std::isfinite(v) && std::fabs(back - v) > std::fabs(v) * 1e-14) std::abort();
  if (vb::str(back) != shown) std::abort();
  (void)vb::str(static_cast<float>(v));
  (void)vb::round(v, static_cast<int>(size % 8));
  (void)vb::toWhole(v);
  (void)vb::toInt16(v);
  (void)vb::toInt32(v);
  (void)vb::Fixed(v).text();
  return 0;
}
