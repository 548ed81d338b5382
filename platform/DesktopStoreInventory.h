#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StoreInventory.h"

// The desktop's store inventory: a JSON object of item id to balance in
// "StoreInventory.json" in the data folder, with the purchases still pending under
// "pendingPurchases", the number of purchases ever recorded under "purchaseCount" (which
// makes the purchase ids) and the one-time gifts paid under "granted". Read once when made
// and written atomically on every change, the file it replaces kept as
// "StoreInventory.json.bak". A file that does not parse (or is no regular file) is kept
// aside and the backup restored, with a line that says so; so is a file that lost members
// in reading when its backup reads whole. Without a usable backup the inventory starts
// empty, and every gift counts as paid, since the player was here before: "granted" then
// holds kLostGiftsMark. In a folder known to take no files for a lasting reason (read-only,
// not a folder; see eng::setFolderKnownUnwritable) every change is kept in memory for the
// run, so that the game can be played; on a full disk changes are refused until it has room.
class DesktopStoreInventory : public StoreInventory {
public:
    static constexpr const char* kFileName = "StoreInventory.json";
    static constexpr const char* kPendingKey = "pendingPurchases";
    static constexpr const char* kPurchaseCountKey = "purchaseCount";
    static constexpr const char* kGrantedKey = "granted";
    static constexpr const char* kBackupSuffix = ".bak";
    // Under "granted": every gift counts as paid (the files that said which were lost).
    static constexpr const char* kLostGiftsMark = "*";
    // A real inventory is a few hundred bytes; anything near this is not one.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // What the file holds.
    struct Contents {
        // In file order, so that a rewrite keeps the file stable.
        std::vector<std::pair<std::string, int64_t>> balances;
        std::vector<StorePurchase> pending;
        int64_t purchaseCount = 0;
        std::vector<std::string> granted;
    };

    // Reads the file at path (the data folder's one when path is empty).
    explicit DesktopStoreInventory(std::string path = {});

    int64_t getBalance(const std::string& itemId) override;
    bool give(const std::string& itemId, int64_t amount) override;
    bool take(const std::string& itemId, int64_t amount) override;
    std::string recordPurchase(const std::string& productId, const std::string& currencyId, int64_t amount) override;
    std::vector<StorePurchase> getPendingPurchases() override { return contents_.pending; }
    bool finishPurchase(const std::string& purchaseId) override;
    bool grantOnce(const std::string& name, const Amounts& amounts) override;
    bool isGranted(const std::string& name) override;
    bool hasHeld(const std::string& itemId) override { return find(itemId) != nullptr; }

    const std::string& getFilePath() const { return path_; }
    std::string getBackupPath() const { return path_ + kBackupSuffix; }
    // The file's text for these contents, and the contents read from such text. Parsing
    // answers false for text that is not a JSON object, with the reason in error when it is
    // given (else logged); bad members are skipped and logged, and counted in skipped.
    std::string toJsonText() const;
    static bool parseJsonText(std::string_view text, Contents& out, const std::string& sourceName,
                              int* skipped = nullptr, std::string* error = nullptr);

private:
    void load();
    // The contents of a file, or false with what is wrong in problem.
    // skipped, when given, gets the count of members skipped; else a file that lost any is
    // copied aside.
    bool readFile(const std::string& path, Contents& out, std::string& problem, int* skipped = nullptr,
                  std::string* bytes = nullptr);
    bool save() const;
    // Writes the contents, or puts before back and answers false; within a commit of
    // several files, before comes back should the commit fail.
    bool saveOrRestore(const Contents& before);
    int64_t* find(const std::string& itemId);

    // Adds to a balance in memory (saturating).
    void credit(const std::string& itemId, int64_t amount);

    std::string path_;
    Contents contents_;
    // A file stood here that could not be used: whatever it had granted stays granted.
    bool lostDamagedFile_ = false;
    // The folder cannot take files for good: changes live in memory, as the player is told once.
    bool memoryOnly_ = false;
    mutable bool toldMemoryOnly_ = false;
};
