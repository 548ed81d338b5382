#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// UTF-8 helpers for labels and the edit box. "Valid" means well-formed UTF-8: no overlong
// forms, no surrogates, nothing above U+10FFFF, no truncated sequences.
namespace utf8 {

bool isValid(std::string_view s);
// Code points in a valid string (invalid bytes count one each).
size_t length(std::string_view s);
// Decodes the code point at s[i] and moves i past it; an invalid byte gives U+FFFD and
// advances one byte.
uint32_t next(std::string_view s, size_t& i);
// Decodes a whole string into `out` (cleared first; capacity kept).
void decode(std::string_view s, std::vector<uint32_t>& out);
void append(std::string& out, uint32_t cp);
// C0 controls, DEL and C1 controls.
bool isControl(uint32_t cp);
// Removes the last code point; false when the string is empty.
bool popBack(std::string& s);

// What an edit box makes of typed text: `input` is refused whole when it is not valid
// UTF-8; control characters in it are dropped; characters are appended until `current`
// holds `maxLength` characters (maxLength <= 0: no limit). Answers whether anything was
// added.
bool insertLimited(std::string& current, std::string_view input, int maxLength);

}  // namespace utf8
}  // namespace eng
