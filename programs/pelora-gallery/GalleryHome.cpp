// The home scene: the map with its HUD on a first start and for a seasoned player, each
// map page, and the city dialog in its three looks.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/ScrollView.h"
#include "home/HudLayer.h"
#include "home/MapCityLayer.h"
#include "home/MapNode.h"
#include "home/UIHomeLayer.h"
#include "platform/StoreInventory.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/PromptLayer.h"
#include "ui/TarnConfig.h"

namespace {

// 2024-06-12 10:00:00 UTC, so the clocks read the same on every run.
constexpr int64_t kNow = 1718186400;

GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

// A first start: no save, no settings, no balances.
void freshInstall() {
    eng::ReleasePool::getInstance().drain();
    DataManager::purgeForTests();
    TarnConfig::purgeForTests();
    StoreInventory::resetForTests();
    eng::SettingsStore::resetForTests();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(eng::FileUtils::getInstance().getWritablePath(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

struct CityState {
    int index;
    int stars;
    int pieces;  // of the twelve, each held once
};

// A player at level 40, some way into the level, with the first six cities open.
void seasonedPlayer() {
    freshInstall();
    GameData* data = record();
    data->setUserName("Marguerite");
    data->setAvatarIndex(7);
    data->setCurLevel(40);
    data->setExperiences(data->getNeededExpForLevel(40) + data->getNeededExpInLevel(40) * 2 / 3);
    const CityState cities[] = {{1, 5, 12}, {2, 3, 8}, {3, 2, 5}, {4, 1, 11}, {5, 1, 3}, {6, 0, 4}};
    for (const CityState& c : cities) {
        GameTheme* theme = data->getThemeByIndex(c.index);
        theme->unLockTheme();
        theme->setStarCount(c.stars);
        theme->setCurCollectLevel(c.stars > 4 ? 4 : c.stars);
        std::vector<int> counts(12, 0);
        for (int i = 0; i < c.pieces; ++i) counts[static_cast<size_t>(i)] = 1;
        theme->setCollectsArr(counts);
    }
    DataManager::sharedDataManager()->getMyInfo()->addCoin(148250);
    DataManager::sharedDataManager()->getMyInfo()->addCash(1234);
}

// The home scene's layer on the gallery's scene, with the map scrolled to `offset`.
UIHomeLayer* showHome(eng::Scene* scene, float offset = 0) {
    if (record()->getUserName().empty()) record()->setUserName("BingoPlayer");
    UIHomeLayer* home = UIHomeLayer::createWithIndex(0);
    if (!home) return nullptr;
    scene->addChild(home);
    home->getHudLayer()->updateHud();
    home->getMapView()->setContentOffset({offset, 0});
    return home;
}

void homeShots(Gallery& g) {
    eng::WallClock::setOverride(kNow);
    freshInstall();
    g.shoot("home_first_start", [](eng::Scene* s) { showHome(s); });

    seasonedPlayer();
    // Half a day since the last daily bonus.
    TarnConfig::sharedConfig()->setLastBonusTime(kNow - 43200);
    record()->setdaubRemindExpire(static_cast<int>(kNow + 5400));
    g.shoot("home_level40", [](eng::Scene* s) { showHome(s, -400); });
    for (int page = 0; page < MapNode::kPageCount; ++page) {
        g.shoot("home_map_page_" + std::to_string(page), [page](eng::Scene* s) {
            UIHomeLayer* home = showHome(s);
            if (!home) return;
            float x = 0;
            for (int i = 0; i < page; ++i) x -= home->getMapNodeArr()[static_cast<size_t>(i)]->getContentSize().width;
            home->getMapView()->setContentOffset({x, 0});
        });
    }
    // Dragged part way, each join between two pages near the middle of the window at an
    // offset off the pixel grid: the pages must meet without a line between them.
    for (int join = 1; join < MapNode::kPageCount; ++join) {
        g.shoot("home_map_join_" + std::to_string(join), [join](eng::Scene* s) {
            UIHomeLayer* home = showHome(s);
            if (!home) return;
            float x = 0;
            for (int i = 0; i < join; ++i) x -= home->getMapNodeArr()[static_cast<size_t>(i)]->getContentSize().width;
            const float off[] = {0.3f, 0.45f, 0.85f};
            home->getMapView()->setContentOffset({x + 284 - off[join - 1], 0});
        });
    }

    // The city dialog over the map: city 7 is locked (city 6 has no star yet), city 2 is
    // on its way, city 1 has every star.
    g.shoot("city_locked_prompt", [](eng::Scene* s) {
        showHome(s, -1136);
        if (PromptLayer* p = PromptLayer::create(MapNode::lockedText(7))) p->showTheDialog();
    });
    struct Dialog {
        const char* name;
        int city;
        float offset;
    } dialogs[] = {{"city_dialog_unlocked", 2, -568}, {"city_dialog_all_stars", 1, -568}};
    for (const Dialog& d : dialogs) {
        g.shoot(d.name, [d](eng::Scene* s) {
            UIHomeLayer* home = showHome(s, d.offset);
            if (!home) return;
            if (MapCityLayer* dialog = MapCityLayer::create(home->getHudLayer(), d.city)) dialog->showTheDialog();
        });
    }
    freshInstall();
    eng::WallClock::clearOverride();
}

}  // namespace

PELORA_GALLERY_SECTION("home", homeShots);
