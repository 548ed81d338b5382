/*
 * Checks how the command line becomes run options: parseRunOptions returns the options, or nothing
 * together with a message in the error string. A table of refused lines is run through one
 * parameterised test, and the other tests read accepted lines and compare the fields. One test
 * walks the option table itself to hold the parser, the help and the manual page together. Nothing
 * is started here: no window, game or file is needed.
 */
#include "platform/RunOptions.h"

#include <gtest/gtest.h>

#include "engine/core/CommandLine.h"

namespace {

// One refused command line, without the program name, and a fragment its message must contain. A
// fragment leaves the rest of the wording free to change.
struct BadCase {
    std::vector<std::string> args;
    const char* errorPart;
};

class RunOptionsBadTest : public ::testing::TestWithParam<BadCase> {};

// Both halves matter: the result must be empty, and the message must name the actual problem, so a
// line refused for the wrong reason fails as well.
TEST_P(RunOptionsBadTest, RefusesWithAClearLine) {
    std::string error;
    EXPECT_FALSE(parseRunOptions(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// Each line is meant to break one rule, so the expected fragment tells which check answered. A
// word after an option that needs a value is taken as that value: "-1" after --seconds is a bad
// number, not an unknown option. A file name that starts with a dash is refused, which catches a
// forgotten name before the next option. Limits are probed just outside: city 0 and 11, cards 0
// and 5, rounds 0 and 10001, and a seed of 2^64, one more than 64 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunOptionsBadTest,
    ::testing::Values(
        BadCase{{"--fullscreen"}, "unknown option \"--fullscreen\""},
        BadCase{{"--headless", "--seconds"}, "--seconds needs a value"},
        BadCase{{"--headless", "--seconds", "abc"}, "number of seconds"},
        BadCase{{"--headless", "--seconds", "-1"}, "number of seconds"},
        BadCase{{"--headless", "--seconds", "nan"}, "number of seconds"}, BadCase{{"--seed", "-4"}, "whole number"},
        BadCase{{"--seed", "12x"}, "whole number"},
        BadCase{{"--seed", " -4"}, "whole number"},  // strtoull would wrap it
        BadCase{{"--seed", "+4"}, "whole number"}, BadCase{{"--data-dir", ""}, "needs a folder"},
        BadCase{{"--seconds", "3"}, "need --headless"},
        BadCase{{"--headless", "--screenshot", "shot.jpg"}, "must end in .png, not \"shot.jpg\""},
        BadCase{{"--headless", "--screenshot", "png"}, "must end in .png"},
        // Without the check this wrote a file named "--seconds" and ran 0 seconds.
        BadCase{{"--headless", "--screenshot", "--seconds", "3"}, "needs a file name, not \"--seconds\""},
        BadCase{{"--headless", "--screenshot", "-"}, "needs a file name"},
        BadCase{{"--screenshot", "a.png"}, "need --headless"}, BadCase{{"--autoplay", "0"}, "number of rounds"},
        BadCase{{"--autoplay", "-3"}, "number of rounds"},
        BadCase{{"--autoplay", "2", "--autoplay-cards", "5"}, "cards from 1 to 4"},
        BadCase{{"--autoplay", "2", "--autoplay-cards", "0"}, "cards from 1 to 4"},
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
        BadCase{{"--replay", "a", "--export-profile", "b"}, "--export-profile runs alone"},
        // A repeat took the last value without a word.
        BadCase{{"--headless", "--seconds", "1", "--seconds", "2"}, "--seconds is given twice"},
        BadCase{{"--headless", "--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
        BadCase{{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
        BadCase{{"--seed", "1", "--seed", "1"}, "--seed is given twice"},
        BadCase{{"--autoplay", "2", "--autoplay", "3"}, "--autoplay is given twice"},
        BadCase{{"--record", "a", "--record", "b"}, "--record is given twice"},
        BadCase{{"--headless", "--headless"}, "--headless is given twice"},
        // Every number in plain digits: strtod took these.
        BadCase{{"--headless", "--seconds", "0x10"}, "not \"0x10\""},
        BadCase{{"--headless", "--seconds", " 2"}, "not \" 2\""},
        BadCase{{"--headless", "--seconds", "1e3"}, "not \"1e3\""},
        BadCase{{"--headless", "--seconds", "inf"}, "not \"inf\""},
        BadCase{{"--headless", "--seconds", "2."}, "not \"2.\""},
        BadCase{{"--headless", "--seconds", ".5"}, "not \".5\""}, BadCase{{"--autoplay", "0x10"}, "not \"0x10\""},
        BadCase{{"--seed", "0x10"}, "not \"0x10\""}, BadCase{{"--seed", "18446744073709551616"}, "from 0 to 2^64 - 1"},
        // Ranges, said in --help.
        BadCase{{"--headless", "--seconds", "86400.5"}, "seconds from 0 to 86400"},
        BadCase{{"--headless", "--seconds", "10000000"}, "seconds from 0 to 86400"},
        BadCase{{"--autoplay", "10001"}, "rounds from 1 to 10000"}, BadCase{{"1", "--version"}, "unknown option \"1\""},
        BadCase{{"headless"}, "unknown option \"headless\""}, BadCase{{"-v"}, "unknown option \"-v\""}));

TEST(RunOptionsTest, HelpAndVersionAnswerWhateverElseIsOnTheLine) {
    std::string error;
    // Without --version this line is refused, because --seconds needs --headless. The request for
    // the version must win over such checks, and -h does the same below for a --city without
    // --autoplay.
    auto o = parseRunOptions({"--seconds", "3", "--version"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->version);
    o = parseRunOptions({"--city", "3", "-h"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(o->help);
}

TEST(RunOptionsTest, NumbersAtTheEndsOfTheirRangesAreTaken) {
    std::string error;
    // The limits themselves are allowed: 86400 seconds pass where the table above refuses 86400.5,
    // and 10000 rounds where it refuses 10001.
    auto o = parseRunOptions({"--headless", "--seconds", "86400", "--autoplay", "10000", "--autoplay-cards", "1",
                              "--city", "10", "--seed", "0"},
                             error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_DOUBLE_EQ(*o->seconds, 86400);
    EXPECT_EQ(*o->autoplay, 10000);
    // A seed of 0 is a real seed, held in the optional, and not the same as giving none.
    EXPECT_EQ(*o->seed, 0u);
    // Fractions are fine as long as a digit stands on both sides of the point; ".5" and "2." are
    // refused above.
    o = parseRunOptions({"--headless", "--seconds", "0.25"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_DOUBLE_EQ(*o->seconds, 0.25);
}

// The help and the manual page are made from the table the parser reads: every option it
// takes is in both, with its range.
TEST(RunOptionsTest, TheHelpAndTheManualPageNameEveryOptionWithItsRange) {
    const std::string help = runOptionsUsage("pelora-bingo");
    const std::string manual = runOptionsManualPage("2027-01-04");
    // In roff source a literal minus is written as a backslash and a dash, so "--seed" stands in
    // the page as "\-\-seed". The search text needs the same change or it would never match.
    auto roff = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    // The title line has the program name in capitals, then section 6, the one for games, then the
    // date exactly as it was passed in.
    EXPECT_NE(manual.find(".TH PELORA-BINGO 6 \"2027-01-04\" \"pelora-bingo " + std::string(kPeloraVersion)),
              std::string::npos);
    for (const eng::CommandOption& o : runOptionTable()) {
        SCOPED_TRACE(o.name);
        std::string error;
        std::vector<std::string> args{o.name};
        // Gives each option the smallest line that makes sense: a switch alone, a text option a
        // name that also passes the .png check, and a number option 1, which lies within every
        // range tested above.
        if (o.kind != eng::CommandOption::Kind::Switch)
            args.push_back(o.kind == eng::CommandOption::Kind::Text ? "x.png" : "1");
        // The result is ignored on purpose. The line may still be refused, as --seconds is without
        // --headless; what counts is that the parser knows the name.
        parseRunOptions(args, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
        // In the help the value and its range must follow the name directly after one space. The
        // manual page is searched for name and range separately, so whatever stands between them
        // there does not matter.
        EXPECT_NE(help.find(o.name + (o.kind == eng::CommandOption::Kind::Switch ? "" : " " + o.valueWithRange())),
                  std::string::npos);
        EXPECT_NE(manual.find(roff(o.name)), std::string::npos);
        EXPECT_NE(manual.find(roff(o.valueWithRange())), std::string::npos);
    }
}

TEST(RunOptionsTest, ReadsEveryOption) {
    std::string error;
    // The capital .PNG shows that the ending is compared without regard to case, while the path
    // itself is kept as typed. The seed is 2^64 - 1, the largest one accepted.
    auto o = parseRunOptions({"--headless", "--seconds", "2.5", "--screenshot", "out/Shot.PNG", "--data-dir", "profile",
                              "--seed", "18446744073709551615", "--verbose"},
                             error);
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
    auto o = parseRunOptions({"--autoplay", "200", "--headless"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(*o->autoplay, 200);
    // Neither was on the line: --autoplay alone means 4 cards in city 1.
    EXPECT_EQ(o->autoplayCards, 4);
    EXPECT_EQ(o->city, 1);
    // The two dependent options come before the --autoplay they need, so that rule can only be
    // checked once the whole line has been read.
    o = parseRunOptions({"--city", "3", "--autoplay-cards", "1", "--autoplay", "2"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(*o->autoplay, 2);
    EXPECT_EQ(o->autoplayCards, 1);
    EXPECT_EQ(o->city, 3);
    EXPECT_FALSE(o->headless) << "autoplay plays in the window unless told otherwise";
}

TEST(RunOptionsTest, ReadsTheProfileFilesWithTheirDataFolder) {
    std::string error;
    // --data-dir is allowed beside a profile option, although these refuse --headless, --seed and
    // --autoplay: it says whose profile is meant and does not start a run.
    auto o = parseRunOptions({"--data-dir", "second", "--export-profile", "backup.json"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->exportProfile, "backup.json");
    EXPECT_EQ(o->dataDir, "second");
    o = parseRunOptions({"--import-profile", "backup.json"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->importProfile, "backup.json");
    EXPECT_TRUE(o->exportProfile.empty());
}

TEST(RunOptionsTest, RecordsWithTheRunAndReplaysWithAFolderAndAPicture) {
    std::string error;
    // Recording goes with the options that shape a run, such as the seed and the autoplay rounds.
    auto o = parseRunOptions({"--record", "run.rec", "--seed", "7", "--autoplay", "3", "--headless"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->record, "run.rec");
    // A replay takes its seed and length from the file, so only options that leave the run itself
    // alone may join it: no window, a data folder and a picture.
    o = parseRunOptions({"--replay", "run.rec", "--headless", "--data-dir", "d", "--screenshot", "end.png"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->replay, "run.rec");
    EXPECT_EQ(o->screenshot, "end.png");
}

TEST(RunOptionsTest, NoArgumentsMeansAWindow) {
    std::string error;
    auto o = parseRunOptions({}, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_FALSE(o->headless);
    // Left empty instead of filled with a default, so the caller can tell "not given" from a given
    // 0.
    EXPECT_FALSE(o->seed.has_value());
    EXPECT_FALSE(o->autoplay.has_value());
}

}  // namespace
