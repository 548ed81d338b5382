#include "data/DataManager.h"

#include "data/PlayerCommit.h"
#include "data/SaveStore.h"
#include "engine/core/ResetRegistry.h"
#include "ui/SaveFailureNotice.h"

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

bool DataManager::saveDatas() {
    GameData* data = MyData_.get();
    // A save asked for while one is written is skipped: that one writes this record.
    if (!data || data->getIsSaving()) return false;
    PlayerCommit::reportWriterFailures();
    if (GameData::saveData2File(data)) return true;
    // The callers go on either way; the player hears of it once per reason.
    SaveFailureNotice::report(SaveStore::getLastError(), SaveStore::getSavePath());
    return false;
}
