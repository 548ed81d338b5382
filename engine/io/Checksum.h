#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// FNV-1a over 64 bits: tells a file that was damaged or cut short from the one that was
// written. Not a defence against anyone who means to forge a file.
uint64_t fnv1a64(std::string_view bytes);
// The same as 16 lower-case hex digits.
std::string fnv1a64Hex(std::string_view bytes);

}  // namespace eng
