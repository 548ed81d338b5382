// The game's starts killed at every step that changes the disk: each run of a start is
// forked and the child is sent SIGKILL just before its n-th step (a temporary created,
// written, synced, closed, linked, renamed; a folder synced), for n = 1, 2, ... until a run
// finishes. After every kill each file of the data folder must parse, nothing may have been
// set aside as damaged, and the next start must find the grant and the balances exactly
// once where they should be.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/SaveReadLog.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "platform/DesktopStoreInventory.h"
#include "platform/IosUtility.h"
#include "platform/StoreInventory.h"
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
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int steps = 0;
            eng::setFileStepHook([&](std::string_view, const std::string&) {
                if (++steps == n) std::raise(SIGKILL);
            });
            fn();
            std::_Exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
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
            EXPECT_TRUE(DesktopStoreInventory::parseJsonText(datatest::readAll(file(name)), contents, name, &skipped,
                                                             &error))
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

}  // namespace
