// The game's starts killed at every step that changes the disk: each run of a start is
// forked and the child is sent SIGKILL just before its n-th step (a temporary created,
// written, synced, closed, linked, renamed; a folder synced), for n = 1, 2, ... until a run
// finishes. After every kill each file of the data folder must parse, nothing may have been
// set aside as damaged, and the next start must find the grant and the balances exactly
// once where they should be. Every paying path is killed the same way, before each of its own
// disk steps, and the next start must hold its change whole or not at all.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "data/AchieveNode.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/SaveReadLog.h"
#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "home/AchieveLayer.h"
#include "home/CollectsLayer.h"
#include "home/DailyBonusLayer.h"
#include "home/HudLayer.h"
#include "home/LevelUpLayer.h"
#include "platform/DesktopStore.h"
#include "platform/DesktopStoreInventory.h"
#include "platform/IosUtility.h"
#include "platform/StoreInventory.h"
#include "play/RewardsLayer.h"
#include "round/BingoGame.h"
#include "round/Card.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/ProductPU.h"
#include "shop/ShopLayer.h"
#include "shop/StoreEventHandler.h"
#include "support/KilledBeforeStep.h"
#include "ui/TarnConfig.h"
#include "unit/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace {

class CrashSafetyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Hundreds of synced writes: on a memory-backed folder where there is one, so the
        // test waits on no disk. Where each step stops does not depend on the file system.
        std::error_code ec;
        if (fs::is_directory("/dev/shm", ec)) {
            std::string templ = "/dev/shm/pelora-crash-XXXXXX";
            if (char* made = mkdtemp(templ.data())) {
                shm_ = made;
                eng::FileUtils::getInstance().setWritablePath(shm_);
            }
        }
    }
    void TearDown() override {
        AppTest::TearDown();
        std::error_code ec;
        if (!shm_.empty()) fs::remove_all(shm_, ec);
        if (!prepared_.empty()) fs::remove_all(prepared_, ec);
    }
    std::string dataDir() const { return eng::FileUtils::getInstance().getWritablePath(); }

    // Runs fn in a child killed before its n-th disk step. True when it was killed, false
    // when it finished first.
    bool runKilledBeforeStep(int n, const std::function<void()>& fn) {
        const int status = testsupport::runKilledBeforeStep(n, fn);
        if (testsupport::wasKilled(status)) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << n << " ended with status " << status;
        return false;
    }

    // A start as the game makes one: launch into the home scene, a few frames, then what the
    // player does, then the game goes to the background (which saves).
    void start(const std::function<void()>& play) {
        GameApp::sharedGameApp()->applicationDidFinishLaunching();
        stepFrames(3);
        if (play) play();
        GameApp::sharedGameApp()->applicationDidEnterBackground();
    }

    std::string file(const std::string& name) const { return dataDir() + name; }
    std::string shm_;
    std::string prepared_;

    // Every file the game keeps parses cleanly, and nothing was set aside as damaged.
    void expectEveryFileParses(int n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        for (const auto& e : fs::directory_iterator(dataDir())) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        }
        const std::string settings = file("UserDefault.xml");
        if (fs::exists(settings)) {
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_file(settings.c_str())) << "UserDefault.xml";
            EXPECT_STREQ(doc.document_element().name(), "settings");
        }
        for (const char* name : {"gameWorld.dat", "gameWorld.dat.bak"}) {
            if (!fs::exists(file(name))) continue;
            const int before = SaveReadLog::count();
            std::optional<std::string> text = SaveStore::readWholeFile(file(name));
            ASSERT_TRUE(text) << name;
            eng::RefPtr<GameData> data = GameData::newGameDataFromJsonText(*text);
            EXPECT_TRUE(data && !text->empty()) << name;
            EXPECT_EQ(SaveReadLog::count(), before) << name << " lost values in reading";
        }
        for (const char* name : {"StoreInventory.json", "StoreInventory.json.bak"}) {
            if (!fs::exists(file(name))) continue;
            DesktopStoreInventory::Contents contents;
            int skipped = 0;
            std::string error;
            EXPECT_TRUE(
                DesktopStoreInventory::parseJsonText(datatest::readAll(file(name)), contents, name, &skipped, &error))
                << name << ": " << error;
            EXPECT_EQ(skipped, 0) << name;
        }
    }

    void clearFolder() {
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove_all(e.path());
    }
    void copyFolder(const std::string& from, const std::string& to) {
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(to)) fs::remove_all(e.path());
        fs::copy(from, to, fs::copy_options::recursive);
    }

    // The start that follows a kill, in this process: the record and the balances it finds.
    struct Found {
        int coins;
        int cash;
        int experience;
    };
    static void dropTheRecordsSingletons() {
        DataManager::purgeForTests();
        StoreInventory::resetForTests();
        TarnConfig::purgeForTests();
        eng::SettingsStore::resetForTests();
    }
    Found nextStart() {
        dropTheRecordsSingletons();
        TarnConfig::sharedConfig();
        DataManager* manager = DataManager::sharedDataManager();
        Found f{manager->getMyInfo()->getTotalCoins(), manager->getMyInfo()->getTotalCashs(),
                manager->getMyData()->getExperiences()};
        for (const auto& e : fs::directory_iterator(dataDir())) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
            // What the killed writer left (a temporary, a backup's link) is swept by the
            // start that reads the file.
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
        dropTheRecordsSingletons();
        return f;
    }
};

TEST_F(CrashSafetyTest, FirstStartKilledAtAnyStepLeavesWholeFilesAndOneGrant) {
    int kills = 0;
    for (int n = 1;; ++n) {
        clearFolder();
        const bool killed = runKilledBeforeStep(n, [this] { start({}); });
        expectEveryFileParses(n);
        const Found f = nextStart();
        EXPECT_EQ(f.coins, 2500) << "killed before step " << n;
        EXPECT_EQ(f.cash, 25) << "killed before step " << n;
        // And the start after that pays nothing more.
        const Found again = nextStart();
        EXPECT_EQ(again.coins, 2500) << "killed before step " << n;
        EXPECT_EQ(again.cash, 25) << "killed before step " << n;
        if (!killed) break;
        ++kills;
        ASSERT_LT(n, 200) << "a start should not take this many steps";
    }
    // Settings, grant and save, each a full atomic write: a start makes many steps.
    EXPECT_GE(kills, 12);
}

TEST_F(CrashSafetyTest, LaterStartKilledAtAnyStepKeepsEachChangeWholeAndOnce) {
    // A finished first start, kept to begin every run from.
    ASSERT_FALSE(runKilledBeforeStep(100000, [this] { start({}); }));
    prepared_ = fs::path(dataDir()).parent_path().string() + "-prepared";
    const std::string prepared = prepared_;
    copyFolder(dataDir(), prepared);

    // The player spends 100 coins, wins 5 cash and 50 experience; each change is written on
    // its own, in this order.
    auto play = [] {
        DataManager* manager = DataManager::sharedDataManager();
        manager->getMyInfo()->consumeCoin(100);
        manager->getMyInfo()->addCash(5);
        manager->getMyData()->addExp(50);
        manager->saveDatas();
    };
    std::set<std::string> outcomes;
    for (int n = 1;; ++n) {
        copyFolder(prepared, dataDir());
        const bool killed = runKilledBeforeStep(n, [&] { start(play); });
        expectEveryFileParses(n);
        const Found f = nextStart();
        const std::string outcome =
            std::to_string(f.coins) + "/" + std::to_string(f.cash) + "/" + std::to_string(f.experience);
        // Only states the player passed through: no change twice, none out of its order.
        EXPECT_TRUE(outcome == "2500/25/0" || outcome == "2400/25/0" || outcome == "2400/30/0" ||
                    outcome == "2400/30/50")
            << "killed before step " << n << ": " << outcome;
        outcomes.insert(outcome);
        if (!killed) {
            EXPECT_EQ(outcome, "2400/30/50");
            break;
        }
        ASSERT_LT(n, 300);
    }
    EXPECT_EQ(outcomes.size(), 4u) << "every step of the way was reached";
}

// What the player holds after a start, in every file: the balances and pending purchases,
// the record, and the settings that stand for a payment (the bonus time, the videos
// watched, the discounts).
std::string holdings() {
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    TarnConfig* config = TarnConfig::sharedConfig();
    int pieces = 0;
    for (const auto& city : data->getThemesArr()) {
        for (int n : city->getCollectsArr()) pieces += n;
    }
    int achievements = 0;
    const AchieveNodeDict& dict = data->getMyAchieve()->getMyAchieveDict();
    for (size_t i = 0; i < dict.size(); ++i) achievements += dict.at(i).second->getCurLevel();
    std::ostringstream out;
    out << "coins " << manager->getMyInfo()->getTotalCoins() << ", cash " << manager->getMyInfo()->getTotalCashs()
        << ", pending " << StoreInventory::getInstance().getPendingPurchases().size() << ", level "
        << data->getCurLevel() << ", exp " << data->getExperiences() << ", power-ups " << data->getTotalPUCount()
        << ", alert " << data->getdaubRemindExpire() << ", stars " << data->getTotalStarCount() << ", pieces " << pieces
        << ", achievement levels " << achievements << ", bonus time " << config->getLastBonusTime() << ", videos "
        << config->getHomeVideoCount() << "/" << config->getRoundOverVideoCount() << ", discount "
        << ProductPU::getFactor(1);
    return out.str();
}

// One player action that pays: how its record is set up before the start, and what the
// player does once the home scene runs.
struct PayingPath {
    const char* name;
    std::function<void(GameData*)> prepare;
    std::function<void()> act;
};

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

template <class Layer>
Layer* shown(Layer* layer) {
    runningScene()->addChild(layer, 100);
    return layer;
}

GameTheme* cityReadyForAStar(GameData* data, int index) {
    GameTheme* city = data->getThemeByIndex(index);
    city->unLockTheme();
    city->setCollectsArr(std::vector<int>(12, 1));
    city->setStarCount(1);
    city->setCurCollectLevel(1);
    return city;
}

const std::vector<PayingPath>& payingPaths() {
    static const std::vector<PayingPath> paths = {
        {"a power-up box bought with coins", [](GameData*) { ProductPU::setFactor(1, 0.8); },
         [] { shown(BuyPowerUpLayer::create())->buyByIdx(1); }},
        {"the level-up bonus",
         [](GameData* d) {
             d->setCurLevel(10);
             d->setExperiences(d->getNeededExpForLevel(11));
         },
         [] { shown(LevelUpLayer::create())->okButton(); }},
        {"a collection claimed",
         [](GameData* d) {
             d->setCurLevel(GameData::kMaxLevel);
             cityReadyForAStar(d, 2);
         },
         [] { shown(CollectsLayer::create(nullptr, 2))->claimButton(); }},
        {"a new star's reward",
         [](GameData* d) {
             d->setCurLevel(GameData::kMaxLevel);
             cityReadyForAStar(d, 3);
         },
         [] { DataManager::sharedDataManager()->getMyData()->getThemeByIndex(3)->haveANewStar(); }},
        {"an achievement claimed",
         [](GameData* d) {
             d->setCurLevel(GameData::kMaxLevel);
             AchieveNode* node = d->getMyAchieve()->getMyAchieveDict().at(0).second.get();
             node->setCurValue(node->getNeeded4NextLevel());
         },
         [] {
             AchieveNodeDict& dict = DataManager::sharedDataManager()->getMyData()->getMyAchieve()->getMyAchieveDict();
             shown(AchieveLayer::create(dict))->claimRewardsWithFactor(0, 1.0f);
         }},
        {"the daily bonus",
         [](GameData* d) {
             d->setCurLevel(15);
             // Claimed a day ago, so the claim now moves the time.
             TarnConfig* config = TarnConfig::sharedConfig();
             config->setLastBonusTime(config->getLastBonusTime() - 86400);
             config->saveState();
         },
         [] { shown(DailyBonusLayer::create())->claimButton(); }},
        {"the home video", nullptr, [] { HudLayer::payHomeVideo(); }},
        {"the shop's free video", nullptr, [] { ShopLayer::payFreeVideo(); }},
        {"the round's video bonus", nullptr,
         [] {
             // The round's pictures, which the home scene has not loaded.
             for (const char* sheet : {"UIOthers.plist", "GameLayer.plist"}) {
                 eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
             }
             GameRewards r;
             r.coins = 400;
             r.cash = 10;
             r.exp = 200;
             GameTheme* city = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1);
             shown(RewardsLayer::create(r, false, city))->payVideoBonus();
         }},
        {"a bingo's pay", nullptr,
         [] {
             struct Round : BingoGame {
                 void gameHadANewNum(int) override {}
             } game;
             game.setMyTheme(DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1));
             game.haveABingo(1, kPatternRow, 20, 1);
         }},
        {"a power-up box bought in the store", nullptr,
         [] {
             DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
             IosUtility::buyPowerup(4, nullptr);
         }},
        {"a cash pack bought in the store", nullptr,
         [] {
             DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
             IosUtility::buyCash(0, nullptr);
         }},
    };
    return paths;
}

// Runs fn in a child and answers the line it writes (empty when it wrote none).
std::string lineFromChild(const std::function<std::string()>& fn) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string line = fn();
        ssize_t unused = ::write(fds[1], line.data(), line.size());
        (void)unused;
        std::_Exit(0);
    }
    ::close(fds[1]);
    std::string line;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) line.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return line;
}

int exitCodeOfChild(const std::function<int()>& fn) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) std::_Exit(fn());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every paying path, written on the main thread or handed to the background writer (as the
// game runs it), killed before each disk step in turn.
// Where the changes are written from, and whether the settings have a folder of their own
// (as outside --data-dir, where a change of the settings and the record spans two folders).
enum class Writers { MainThread, Background, SettingsApart };

class PayingPathCrashTest : public CrashSafetyTest, public ::testing::WithParamInterface<Writers> {};

TEST_P(PayingPathCrashTest, EveryPayingPathKilledAtAnyStepPaysOnceOrNotAtAll) {
    const bool background = GetParam() == Writers::Background;
    // Inside the data folder, so that copying the folder copies the settings too.
    if (GetParam() == Writers::SettingsApart) eng::FileUtils::getInstance().setConfigPath(dataDir() + "settings");
    // A finished first start, kept to begin every path from.
    ASSERT_FALSE(runKilledBeforeStep(100000, [this] { start({}); }));
    prepared_ = fs::path(dataDir()).parent_path().string() + "-prepared";
    const std::string firstStart = prepared_ + "/first";
    const std::string prepared = prepared_ + "/path";
    copyFolder(dataDir(), firstStart);

    // A start after a kill, as the game makes one: the record, the settings and the
    // inventory read again, and the store's pending purchases delivered.
    auto nextStartHoldings = [this] {
        return lineFromChild([this] {
            StoreEventHandler::uninstall();
            eng::ResetRegistry::resetLaunch();
            TarnConfig::sharedConfig();
            DataManager::sharedDataManager();
            StoreEventHandler::install();
            std::string leftOver;
            for (const auto& e : fs::recursive_directory_iterator(dataDir())) {
                const std::string name = e.path().filename().string();
                if (name.find(".corrupt-") != std::string::npos || name.find(".tmp-") != std::string::npos ||
                    name.find(eng::FileCommit::kStagedSuffix) != std::string::npos ||
                    name == eng::FileCommit::kIntentName) {
                    leftOver += " " + name;
                }
            }
            return leftOver.empty() ? holdings() : "left over:" + leftOver;
        });
    };

    for (const PayingPath& path : payingPaths()) {
        SCOPED_TRACE(path.name);
        copyFolder(firstStart, dataDir());
        if (path.prepare) {
            dropTheRecordsSingletons();
            path.prepare(DataManager::sharedDataManager()->getMyData());
            ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
            dropTheRecordsSingletons();
        }
        copyFolder(dataDir(), prepared);
        const std::string before = nextStartHoldings();

        // One launch per path, forked for every kill: each run starts from the same scene.
        const int failures = exitCodeOfChild([&] {
            GameApp::sharedGameApp()->applicationDidFinishLaunching();
            stepFrames(3);
            std::vector<std::pair<int, std::string>> outcomes;
            for (int n = 1;; ++n) {
                copyFolder(prepared, dataDir());
                std::fflush(nullptr);
                pid_t pid = fork();
                if (pid == 0) {
                    int steps = 0;
                    eng::setFileStepHook([&](std::string_view, const std::string&) {
                        if (++steps == n) std::raise(SIGKILL);
                    });
                    if (background) eng::BackgroundWriter::start();
                    path.act();
                    // The program's end writes what is handed over.
                    eng::BackgroundWriter::stop();
                    std::_Exit(0);
                }
                int status = 0;
                waitpid(pid, &status, 0);
                const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                outcomes.emplace_back(killed ? n : 0, nextStartHoldings());
                if (!killed || n > 200) break;
            }
            const std::string after = outcomes.back().second;
            int bad = 0;
            if (outcomes.back().first != 0 || after == before) {
                std::printf("%s: the whole action ends in \"%s\"; before it: \"%s\"\n", path.name, after.c_str(),
                            before.c_str());
                ++bad;
            }
            for (const auto& [n, outcome] : outcomes) {
                if (outcome == before || outcome == after) continue;
                std::printf("%s, killed before step %d: \"%s\"\n  before: \"%s\"\n  after:  \"%s\"\n", path.name, n,
                            outcome.c_str(), before.c_str(), after.c_str());
                ++bad;
            }
            std::fflush(nullptr);
            return bad == 0 ? 0 : 1;
        });
        EXPECT_EQ(failures, 0) << path.name << " left a state the player never saw (lines above)";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, PayingPathCrashTest,
                         ::testing::Values(Writers::MainThread, Writers::Background, Writers::SettingsApart),
                         [](const ::testing::TestParamInfo<Writers>& param) {
                             switch (param.param) {
                                 case Writers::MainThread: return std::string("OnTheMainThread");
                                 case Writers::Background: return std::string("InTheBackground");
                                 case Writers::SettingsApart: return std::string("WithTheSettingsInTheirOwnFolder");
                             }
                             return std::string();
                         });

}  // namespace
