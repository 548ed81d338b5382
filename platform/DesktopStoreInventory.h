#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StoreInventory.h"

// The desktop's store inventory: a JSON object of item id to balance in
// "StoreInventory.json" in the data folder, read once when made and written atomically on
// every change. A file that does not parse is kept aside and the inventory starts empty.
class DesktopStoreInventory : public StoreInventory {
public:
    static constexpr const char* kFileName = "StoreInventory.json";

    // Reads the file at path (the data folder's one when path is empty).
    explicit DesktopStoreInventory(std::string path = {});

    int64_t getBalance(const std::string& itemId) override;
    bool give(const std::string& itemId, int64_t amount) override;
    bool take(const std::string& itemId, int64_t amount) override;

    const std::string& getFilePath() const { return path_; }
    // The file's text for these balances, and the balances read from such text. Parsing
    // answers false for text that is not a JSON object; bad members are skipped and logged.
    std::string toJsonText() const;
    static bool parseJsonText(std::string_view text, std::vector<std::pair<std::string, int64_t>>& out,
                              const std::string& sourceName);

private:
    void load();
    bool save() const;
    int64_t* find(const std::string& itemId);

    std::string path_;
    // In file order, so that a rewrite keeps the file stable.
    std::vector<std::pair<std::string, int64_t>> balances_;
};
