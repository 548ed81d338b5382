/*
 * Checks, decodes and edits UTF-8 strings. One strict decoder, sequenceLength(), decides what
 * counts as a character; isValid(), next() and popBack() call it directly, and the counting,
 * decoding and limited insertion go through next(). Callers therefore agree on where each
 * character begins and ends, also in damaged text.
 */
#include "engine/text/Utf8.h"

namespace eng::utf8 {

namespace {

// Length of a well-formed sequence starting at s[i], or 0.
size_t sequenceLength(std::string_view s, size_t i, uint32_t* cpOut) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n;
    uint32_t cp;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, so
    // it is refused as overlong.
    uint32_t min;
    if (c < 0x80) {
        if (cpOut) *cpOut = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the
    // string is not read past it.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (cpOut) *cpOut = cp;
    return n;
}

}  // namespace

bool isValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceLength(s, i, nullptr);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Needs i < s.size(). It moves i by at least one byte even on damaged input, which is what lets
// the loops over a string end.
uint32_t next(std::string_view s, size_t& i) {
    uint32_t cp = 0xFFFD;
    size_t n = sequenceLength(s, i, &cp);
    if (n == 0) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

size_t length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        next(s, i);
        ++count;
    }
    return count;
}

void decode(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) out.push_back(next(s, i));
}

void append(std::string& out, uint32_t cp) {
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

bool isControl(uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

// For 61 E2 82 AC, i steps back from 3 to 1, the sequence there is 3 bytes long and reaches the
// end, and all three go. For 61 82, the sequence at 0 is 1 byte and not 2, so only the last byte
// goes.
bool popBack(std::string& s) {
    if (s.empty()) return false;
    size_t i = s.size() - 1;
    // Step back over continuation bytes, at most three of them.
    size_t steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    // A damaged tail goes one byte at a time.
    s.erase(sequenceLength(s, i, nullptr) == s.size() - i ? i : s.size() - 1);
    return true;
}

bool insertLimited(std::string& current, std::string_view input, int maxLength) {
    if (!isValid(input)) return false;
    size_t have = length(current);
    bool added = false;
    for (size_t i = 0; i < input.size();) {
        size_t start = i;
        uint32_t cp = next(input, i);
        if (isControl(cp)) continue;
        // Tested after the control characters are skipped, so those never use up the limit. What
        // was added before the limit was reached stays.
        if (maxLength > 0 && have >= static_cast<size_t>(maxLength)) break;
        current.append(input.substr(start, i - start));
        ++have;
        added = true;
    }
    return added;
}

}  // namespace eng::utf8
