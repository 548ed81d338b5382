#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace eng {

// An argument or result of a call across the platform shell: none, bool, 64-bit integer,
// double or string. Getters on another kind answer the given default.
class ShellValue {
public:
    enum class Type { None, Bool, Integer, Real, String };

    ShellValue() = default;
    ShellValue(bool b) : data_(b) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    ShellValue(T i) : data_(static_cast<int64_t>(i)) {}
    ShellValue(double d) : data_(d) {}
    ShellValue(const char* s) : data_(std::string(s ? s : "")) {}
    ShellValue(std::string s) : data_(std::move(s)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNone() const { return getType() == Type::None; }
    bool isBool() const { return getType() == Type::Bool; }
    bool isInteger() const { return getType() == Type::Integer; }
    bool isReal() const { return getType() == Type::Real; }
    bool isString() const { return getType() == Type::String; }

    bool asBool(bool defaultValue = false) const;
    // Integers as they are, reals truncated, bools as 0/1.
    int64_t asInt64(int64_t defaultValue = 0) const;
    double asDouble(double defaultValue = 0.0) const;
    const std::string& asString() const;  // "" for another kind
    // Readable form for logs: none, true, 42, 0.5, "text".
    std::string describe() const;

    friend bool operator==(const ShellValue& a, const ShellValue& b) { return a.data_ == b.data_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string> data_;
};

}  // namespace eng
