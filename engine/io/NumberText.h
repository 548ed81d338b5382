#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Locale-independent number text shared by the plist reader/writer and the settings store.
// The parsers accept surrounding blanks and a leading '+', and refuse anything else that is
// not part of the number, so "12abc" is not 12.
bool parseInt64Text(std::string_view text, int64_t& out);
bool parseDoubleText(std::string_view text, double& out);
// Shortest text that reads back as the same double ("0.1", "1e+100", "inf", "nan").
std::string formatDoubleText(double value);

// The two above without the standard library's floating-point <charconv>, which the
// browser's libc++ lacks; the same answers. Public so that tests hold them to <charconv>.
bool parseDoubleTextWithoutCharconv(std::string_view text, double& out);
std::string formatDoubleTextWithoutCharconv(double value);

}  // namespace eng
