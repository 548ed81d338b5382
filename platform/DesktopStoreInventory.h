#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StoreInventory.h"

// The desktop's store inventory: a JSON object of item id to balance in
// "StoreInventory.json" in the data folder, with the purchases still pending under
// "pendingPurchases" and the number of purchases ever recorded under "purchaseCount" (which
// makes the purchase ids). Read once when made and written atomically on every change. A
// file that does not parse is kept aside and the inventory starts empty.
class DesktopStoreInventory : public StoreInventory {
public:
    static constexpr const char* kFileName = "StoreInventory.json";
    static constexpr const char* kPendingKey = "pendingPurchases";
    static constexpr const char* kPurchaseCountKey = "purchaseCount";

    // What the file holds.
    struct Contents {
        // In file order, so that a rewrite keeps the file stable.
        std::vector<std::pair<std::string, int64_t>> balances;
        std::vector<StorePurchase> pending;
        int64_t purchaseCount = 0;
    };

    // Reads the file at path (the data folder's one when path is empty).
    explicit DesktopStoreInventory(std::string path = {});

    int64_t getBalance(const std::string& itemId) override;
    bool give(const std::string& itemId, int64_t amount) override;
    bool take(const std::string& itemId, int64_t amount) override;
    std::string recordPurchase(const std::string& productId, const std::string& currencyId,
                               int64_t amount) override;
    std::vector<StorePurchase> getPendingPurchases() override { return contents_.pending; }
    bool finishPurchase(const std::string& purchaseId) override;

    const std::string& getFilePath() const { return path_; }
    // The file's text for these contents, and the contents read from such text. Parsing
    // answers false for text that is not a JSON object; bad members are skipped and logged.
    std::string toJsonText() const;
    static bool parseJsonText(std::string_view text, Contents& out, const std::string& sourceName);

private:
    void load();
    bool save() const;
    int64_t* find(const std::string& itemId);

    // Adds to a balance in memory (saturating).
    void credit(const std::string& itemId, int64_t amount);

    std::string path_;
    Contents contents_;
};
