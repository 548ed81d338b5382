/*
 * Checks which output paths from the command line are refused because writing there would replace
 * the player's data. isOwnFile judges one path against a data folder, by the file it leads to
 * rather than by its spelling; refusal goes through pairs of option and path and returns a
 * message, or an empty string when all may be written. The first test covers the single decision
 * with real links on disk, the other two the message and a separate settings folder.
 */
#include "data/DataFolderTargets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "support/DataFolderTest.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTargetsTest : public datatest::DataFolderTest {};

// --record D/gameWorld.dat wrote over the save with a success line, and the next start
// reset the player.
TEST_F(DataFolderTargetsTest, ThePlayersOwnFilesAreNeverAnOutputTarget) {
    const std::string d = dir_.string();
    // The save must exist before the links are made, as a hard link needs a file to share.
    datatest::writeAll(path("gameWorld.dat"), "{}");
    fs::create_directories(d + "/sub");
    fs::create_directories(d + "/profile-before-import-20270104-031500");
    fs::create_symlink(path("gameWorld.dat"), d + "/sub/alias.rec");
    // A hard link has no target path to resolve, so only comparing the files themselves can reveal
    // that hard.png is the save.
    ASSERT_EQ(::link(path("gameWorld.dat").c_str(), (d + "/sub/hard.png").c_str()), 0);
    const std::string here = fs::current_path().string();
    // An own name counts even when no such file exists yet. It does not count in an ordinary
    // subfolder, but does in a profile-before-import folder. The "-other" case catches a bare
    // prefix comparison of folders, and "gameWorld.datx/../x.rec" one made before the dots are
    // resolved.
    struct Case {
        std::string path;
        bool own;
    } cases[] = {
        {d + "/gameWorld.dat", true},
        {d + "/gameWorld.dat.bak", true},
        {d + "/gameWorld.dat.corrupt-1718186400", true},
        {d + "/StoreInventory.json", true},
        {d + "/StoreInventory.json.bak", true},
        {d + "/UserDefault.xml", true},
        {d + "/UserDefault.xml.bak", true},
        {d + "/gameWorld.dat.commit-new", true},
        {d + "/commit-intent.json", true},
        {d + "/./sub/../gameWorld.dat", true},
        {d + "//gameWorld.dat", true},
        {d + "/sub/alias.rec", true},
        {d + "/sub/hard.png", true},
        {d + "/profile-before-import-20270104-031500/StoreInventory.json", true},
        {fs::relative(path("gameWorld.dat"), here).string(), true},
        {d + "/run.rec", false},
        {d + "/shot.png", false},
        {d + "/sub/gameWorld.dat", false},
        {d + "-other/gameWorld.dat", false},
        {d + "/gameWorld.datx/../x.rec", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolderTargets::isOwnFile(c.path, d + "/"), c.own) << c.path;
    }
}

TEST_F(DataFolderTargetsTest, TheRefusalNamesTheOptionAndThePath) {
    const std::string save = path("gameWorld.dat");
    // An empty path stands for an option that was not given and is passed over.
    EXPECT_EQ(DataFolderTargets::refusal({{"--record", ""}, {"--screenshot", path("shot.png")}}), "");
    // The harmless pair comes first, so the check has to go on past it to find the second.
    const std::string line = DataFolderTargets::refusal({{"--record", path("run.rec")}, {"--export-profile", save}});
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning and leaves the folder name open.
    EXPECT_EQ(line.rfind("--export-profile " + save + " would write over the player's own files in ", 0), 0u) << line;
}

// The settings moved to a configuration folder of their own stay out of reach too.
TEST_F(DataFolderTargetsTest, TheSettingsInTheirOwnFolderAreNeverAnOutputTarget) {
    const fs::path config = dir_ / "config";
    fs::create_directories(config);
    // An own name in a subfolder of the data folder is allowed, so the refusal below can come only
    // from this setting.
    eng::FileUtils::getInstance().setConfigPath(config.string() + "/");
    const std::string settings = (config / "UserDefault.xml").string();
    const std::string line = DataFolderTargets::refusal({{"--record", settings}});
    EXPECT_EQ(line.rfind("--record " + settings + " would write over the player's own files in ", 0), 0u) << line;
    EXPECT_EQ(DataFolderTargets::refusal({{"--record", (config / "run.rec").string()}}), "");
}

}  // namespace
