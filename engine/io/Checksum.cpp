/*
 * Folds a byte string into a 64-bit number, and zero-pads its hex text to a fixed width so that
 * small values keep their leading zeros.
 */
#include "engine/io/Checksum.h"

#include <cstdio>

namespace eng {

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    // Unsigned, so that a byte above 0x7f does not sign-extend into the upper bits of h.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string fnv1a64Hex(std::string_view bytes) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(fnv1a64(bytes)));
    return out;
}

}  // namespace eng
