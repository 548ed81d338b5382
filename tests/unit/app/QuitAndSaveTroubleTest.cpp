// The desktop program's exit question in the game's own dialog, and a data folder that
// cannot be written: found once at launch, told in the window and on stderr, and the game
// goes on with the files already there untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/render/LabelProtocol.h"
#include "platform/DesktopShell.h"
#include "ui/DialogMenu.h"
#include "ui/KeyHelpLayer.h"
#include "ui/PromptLayer.h"
#include "ui/SaveFailureNotice.h"
#include "ui/UniversalAttentionLayer.h"
#include "unit/app/AppTestSupport.h"

namespace fs = std::filesystem;

namespace {

template <class T>
T* findIn(eng::Node* root) {
    if (!root) return nullptr;
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (eng::Node* c : root->getChildren()) {
        if (T* t = findIn<T>(c)) return t;
    }
    return nullptr;
}

std::string textOf(eng::Node* n) {
    auto* l = dynamic_cast<eng::LabelProtocol*>(n);
    return l ? l->getString() : std::string();
}

class QuitQuestionTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        shell_.setQuestion([](const std::string& message, std::function<void(bool)> answer) {
            GameApp::sharedGameApp()->askToQuit(message, std::move(answer));
        });
        shell_.setQuitHandler([this] { ++quits_; });
        GameApp::sharedGameApp()->applicationDidFinishLaunching();
        stepFrames(2);
    }
    UniversalAttentionLayer* question() {
        return findIn<UniversalAttentionLayer>(eng::Director::getInstance()->getRunningScene());
    }
    void pressBack() { eng::Director::getInstance()->getKeypadDispatcher()->dispatchBack(); }
    int quits_ = 0;
};

TEST_F(QuitQuestionTest, EscapeAsksInTheGamesDialogAfterSavingTheRecord) {
    DataManager::sharedDataManager()->getMyData()->setUserName("Left mid-game");
    pressBack();
    // Saved before the answer: a window killed now keeps the name.
    EXPECT_NE(datatest::readAll(dataDir() + "gameWorld.dat").find("Left mid-game"), std::string::npos);
    UniversalAttentionLayer* dialog = question();
    ASSERT_NE(dialog, nullptr) << "the game's own two-button dialog, not a system message box";
    EXPECT_EQ(textOf(dialog->getDescription()), "Do you want to quit the game?");
    EXPECT_EQ(textOf(dialog->getRightLabel()), "Quit");
    EXPECT_EQ(textOf(dialog->getLeftLabel()), "Cancel");
    pressBack();
    step(0.3);
    EXPECT_EQ(question(), dialog) << "a second Escape asks no second question";

    ASSERT_TRUE(tapNode(dialog->getLeftMenu()->getChildren().front()));
    step(0.3);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(quits_, 0);

    pressBack();
    step(0.3);
    ASSERT_NE(question(), nullptr);
    ASSERT_TRUE(tapNode(question()->getRightMenu()->getChildren().front()));
    EXPECT_EQ(quits_, 1);
}

TEST_F(QuitQuestionTest, ClosingTheQuestionIsANoAndEscapeAsksAgain) {
    pressBack();
    step(0.3);
    UniversalAttentionLayer* dialog = question();
    ASSERT_NE(dialog, nullptr);
    const eng::Size size = dialog->getBackgroundSize();
    eng::Node* background = dialog->getDescription()->getParent();
    tap(background->convertToWorldSpace({size.width * 0.931f, size.height * 0.925f}));
    step(0.3);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(quits_, 0);
    pressBack();
    EXPECT_NE(question(), nullptr);
}

// The keys: Escape where no dialog is open asks, Escape on the question is its no, Enter
// its quit; F1 shows the keys over whatever is on screen.
TEST_F(QuitQuestionTest, EscapeAsksEscapeSaysNoEnterQuitsAndF1ShowsTheKeys) {
    pressKey(eng::KeyCode::Escape);
    step(0.3);
    ASSERT_NE(question(), nullptr);
    pressKey(eng::KeyCode::Escape);
    step(0.3);
    EXPECT_EQ(question(), nullptr);
    EXPECT_EQ(quits_, 0);

    pressKey(eng::KeyCode::F1);
    step(0.3);
    ASSERT_NE(KeyHelpLayer::findOnScene(), nullptr);
    pressKey(eng::KeyCode::Escape);
    step(0.3);
    EXPECT_EQ(KeyHelpLayer::findOnScene(), nullptr);
    EXPECT_EQ(question(), nullptr) << "Escape closed the key help, it did not ask";

    pressPad(eng::PadButton::B);
    step(0.3);
    ASSERT_NE(question(), nullptr) << "a controller's B is Escape";
    pressKey(eng::KeyCode::Enter);
    EXPECT_EQ(quits_, 1);
}

// A data folder that cannot take files, and what the game must do then.
class UnwritableDataFolderTest : public AppTest {
protected:
    PromptLayer* prompt() { return findIn<PromptLayer>(eng::Director::getInstance()->getRunningScene()); }
    std::string promptText() {
        PromptLayer* p = prompt();
        if (!p) return {};
        for (eng::Node* bg : p->getChildren()) {
            for (eng::Node* c : bg->getChildren()) {
                if (std::string t = textOf(c); !t.empty()) return t;
            }
        }
        return {};
    }
    std::map<std::string, std::string> filesIn(const std::string& folder) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            out[e.path().filename().string()] = datatest::readAll(e.path().string());
        }
        return out;
    }
};

TEST_F(UnwritableDataFolderTest, AFileInsteadOfTheFolderIsToldOnceAndTheGameGoesOn) {
    const std::string notAFolder = dataDir() + "profile";
    datatest::writeAll(notAFolder, "a file where the folder should be");
    eng::FileUtils::getInstance().setWritablePath(notAFolder);
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(promptText(), "Your progress cannot be saved: Not a directory");
    EXPECT_EQ(countLogLines("Your progress cannot be saved: Not a directory"), 1u);
    // The game goes on: the record is there, saves fail quietly, and nothing more is shown.
    DataManager* manager = DataManager::sharedDataManager();
    EXPECT_EQ(manager->getMyData()->getCurLevel(), 1);
    EXPECT_FALSE(manager->saveDatas());
    EXPECT_FALSE(manager->saveDatas());
    step(1);
    EXPECT_EQ(countLogLines("Your progress cannot be saved"), 1u);
    EXPECT_EQ(datatest::readAll(notAFolder), "a file where the folder should be");
}

// The notice showed, yet the HUD said 0 coins and 0 cash and not one card could be bought.
TEST_F(UnwritableDataFolderTest, AFolderThatRefusesForGoodPlaysWithTheStartGrantInMemory) {
    const std::string notAFolder = dataDir() + "profile";
    datatest::writeAll(notAFolder, "a file where the folder should be");
    eng::FileUtils::getInstance().setWritablePath(notAFolder);
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(promptText(), "Your progress cannot be saved: Not a directory");
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    EXPECT_EQ(info->getTotalCoins(), UserInfo::kStartCoins);
    EXPECT_EQ(info->getTotalCashs(), UserInfo::kStartCash);
    EXPECT_TRUE(info->consumeCash(4)) << "cards can be bought";
    EXPECT_TRUE(info->consumeCoin(100));
    EXPECT_EQ(info->getTotalCashs(), UserInfo::kStartCash - 4);
    EXPECT_EQ(countLogLines("nothing of it will be kept"), 1u) << "said once";
    GameApp::sharedGameApp()->applicationDidEnterBackground();
    EXPECT_EQ(datatest::readAll(notAFolder), "a file where the folder should be");
}

// A browser tab whose storage another tab holds, or that keeps no site data, refuses its
// folder this way: the same notice, and the balances played in memory.
TEST_F(UnwritableDataFolderTest, AFolderRefusedWithAReasonIsToldLikeAnUnwritableOne) {
    const char* why = "the game is open in another tab or window of this browser";
    eng::OwnedFile::setFolderRefusal(dataDir(), why);
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(promptText(), std::string("Your progress cannot be saved: ") + why);
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    EXPECT_EQ(info->getTotalCoins(), UserInfo::kStartCoins);
    EXPECT_TRUE(info->consumeCash(4));
    EXPECT_FALSE(fs::exists(dataDir() + "StoreInventory.json"));
    eng::OwnedFile::setFolderRefusal("", "");
    EXPECT_EQ(eng::OwnedFile::whyFolderIsNotWritable(dataDir()), "");
}

TEST_F(UnwritableDataFolderTest, AReadOnlyFolderKeepsItsFilesAsTheyWere) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the full-disk test covers a folder that refuses";
    // A finished start first, then the folder made read-only.
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    GameApp::sharedGameApp()->applicationDidEnterBackground();
    eng::ResetRegistry::resetAll();
    const std::map<std::string, std::string> before = filesIn(dataDir());
    ASSERT_EQ(chmod(dataDir().c_str(), 0555), 0);
    eng::FileUtils::getInstance().setWritablePath(dataDir());
    eng::Director::getInstance()->setRenderer(app().getRenderer());
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(promptText(), "Your progress cannot be saved: Permission denied");
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2500);
    EXPECT_TRUE(DataManager::sharedDataManager()->getMyInfo()->consumeCoin(10)) << "played in memory";
    GameApp::sharedGameApp()->applicationDidEnterBackground();
    chmod(dataDir().c_str(), 0755);
    EXPECT_EQ(filesIn(dataDir()), before);
}

}  // namespace

namespace {

// A small tmpfs of the test's own, mounted in a mount namespace of this process only, so
// nothing of the machine's mounts changes and the mount goes when the process does. Where
// namespaces or mounting are not allowed (a container without the capability, a kernel
// that refuses user namespaces) whyNot() says so and the test skips.
class PrivateTmpfs {
public:
    explicit PrivateTmpfs(const std::string& size) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWNS) != 0) {
            // Not root: a user namespace in which this process is root may mount a tmpfs.
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
                why_ = std::string("no mount namespace: ") + std::strerror(errno);
                return;
            }
            datatest::writeAll("/proc/self/setgroups", "deny");
            datatest::writeAll("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            datatest::writeAll("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
            return;
        }
        std::string templ = (fs::temp_directory_path() / "pelora-full-XXXXXX").string();
        if (!mkdtemp(templ.data())) {
            why_ = std::string("no folder to mount on: ") + std::strerror(errno);
            return;
        }
        dir_ = templ;
        if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
            why_ = std::string("mounting a tmpfs is not permitted: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~PrivateTmpfs() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        if (!dir_.empty()) rmdir(dir_.c_str());
    }
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    bool ok() const { return mounted_; }
    const std::string& whyNot() const { return why_; }
    std::string folder() const { return dir_ + "/"; }

    // Fills what is left with one file but `spare` bytes; answers its path.
    std::string fill(off_t spare = 0) const {
        const std::string path = folder() + "filler";
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (size_t chunk : {size_t{65536}, size_t{4096}, size_t{1}}) {
            const std::string bytes(chunk, 'f');
            while (write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            }
        }
        if (spare > 0) {
            struct stat st {};
            if (fstat(fd, &st) == 0 && st.st_size > spare && ftruncate(fd, st.st_size - spare) != 0) {
            }
        }
        close(fd);
        return path;
    }

private:
    std::string dir_;
    std::string why_;
    bool mounted_ = false;
};

class FullDiskTest : public UnwritableDataFolderTest {};

TEST_F(FullDiskTest, AFullDiskIsToldOnceAndTheFilesThereStayWhole) {
    PrivateTmpfs disk("1m");
    if (!disk.ok()) GTEST_SKIP() << disk.whyNot();
    eng::FileUtils::getInstance().setWritablePath(disk.folder());
    // A finished first start: settings, the granted inventory, the save and its backup.
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    DataManager::sharedDataManager()->getMyData()->addExp(30);
    GameApp::sharedGameApp()->applicationDidEnterBackground();
    const std::map<std::string, std::string> before = filesIn(disk.folder());
    ASSERT_EQ(before.size(), 4u) << "settings, inventory, save and backup";

    const std::string filler = disk.fill();
    eng::ResetRegistry::resetAll();
    eng::FileUtils::getInstance().setWritablePath(disk.folder());
    eng::Director::getInstance()->setRenderer(app().getRenderer());
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(promptText(), "Your progress cannot be saved: No space left on device");
    EXPECT_EQ(countLogLines("Your progress cannot be saved: No space left on device"), 1u);

    // The game goes on with what it read; what cannot be kept is refused, not half-written.
    DataManager* manager = DataManager::sharedDataManager();
    EXPECT_EQ(manager->getMyInfo()->getTotalCoins(), 2500);
    EXPECT_EQ(manager->getMyData()->getExperiences(), 30);
    EXPECT_FALSE(manager->getMyInfo()->consumeCoin(100));
    EXPECT_EQ(manager->getMyInfo()->getTotalCoins(), 2500);
    manager->getMyData()->addExp(5);
    EXPECT_FALSE(manager->saveDatas());
    GameApp::sharedGameApp()->applicationWillEnterForeground();
    GameApp::sharedGameApp()->applicationDidEnterBackground();
    step(0.5);
    EXPECT_EQ(countLogLines("Your progress cannot be saved"), 1u) << "told once";
    std::map<std::string, std::string> after = filesIn(disk.folder());
    after.erase("filler");
    EXPECT_EQ(after, before) << "every old file as it was, no temporary left";

    // Room again: the next save keeps everything the player did meanwhile.
    fs::remove(filler);
    GameApp::sharedGameApp()->applicationWillEnterForeground();
    EXPECT_TRUE(manager->saveDatas());
    EXPECT_TRUE(manager->getMyInfo()->consumeCoin(100));
    eng::ResetRegistry::resetAll();
    eng::FileUtils::getInstance().setWritablePath(disk.folder());
    EXPECT_EQ(DataManager::sharedDataManager()->getMyData()->getExperiences(), 35);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2400);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCashs(), 25);
    eng::ResetRegistry::resetAll();
    eng::FileUtils::getInstance().setWritablePath("");
}

// With a little room left the saves still go through: the start said "Your progress cannot
// be saved" and then saved every round, since its check asked for more than a save needs.
TEST_F(FullDiskTest, ALittleRoomThatTakesASaveIsNotToldAsFull) {
    PrivateTmpfs disk("1m");
    if (!disk.ok()) GTEST_SKIP() << disk.whyNot();
    // The filler stands beside the data folder, as the rest of a full disk does.
    const std::string profile = disk.folder() + "profile/";
    eng::FileUtils::getInstance().setWritablePath(profile);
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    GameApp::sharedGameApp()->applicationDidEnterBackground();

    disk.fill(12 * 1024);
    eng::ResetRegistry::resetAll();
    eng::FileUtils::getInstance().setWritablePath(profile);
    eng::Director::getInstance()->setRenderer(app().getRenderer());
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    stepFrames(2);
    EXPECT_EQ(countLogLines("Your progress cannot be saved"), 0u);
    DataManager* manager = DataManager::sharedDataManager();
    manager->getMyData()->addExp(5);
    EXPECT_TRUE(manager->saveDatas()) << "the save the start would have called impossible";
    eng::ResetRegistry::resetAll();
    eng::FileUtils::getInstance().setWritablePath("");
}

}  // namespace
