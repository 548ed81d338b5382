/*
 * Checks how the shared FileUtils object turns short resource names into full paths, reads files
 * as bytes and picks the folders for data, cache and settings. Lookup tests fill temporary
 * resource roots, ask for names and compare the paths that come back. Folder tests set a path or
 * the environment first and then read the getters. The object is one per process, so the fixture
 * installs its own roots and search paths before a test and resets shared state after it; the last
 * test goes without the fixture because it needs the roots the program starts with.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BuildPaths.h"
#include "engine/core/ResetRegistry.h"
#include "support/IoTestSupport.h"

using eng::FileUtils;

namespace {

// Points the singleton at a temp resource tree and puts everything back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files().setResourceRoots({tree_.str(), second_.str()});
        files().setSearchPaths(FileUtils::getDefaultSearchPaths());
    }
    void TearDown() override { eng::ResetRegistry::resetEverything(); }
    static FileUtils& files() { return FileUtils::getInstance(); }

    iotest::TempDir tree_;
    iotest::TempDir second_;
};

// A name is tried root by root, and within a root first as it stands and then under the search
// folders. HomeLayer.plist shows it: the copy in the sheets folder of tree_ beats the one lying
// directly in second_.
TEST_F(FileUtilsTest, NamesAreFoundInEveryRootAndSearchPathInOrder) {
    const std::string top = tree_.file("same.png", "top");
    tree_.file("sheets/same.png", "sheets");
    const std::string sheet = tree_.file("sheets/HomeLayer.plist", "p");
    const std::string sound = tree_.file("sounds/1.mp3", "m");
    const std::string font = tree_.file("fonts/AardvarkBold.fnt", "f");
    const std::string nestedName = tree_.file("images/Paris/3.png", "x");
    const std::string onlySecond = second_.file("data/male.txt", "names");
    second_.file("HomeLayer.plist", "second root loses");

    // An empty expected path means the name must not be found, and the loop derives the
    // isFileExist answer from that.
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"same.png", top},           // the root itself comes before its folders
        {"HomeLayer.plist", sheet},  // the first root wins over a later one
        {"1.mp3", sound},
        {"fonts/AardvarkBold.fnt", font},
        {"AardvarkBold.fnt", font},
        {"Paris/3.png", nestedName},
        {"male.txt", onlySecond},
        {"absent.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty());
    }
}

// A search path applies at two levels: iPhoneTaller is looked up directly in the root, which finds
// Background_1.png, and inside an engine folder, which finds sheets/iPhoneTaller/Round.plist. Its
// place in the list decides only between two matching copies, so Background_1.png resolves the
// same way in both halves.
TEST_F(FileUtilsTest, GameSearchPathIsLookedUpInsideEachRootAndEachEngineFolder) {
    const std::string inRoot = tree_.file("iPhoneTaller/Background_1.png", "r");
    const std::string inSheets = tree_.file("sheets/iPhoneTaller/Round.plist", "s");
    tree_.file("sheets/Round.plist", "plain sheet");

    std::vector<std::string> paths = files().getSearchPaths();
    paths.insert(paths.begin(), "iPhoneTaller");  // ahead of the defaults, so it wins
    files().setSearchPaths(paths);
    EXPECT_EQ(files().fullPathForFilename("Background_1.png"), inRoot);
    EXPECT_EQ(files().fullPathForFilename("Round.plist"), inSheets);

    // Appended after the defaults, as the game does, the plain copy is found first.
    paths.erase(paths.begin());
    paths.push_back("iPhoneTaller");
    files().setSearchPaths(paths);
    EXPECT_EQ(files().fullPathForFilename("Round.plist"), tree_ / "sheets/Round.plist");
    EXPECT_EQ(files().fullPathForFilename("Background_1.png"), inRoot);
}

TEST_F(FileUtilsTest, CachedAnswersAreDroppedWhenSearchPathsChange) {
    // Asking before the file exists makes the miss the remembered answer. If changing the search
    // paths kept it, the last lookup would still give an empty string.
    EXPECT_EQ(files().fullPathForFilename("late.png"), "");
    const std::string late = tree_.file("extra/late.png", "x");
    EXPECT_EQ(files().fullPathForFilename("late.png"), "");  // still the cached answer
    files().addSearchPath("extra");
    EXPECT_EQ(files().fullPathForFilename("late.png"), late);
}

TEST_F(FileUtilsTest, AbsoluteNamesPassThroughWhenTheFileExists) {
    iotest::TempDir elsewhere;
    const std::string abs = elsewhere.file("a.bin", "x");
    EXPECT_EQ(files().fullPathForFilename(abs), abs);
    EXPECT_EQ(files().fullPathForFilename(elsewhere / "nope.bin"), "");
    EXPECT_FALSE(files().isFileExist(elsewhere.str()));  // a folder is not a file
    EXPECT_TRUE(files().isDirectoryExist(elsewhere.str()));
}

TEST_F(FileUtilsTest, FileDataIsBinarySafe) {
    // The explicit length of 6 is needed because the bytes include a zero; built from the literal
    // alone, the string would stop after the first letter.
    const std::string bytes("a\0b\r\n\xff", 6);
    const std::string path = tree_.file("data/blob.bin", bytes);
    EXPECT_EQ(files().getFileData("blob.bin"), bytes);
    EXPECT_EQ(files().getFileData(path), bytes);
    tree_.file("data/empty.txt", "");
    // An empty file and a missing one must stay apart: the first gives an empty string, the second
    // a result that tests false.
    EXPECT_EQ(files().getFileData("empty.txt"), std::string());
    EXPECT_FALSE(files().getFileData("missing.txt"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    files().setWritablePath(tree_ / "profile/two");
    const std::string& w = files().getWritablePath();
    EXPECT_EQ(w, tree_ / "profile/two/");
    EXPECT_TRUE(files().isDirectoryExist(w));

    // Every run made an empty cache folder though nothing is cached: it is made by what
    // writes there.
    files().setCachePath(tree_ / "cache");
    EXPECT_EQ(files().getCachePath(), tree_ / "cache/");
    EXPECT_FALSE(files().isDirectoryExist(files().getCachePath()));

    // A data folder given by hand (--data-dir) keeps the settings too, as replays expect.
    EXPECT_EQ(files().getConfigPath(), w);
}

TEST_F(FileUtilsTest, DefaultFoldersFollowXdgVariablesThenHome) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because later setenv calls may overwrite the storage getenv points
    // into. Afterwards the old pointers serve only to tell an unset variable from an empty one.
    std::string savedConfig = oldConfig ? oldConfig : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedData = oldData ? oldData : "", savedCache = oldCache ? oldCache : "",
                savedHome = oldHome ? oldHome : "";

    const std::string oldFolder = files().getApplicationFolder();
    files().setApplicationFolder("some-game");

    setenv("XDG_DATA_HOME", (tree_ / "xdgdata").c_str(), 1);
    setenv("XDG_CACHE_HOME", (tree_ / "xdgcache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tree_ / "xdgconfig").c_str(), 1);
    // An empty path asks for the platform default, which is the XDG folder plus the application
    // folder name.
    files().setWritablePath("");
    files().setCachePath("");
    EXPECT_EQ(files().getWritablePath(), tree_ / "xdgdata/some-game/");
    EXPECT_EQ(files().getCachePath(), tree_ / "xdgcache/some-game/");
    EXPECT_EQ(files().getConfigPath(), tree_ / "xdgconfig/some-game/");
    EXPECT_FALSE(files().isDirectoryExist(files().getConfigPath())) << "made by the settings when they write";

    // A relative XDG value counts as unset, so the data folder falls back to .local/share under
    // HOME, just as the two unset variables fall back to .cache and .config.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", (tree_ / "home").c_str(), 1);
    files().setWritablePath("");
    files().setCachePath("");
    EXPECT_EQ(files().getConfigPath(), tree_ / "home/.config/some-game/");
    EXPECT_EQ(files().getWritablePath(), tree_ / "home/.local/share/some-game/");
    EXPECT_EQ(files().getCachePath(), tree_ / "home/.cache/some-game/");
    EXPECT_TRUE(files().isDirectoryExist(tree_ / "home/.local/share/some-game"));

    // A variable that was unset is unset again, not set to empty. The environment belongs to the
    // whole process, so later tests would see what is left here.
    auto restore = [](const char* name, const char* had, const std::string& value) {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
    };
    restore("XDG_DATA_HOME", oldData, savedData);
    restore("XDG_CACHE_HOME", oldCache, savedCache);
    restore("XDG_CONFIG_HOME", oldConfig, savedConfig);
    restore("HOME", oldHome, savedHome);
    files().setApplicationFolder(oldFolder);
}

TEST_F(FileUtilsTest, ApplicationFolderIsTheProgramsOwnUntilNamed) {
    // A program that names no folder must not write into another program's files.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_EQ(files().getApplicationFolder(), program);
}

TEST_F(FileUtilsTest, ApplicationFolderRefusesNamesThatLeaveThePlatformFolder) {
    const std::string before = files().getApplicationFolder();
    for (const char* bad : {"", "a/b", "/abs", "..", "."}) {
        files().setApplicationFolder(bad);
        EXPECT_EQ(files().getApplicationFolder(), before) << "\"" << bad << "\"";
    }
}

TEST(FileUtilsRootsTest, DefaultRootsFindTheSourceTreeResources) {
    // The build hands every program its source tree's resources as a candidate, so the
    // tree is among the roots wherever the build folder is.
    FileUtils& files = FileUtils::getInstance();
    // Links and dot parts are resolved and a slash is added, because the comparison below is by
    // exact text and the roots end in a slash.
    const std::string source = std::filesystem::weakly_canonical(PELORA_SOURCE_RESOURCES).string() + "/";
    bool found = false;
    for (const std::string& root : files.getResourceRoots()) {
        EXPECT_EQ(root.back(), '/');
        EXPECT_TRUE(files.isDirectoryExist(root)) << root;
        found = found || root == source;
    }
    EXPECT_TRUE(found) << source;
}

}  // namespace
