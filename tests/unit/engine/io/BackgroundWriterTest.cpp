/*
 * Checks that saves handed to a background writer reach the disk in order, and that their failures
 * are kept until someone asks for them. The fixture starts the writer before each test, so a save
 * may return before its bytes are on disk. A test therefore makes the writer finish, by recovering
 * the folder or by stopping the writer, before it reads a file.
 */
#include "engine/io/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/ResetRegistry.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "support/IoTestSupport.h"

namespace {

using eng::BackgroundWriter;
using eng::FileCommit;

class BackgroundWriterTest : public ::testing::Test {
protected:
    void SetUp() override { BackgroundWriter::start(); }
    // The writer stops before the shared state is reset, so no pending save runs during the reset.
    // In the failure test it has already been stopped by then, so stopping twice must work.
    void TearDown() override {
        BackgroundWriter::stop();
        eng::ResetRegistry::resetEverything();
    }
    iotest::TempDir dir;
};

TEST_F(BackgroundWriterTest, ChangesLandInTheOrderGivenAndAReaderWaitsForThem) {
    const std::string a = dir.file("a.json", "a0"), b = dir.file("b.dat", "b0");
    std::mutex mutex;
    std::vector<std::string> renamed;
    eng::setFileStepHook([&](std::string_view step, const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        // Temporaries and backups are renamed too, so only renames onto a and b themselves are
        // recorded.
        if (step == "rename" && (path == a || path == b)) renamed.push_back(path == a ? "a" : "b");
    });
    ASSERT_TRUE(BackgroundWriter::isRunning());
    // Odd rounds write a and even rounds write b, so a ends at v19 and b at v20.
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(FileCommit::save(i % 2 ? a : b, "v" + std::to_string(i)));
    {
        // There is no explicit commit here: leaving the block hands both saves over as one change.
        FileCommit::Scope both;
        FileCommit::save(a, "a last", dir / "a.json.bak");
        FileCommit::save(b, "b last");
    }
    // Every reader of the folder finishes the writer's work first.
    FileCommit::recover(dir.str());
    EXPECT_EQ(iotest::readAll(a), "a last");
    EXPECT_EQ(iotest::readAll(b), "b last");
    EXPECT_EQ(iotest::readAll(dir / "a.json.bak"), "v19");
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i % 2 ? "a" : "b");
    expected.push_back("a");
    expected.push_back("b");
    std::lock_guard<std::mutex> lock(mutex);
    // All 22 renames must appear, so a save is not skipped because a later one replaces the same
    // file.
    EXPECT_EQ(renamed, expected);
}

TEST_F(BackgroundWriterTest, AFailureIsToldLaterAndStoppingWritesEverythingLeft) {
    iotest::LogCapture logs;
    // While the writer runs, true means the save was accepted, not that it succeeded; the failure
    // comes out of takeFailures below.
    EXPECT_TRUE(FileCommit::save(dir / "missing/a.json", "x")) << "handed over, the change is the player's";
    const std::string b = dir / "b.dat";
    for (int i = 0; i < 5; ++i) FileCommit::save(b, "b" + std::to_string(i));
    BackgroundWriter::stop();
    EXPECT_FALSE(BackgroundWriter::isRunning());
    EXPECT_EQ(iotest::readAll(b), "b4");
    std::vector<BackgroundWriter::Failure> failures = BackgroundWriter::takeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, dir / "missing/a.json");
    EXPECT_EQ(failures[0].reason, "No such file or directory");
    // Taking the failures also empties the list, so each one is told once.
    EXPECT_TRUE(BackgroundWriter::takeFailures().empty());
    // Stopped, a save is written at once again.
    EXPECT_TRUE(FileCommit::save(b, "now"));
    EXPECT_EQ(iotest::readAll(b), "now");
}

}  // namespace
