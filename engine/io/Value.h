#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// A property-list value: null, bool, integer, real, string, array or dictionary.
// Reading never fails: a getter asked for the wrong kind answers its default, so content
// files with a surprising type degrade to defaults instead of undefined behaviour.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    using Array = std::vector<Value>;

    // Keeps entries in document order, duplicates included; lookups answer the first match.
    class Dictionary {
    public:
        using Entry = std::pair<std::string, Value>;
        using const_iterator = std::vector<Entry>::const_iterator;
        using iterator = std::vector<Entry>::iterator;

        // Appends, even when the key is already present.
        void add(std::string key, Value value);
        // Replaces the first entry with this key, or appends one.
        void set(std::string_view key, Value value);
        const Value* find(std::string_view key) const;
        Value* find(std::string_view key);
        bool contains(std::string_view key) const { return find(key) != nullptr; }
        // Removes every entry with this key; answers how many went.
        size_t remove(std::string_view key);

        size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        void reserve(size_t n) { entries_.reserve(n); }
        const Entry& at(size_t i) const { return entries_[i]; }
        const_iterator begin() const { return entries_.begin(); }
        const_iterator end() const { return entries_.end(); }
        iterator begin() { return entries_.begin(); }
        iterator end() { return entries_.end(); }

        friend bool operator==(const Dictionary& a, const Dictionary& b);

    private:
        std::vector<Entry> entries_;
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T i) : data_(static_cast<int64_t>(i)) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Dictionary d) : data_(std::move(d)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isBool() const { return getType() == Type::Bool; }
    bool isInteger() const { return getType() == Type::Integer; }
    bool isReal() const { return getType() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return getType() == Type::String; }
    bool isArray() const { return getType() == Type::Array; }
    bool isDictionary() const { return getType() == Type::Dictionary; }

    // Scalar conversions. Numbers convert between each other (reals truncate towards zero,
    // clamped to the target's range), bools read as 0/1, strings are parsed in full
    // ("12", "-3", "2.5", "true"/"false"/"yes"/"no"); anything else answers the default.
    bool asBool(bool defaultValue = false) const;
    int asInt(int defaultValue = 0) const;
    int64_t asInt64(int64_t defaultValue = 0) const;
    double asDouble(double defaultValue = 0.0) const;
    float asFloat(float defaultValue = 0.0f) const {
        return static_cast<float>(asDouble(static_cast<double>(defaultValue)));
    }
    // Strings as they are; numbers and bools in their plist text form; else the default.
    std::string asString(std::string_view defaultValue = {}) const;

    // The stored string without conversion, or an empty string for another kind.
    const std::string& getString() const;
    // The contents, or a shared empty one when this is another kind.
    const Array& getArray() const;
    const Dictionary& getDictionary() const;
    // Mutable access for building values; nullptr when this is another kind.
    Array* getArrayPtr() { return std::get_if<Array>(&data_); }
    Dictionary* getDictionaryPtr() { return std::get_if<Dictionary>(&data_); }

    // Elements of an array or entries of a dictionary; 0 for scalars.
    size_t size() const;
    // First dictionary entry with this key, or nullptr (also when this is not a dictionary).
    const Value* find(std::string_view key) const;
    // Like find, but answers a shared null value when absent, so lookups chain safely:
    // sheet["frames"]["a.png"]["x"].asInt().
    const Value& operator[](std::string_view key) const;
    // Array element, or the shared null value when out of range or not an array.
    const Value& at(size_t index) const;
    // Array indexing goes through at(); this keeps v[0] from meaning a null key.
    const Value& operator[](int) const = delete;

    static const Value& null();

    friend bool operator==(const Value& a, const Value& b);

private:
    bool toInt64(int64_t& out) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Dictionary> data_;
};

}  // namespace eng
