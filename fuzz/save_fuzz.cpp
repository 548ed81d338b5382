// Feeds arbitrary bytes to the save loader and the store inventory's reader, in memory.
// Whatever loads must answer the screens' questions safely and write a save that loads back
// to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"
#include "platform/DesktopStoreInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    {
        std::string_view text(reinterpret_cast<const char*>(data), size);
        eng::RefPtr<GameData> record = GameData::newGameDataFromJsonText(text);
        if (record) {
            // What the screens ask of a loaded record must be safe for any saved values. The
            // answers are summed unsigned, only to keep them from being optimised away.
            auto u = [](int v) { return static_cast<unsigned>(v); };
            unsigned sink = u(record->getTotalStarCount()) + u(record->getTotalPUCount());
            sink += record->checkForLevelUp() ? 1u : 0u;
            sink += u(record->getNeededExpForLevel(record->getCurLevel() + 1));
            sink += u(GameData::getDailyLevelCashBonus(record->getCurLevel()));
            for (const auto& theme : record->getThemesArr()) {
                sink += u(theme->getCollectsCount()) + (theme->checkForNewLevel() ? 1u : 0u);
                const CollectRewards r = theme->getCollectRewards();
                sink += u(r.cash) + u(r.coins) + u(r.exp) + static_cast<unsigned>(theme->getPuzzlePath().size());
            }
            if (AchieveSystem* achieve = record->getMyAchieve()) {
                sink += u(achieve->checkAll4NewAchieve());
                for (const auto& entry : achieve->getMyAchieveDict()) {
                    sink += u(entry.second->getNeeded4NextLevel());
                    sink += static_cast<unsigned>(entry.second->getRewardsString().size());
                }
            }
            volatile unsigned keep = sink;
            (void)keep;

            const std::string saved = record->encodeToJsonText();
            eng::RefPtr<GameData> again = GameData::newGameDataFromJsonText(saved);
            if (!again || again->encodeToJsonText() != saved) {
                std::fprintf(stderr, "a loaded save does not load back to itself:\n%s\n", saved.c_str());
                std::abort();
            }
        }
    }
    {
        // The store inventory is the other JSON file in the player's folder: whatever it
        // reads holds no negative balance and no pending purchase without its ids.
        std::string_view text(reinterpret_cast<const char*>(data), size);
        DesktopStoreInventory::Contents contents;
        if (DesktopStoreInventory::parseJsonText(text, contents, "fuzz")) {
            for (const auto& entry : contents.balances) {
                if (entry.second < 0) std::abort();
            }
            if (contents.purchaseCount < 0) std::abort();
            for (const StorePurchase& p : contents.pending) {
                if (p.purchaseId.empty() || p.productId.empty()) std::abort();
            }
        }
    }
    eng::ReleasePool::getInstance().drain();
    return 0;
}
