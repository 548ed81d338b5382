#include "app/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/BingoController.h"
#include "app/MyKeypadDelegate.h"
#include "app/OrientationGuard.h"
#include "app/PageProbe.h"
#include "app/ResManager.h"
#include "app/SceneFactory.h"
#include "app/TransitionScene.h"
#include "data/DataManager.h"
#include "data/PlayerCommit.h"
#include "data/SaveStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/CrossFadeTransition.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/SettingsStore.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/HouseVideoShell.h"
#include "platform/ShellCommands.h"
#include "platform/StoreInventory.h"
#include "shop/StoreEventHandler.h"
#include "ui/HouseVideoLayer.h"
#include "ui/SaveFailureNotice.h"
#include "ui/SceneRouter.h"
#include "ui/TarnConfig.h"
#include "ui/TestPurchaseConfirmer.h"
#include "ui/UiServices.h"
#include "ui/UniversalAttentionLayer.h"

TarnConfig* config = nullptr;

namespace {
GameApp* g_app = nullptr;
}

GameApp* GameApp::sharedGameApp() {
    if (!g_app) {
        g_app = new GameApp();  // lives for the whole run
        eng::ResetRegistry::join("GameApp", &GameApp::purgeForTests);
    }
    return g_app;
}

void GameApp::purgeForTests() {
    if (!g_app) return;
    if (g_app->keypad_) {
        eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(g_app->keypad_.get());
        eng::Director::getInstance()->getInputDispatcher()->removeDelegate(g_app->keypad_.get());
    }
    delete g_app;
    g_app = nullptr;
    config = nullptr;
    UiServices::get().reset();
    SceneRouter::get().reset();
}

eng::Size GameApp::designSizeForFrame(float w, float h) {
    // The screens are made for landscape only; a portrait window gets the design of the
    // same window turned, and is asked to turn.
    if (h > w) std::swap(w, h);
    double fullW, fullH;
    if (static_cast<double>(w) / h < 1.7) {
        fullW = 1136;
        fullH = static_cast<double>(h) * 1136 / w;
    } else {
        fullW = static_cast<double>(w) * 640 / h;
        fullH = 640;
    }
    auto width = static_cast<float>(fullW), height = static_cast<float>(fullH);
    return {width / 2, height / 2};
}

bool GameApp::migrateDataFileFromCache2DocIfNeeded(const std::string& name) {
    auto& files = eng::FileUtils::getInstance();
    std::string source = files.getCachePath() + name;
    std::string target = files.getWritablePath() + name;
    if (!files.isFileExist(source)) return true;
    if (files.isFileExist(target)) return true;
    auto bytes = files.getFileData(source);
    if (!bytes || bytes->empty()) {
        eng::log("GameApp: could not read \"%s\" to move it into the data folder", source.c_str());
        return false;
    }
    // Atomic, so a crash mid-copy never leaves a truncated file that would be taken as the
    // player's record on the next start.
    if (!eng::writeFileAtomically(target, *bytes)) {
        eng::log("GameApp: could not write \"%s\"", target.c_str());
        return false;
    }
    return true;
}

bool GameApp::applicationDidFinishLaunching() {
    if (launched_) return true;
    launched_ = true;
    // A data folder that cannot take files (it is a file, read-only, full) is found once,
    // here, before anything tries to write there; the player is told when the first scene
    // is up, and the game goes on with what it could read.
    const std::string dataFolder = eng::FileUtils::getInstance().getWritablePath();
    const std::string unwritable = eng::OwnedFile::whyFolderIsNotWritable(dataFolder);
    if (!unwritable.empty()) eng::setFolderKnownUnwritable(dataFolder);
    migrateDataFileFromCache2DocIfNeeded(eng::SettingsStore::kFileName);
    migrateDataFileFromCache2DocIfNeeded(SaveStore::kFileName);
    // Starting the store service reads its currency inventory once.
    StoreInventory::getInstance();

    auto* director = eng::Director::getInstance();
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> searchPaths = files.getSearchPaths();
    for (const char* p : {"iPhoneTaller", "iPhoneHD", "powerupIcons"}) searchPaths.emplace_back(p);

    isLongiPhone_ = false;
    iPadFlag_ = false;
    iPadHDFlag_ = false;

    eng::Size frame = director->getFrameSize();
    eng::Size design = designSizeForFrame(frame.width, frame.height);
    // Laid out once, for the launch window's shape: when the window changes shape later the
    // same design is shown whole inside it, between bars, instead of cropped.
    director->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::ShowAll);
    director->setBarColor(kBarColor);
    director->setContentScaleFactor(2);
    files.setSearchPaths(searchPaths);
    // The engine only draws in 2D and reads no PVR images, so there is no projection or
    // premultiplied-alpha switch to set here.
    director->setAnimationInterval(1.0 / 60);

    ResManager::sharedResManager()->loadGlobalResources();
    UiServices::get().setHanlderPriority(1);
    eng::AudioEngine::getInstance().setBackgroundMusicVolume(0.5f);
    config = TarnConfig::sharedConfig();
    UiServices::get().setIsPlayingGame(false);
    fillScreenSeams();

    director->runWithScene(SceneFactory::homeScene(0));
    if (!unwritable.empty()) SaveFailureNotice::report(unwritable, dataFolder);
    // From here on the game takes purchases; whatever the store completed while the game
    // was closing is delivered now.
    StoreEventHandler::install();
    ShellCommands::send("checkservercmd");

    keypad_ = MyKeypadDelegate::create();
    director->getKeypadDispatcher()->addDelegate(keypad_.get());
    director->getInputDispatcher()->addDelegate(keypad_.get(), MyKeypadDelegate::kInputPriority);
    // Before every default-priority update, so a new offer is in place before the screens
    // that show it run their frame.
    director->getScheduler()->scheduleUpdate(BingoController::getInstance(), -1, false);
#ifdef __EMSCRIPTEN__
    // A phone's browser turns the page with the phone.
    OrientationGuard::getInstance()->setEnabled(true);
    PageProbe::getInstance()->start();
#endif
    return true;
}

// Hears the answer of the exit question: the quit button, or no when the dialog closes any
// other way (its cancel or close button).
struct GameApp::QuitAnswer : DialogLayerDelegate {
    explicit QuitAnswer(std::function<void(bool)> a) : answer(std::move(a)) {}
    void give(bool yes) {
        if (auto a = std::exchange(answer, nullptr)) a(yes);
    }
    void dialogLayerClosed(DialogLayer*) override { give(false); }
    void gameDataChanged(DialogLayer*) override {}
    std::function<void(bool)> answer;
};

GameApp::~GameApp() = default;

void GameApp::askToQuit(const std::string& message, std::function<void(bool)> answer) {
    // Saved before asking, so a window closed or killed while the question is up keeps
    // everything the player did.
    DataManager::sharedDataManager()->saveDatas();
    UniversalAttentionLayer* dialog = UniversalAttentionLayer::create();
    if (!dialog || !eng::Director::getInstance()->getRunningScene()) {
        answer(false);
        return;
    }
    quitAnswer_ = std::make_unique<QuitAnswer>(std::move(answer));
    dialog->setDescription(message);
    dialog->setRightButtonTxt("Quit");
    dialog->setLeftButtonTxt("Cancel");
    dialog->setDelegate(quitAnswer_.get());
    QuitAnswer* listener = quitAnswer_.get();
    dialog->rightAction = [dialog, listener] {
        listener->give(true);
        dialog->closeLayer();
    };
    dialog->leftAction = [dialog] { dialog->closeLayer(); };
    dialog->showTheDialog();
}

void GameApp::applicationDidEnterBackground() {
    auto* director = eng::Director::getInstance();
    director->stopAnimation();
    auto& audio = eng::AudioEngine::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    {
        // What the notice pays (a round's share) lands with the record that follows it.
        PlayerCommit commit;
        eng::NotificationCenter::getInstance().postNotification(UiServices::kEventWillSaveForBackground);
        DataManager::sharedDataManager()->saveDatas();
    }
    director->pause();
}

void GameApp::applicationWillEnterForeground() {
    auto* director = eng::Director::getInstance();
    director->resume();
    director->startAnimation();
    auto& audio = eng::AudioEngine::getInstance();
    TarnConfig* settings = config ? config : TarnConfig::sharedConfig();
    if (!settings->getMusicOff()) audio.resumeBackgroundMusic();
    if (!settings->getEffectOff()) audio.resumeAllEffects();
    ShellCommands::send("checkservercmd");
}

// The backend has already reloaded every texture when this runs.
void GameApp::onRenderDeviceReset() {
    eng::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

void GameApp::playGameEffcet(const std::string& file) {
    if (TarnConfig::sharedConfig()->getEffectOff()) return;
    eng::AudioEngine::getInstance().playEffect(file, false);
}

void GameApp::unloadEffect(const std::string& file) {
    if (TarnConfig::sharedConfig()->getEffectOff()) return;
    eng::AudioEngine::getInstance().unloadEffect(file);
}

void GameApp::playBackgroundMusic(const char* file) {
    if (TarnConfig::sharedConfig()->getMusicOff()) return;
    auto& audio = eng::AudioEngine::getInstance();
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic(file, true);
}

void GameApp::fillScreenSeams() {
    UiServices::SoundHooks hooks;
    hooks.playEffect = [this](const std::string& f) { playGameEffcet(f); };
    hooks.unloadEffect = [this](const std::string& f) { unloadEffect(f); };
    hooks.playMusicHome = [this] { playBackgroundMusicHome(); };
    hooks.playMusicGame = [this] { playBackgroundMusicGame(); };
    UiServices::get().setSoundHooks(std::move(hooks));
    auto crossFadeTo = [](GameTheme* theme, TransitionSceneType type) {
        if (TransitionScene* scene = TransitionScene::create(theme, type)) {
            eng::Director::getInstance()->replaceScene(eng::CrossFadeTransition::create(0.2f, scene));
        }
    };
    SceneRouter::get().setRoutes([crossFadeTo](GameTheme* t) { crossFadeTo(t, kTransitionToGame); },
                                 [crossFadeTo](GameTheme* t) { crossFadeTo(t, kTransitionToHome); });
    // The desktop test store asks the player with the game's own confirmation.
    TestPurchaseConfirmer::install();

    // The reward videos: their service with its loading tick, the house video the desktop
    // shell puts on screen, and the controller's answers to the service's follow-ups.
    GoogleAdsUtils::sharedInstance();
    HouseVideoShell::setPresenter(
        [](HouseVideoShell::Presentation p) { return HouseVideoLayer::present(std::move(p)); });
    GoogleAdsUtils::setInterstitialWanted([] { return TarnConfig::sharedConfig()->needShowInterGameInterstitialAd(); });
    BingoController::connectScreens();
}

void GameApp::playBackgroundMusicHome() { playBackgroundMusic("BgMusic_Home.mp3"); }
void GameApp::playBackgroundMusicGame() { playBackgroundMusic("BgMusic_Game.mp3"); }
