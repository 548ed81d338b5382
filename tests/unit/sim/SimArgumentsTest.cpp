/*
 * Checks how the simulator's command line is read. A parameterized suite feeds refused argument
 * lists to parseSimArguments and compares the message it leaves in the error string, while the
 * plain tests read accepted options back from the returned optional. An empty optional means
 * refusal; a filled one carries the options, an optional seed and the json and help flags.
 */
#include "sim/SimArguments.h"

#include <gtest/gtest.h>

namespace {

struct BadCase {
    std::vector<std::string> args;
    const char* error;  // the whole line, so that it names the option and the value
};

class SimArgumentsBadTest : public ::testing::TestWithParam<BadCase> {};

// The message is compared character by character, so rewording an error or changing a limit in the
// parser also means changing the table below.
TEST_P(SimArgumentsBadTest, NamesTheOptionAndTheValueItRefuses) {
    std::string error;
    EXPECT_FALSE(parseSimArguments(GetParam().args, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

// Some rows sit one step outside a range, such as city 11 or 0 rounds. Others would parse in part
// but must be refused whole: a leading blank, a plus sign, a trailing letter, a hex prefix, an
// exponent. In the last three rows the numbers are in range and fail only for the city: 3 / 4
// rounds down to 0 bingos in city 1, and 4 / 5 to 0 in city 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimArgumentsBadTest,
    ::testing::Values(
        BadCase{{"--rounds", "abc"}, "--rounds needs a whole number from 1 to 100000000, not \"abc\""},
        BadCase{{"--rounds", "0"}, "--rounds needs a whole number from 1 to 100000000, not \"0\""},
        BadCase{{"--rounds", " 5"}, "--rounds needs a whole number from 1 to 100000000, not \" 5\""},
        BadCase{{"--theme", "11"}, "--theme needs a city from 1 to 10, not \"11\""},
        BadCase{{"--theme", "+3"}, "--theme needs a city from 1 to 10, not \"+3\""},
        BadCase{{"--cards", "9"}, "--cards needs a number of cards from 0 to 4, not \"9\""},
        BadCase{{"--cards", "-1"}, "--cards needs a number of cards from 0 to 4, not \"-1\""},
        BadCase{{"--factor", "0"}, "--factor needs a bet factor from 1 to 1000, not \"0\""},
        BadCase{{"--factor", "nan"}, "--factor needs a bet factor from 1 to 1000, not \"nan\""},
        BadCase{{"--factor", "2x"}, "--factor needs a bet factor from 1 to 1000, not \"2x\""},
        BadCase{{"--room-cards", "x"}, "--room-cards needs a whole number of cards from 1 to 100000, not \"x\""},
        // The game's own --seed rules: no sign, no blank, nothing past 2^64 - 1.
        BadCase{{"--seed", "-4"}, "--seed needs a whole number from 0 to 2^64 - 1, not \"-4\""},
        BadCase{{"--seed", " 5"}, "--seed needs a whole number from 0 to 2^64 - 1, not \" 5\""},
        BadCase{{"--seed", "18446744073709551616"},
                "--seed needs a whole number from 0 to 2^64 - 1, not \"18446744073709551616\""},
        BadCase{{"--rounds"}, "--rounds needs a value"}, BadCase{{"--bogus"}, "unknown option \"--bogus\""},
        // A repeat took the last value; the numbers are read as the game reads its own.
        BadCase{{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadCase{{"--json", "--json"}, "--json is given twice"},
        BadCase{{"--rounds", "0x10"}, "--rounds needs a whole number from 1 to 100000000, not \"0x10\""},
        BadCase{{"--factor", "1e3"}, "--factor needs a bet factor from 1 to 1000, not \"1e3\""},
        // A room too small for a single bingo has nothing to measure: a quarter of the
        // cards in odd cities, a fifth in even ones.
        BadCase{{"--room-cards", "1", "--cards", "0"},
                "--room-cards 1 allows no bingo in city 1 (a quarter of the cards, rounded down); give at least 4"},
        BadCase{{"--room-cards", "3"},
                "--room-cards 3 allows no bingo in city 1 (a quarter of the cards, rounded down); give at least 4"},
        BadCase{{"--room-cards", "4", "--theme", "2"},
                "--room-cards 4 allows no bingo in city 2 (a fifth of the cards, rounded down); give at least 5"}));

TEST(SimArgumentsTest, ReadsEveryOption) {
    std::string error;
    // Several values lie on a limit: 4 cards is the maximum, 5 room cards the least an even city
    // accepts, and the seed is 2^64 - 1, one below the value refused in the table.
    auto a = parseSimArguments({"--rounds", "5000", "--theme", "2", "--cards", "4", "--factor", "2.5", "--room-cards",
                                "5", "--seed", "18446744073709551615", "--json"},
                               error);
    ASSERT_TRUE(a.has_value()) << error;
    EXPECT_EQ(a->options.rounds, 5000);
    EXPECT_EQ(a->options.theme, 2);
    EXPECT_EQ(a->options.cards, 4);
    EXPECT_DOUBLE_EQ(a->options.factor, 2.5);
    EXPECT_EQ(a->options.roomCards, 5);
    ASSERT_TRUE(a->seed.has_value());
    EXPECT_EQ(*a->seed, 18446744073709551615ull);
    EXPECT_TRUE(a->json);
    EXPECT_FALSE(a->help);
}

// The seed stays an empty optional rather than 0, because 0 is itself a seed the option accepts. A
// roomCards of 0 lies outside the option's range of 1 to 100000, so it cannot be confused with a
// given value.
TEST(SimArgumentsTest, DefaultsPlayAThousandRoundsOfOneCardInTheFirstCityUnseeded) {
    std::string error;
    auto a = parseSimArguments({}, error);
    ASSERT_TRUE(a.has_value()) << error;
    EXPECT_EQ(a->options.rounds, 1000);
    EXPECT_EQ(a->options.theme, 1);
    EXPECT_EQ(a->options.cards, 1);
    EXPECT_DOUBLE_EQ(a->options.factor, 1);
    EXPECT_EQ(a->options.roomCards, 0);
    EXPECT_FALSE(a->seed.has_value());
    EXPECT_FALSE(a->json);
}

// The accepted side of the room limit: 4 / 4 gives one bingo in city 1, the default, and 5 / 5
// gives one in city 10.
TEST(SimArgumentsTest, SmallestRoomsWithABingoAreTaken) {
    std::string error;
    auto odd = parseSimArguments({"--room-cards", "4", "--cards", "4"}, error);
    ASSERT_TRUE(odd.has_value()) << error;
    EXPECT_EQ(odd->options.roomCards, 4);
    auto even = parseSimArguments({"--theme", "10", "--room-cards", "5"}, error);
    ASSERT_TRUE(even.has_value()) << error;
    EXPECT_EQ(even->options.roomCards, 5);
}

// City 99 would be refused by itself, so a filled result shows that --help ended the reading
// first.
TEST(SimArgumentsTest, HelpAnswersBeforeTheRestIsRead) {
    std::string error;
    auto a = parseSimArguments({"--help", "--theme", "99"}, error);
    ASSERT_TRUE(a.has_value()) << error;
    EXPECT_TRUE(a->help);
}

}  // namespace
