#include "data/DataManager.h"

#include "engine/core/ResetRegistry.h"

namespace {
DataManager* g_manager = nullptr;
}  // namespace

DataManager* DataManager::sharedDataManager() {
    if (!g_manager) {
        // Set before init so that code run while the record is built finds the manager.
        g_manager = new DataManager();
        g_manager->init();
        eng::ResetRegistry::join("DataManager", &DataManager::purgeForTests, eng::ResetRegistry::Kind::Launch);
    }
    return g_manager;
}

void DataManager::purgeForTests() {
    if (g_manager) g_manager->release();
    g_manager = nullptr;
}

bool DataManager::init() {
    MyData_ = GameData::newGameDataFromFile();
    MyInfo_ = UserInfo::create();
    return true;
}

bool DataManager::saveDatas() { return GameData::saveData2File(MyData_.get()); }
