/*
 * Checks how a list of command line words becomes run options, and that a bad list is refused with
 * a message the user can act on. Each call to parseRunOptions returns an optional and takes a
 * string for the error text. The table-driven half feeds it faulty lists and looks for a telling
 * fragment in that text. The other tests feed it valid lists and read the resulting fields,
 * defaults included. No state is shared between tests, so they can run in any order.
 */
#include "platform/RunOptions.h"

#include <gtest/gtest.h>

namespace {

// One refused command line. errorPart is matched as a substring, so the wording around it may
// change without breaking the row, but the fragment itself is pinned.
struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};

class RunOptionsBadTest : public ::testing::TestWithParam<BadCase> {};

// Both halves matter: the optional must be empty and the message must name the problem. On a
// mismatch the full error text is printed, which shows what the parser said instead.
TEST_P(RunOptionsBadTest, RefusesWithAClearLine) {
    std::string error;
    EXPECT_FALSE(parseRunOptions(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// The rows cover values that are missing, malformed or out of range, and options that don't fit
// together. Numbers must be read to their end, so "12x" fails although it starts with 12. Limits
// are probed just outside the range: cities 0 and 11 for 1 to 10, and 0 and 5 cards for 1 to 4. A
// new rule for combining options needs its own row here.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunOptionsBadTest,
    ::testing::Values(BadCase{{"--fullscreen"}, "unknown option \"--fullscreen\""},
                      BadCase{{"--headless", "--seconds"}, "--seconds needs a value"},
                      BadCase{{"--headless", "--seconds", "abc"}, "number of seconds"},
                      BadCase{{"--headless", "--seconds", "-1"}, "number of seconds"},
                      BadCase{{"--headless", "--seconds", "nan"}, "number of seconds"},
                      BadCase{{"--seed", "-4"}, "whole number"},
                      BadCase{{"--seed", "12x"}, "whole number"},
                      BadCase{{"--seed", " -4"}, "whole number"},  // strtoull would wrap it
                      BadCase{{"--seed", "+4"}, "whole number"},
                      BadCase{{"--data-dir", ""}, "needs a folder"},
                      BadCase{{"--seconds", "3"}, "need --headless"},
                      BadCase{{"--headless", "--screenshot", "shot.jpg"}, "must end in .png, not \"shot.jpg\""},
                      BadCase{{"--headless", "--screenshot", "png"}, "must end in .png"},
                      // Without the check this wrote a file named "--seconds" and ran 0 seconds.
                      BadCase{{"--headless", "--screenshot", "--seconds", "3"}, "needs a file name, not \"--seconds\""},
                      BadCase{{"--headless", "--screenshot", "-"}, "needs a file name"},
                      BadCase{{"--screenshot", "a.png"}, "need --headless"},
                      BadCase{{"--autoplay", "0"}, "number of rounds"},
                      BadCase{{"--autoplay", "-3"}, "number of rounds"},
                      BadCase{{"--autoplay", "2", "--autoplay-cards", "5"}, "1, 2, 3 or 4 cards"},
                      BadCase{{"--autoplay", "2", "--autoplay-cards", "0"}, "1, 2, 3 or 4 cards"},
                      BadCase{{"--autoplay", "2", "--city", "11"}, "a city from 1 to 10"},
                      BadCase{{"--autoplay", "2", "--city", "0"}, "a city from 1 to 10"},
                      BadCase{{"--autoplay", "2", "--city", "one"}, "a city from 1 to 10"},
                      BadCase{{"--city", "2"}, "--city needs --autoplay"},
                      BadCase{{"--autoplay-cards", "2"}, "--autoplay-cards needs --autoplay"},
                      BadCase{{"--export-profile"}, "--export-profile needs a value"},
                      BadCase{{"--import-profile", ""}, "--import-profile needs a file name"},
                      BadCase{{"--export-profile", "a", "--import-profile", "b"}, "cannot go together"},
                      BadCase{{"--import-profile", "a", "--headless"}, "--import-profile runs alone"},
                      BadCase{{"--export-profile", "a", "--autoplay", "2"}, "--export-profile runs alone"},
                      BadCase{{"--seed", "3", "--import-profile", "a"}, "--import-profile runs alone"},
                      BadCase{{"--record", ""}, "--record needs a file name"},
                      BadCase{{"--record", "a", "--replay", "b"}, "--record and --replay cannot go together"},
                      BadCase{{"--replay", "a", "--seed", "4"}, "--replay takes its seed and its length"},
                      BadCase{{"--replay", "a", "--autoplay", "2"}, "--replay takes its seed and its length"},
                      BadCase{{"--replay", "a", "--export-profile", "b"}, "--export-profile runs alone"}));

TEST(RunOptionsTest, ReadsEveryOption) {
    std::string error;
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so parsing it through a signed or
    // floating type would show up. The upper-case .PNG shows that the ending is compared without
    // regard to case, while the path is kept as typed.
    auto o = parseRunOptions({"--headless", "--seconds", "2.5", "--screenshot", "out/Shot.PNG", "--data-dir",
                              "profile", "--seed", "18446744073709551615", "--verbose"},
                             error);
    // The fields below are read through the optional, so an empty one must end the test here.
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->verbose);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->screenshot, "out/Shot.PNG");
    EXPECT_EQ(o->dataDir, "profile");
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
}

TEST(RunOptionsTest, ReadsAutoplayWithItsDefaults) {
    std::string error;
    // Only the number of rounds is given, so the 4 cards and city 1 checked below are the
    // defaults.
    auto o = parseRunOptions({"--autoplay", "200", "--headless"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(*o->autoplay, 200);
    EXPECT_EQ(o->autoplayCards, 4);
    EXPECT_EQ(o->city, 1);
    // The dependent options come before --autoplay on purpose. Whether they are allowed can only
    // be judged once the whole list has been read, not at the moment each one is met.
    o = parseRunOptions({"--city", "3", "--autoplay-cards", "1", "--autoplay", "2"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(*o->autoplay, 2);
    EXPECT_EQ(o->autoplayCards, 1);
    EXPECT_EQ(o->city, 3);
    EXPECT_FALSE(o->headless) << "autoplay plays in the window unless told otherwise";
}

TEST(RunOptionsTest, ReadsTheProfileFilesWithTheirDataFolder) {
    std::string error;
    // --data-dir is accepted next to a profile option, although the table refuses --headless,
    // --autoplay and --seed there.
    auto o = parseRunOptions({"--data-dir", "second", "--export-profile", "backup.json"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->exportProfile, "backup.json");
    EXPECT_EQ(o->dataDir, "second");
    o = parseRunOptions({"--import-profile", "backup.json"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->importProfile, "backup.json");
    // An unused file option stays an empty string, which is how it reads as not given. The result
    // of the earlier call must not leak into this one.
    EXPECT_TRUE(o->exportProfile.empty());
}

TEST(RunOptionsTest, RecordsWithTheRunAndReplaysWithAFolderAndAPicture) {
    std::string error;
    // Recording goes with a seed and autoplay, both of which the table refuses for a replay.
    auto o = parseRunOptions({"--record", "run.rec", "--seed", "7", "--autoplay", "3", "--headless"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->record, "run.rec");
    // A replay still accepts options that leave its seed and length alone: no window, another data
    // folder and a picture.
    o = parseRunOptions({"--replay", "run.rec", "--headless", "--data-dir", "d", "--screenshot", "end.png"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->replay, "run.rec");
    EXPECT_EQ(o->screenshot, "end.png");
}

// An empty list is valid. Seed and autoplay stay unset rather than zero, so a caller can tell "not
// given" from a given number.
TEST(RunOptionsTest, NoArgumentsMeansAWindow) {
    std::string error;
    auto o = parseRunOptions({}, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->seed.has_value());
    EXPECT_FALSE(o->autoplay.has_value());
}

}  // namespace
