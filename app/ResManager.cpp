/*
 * Loads and drops sprite sheets and sounds from fixed name lists, passing sheets to the shared
 * frame cache and sounds to the audio engine. The launch list already holds the four home sheets,
 * so unloading home also drops part of what was loaded at launch, and loading home brings those
 * four back. Both unloads for sheets remove the frames first and then ask the texture cache to
 * drop what is unused. A scene still alive at that moment keeps its textures in use, which is why
 * the transition scene repeats that last step after the old scene has gone.
 */
#include "app/ResManager.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "ui/PuzzlePieces.h"

namespace {

const char* const kLaunchSheets[] = {"AllCollects.plist",    "HomeLayer.plist",         "UIOthers.plist",
                                     "ShopAndPowerUp.plist", "LeveUpAndSettings.plist", "UIInHome.plist",
                                     "Avatars.plist",        "MapLayer.plist",          "CityLayer.plist"};
// Each name here is also in kLaunchSheets. A sheet added to this list alone would not be there at
// launch, but would first arrive on the way back from a round.
const char* const kHomeSheets[] = {"UIInHome.plist", "Avatars.plist", "MapLayer.plist", "CityLayer.plist"};
const char* const kGameSheet = "GameLayer.plist";

const char* const kColumnCalls[] = {"B2.mp3", "I2.mp3", "N2.mp3", "G2.mp3", "O2.mp3"};
const char* const kEffects[] = {"321Go1.mp3",           "RoundOver.mp3",
                                "RoundOverNoBingo.mp3", "bad_bingo.mp3",
                                "Buy_Pu_fly.mp3",       "daub.mp3",
                                "end_game.mp3",         "level_up.mp3",
                                "PU_Pre_full.mp3",      "PU_use_cash.mp3",
                                "PU_use_coins.mp3",     "PU_use_collection.mp3",
                                "PU_use_daub.mp3",      "PU_use_exp.mp3",
                                "PU_use.mp3",           "ScrollIndexChange.mp3",
                                "undaub.mp3",           "undaub2.mp3",
                                "bad_bingo_word1.mp3",  "bad_bingo_word2.mp3",
                                "good_bingo_word1.mp3", "good_bingo_word2.mp3"};

// Calls f once for each of 102 names: 75 numbers, 5 column calls and 22 effects. Loading and
// unloading both go through here, so the two cannot drift apart. For the numbers, f gets a pointer
// into a buffer that the next turn overwrites, so it must not keep the pointer.
template <class F>
void forEachSound(F f) {
    // The longest name, "75.mp3", needs seven bytes with its terminator.
    char name[16];
    for (int i = 1; i <= 75; ++i) {
        std::snprintf(name, sizeof name, "%d.mp3", i);
        f(name);
    }
    for (const char* c : kColumnCalls) f(c);
    for (const char* e : kEffects) f(e);
}

}  // namespace

ResManager* ResManager::sharedResManager() {
    static ResManager* instance = new ResManager();  // lives for the whole run
    return instance;
}

void ResManager::loadGlobalResources() {
    // The home map draws its locked cities grey from the first frame.
    eng::TextureCache::getInstance().wantGreyCopy("MapLayer.png");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
        std::vector<std::string>(std::begin(kLaunchSheets), std::end(kLaunchSheets)));
}

void ResManager::loadResourcesInHome() {
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(
        std::vector<std::string>(std::begin(kHomeSheets), std::end(kHomeSheets)));
}

void ResManager::unloadResourcesInHome() {
    auto& cache = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kHomeSheets) cache.removeSpriteFramesFromFile(sheet);
    eng::TextureCache::getInstance().removeUnusedTextures();
}

void ResManager::loadResourcesInGame() { eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kGameSheet); }

void ResManager::unloadResourcesInGame() {
    eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kGameSheet);
    eng::TextureCache::getInstance().removeUnusedTextures();
}

void ResManager::loadBingoSoundEffect() {
    auto& audio = eng::AudioEngine::getInstance();
    forEachSound([&](const char* name) { audio.preloadEffect(name); });
    audio.preloadBackgroundMusic("BgMusic_Game.mp3");
    audio.preloadBackgroundMusic("BgMusic_Home.mp3");
}

// Goes through the effects alone; the two music tracks that loadBingoSoundEffect preloads are not
// touched here.
void ResManager::unloadBingoSoundEffect() {
    auto& audio = eng::AudioEngine::getInstance();
    forEachSound([&](const char* name) { audio.unloadEffect(name); });
}

std::string ResManager::loadPuzzleResources(const std::string& folder, int n) {
    return PuzzlePieces::loadPuzzleResources(folder, n);
}
