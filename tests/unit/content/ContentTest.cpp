// Every picture, sheet, sound and table the game loads must be in resources/. Failures name
// the missing item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "app/ResManager.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/BMFontParser.h"
#include "support/HeadlessTest.h"

namespace fs = std::filesystem;

namespace {

// Only the sheets listed here are loaded by the sheet test, so a sheet added to the game has to be
// added here as well.
const char* const kSheets[] = {"AllCollects.plist",       "HomeLayer.plist", "UIOthers.plist", "ShopAndPowerUp.plist",
                               "LeveUpAndSettings.plist", "UIInHome.plist",  "Avatars.plist",  "MapLayer.plist",
                               "CityLayer.plist",         "GameLayer.plist"};

// Sheet -> frame names, and loose image names, as the art pipeline lists them.
struct Manifest {
    // Keyed by the sheet's file name as written in kSheets, for example "GameLayer.plist".
    std::map<std::string, std::set<std::string>> frames;
    std::set<std::string> images;
};

Manifest readManifest() {
    Manifest m;
    std::ifstream in(std::string(PELORA_SOURCE_RESOURCES) + "/sheets/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string where = line.substr(0, space), name = line.substr(space + 1);
        // The word "images" in first place is reserved for loose pictures; anything else is taken
        // as a sheet name.
        if (where == "images") {
            m.images.insert(name);
        } else {
            m.frames[where].insert(name);
        }
    }
    return m;
}

class ContentTest : public HeadlessTest {};

TEST_F(ContentTest, EverySheetLoadsWithEveryFrameItLists) {
    Manifest manifest = readManifest();
    // With an empty manifest the loops below would check no frame or image and the test would
    // pass, so it stops here.
    ASSERT_FALSE(manifest.frames.empty()) << "resources/sheets/manifest.txt is missing or empty";
    auto& cache = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        EXPECT_TRUE(cache.addSpriteFramesWithFile(sheet)) << "sheet " << sheet << " does not load";
        // Indexing the map adds an empty set for a sheet the manifest does not mention; such a
        // sheet is checked for loading only.
        for (const auto& frame : manifest.frames[sheet])
            EXPECT_NE(cache.getSpriteFrameByName(frame), nullptr) << "frame " << frame << " missing from " << sheet;
    }
    // Loose images belong to no sheet, so they are looked up as files; an empty path means not
    // found.
    for (const auto& image : manifest.images)
        EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(image).empty()) << "image " << image;
}

// Ten folders of twelve pieces give 120 keys, such as "sydney_12.png". A piece missing from its
// sheet comes back as an empty key, so the comparison fails and names the folder and number.
TEST_F(ContentTest, EveryPuzzlePieceCanBeRegisteredWithoutItsOffset) {
    const char* folders[] = {"lasvegas", "switzerland", "montreal",    "maldives", "sydney",
                             "shanghai", "rome",        "grandcanyon", "dublin",   "madagascar"};
    for (const char* folder : folders) {
        for (int n = 1; n <= 12; ++n) {
            std::string key = ResManager::sharedResManager()->loadPuzzleResources(folder, n);
            EXPECT_EQ(key, std::string(folder) + "_" + std::to_string(n) + ".png") << folder << " piece " << n;
        }
    }
}

// Pictures named as literals in the game's code must exist as a frame of some sheet or as
// a loose image. Names built from a format ("Background_%d.png") are checked by the
// manifest test, which the art pipeline fills for every value.
TEST_F(ContentTest, EveryPictureNamedInTheCodeExists) {
    Manifest manifest = readManifest();
    std::set<std::string> known = manifest.images;
    // The code names a picture without its sheet, so the frames of all sheets and the loose images
    // go into one set.
    for (const auto& [sheet, frames] : manifest.frames) known.insert(frames.begin(), frames.end());
    // Matches a whole quoted literal of letters, digits, underscores, dots and slashes ending in
    // .png, and captures it without the quotes. A percent sign is not in the set, which is what
    // keeps format strings such as "Background_%d.png" out.
    std::regex literal("\"([A-Za-z0-9_./]+\\.png)\"");
    for (const char* dir : {"app", "data", "round", "home", "shop", "play", "ui"}) {
        fs::path root = fs::path(PELORA_SOURCE_DIR) / dir;
        // The directory iterator throws on a path that does not exist, which would end the test
        // before the other folders were read.
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterators point into this string, so it must be a named variable that
            // outlives the loop, not a temporary.
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                // A name the manifest does not know still passes if it resolves to a file.
                bool found = known.count(name) || !eng::FileUtils::getInstance().fullPathForFilename(name).empty();
                EXPECT_TRUE(found) << "\"" << name << "\" named in " << fs::relative(entry.path(), PELORA_SOURCE_DIR)
                                   << " is not in any sheet or image";
            }
        }
    }
}

TEST_F(ContentTest, EverySoundOfTheSoundSetExists) {
    std::vector<std::string> names;
    // Numbered sounds run from 1.mp3 to 75.mp3, both ends included.
    for (int i = 1; i <= 75; ++i) names.push_back(std::to_string(i) + ".mp3");
    for (const char* n : {"B2.mp3",
                          "I2.mp3",
                          "N2.mp3",
                          "G2.mp3",
                          "O2.mp3",
                          "321Go1.mp3",
                          "RoundOver.mp3",
                          "RoundOverNoBingo.mp3",
                          "bad_bingo.mp3",
                          "Buy_Pu_fly.mp3",
                          "daub.mp3",
                          "end_game.mp3",
                          "level_up.mp3",
                          "PU_Pre_full.mp3",
                          "PU_use_cash.mp3",
                          "PU_use_coins.mp3",
                          "PU_use_collection.mp3",
                          "PU_use_daub.mp3",
                          "PU_use_exp.mp3",
                          "PU_use.mp3",
                          "ScrollIndexChange.mp3",
                          "undaub.mp3",
                          "undaub2.mp3",
                          "bad_bingo_word1.mp3",
                          "bad_bingo_word2.mp3",
                          "good_bingo_word1.mp3",
                          "good_bingo_word2.mp3",
                          "click.wav",
                          "BgMusic_Home.mp3",
                          "BgMusic_Game.mp3"})
        names.emplace_back(n);
    // EXPECT rather than ASSERT, so one run reports every missing sound.
    for (const auto& n : names)
        EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(n).empty()) << "sound " << n;
}

TEST_F(ContentTest, EveryContentFileParses) {
    // Checks only that each file reads as a property list; the particle files are also put through
    // their own parser in a later test.
    for (const char* plist :
         {"ThemeInfo.plist", "CollectsInfo.plist", "GameAchievements.plist", "fonts/FontAliases.plist",
          "CoinParticle.plist", "CashParticle.plist", "DaubParticle2.plist", "SnowParticle1_Taller.plist",
          "SnowParticle2_Taller.plist", "SnowParticle3_Taller.plist", "AchieveParticle.plist"})
        EXPECT_TRUE(eng::Plist::readFile(plist).has_value()) << plist;
    for (const char* names : {"male.txt", "female.txt", "lastname.txt"}) {
        auto data = eng::FileUtils::getInstance().getFileData(names);
        ASSERT_TRUE(data.has_value()) << names;
        // Counts carriage returns, so at least 101 are needed. Saving a list with bare line feeds
        // would fail here even with all its names present.
        EXPECT_GT(std::count(data->begin(), data->end(), '\r'), 100) << names << " should hold a few hundred names";
    }
    // Looked up but not opened; the .fnt files are parsed in the next test.
    for (const char* font : {"fonts/AardvarkBold.fnt", "fonts/AardvarkBold60.fnt", "fonts/AardvarkBold160.fnt",
                             "fonts/butter35.fnt", "BadBingoFont.png", "fonts/labelAtlas1.png"})
        EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(font).empty()) << font;
}

// Fonts cover printable ASCII and Latin-1 (player names), and their pages are there.
TEST_F(ContentTest, EveryBitmapFontParsesAndCoversLatin1) {
    for (const char* font :
         {"fonts/AardvarkBold.fnt", "fonts/AardvarkBold60.fnt", "fonts/AardvarkBold160.fnt", "fonts/butter35.fnt"}) {
        auto text = eng::FileUtils::getInstance().getFileData(font);
        ASSERT_TRUE(text.has_value()) << font;
        std::string error;
        auto data = eng::BMFontParser::parse(*text, &error);
        ASSERT_TRUE(data.has_value()) << font << ": " << error;
        // Runs from space to U+00FF and skips U+007F to U+009F, which are control characters with
        // nothing to draw. That leaves 95 + 96 = 191 characters each font must have.
        for (uint32_t c = 0x20; c <= 0xFF; ++c) {
            if (c > 0x7E && c < 0xA0) continue;
            EXPECT_NE(data->findChar(c), nullptr) << font << " lacks U+" << std::hex << c;
        }
        // Page names are relative to the font's own folder, so the prefix is added before the
        // lookup.
        for (const auto& page : data->pages)
            EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename("fonts/" + page).empty())
                << font << " page " << page;
    }
}

TEST_F(ContentTest, EveryParticleEffectParsesAndItsTextureExists) {
    for (const char* effect :
         {"CoinParticle.plist", "CashParticle.plist", "DaubParticle2.plist", "SnowParticle1_Taller.plist",
          "SnowParticle2_Taller.plist", "SnowParticle3_Taller.plist", "AchieveParticle.plist"}) {
        // Uses the particle parser on the raw bytes, since a file can be a well-formed property
        // list and still not be a usable effect.
        auto xml = eng::FileUtils::getInstance().getFileData(effect);
        ASSERT_TRUE(xml.has_value()) << effect;
        std::string error;
        auto config = eng::ParticleConfigParser::parse(*xml, &error);
        ASSERT_TRUE(config.has_value()) << effect << ": " << error;
        // An effect may name no texture; only a name that is given has to resolve.
        if (!config->texture.empty()) {
            EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(config->texture).empty())
                << effect << " texture " << config->texture;
        }
    }
}

// Needs no fixture because it only adds up file sizes on disk. The limit is 60 * 1024 * 1024 =
// 62,914,560 bytes, and a total of exactly that fails.
TEST(ContentSizeTest, ResourcesStayUnderSixtyMegabytes) {
    uintmax_t total = 0;
    // The iterator also yields directories, which have no meaningful file size and are left out.
    for (const auto& e : fs::recursive_directory_iterator(PELORA_SOURCE_RESOURCES))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 60u * 1024 * 1024) << "resources/ holds " << total << " bytes";
}

}  // namespace
