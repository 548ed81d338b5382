#pragma once
// The round's screens headless: the game's sheets, a fresh player record in the test's own
// data folder, an in-memory currency inventory, and recorders of the sounds played and the
// statistics reported.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"
#include "round/BingoUtility.h"
#include "round/Card.h"
#include "support/HeadlessTest.h"
#include "support/SoundLog.h"
#include "ui/UiServices.h"

class RoundScreenTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        StoreInventory::setInstance(std::make_unique<MemoryStoreInventory>());
        recordSounds(sounds);
        BingoUtility::setAchieveObserver([this](int v, const std::string& k) { reports.emplace_back(v, k); });
        for (const char* sheet : {"UIOthers.plist", "LeveUpAndSettings.plist", "ShopAndPowerUp.plist",
                                  "GameLayer.plist", "HomeLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        scene_ = nullptr;
        HeadlessTest::TearDown();
    }

    // Steps the clock without drawing, for the long stretches of a round.
    static void fastForward(double seconds, float dt = 1.0f / 60) {
        eng::Director* d = eng::Director::getInstance();
        d->setDrawingEnabled(false);
        const double end = d->getTotalTime() + seconds;
        while (d->getTotalTime() + dt / 2 < end) d->step(dt);
        d->setDrawingEnabled(true);
    }
    // Steps without drawing until `done` answers true or `maxSeconds` have passed; answers
    // whether it came true.
    template <class Pred>
    static bool fastForwardUntil(Pred done, double maxSeconds, float dt = 1.0f / 60) {
        eng::Director* d = eng::Director::getInstance();
        d->setDrawingEnabled(false);
        const double end = d->getTotalTime() + maxSeconds;
        bool ok = done();
        while (!ok && d->getTotalTime() < end) {
            d->step(dt);
            ok = done();
        }
        d->setDrawingEnabled(true);
        return ok;
    }

    GameData* data() { return DataManager::sharedDataManager()->getMyData(); }
    UserInfo* info() { return DataManager::sharedDataManager()->getMyInfo(); }
    GameTheme* theme(int index) { return data()->getThemeByIndex(index); }
    eng::Scene* scene() const { return scene_.get(); }

    // A dealt card whose numbers are laid out by `rows`: rows[r][c] is the number of cell
    // (r, c); 0 keeps the dealt number (the centre stays 0 whatever is asked).
    static Card* cardWith(const std::vector<std::vector<int>>& rows, double factor = 1.0) {
        Card* card = Card::create();
        for (size_t r = 0; r < rows.size() && r < 5; ++r)
            for (size_t c = 0; c < rows[r].size() && c < 5; ++c)
                if (rows[r][c] > 0) card->board[r][c] = rows[r][c];
        card->board[2][2] = 0;
        card->indexNumbers();
        card->factor = factor;
        return card;
    }

    size_t soundCount(const std::string& file) const {
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), file));
    }
    int reported(const std::string& key) const {
        int total = 0;
        for (auto& [v, k] : reports)
            if (k == key) total += v;
        return total;
    }
    size_t reportCount(const std::string& key) const {
        return static_cast<size_t>(
            std::count_if(reports.begin(), reports.end(), [&](auto& r) { return r.second == key; }));
    }
    std::vector<int> reportedValues(const std::string& key) const {
        std::vector<int> out;
        for (auto& [v, k] : reports)
            if (k == key) out.push_back(v);
        return out;
    }

    std::vector<std::string> sounds;
    std::vector<std::pair<int, std::string>> reports;

private:
    eng::RefPtr<eng::Scene> scene_;
};
