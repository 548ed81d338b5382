#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Value.h"

namespace eng {

// XML property lists: dict, array, key, string, integer, real, true, false; date and data
// read as strings. Dictionaries keep document order and duplicate keys. Malformed input is
// refused with a message, never half-read; nesting deeper than getMaxDepth() is refused.
class Plist {
public:
    static std::optional<Value> parse(std::string_view xml, std::string* error = nullptr);
    // Resolves name through FileUtils; logs one line naming the file when it is missing or
    // malformed.
    static std::optional<Value> readFile(const std::string& name);
    // A complete document. Null values are written as empty strings, since plists have no
    // null.
    static std::string write(const Value& value);

    static constexpr int getMaxDepth() { return 64; }
};

}  // namespace eng
