#pragma once
// The home scene's tests: a fresh player record, settings and balances in the test's own data
// folder, the wall clock set, the home sheets loaded, and helpers to find what the player
// would see.
#include <functional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/SpriteFrameCache.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/StoreInventory.h"
#include "support/DataFolderTest.h"
#include "support/HeadlessTest.h"
#include "ui/SceneRouter.h"
#include "ui/TarnConfig.h"
#include "ui/UiServices.h"
#include "ui/Utils.h"

// Remembers the cities that were asked to start a round.
struct RouteRecorder {
    std::vector<int> rounds;
    void install() {
        SceneRouter::get().setRoutes([this](GameTheme* t) { rounds.push_back(t ? t->getThemeIndex() : 0); },
                                     [](GameTheme*) {});
    }
};

class HomeTest : public HeadlessTest {
protected:
    void SetUp() override {
        // Before the fixture's reset, which reads the launch day from the clock.
        eng::WallClock::setOverride(datatest::kNoon);
        HeadlessTest::SetUp();
        loadSheets();
    }

    static void loadSheets() {
        for (const char* sheet :
             {"AllCollects.plist", "HomeLayer.plist", "UIOthers.plist", "ShopAndPowerUp.plist",
              "LeveUpAndSettings.plist", "UIInHome.plist", "Avatars.plist", "MapLayer.plist", "CityLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
    }
    // The player quits and starts the game again: the record, the settings and the balances
    // are read from disk anew. The pictures stay loaded.
    static void restartGame() { eng::ResetRegistry::resetLaunch(); }

    static GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
    static UserInfo* balances() { return DataManager::sharedDataManager()->getMyInfo(); }
    static GameTheme* city(int index) { return record()->getThemeByIndex(index); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    // Builds the home scene as the game does and shows it.
    UIHomeLayer* enterHome() {
        runScene(UIHomeLayer::scene(0));
        return UIHomeLayer::currentHomeLayerPointer;
    }

    // Moves the simulated frame clock and the wall clock together, a second at a time. Call
    // settle() once first, so that the one-second clocks tick inside each second, not on
    // its edge.
    void settle() { step(0.5); }
    void live(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            eng::WallClock::advance(1);
            step(1.0);
        }
    }

    void wheel(eng::Vec2 at, eng::Vec2 notches) {
        eng::Director::getInstance()->getTouchDispatcher()->mouseWheel(at, notches);
    }

    // Every node of type T under root (root included), in tree order.
    template <class T>
    static std::vector<T*> all(eng::Node* root) {
        std::vector<T*> out;
        if (!root) return out;
        std::function<void(eng::Node*)> visit = [&](eng::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (eng::Node* c : n->getChildren()) visit(c);
        };
        visit(root);
        return out;
    }
    template <class T>
    static T* first(eng::Node* root) {
        std::vector<T*> found = all<T>(root);
        return found.empty() ? nullptr : found.front();
    }
    // The texts of every visible label under root.
    static std::vector<std::string> texts(eng::Node* root) {
        std::vector<std::string> out;
        for (eng::Node* n : all<eng::Node>(root)) {
            bool shown = true;
            for (eng::Node* p = n; p; p = p->getParent()) shown = shown && p->isVisible();
            if (auto* l = dynamic_cast<eng::LabelProtocol*>(n); l && shown) out.push_back(l->getString());
        }
        return out;
    }
    static bool shows(eng::Node* root, const std::string& text) {
        for (const std::string& t : texts(root)) {
            if (t == text) return true;
        }
        return false;
    }
};
