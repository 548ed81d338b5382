/*
 * Holds the reading side of a property-list value: converting between kinds, looking up entries
 * and comparing. asInt64 and asInt both go through toInt64, whose bool result separates a real 0
 * from "no number here", so the default is applied in one place per getter. Text is handed to the
 * parsers of NumberText.h. Getters that return a reference answer a function-local static on a
 * mismatch, so the result never refers to a temporary. Dictionary is a plain vector searched from
 * the front, which makes each lookup linear but keeps document order.
 */
#include "engine/io/Value.h"

#include <cmath>
#include <limits>

#include "engine/io/NumberText.h"

namespace eng {
namespace {
const Value::Array& emptyArray() {
    static const Value::Array a;
    return a;
}
const Value::Dictionary& emptyDictionary() {
    static const Value::Dictionary d;
    return d;
}
const std::string& emptyString() {
    static const std::string s;
    return s;
}

// Truncates towards zero; NaN and out-of-range reals take the default or the nearest bound.
bool realToInt64(double d, int64_t& out) {
    // NaN compares false with both bounds and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return false;
    constexpr double lo = -9223372036854775808.0;  // -2^63, exact
    // int64_t's maximum, 2^63 - 1, has no exact double, so the test below is >= against 2^63: that
    // value itself would already overflow the cast.
    constexpr double hi = 9223372036854775808.0;   // 2^63, exact
    if (d <= lo) {
        out = std::numeric_limits<int64_t>::min();
    } else if (d >= hi) {
        out = std::numeric_limits<int64_t>::max();
    } else {
        out = static_cast<int64_t>(d);
    }
    return true;
}
}  // namespace

void Value::Dictionary::add(std::string key, Value value) { entries_.emplace_back(std::move(key), std::move(value)); }

void Value::Dictionary::set(std::string_view key, Value value) {
    // Overwriting in place keeps the entry's position and leaves later duplicates alone: a=1, b=2,
    // a=3 after set("a", 9) is a=9, b=2, a=3.
    if (Value* v = find(key)) {
        *v = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
    }
}

const Value* Value::Dictionary::find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value* Value::Dictionary::find(std::string_view key) {
    for (Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

size_t Value::Dictionary::remove(std::string_view key) {
    size_t before = entries_.size();
    std::erase_if(entries_, [key](const Entry& e) { return e.first == key; });
    return before - entries_.size();
}

// Order and duplicates count: {a:1, b:2} and {b:2, a:1} are unequal.
bool operator==(const Value::Dictionary& a, const Value::Dictionary& b) { return a.entries_ == b.entries_; }

// The variant compares the kind before the content, so Integer 1 and Real 1.0 are unequal.
bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

bool Value::asBool(bool defaultValue) const {
    // getType() is the variant's index, so inside each case std::get names the active alternative
    // and cannot throw.
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_);
        case Type::Integer: return std::get<int64_t>(data_) != 0;
        case Type::Real: return std::get<double>(data_) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            if (s == "true" || s == "yes" || s == "YES" || s == "TRUE") return true;
            if (s == "false" || s == "no" || s == "NO" || s == "FALSE") return false;
            int64_t i = 0;
            // Unlike toInt64, there is no second attempt as a real; text the integer parser
            // refuses takes the default.
            if (parseInt64Text(s, i)) return i != 0;
            return defaultValue;
        }
        default: return defaultValue;
    }
}

bool Value::toInt64(int64_t& out) const {
    switch (getType()) {
        case Type::Bool: out = std::get<bool>(data_) ? 1 : 0; return true;
        case Type::Integer: out = std::get<int64_t>(data_); return true;
        case Type::Real: return realToInt64(std::get<double>(data_), out);
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // Integers go first to keep every digit: through a double, 9007199254740993 would come
            // back as 9007199254740992.
            if (parseInt64Text(s, out)) return true;
            double d = 0;
            return parseDoubleText(s, d) && realToInt64(d, out);
        }
        default: return false;
    }
}

int64_t Value::asInt64(int64_t defaultValue) const {
    int64_t v = 0;
    return toInt64(v) ? v : defaultValue;
}

int Value::asInt(int defaultValue) const {
    int64_t v = 0;
    if (!toInt64(v)) return defaultValue;
    // Clamped before narrowing, so with a 32-bit int 3000000000 reads as 2147483647 and not as a
    // wrapped negative.
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

double Value::asDouble(double defaultValue) const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(std::get<int64_t>(data_));
        case Type::Real: return std::get<double>(data_);
        case Type::String: {
            double d = 0;
            return parseDoubleText(std::get<std::string>(data_), d) ? d : defaultValue;
        }
        default: return defaultValue;
    }
}

std::string Value::asString(std::string_view defaultValue) const {
    switch (getType()) {
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<int64_t>(data_));
        case Type::Real: return formatDoubleText(std::get<double>(data_));
        case Type::String: return std::get<std::string>(data_);
        default: return std::string(defaultValue);
    }
}

const std::string& Value::getString() const {
    const std::string* s = std::get_if<std::string>(&data_);
    return s ? *s : emptyString();
}

const Value::Array& Value::getArray() const {
    const Array* a = std::get_if<Array>(&data_);
    return a ? *a : emptyArray();
}

const Value::Dictionary& Value::getDictionary() const {
    const Dictionary* d = std::get_if<Dictionary>(&data_);
    return d ? *d : emptyDictionary();
}

size_t Value::size() const {
    if (const Array* a = std::get_if<Array>(&data_)) return a->size();
    if (const Dictionary* d = std::get_if<Dictionary>(&data_)) return d->size();
    return 0;
}

const Value* Value::find(std::string_view key) const {
    const Dictionary* d = std::get_if<Dictionary>(&data_);
    return d ? d->find(key) : nullptr;
}

const Value& Value::operator[](std::string_view key) const {
    // A missing key and a stored Null look alike here; use find() to tell them apart.
    const Value* v = find(key);
    return v ? *v : null();
}

const Value& Value::at(size_t index) const {
    const Array* a = std::get_if<Array>(&data_);
    // The index is unsigned, so a negative argument arrives as a huge number and fails the bound
    // check.
    return a && index < a->size() ? (*a)[index] : null();
}

const Value& Value::null() {
    static const Value n;
    return n;
}

}  // namespace eng
