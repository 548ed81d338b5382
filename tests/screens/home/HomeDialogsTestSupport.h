#pragma once
// The home scene's dialogs headless: the game's sheets, a fresh player record, settings and
// inventory in the test's own data folder at a set wall-clock time, the sounds and music
// the dialogs ask for, and a reward video the test starts and finishes by hand.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/StoreInventory.h"
#include "support/DialogEventRecorder.h"
#include "support/FakeRewardVideo.h"
#include "support/HeadlessTest.h"
#include "support/NodeText.h"
#include "support/SoundLog.h"
#include "ui/DialogLayer.h"
#include "ui/TarnConfig.h"
#include "ui/UiServices.h"
#include "ui/Utils.h"

using FakeVideo = FakeRewardVideo;
using DialogRecorder = DialogEventRecorder;

class HomeDialogTest : public HeadlessTest {
protected:
    // 2024-06-12 10:00:00 UTC.
    static constexpr int64_t kNoon = 1718186400;

    void SetUp() override {
        HeadlessTest::SetUp();
        eng::WallClock::setOverride(kNoon);
        recordSounds(sounds, &music);
        GoogleAdsUtils::setRewardedAdSource([this]() -> GoogleAdsCpp* { return video.ready ? &video : nullptr; });
        for (const char* sheet : {"UIOthers.plist", "LeveUpAndSettings.plist", "ShopAndPowerUp.plist", "UIInHome.plist",
                                  "HomeLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        scene_ = eng::Scene::create();
        runScene(scene_.get());
    }
    void TearDown() override {
        kept_.clear();
        scene_ = nullptr;
        HeadlessTest::TearDown();
    }
    // Quitting and starting again while the scene stays: the record, the settings and the
    // inventory are read afresh from the data folder.
    static void restartData() { eng::ResetRegistry::resetLaunch(); }

    GameData* data() { return DataManager::sharedDataManager()->getMyData(); }
    int cash() { return DataManager::sharedDataManager()->getMyInfo()->getTotalCashs(); }
    eng::Scene* scene() const { return scene_.get(); }

    // Shows a dialog over the scene and lets it pop in. The test keeps it, so it can be
    // looked at after it has left.
    template <class Dialog>
    Dialog* open(Dialog* dialog, int z = 1000) {
        kept_.emplace_back(dialog);
        scene_->addChild(dialog, z);
        step(0.3);
        return dialog;
    }
    bool onScreen(const eng::Node* n) const { return n && n->getParent() == scene_.get() && n->isRunning(); }
    // The scene's children of type T, newest last.
    template <class T>
    std::vector<T*> childrenOf() const {
        return nodetext::childrenOf<T>(scene_.get());
    }
    static std::string textOf(const eng::Node* label) { return nodetext::textOf(label); }
    static std::vector<std::string> textsUnder(const eng::Node* root) { return nodetext::textsUnder(root); }

    FakeVideo video{false};
    std::vector<std::string> sounds;
    std::vector<std::string> music;

private:
    eng::RefPtr<eng::Scene> scene_;
    std::vector<eng::RefPtr<DialogLayer>> kept_;
};
