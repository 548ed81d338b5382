/*
 * Isolates each test that touches saved player data. SetUp points file writes at a new folder
 * before it resets the singletons, and TearDown resets them again before it deletes that folder,
 * so one test's records are not left for the next.
 */
#pragma once
// A private data folder, an in-memory currency inventory, fresh player-record singletons
// and a recorder of reported statistics for the tests of the round's rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"
#include "round/BingoUtility.h"

namespace roundtest {

using Report = std::pair<int, std::string>;

class RoundDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once and the counter separates tests
        // within one: the first two folders of process 812 end in -812-0 and -812-1.
        dir_ = std::filesystem::temp_directory_path() /
               ("pelora-round-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::FileUtils::getInstance().setWritablePath(dir_.string());
        eng::ResetRegistry::resetAll();
        StoreInventory::setInstance(std::make_unique<MemoryStoreInventory>());
        BingoUtility::setAchieveObserver([this](int v, const std::string& k) { reports.emplace_back(v, k); });
    }
    void TearDown() override {
        eng::ResetRegistry::resetEverything();
        // With an error_code a failed deletion is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    GameData* data() { return DataManager::sharedDataManager()->getMyData(); }
    UserInfo* info() { return DataManager::sharedDataManager()->getMyInfo(); }
    bool saveFileExists() const { return std::filesystem::exists(dir_ / "gameWorld.dat"); }

    std::vector<Report> reports;
    std::filesystem::path dir_;
};

}  // namespace roundtest
