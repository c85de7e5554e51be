// Display masks: the first eight bytes are the value, the rest the mask.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/vbnum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tubrix;
  if (size < sizeof(double)) return 0;
  // memcpy reads the leading bytes as a double without an unaligned or type-punned access; exactly
  // eight bytes give an empty mask.
  double value;
  std::memcpy(&value, data, sizeof value);
  const std::string_view mask(reinterpret_cast<const char*>(data) + sizeof value,
                              size - sizeof value);
  (void)vb::format(value, mask);
  (void)vb::format(static_cast<float>(value), mask);
  // The same eight bytes are read again as an integer, so the integer and fixed-point overloads
  // see every bit pattern too.
  long long whole;
  std::memcpy(&whole, data, sizeof whole);
  (void)vb::format(whole, mask);
  (void)vb::format(static_cast<int>(whole), mask);
  (void)vb::format(vb::Fixed::fromRaw(whole / 4), mask);
  return 0;
}
