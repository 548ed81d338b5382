/*
 * Converts text to 64-bit integers and doubles, and doubles back to text. Where the library
 * supports floating-point charconv the double functions use it; otherwise they hand over to a pair
 * built on strtod and snprintf, which is compiled either way. The parsers ignore blanks around the
 * text, must consume all the rest, and write to the output only on success. The formatters look
 * for the shortest text that reads back as the same double.
 */
#include "engine/io/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// libc++ before 17 has integer <charconv> only.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_FLOAT_CHARCONV 1
#else
// The feature macro comes from <charconv>, so this test must stay below that include.
#define ENGINE_FLOAT_CHARCONV 0
#endif

namespace eng {
namespace {
std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view dropPlus(std::string_view s) {
    // from_chars refuses a leading plus, so "+5" is passed on as "5". "+-5", "++5" and a lone "+"
    // keep theirs and are refused later.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}
}  // namespace

bool parseInt64Text(std::string_view text, int64_t& out) {
    std::string_view s = dropPlus(trimBlanks(text));
    if (s.empty()) return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12abc"; ec reports a number too large for 64
    // bits.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool parseDoubleText(std::string_view text, double& out) {
#if ENGINE_FLOAT_CHARCONV
    std::string_view s = dropPlus(trimBlanks(text));
    if (s.empty()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
#else
    return parseDoubleTextWithoutCharconv(text, out);
#endif
}

std::string formatDoubleText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
#if ENGINE_FLOAT_CHARCONV
    char buf[64];
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so the buffer has room to spare.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
#else
    return formatDoubleTextWithoutCharconv(value);
#endif
}

bool parseDoubleTextWithoutCharconv(std::string_view text, double& out) {
    std::string_view s = dropPlus(trimBlanks(text));
    // The limit matches buf, whose extra byte holds the terminator that strtod needs and a
    // string_view does not promise.
    if (s.empty() || s.size() > 400) return false;
    // strtod also takes blanks, a '+' and hexadecimal, which from_chars refuses. The game
    // never changes the C locale, so its decimal point is '.'.
    const char first = s[s[0] == '-' ? 1 : 0];
    // trimBlanks leaves \v and \f in place, and strtod would skip them silently.
    if (first == '+' || first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\v' ||
        first == '\f') {
        return false;
    }
    if (s.find_first_of("xXpP") != std::string_view::npos) return false;
    char buf[401];
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    char* end = nullptr;
    // An overflowing "1e999" comes back as infinity; the check below tells it from a written "inf"
    // by the letter i.
    double v = std::strtod(buf, &end);
    if (end != buf + s.size()) return false;
    // from_chars leaves the value alone when it is out of range.
    if (std::isinf(v) && s.find_first_of("iI") == std::string_view::npos) return false;
    out = v;
    return true;
}

std::string formatDoubleTextWithoutCharconv(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // Negative zero compares equal to zero, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back as the same double...
    char sci[40];
    // Precision counts the digits after the point, so the last round gives 17 significant digits,
    // enough for any double. 0.1 stops at once with "1e-01".
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    // ...split into sign, digits and exponent...
    std::string_view text(sci);
    const bool negative = text[0] == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    std::string digits;
    // 1234.5 arrives as "1.2345e+03" and leaves digits "12345", exponent 3 and n 5.
    for (char c : text.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int n = static_cast<int>(digits.size());
    // ...then written as to_chars does: fixed or scientific, whichever is shorter, fixed
    // when they tie.
    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number is written out exactly, not as its shortest digits padded.
        char whole[320];
        // The largest double has 309 digits, which fits. The sign is left off here and put back at
        // the end.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else if (exponent >= 0) {
        // The point goes after exponent + 1 digits: "12345" with exponent 3 becomes "1234.5".
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        // 0.00123 has digits "123" and exponent -3, so two zeros follow the point.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exp;
    // 100000 becomes "1e+05", five characters against six, while 0.001 ties with "1e-03" and stays
    // fixed.
    std::string best = scientific.size() < fixed.size() ? scientific : fixed;
    return negative ? "-" + best : best;
}

}  // namespace eng
