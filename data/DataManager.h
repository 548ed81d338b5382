#pragma once
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

// How every screen reaches the player record and the currencies. Created on first use: the
// record is read from the save file (or set up new) and the first-start grant runs.
class DataManager : public eng::Ref {
public:
    static DataManager* sharedDataManager();
    // Drops the singleton so that the next use reads everything again, as a restart would.
    static void purgeForTests();

    bool init();

    virtual UserInfo* getMyInfo() const { return MyInfo_.get(); }
    virtual void setMyInfo(UserInfo* info) { MyInfo_ = info; }
    virtual GameData* getMyData() const { return MyData_.get(); }
    virtual void setMyData(GameData* data) { MyData_ = data; }

    // Saves the record now; false when it could not be written (the old files remain as
    // they were, and the player is told once per reason through SaveFailureNotice) or when
    // a save of it is being written already.
    bool saveDatas();

protected:
    DataManager() = default;

private:
    eng::RefPtr<UserInfo> MyInfo_;
    eng::RefPtr<GameData> MyData_;
};
