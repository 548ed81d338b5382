/*
 * Converts the variant inside a ShellValue to the kind a caller asks for, or to log text. The
 * getters probe with std::get_if, which answers null for another kind instead of throwing.
 * describe() switches on getType(), so Type must list its kinds in the variant's order.
 */
#include "engine/shell/ShellValue.h"

#include <cmath>

#include "engine/io/NumberText.h"

namespace eng {

bool ShellValue::asBool(bool defaultValue) const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    if (const int64_t* i = std::get_if<int64_t>(&data_)) return *i != 0;
    return defaultValue;
}

int64_t ShellValue::asInt64(int64_t defaultValue) const {
    if (const int64_t* i = std::get_if<int64_t>(&data_)) return *i;
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    if (const double* d = std::get_if<double>(&data_)) {
        // Casting a double that int64_t cannot hold is undefined, so NaN, infinities and
        // magnitudes from 9.2e18 up answer the default. -2.7 gives -2.
        if (std::isfinite(*d) && std::fabs(*d) < 9.2e18) return static_cast<int64_t>(*d);
    }
    return defaultValue;
}

double ShellValue::asDouble(double defaultValue) const {
    if (const double* d = std::get_if<double>(&data_)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
    return defaultValue;
}

const std::string& ShellValue::asString() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&data_);
    return s ? *s : empty;
}

std::string ShellValue::describe() const {
    switch (getType()) {
        case Type::None: return "none";
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<int64_t>(data_));
        case Type::Real: return formatDoubleText(std::get<double>(data_));
        case Type::String: return "\"" + std::get<std::string>(data_) + "\"";
    }
    return "none";
}

}  // namespace eng
