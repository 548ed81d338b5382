/*
 * Translates power-up keys to catalogue indexes and back, picks and spends the player's stock,
 * marks card cells and passes statistics on. The player's data is fetched from the shared
 * DataManager at each use instead of being kept, and its absence is answered with 0, false or no
 * action. Picking leaves the stock untouched, so a caller that wants the picked power-up spent
 * passes its index to useAPUByIndex. The achievement observer is the one thing held between calls.
 */
#include "round/BingoUtility.h"

#include <algorithm>
#include <cstring>

#include "data/DataManager.h"
#include "data/PowerUpConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "round/Card.h"

namespace {
BingoUtility::AchieveObserver& observer() {
    // The initialiser runs on the first call, so the reset hook that empties the observer is
    // joined once however often this is called.
    static BingoUtility::AchieveObserver o = [] {
        eng::ResetRegistry::join("BingoUtility", [] { BingoUtility::setAchieveObserver({}); });
        return BingoUtility::AchieveObserver();
    }();
    return o;
}

GameData* playerData() { return DataManager::sharedDataManager()->getMyData(); }
}  // namespace

void BingoUtility::setAchieveObserver(AchieveObserver o) { observer() = std::move(o); }

int BingoUtility::getPUIndexByKey(const std::string& key) {
    // Row 0 is skipped, which leaves 0 free to mean that no key matched.
    for (int i = 1; i <= kPowerUpCount; ++i)
        if (key == PowerUpConfig[i].key) return i;
    return 0;
}

std::string BingoUtility::getPUKeyByIndex(int index) {
    if (index < 1 || index > kPowerUpCount) return {};
    return PowerUpConfig[index].key;
}

int BingoUtility::getARandomPU(const std::vector<int>& excluded) {
    GameData* data = playerData();
    if (!data || data->getTotalPUCount() < 1) return 0;
    // At most eleven kinds; a fixed buffer keeps the meter's pick free of allocation.
    int kept[kPowerUpCount];
    int keptCount = 0;
    for (const auto& [key, count] : data->getPowerUpDict()) {
        if (!count.isNumber()) break;
        int index = getPUIndexByKey(key);
        // A key from an unknown catalogue names no power-up the meter could show.
        if (index == 0) continue;
        if (std::find(excluded.begin(), excluded.end(), index) != excluded.end()) continue;
        if (count.asInt() >= 1 && keptCount < kPowerUpCount) kept[keptCount++] = index;
    }
    // The stock may consist of excluded kinds alone; answering here also keeps the modulo below
    // from dividing by zero.
    if (keptCount == 0) return 0;
    return kept[eng::random32() % static_cast<uint32_t>(keptCount)];
}

void BingoUtility::useAPUByIndex(int index) {
    if (index < 1 || index > kPowerUpCount) return;
    DataManager* dm = DataManager::sharedDataManager();
    GameData* data = dm->getMyData();
    if (!data) return;
    const char* key = PowerUpConfig[index].key;
    int old = data->getPUCountByKey(key);
    data->getPowerUpDict().set(key, eng::Value(old - 1));
    dm->saveDatas();
}

bool BingoUtility::haveANewAchieveValue(int value, const std::string& key) {
    // Told before the player data is looked up, so the observer counts a statistic even when there
    // are no achievements and the answer is false.
    if (observer()) observer()(value, key);
    GameData* data = playerData();
    AchieveSystem* achieve = data ? data->getMyAchieve() : nullptr;
    if (!achieve) return false;
    return achieve->getAValue(value, key);
}

int BingoUtility::productANeededCollectID(const std::vector<int>& ids) {
    if (ids.empty()) {
        eng::log("productANeededCollectID: no collection ids to choose from");
        return 0;
    }
    return ids[eng::random32() % ids.size()];
}

void BingoUtility::cardSetUpPU(Card* card, int count) {
    if (!card || count < 1) return;
    // 24 cells can carry a marker; asking for more could never finish.
    int free = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (!(r == 2 && c == 2) && card->powerups[r][c] == 0) ++free;
    if (count > free) {
        eng::log("cardSetUpPU: %d markers asked, %d cells free", count, free);
        count = free;
    }
    // A draw that hits the centre or a marked cell is thrown away without lowering count. The loop
    // can finish because count is by now at most free: with 20 cells marked, 4 are free, and a
    // request for 6 places 4.
    while (count > 0) {
        int row = static_cast<int>(eng::random32() % 5);
        int col = static_cast<int>(eng::random32() % 5);
        if ((row == 2 && col == 2) || card->powerups[row][col] != 0) continue;
        card->powerups[row][col] = 3;
        --count;
    }
}

// Coin and exp amounts come from the theme and fall to 0 without one, while collect and cash pay a
// flat 1.
int BingoUtility::getDoubRewardsByProperty(GameCellProperties kind, GameTheme* theme) {
    switch (kind) {
        case CellCollect:
        case CellCash: return 1;
        case CellCoin: return theme ? theme->getBaseCoin() : 0;
        case CellXp: return theme ? theme->getBaseExp() : 0;
        default: return 0;
    }
}
