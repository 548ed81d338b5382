#pragma once
// The shop's screens headless: the game's sheets, a fresh record, settings and store
// inventory in the test's own data folder at a set wall-clock time, the desktop test store
// answering from a script, the store's events going to the game, a reward video the test
// finishes by hand, and recorders of sounds and of what the opener heard.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "platform/DesktopStore.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/StoreInventory.h"
#include "platform/StoreService.h"
#include "shop/OfferService.h"
#include "shop/ProductPU.h"
#include "shop/StoreEventHandler.h"
#include "support/DialogEventRecorder.h"
#include "support/FakeRewardVideo.h"
#include "support/HeadlessTest.h"
#include "support/NodeText.h"
#include "support/SoundLog.h"
#include "ui/DialogLayer.h"
#include "ui/DialogMenu.h"
#include "ui/TarnConfig.h"
#include "ui/UiServices.h"
#include "ui/UniversalAttentionLayer.h"
#include "ui/Utils.h"

namespace shoptest {

using FakeVideo = FakeRewardVideo;
using Opener = DialogEventRecorder;

using Answer = DesktopStore::Answer;

class ShopTest : public HeadlessTest {
protected:
    // 2024-06-12 10:00:00 UTC.
    static constexpr int64_t kNoon = 1718186400;

    void SetUp() override {
        HeadlessTest::SetUp();
        eng::WallClock::setOverride(kNoon);
        recordSounds(sounds);
        GoogleAdsUtils::setRewardedAdSource([this]() -> GoogleAdsCpp* { return video.ready ? &video : nullptr; });
        for (const char* sheet : {"UIOthers.plist", "LeveUpAndSettings.plist", "ShopAndPowerUp.plist", "UIInHome.plist",
                                  "HomeLayer.plist", "GameLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        scene_ = eng::Scene::create();
        runScene(scene_.get());
        StoreEventHandler::install();
    }
    void TearDown() override {
        kept_.clear();
        scene_ = nullptr;
        HeadlessTest::TearDown();
    }

    // Quitting and starting again: every dialog goes, the record, settings, inventory and
    // store are read afresh from the data folder, and the game listens to the store again.
    void restartGame() {
        closeEveryDialog();
        kept_.clear();
        StoreEventHandler::uninstall();
        eng::ResetRegistry::resetLaunch();
        StoreEventHandler::install();
    }
    // What the round flow does at the end of a round: every dialog on the scene is removed.
    void closeEveryDialog() {
        std::vector<DialogLayer*> dialogs = childrenOf<DialogLayer>();
        for (DialogLayer* d : dialogs) d->removeFromParentAndCleanup(true);
    }

    DesktopStore& testStore() { return *DesktopStore::current(); }
    GameData* data() { return DataManager::sharedDataManager()->getMyData(); }
    UserInfo* info() { return DataManager::sharedDataManager()->getMyInfo(); }
    int coins() { return info()->getTotalCoins(); }
    int cash() { return info()->getTotalCashs(); }
    void setCoins(int n) {
        const int now = coins();
        if (n > now) info()->addCoin(n - now);
        if (n < now) info()->consumeCoin(now - n);
    }
    eng::Scene* scene() const { return scene_.get(); }
    // The save file as the next start will read it.
    eng::RefPtr<GameData> savedRecord() { return GameData::loadDataFromFileImp(GameData::getGameSavingFilePath()); }

    // Shows a dialog over the scene as an opener would and lets it pop in. The test keeps
    // it, so it can be looked at after it has left.
    template <class Dialog>
    Dialog* open(Dialog* dialog, DialogLayerDelegate* delegate = nullptr) {
        kept_.emplace_back(dialog);
        if (delegate) dialog->setDelegate(delegate);
        scene_->addChild(dialog, 1000);
        step(0.3);
        return dialog;
    }
    bool onScreen(const eng::Node* n) const { return n && n->isRunning() && n->getParent(); }
    // The scene's children of type T, oldest first.
    template <class T>
    std::vector<T*> childrenOf() const {
        return nodetext::childrenOf<T>(scene_.get());
    }
    template <class T>
    T* newest() const {
        std::vector<T*> all = childrenOf<T>();
        return all.empty() ? nullptr : all.back();
    }
    static std::string textOf(const eng::Node* label) { return nodetext::textOf(label); }
    static std::vector<std::string> textsUnder(const eng::Node* root) { return nodetext::textsUnder(root); }
    static bool shows(const eng::Node* root, const std::string& text) {
        for (const std::string& t : textsUnder(root)) {
            if (t == text) return true;
        }
        return false;
    }
    // Taps the cell on show at idx (scrolling the table to it first).
    bool tapCell(eng::TableView* table, unsigned idx) {
        eng::TableViewCell* cell = table->cellAtIndex(idx);
        if (!cell) {
            table->setContentOffset({-table->offsetFromIndex(idx).x, 0});
            cell = table->cellAtIndex(idx);
        }
        if (!cell) return false;
        const eng::Size size = table->getDataSource()->cellSizeForTable(table);
        tap(cell->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    // The two-button question on top, answered with its right or left button.
    bool answer(bool right) {
        UniversalAttentionLayer* ask = newest<UniversalAttentionLayer>();
        if (!ask) return false;
        DialogMenu* menu = right ? ask->getRightMenu() : ask->getLeftMenu();
        return tapNode(menu->getChildren().at(0));
    }
    // The offer of the moment, as the controller would tell it.
    void setOffer(int type, long expire = kNoon + 6 * 3600) {
        OfferService::Hooks hooks;
        hooks.curOfferType = [type] { return type; };
        hooks.offerExpire = [expire] { return expire; };
        OfferService::get().setHooks(hooks);
    }
    size_t soundCount(const std::string& file) const {
        size_t n = 0;
        for (const auto& s : sounds) n += s == file ? 1 : 0;
        return n;
    }

    FakeVideo video;
    std::vector<std::string> sounds;

private:
    eng::RefPtr<eng::Scene> scene_;
    std::vector<eng::RefPtr<DialogLayer>> kept_;
};

}  // namespace shoptest
