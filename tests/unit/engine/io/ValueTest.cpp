/*
 * Checks how a Value answers when read as a kind it does not hold: scalars convert where they can
 * and otherwise give the caller's default, while failed lookups give null or empty results. Nested
 * values are built in place to follow chained lookups, then a Dictionary is changed step by step
 * to show its order and duplicate rules.
 */
#include "engine/io/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::Value;

namespace {

// No row converts to -7 or -7.5, so seeing either means the fallback was taken. The default for
// asBool is true, so only a row expecting false shows a conversion there.
struct Conversion {
    const char* what;
    Value value;
    int64_t asInt64;  // with default -7
    double asDouble;  // with default -7.5
    bool asBool;      // with default true
};

TEST(ValueTest, ScalarsConvertBetweenKindsAndFallBackToTheDefault) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Conversion cases[] = {
        {"integer", Value(42), 42, 42.0, true},
        {"zero integer", Value(0), 0, 0.0, false},
        {"real truncates towards zero", Value(-2.9), -2, -2.9, true},
        {"huge real clamps", Value(1e30), std::numeric_limits<int64_t>::max(), 1e30, true},
        {"bool", Value(true), 1, 1.0, true},
        {"integer text", Value("12"), 12, 12.0, true},
        {"real text", Value(" 2.5 "), 2, 2.5, true},
        {"word text", Value("false"), -7, -7.5, false},
        {"junk text", Value("12abc"), -7, -7.5, true},
        {"empty text", Value(""), -7, -7.5, true},
        {"null", Value(), -7, -7.5, true},
        {"array", Value(Value::Array{Value(1)}), -7, -7.5, true},
        {"dictionary", Value(Value::Dictionary{}), -7, -7.5, true},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asInt64(-7), c.asInt64);
        EXPECT_DOUBLE_EQ(c.value.asDouble(-7.5), c.asDouble);
        EXPECT_EQ(c.value.asBool(true), c.asBool);
    }
    // NaN has no nearest integer, so it takes the default, where the huge real above clamps.
    EXPECT_EQ(Value(nan).asInt64(-7), -7);
    EXPECT_EQ(Value(nan).asInt(-7), -7);
    // Values outside int stop at its limits; cutting 5,000,000,000 to 32 bits would give
    // 705,032,704 instead.
    EXPECT_EQ(Value(int64_t{5'000'000'000}).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e12).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(-3).asString(), "-3");
    EXPECT_EQ(Value(Value::Array{}).asString("dflt"), "dflt");
}

TEST(ValueTest, LookupsChainThroughMissingKeysAndWrongKinds) {
    Value::Dictionary frame;
    frame.add("x", Value(4));
    Value::Dictionary frames;
    frames.add("a.png", Value(frame));
    Value::Dictionary root;
    root.add("frames", Value(frames));
    root.add("list", Value(Value::Array{Value("first"), Value("second")}));
    const Value sheet(root);

    EXPECT_EQ(sheet["frames"]["a.png"]["x"].asInt(), 4);
    // A failed step gives a null Value that can itself be indexed, so the chain runs on to x
    // unchecked.
    EXPECT_TRUE(sheet["frames"]["missing.png"]["x"].isNull());
    EXPECT_TRUE(sheet["list"]["x"].isNull());     // an array has no keys
    EXPECT_TRUE(sheet["frames"].at(0).isNull());  // a dictionary has no indices
    EXPECT_EQ(sheet["list"].at(1).getString(), "second");
    EXPECT_TRUE(sheet["list"].at(2).isNull());
    // find reports a missing key as nullptr, where operator[] gives a null Value.
    EXPECT_EQ(sheet["frames"].find("nope"), nullptr);
    EXPECT_TRUE(Value(3).getArray().empty());
    EXPECT_TRUE(Value(3).getDictionary().empty());
    EXPECT_EQ(Value(3).getString(), "");
}

TEST(ValueTest, DictionaryKeepsOrderAndDuplicatesWithFirstMatchWinning) {
    Value::Dictionary d;
    d.add("b", Value(1));
    d.add("a", Value(2));
    d.add("b", Value(3));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d.at(0).first, "b");
    EXPECT_EQ(d.at(1).first, "a");
    EXPECT_EQ(d.find("b")->asInt(), 1);

    d.set("b", Value(9));  // replaces the first only
    EXPECT_EQ(d.at(0).second.asInt(), 9);
    EXPECT_EQ(d.at(2).second.asInt(), 3);
    d.set("c", Value(4));
    EXPECT_EQ(d.at(3).first, "c");
    // Unlike set, remove takes out both matches, 9 and 3, leaving a and c.
    EXPECT_EQ(d.remove("b"), 2u);
    EXPECT_EQ(d.size(), 2u);
}

TEST(ValueTest, EqualityDistinguishesIntegerFromReal) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_EQ(Value(Value::Array{Value(1), Value("x")}), Value(Value::Array{Value(1), Value("x")}));
}

}  // namespace
