// The key that scrambles the data lines of the pattern data file. The
// pattern compiler writes with it and the reader reads with it.
#pragma once

#include <array>
#include <cstdint>

namespace pebblix {

// Character c (1-based) of a data line is combined by exclusive-or with byte
// ((c - 1) mod 10) + 1 of this key. Every byte has its high bit set, so a
// scrambled line of plain ASCII text never begins with "--" (the marker lines'
// sign), and none is zero, so no character is left as it was.
inline constexpr std::array<uint8_t, 10> kPatternKey = {0xB7, 0xE2, 0x9C, 0xD5, 0xA3,
                                                        0xF8, 0x8E, 0xC1, 0x96, 0xEB};

}  // namespace pebblix
