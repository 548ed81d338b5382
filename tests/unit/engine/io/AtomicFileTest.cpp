#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/WallClock.h"
#include "support/IoTestSupport.h"

namespace {

TEST(AtomicFileTest, ReplacesTheOldFileAndLeavesNoTemporary) {
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "old");
    ASSERT_TRUE(eng::writeFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(iotest::readAll(path), std::string("new\0bytes", 9));
    ASSERT_TRUE(eng::writeFileAtomically(dir / "fresh.dat", "", false));
    EXPECT_EQ(iotest::readAll(dir / "fresh.dat"), "");
    EXPECT_EQ(iotest::listDir(dir.str()), (std::vector<std::string>{"fresh.dat", "gameWorld.dat"}));
}

TEST(AtomicFileTest, FolderThatDoesNotExistFailsWithALogLine) {
    iotest::TempDir dir;
    iotest::LogCapture logs;
    EXPECT_FALSE(eng::writeFileAtomically(dir / "missing/gameWorld.dat", "x"));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("No such file or directory"), std::string::npos) << logs.lines[0];
    EXPECT_TRUE(iotest::listDir(dir.str()).empty());
}

TEST(AtomicFileTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    iotest::TempDir dir;
    const std::string path = dir.file("locked/settings.xml", "old");
    chmod((dir / "locked").c_str(), 0555);
    iotest::LogCapture logs;
    EXPECT_FALSE(eng::writeFileAtomically(path, "new"));
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(iotest::readAll(path), "old");
    EXPECT_EQ(iotest::listDir(dir / "locked"), (std::vector<std::string>{"settings.xml"}));
    EXPECT_EQ(logs.lines.size(), 1u);
}

// A write that fails halfway (the disk fills up) must not cost the player the old file.
TEST(AtomicFileTest, WriteThatFailsHalfwayKeepsTheOldFileAndRemovesTheTemporary) {
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "old save");
    const std::string big(64 * 1024, 'n');

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    iotest::LogCapture logs;
    bool ok = eng::writeFileAtomically(path, big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(iotest::readAll(path), "old save");
    EXPECT_EQ(iotest::listDir(dir.str()), (std::vector<std::string>{"gameWorld.dat"}));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("File too large"), std::string::npos) << logs.lines[0];
}

TEST(AtomicFileTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    iotest::TempDir dir;
    eng::WallClock::setOverride(1700000000);
    const std::string path = dir.file("UserDefault.xml", "first");
    const std::string a = eng::keepAside(path);
    EXPECT_EQ(a, path + ".corrupt-1700000000");
    dir.file("UserDefault.xml", "second");
    const std::string b = eng::keepAside(path);
    EXPECT_EQ(b, path + ".corrupt-1700000000-2");
    dir.file("UserDefault.xml", "third");
    EXPECT_EQ(eng::keepAside(path, ".old"), path + ".old");
    eng::WallClock::clearOverride();

    EXPECT_EQ(iotest::readAll(a), "first");
    EXPECT_EQ(iotest::readAll(b), "second");
    EXPECT_EQ(iotest::readAll(path + ".old"), "third");
    EXPECT_FALSE(std::filesystem::exists(path));

    iotest::LogCapture logs;
    EXPECT_EQ(eng::keepAside(path), "");
    EXPECT_EQ(logs.lines.size(), 1u);
}

}  // namespace
