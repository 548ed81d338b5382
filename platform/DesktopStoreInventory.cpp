/*
 * Keeps the desktop store's balances, paid gifts and pending purchases in one JSON file with a
 * backup. The constructor settles the path and whether the disk can be used, then load() fills
 * contents_ through readFile and parseJsonText, turning to the backup when the main file fails.
 * Methods that change something share one pattern: check the arguments, copy contents_, change it,
 * then call saveOrRestore, which writes the whole file or puts the copy back. In a folder that
 * cannot be written for good, save() reports success and the changes live in memory.
 */
#include "platform/DesktopStoreInventory.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/RapidJson.h"

namespace fs = std::filesystem;

DesktopStoreInventory::DesktopStoreInventory(std::string path) : path_(std::move(path)) {
    if (path_.empty()) path_ = eng::FileUtils::getInstance().getWritablePath() + kFileName;
    if (eng::isInFolderKnownUnwritable(path_)) {
        // A full disk may get room again while the game runs: there changes are refused, so
        // that memory and disk stay in step; a folder that refuses for good plays in memory.
        const std::string why = eng::OwnedFile::whyFolderIsNotWritable(fs::path(path_).parent_path().string());
        memoryOnly_ = !why.empty() && why != std::strerror(ENOSPC) && why != std::strerror(EDQUOT);
    }
    // Must come last: load() may itself call save(), which needs path_ and memoryOnly_ settled.
    load();
}

namespace {

// The pending purchases of the file; entries that are not two non-empty strings are skipped.
void readPending(const rapidjson::Value& list, std::vector<StorePurchase>& out, const std::string& sourceName,
                 int& skipped) {
    if (!list.IsArray()) {
        eng::log("StoreInventory: %s: \"%s\" is not a list; skipped", sourceName.c_str(),
                 DesktopStoreInventory::kPendingKey);
        ++skipped;
        return;
    }
    for (const auto& entry : list.GetArray()) {
        // For an entry that is not an object id stays null, so both texts come back empty and the
        // check below skips it like one that lacks its ids.
        const rapidjson::Value* id = entry.IsObject() ? &entry : nullptr;
        auto text = [&](const char* name) -> std::string {
            if (!id) return {};
            auto m = id->FindMember(name);
            if (m == id->MemberEnd() || !m->value.IsString()) return {};
            return std::string(m->value.GetString(), m->value.GetStringLength());
        };
        StorePurchase p{text("purchaseId"), text("productId")};
        if (p.purchaseId.empty() || p.productId.empty()) {
            eng::log("StoreInventory: %s: a pending purchase without its ids; skipped", sourceName.c_str());
            ++skipped;
            continue;
        }
        out.push_back(std::move(p));
    }
}

// The names of the gifts paid; anything but a list of strings is skipped.
void readGranted(const rapidjson::Value& list, std::vector<std::string>& out, const std::string& sourceName,
                 int& skipped) {
    // A value that is not a list counts as one skipped member, which is enough to make load() look
    // at the backup or keep a copy.
    if (!list.IsArray()) {
        eng::log("StoreInventory: %s: \"%s\" is not a list; skipped", sourceName.c_str(),
                 DesktopStoreInventory::kGrantedKey);
        ++skipped;
        return;
    }
    for (const auto& entry : list.GetArray()) {
        if (!entry.IsString()) {
            eng::log("StoreInventory: %s: a granted gift without a name; skipped", sourceName.c_str());
            ++skipped;
            continue;
        }
        out.emplace_back(entry.GetString(), entry.GetStringLength());
    }
}

}  // namespace

// Fails only when the text is not a JSON object, and then leaves out untouched. Members it cannot
// use are logged, counted and left out while the rest is still read, so callers must look at the
// skipped count before they let the file be overwritten. With error given, the caller gets the
// problem text and does the logging.
bool DesktopStoreInventory::parseJsonText(std::string_view text, Contents& out, const std::string& sourceName,
                                          int* skippedOut, std::string* error) {
    int skipped = 0;
    rapidjson::Document doc;
    // The iterative parser keeps its own stack, so deeply nested text does not use up the call
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        std::string problem = "does not hold a JSON object";
        if (doc.HasParseError()) {
            problem = std::string("does not parse (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                      " at offset " + std::to_string(doc.GetErrorOffset()) + ")";
        }
        if (error) {
            *error = problem;
        } else {
            eng::log("StoreInventory: %s %s", sourceName.c_str(), problem.c_str());
        }
        return false;
    }
    out = Contents{};
    for (const auto& m : std::as_const(doc).GetObject()) {
        std::string id(m.name.GetString(), m.name.GetStringLength());
        if (id == kPendingKey) {
            // Cleared so that a repeated key replaces the earlier list instead of adding to it,
            // which could list a purchase twice.
            out.pending.clear();
            readPending(m.value, out.pending, sourceName, skipped);
            continue;
        }
        if (id == kGrantedKey) {
            out.granted.clear();
            readGranted(m.value, out.granted, sourceName, skipped);
            continue;
        }
        // The two list keys are handled above, so what is left must be a whole number, the
        // purchase count included. 5 is accepted; -5, 5.0 and "5" are skipped. Refusing negatives
        // here also keeps the subtraction in credit() from overflowing.
        if (!m.value.IsInt64() || m.value.GetInt64() < 0) {
            eng::log("StoreInventory: %s: balance of \"%s\" is not a non-negative integer; skipped", sourceName.c_str(),
                     id.c_str());
            ++skipped;
            continue;
        }
        if (id == kPurchaseCountKey) {
            out.purchaseCount = m.value.GetInt64();
            continue;
        }
        bool known = false;
        for (auto& [key, value] : out.balances) {
            if (key == id) {  // the last of duplicate ids wins, as a JSON reader would have it
                value = m.value.GetInt64();
                known = true;
            }
        }
        if (!known) out.balances.emplace_back(std::move(id), m.value.GetInt64());
    }
    if (skippedOut) *skippedOut = skipped;
    return true;
}

// Works in two ways. With skippedOut the caller takes charge of skipped members and can get the
// raw bytes to keep a copy; without it this method puts a copy aside itself, and bytes is not
// filled. On failure, problem holds words that follow the path in a log line, such as "is
// missing".
bool DesktopStoreInventory::readFile(const std::string& path, Contents& out, std::string& problem, int* skippedOut,
                                     std::string* bytes) {
    eng::OwnedFile::Result r = eng::OwnedFile::read(path, kMaxFileBytes);
    if (r.status == eng::OwnedFile::Status::Missing) {
        problem = "is missing";
        return false;
    }
    if (r.status != eng::OwnedFile::Status::Read) {
        problem = (r.status == eng::OwnedFile::Status::Unreadable ? "cannot be read: " : "") + r.problem;
        return false;
    }
    int skipped = 0;
    if (!parseJsonText(r.bytes, out, path, &skipped, &problem)) return false;
    if (skippedOut) {
        *skippedOut = skipped;
        if (bytes) *bytes = std::move(r.bytes);
        return true;
    }
    if (skipped > 0) {
        // A skipped member is not written back: keep the file as it was before it is.
        std::string copy = eng::keepCopyAside(path, r.bytes);
        eng::log("StoreInventory: reading %s skipped %d %s; the file as it was is kept as %s", path.c_str(), skipped,
                 skipped == 1 ? "member" : "members", copy.empty() ? "(could not copy it)" : copy.c_str());
    }
    return true;
}

// Ends in one of these states: the main file as read; the backup, when the main file is missing,
// unusable or has skipped members while the backup has none; empty contents for a new
// installation; or empty contents with the gifts marked as paid, when neither file can be used.
void DesktopStoreInventory::load() {
    const std::string backup = getBackupPath();
    const size_t slash = path_.rfind('/');
    // Runs before any read, so that the files are read as recovery leaves them. It takes the
    // folder: "a/b/store.json" gives "a/b/", and a bare "store.json" gives ".".
    eng::FileCommit::recover(slash == std::string::npos ? std::string(".") : path_.substr(0, slash + 1));
    eng::sweepStaleTemporaries(path_);
    eng::sweepStaleTemporaries(backup);
    std::string problem;
    int skipped = 0;
    std::string bytes;
    if (readFile(path_, contents_, problem, &skipped, &bytes)) {
        if (skipped == 0) return;
        // The next change moves this file into the backup: a whole backup must not give way to it.
        Contents whole;
        std::string backupProblem;
        int backupSkipped = 0;
        // The backup is read into its own object, so if it is unusable or has skipped members too,
        // contents_ still holds what the main file gave.
        if (eng::OwnedFile::exists(backup) && readFile(backup, whole, backupProblem, &backupSkipped) &&
            backupSkipped == 0) {
            // The restored balances are not written here. If no change follows, the next start
            // finds the main file gone and takes the backup again through the branch further down.
            std::string aside = eng::keepAside(path_);
            eng::log(
                "StoreInventory: reading %s skipped %d %s; kept aside as %s; restored the balances from its "
                "backup %s, which reads whole",
                path_.c_str(), skipped, skipped == 1 ? "member" : "members",
                aside.empty() ? "(could not move it)" : aside.c_str(), backup.c_str());
            contents_ = std::move(whole);
            return;
        }
        std::string copy = eng::keepCopyAside(path_, bytes);
        eng::log("StoreInventory: reading %s skipped %d %s; the file as it was is kept as %s", path_.c_str(), skipped,
                 skipped == 1 ? "member" : "members", copy.empty() ? "(could not copy it)" : copy.c_str());
        return;
    }
    contents_ = Contents{};
    // A missing main file alone does not mean a new installation: if a backup is there, it is
    // tried first.
    const bool mainMissing = !eng::OwnedFile::exists(path_);
    if (mainMissing && !eng::OwnedFile::exists(backup)) return;  // a new installation holds nothing yet

    // The next change would replace what could not be used: move it out of the way first.
    std::string asideNote;
    if (!mainMissing) {
        std::string aside = eng::keepAside(path_);
        asideNote = "; kept aside as " + (aside.empty() ? std::string("(could not move it)") : aside);
    }
    std::string backupProblem = "is missing";
    // Unlike the check above, a backup with skipped members is accepted here, since there is
    // nothing better to fall back on; readFile then keeps a copy of it.
    if (eng::OwnedFile::exists(backup) && readFile(backup, contents_, backupProblem)) {
        eng::log("StoreInventory: %s %s%s; restored the balances from its backup %s", path_.c_str(), problem.c_str(),
                 asideNote.c_str(), backup.c_str());
        return;
    }
    contents_ = Contents{};
    // Makes isGranted answer yes for every name during this run, even if the mark added below
    // cannot be written.
    lostDamagedFile_ = true;
    std::string backupAside;
    if (eng::OwnedFile::exists(backup)) {
        std::string aside = eng::keepAside(backup);
        backupAside = ", kept aside as " + (aside.empty() ? std::string("(could not move it)") : aside);
    }
    // The player was here before: the gifts count as paid, and the file says so from now on,
    // so that the next start (which finds no damaged file) does not pay them again.
    contents_.granted.push_back(kLostGiftsMark);
    const bool kept = save();
    eng::log("StoreInventory: %s %s%s; its backup %s%s; balances start at 0 and the gifts count as paid%s",
             path_.c_str(), problem.c_str(), asideNote.c_str(), backupProblem.c_str(), backupAside.c_str(),
             kept ? "" : " (this could not be written)");
}

// Empty lists are left out, and parseJsonText starts from empty contents, so they read back as
// empty. Strings are written with their length, which keeps one with a zero character whole.
std::string DesktopStoreInventory::toJsonText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [id, value] : contents_.balances) {
        writer.Key(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
        writer.Int64(value);
    }
    // Absent until the first purchase, so that a file of balances alone stays as it was.
    if (contents_.purchaseCount > 0) {
        writer.Key(kPurchaseCountKey);
        writer.Int64(contents_.purchaseCount);
    }
    if (!contents_.granted.empty()) {
        writer.Key(kGrantedKey);
        writer.StartArray();
        for (const std::string& name : contents_.granted) {
            writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        }
        writer.EndArray();
    }
    if (!contents_.pending.empty()) {
        writer.Key(kPendingKey);
        writer.StartArray();
        for (const StorePurchase& p : contents_.pending) {
            writer.StartObject();
            writer.Key("purchaseId");
            writer.String(p.purchaseId.c_str(), static_cast<rapidjson::SizeType>(p.purchaseId.size()));
            writer.Key("productId");
            writer.String(p.productId.c_str(), static_cast<rapidjson::SizeType>(p.productId.size()));
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

bool DesktopStoreInventory::save() const {
    if (memoryOnly_) {
        // The player has been told that progress cannot be saved; refusing every change on
        // top would leave them without the start grant and unable to buy a single card.
        if (!toldMemoryOnly_) {
            toldMemoryOnly_ = true;
            eng::log(
                "StoreInventory: %s cannot be written; balances are kept in memory for this run only, and "
                "nothing of it will be kept",
                path_.c_str());
        }
        return true;
    }
    return eng::FileCommit::save(path_, toJsonText(), getBackupPath());
}

// before must be a copy taken ahead of the change, and it holds everything: balances, gifts,
// pending purchases and the purchase count go back together.
bool DesktopStoreInventory::saveOrRestore(const Contents& before) {
    // With a commit scope open, a failure may be reported after save() has returned true, so the
    // undo is registered as well, and before the write. It uses this object, which must still
    // exist when the scope ends.
    if (eng::FileCommit::isScopeOpen()) eng::FileCommit::onFailure([this, before] { contents_ = before; });
    if (save()) return true;
    contents_ = before;
    return false;
}

// The pointer leads into the balances vector: adding a balance or assigning contents_ makes it
// invalid.
int64_t* DesktopStoreInventory::find(const std::string& itemId) {
    for (auto& [id, value] : contents_.balances) {
        if (id == itemId) return &value;
    }
    return nullptr;
}

int64_t DesktopStoreInventory::getBalance(const std::string& itemId) {
    const int64_t* v = find(itemId);
    return v ? *v : 0;
}

// Creates a missing balance at 0 and stops at the largest int64 instead of overflowing: with 10
// left below the limit, a credit of 25 adds 10. Callers pass amounts above zero and do the saving
// themselves.
void DesktopStoreInventory::credit(const std::string& itemId, int64_t amount) {
    int64_t* v = find(itemId);
    if (!v) {
        contents_.balances.emplace_back(itemId, 0);
        v = &contents_.balances.back().second;
    }
    const int64_t room = std::numeric_limits<int64_t>::max() - *v;
    *v += amount > room ? room : amount;
}

bool DesktopStoreInventory::give(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    const Contents before = contents_;
    credit(itemId, amount);
    // A balance only in memory would vanish at the next start: undo it and say so.
    return saveOrRestore(before);
}

bool DesktopStoreInventory::take(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    int64_t* v = find(itemId);
    // All or nothing: taking 7 from a balance of 5 fails and changes nothing, while taking 5
    // leaves an entry of 0. Copying contents_ below does not move the balances, so v stays valid.
    if (!v || *v < amount) return false;
    const Contents before = contents_;
    *v -= amount;
    return saveOrRestore(before);
}

std::string DesktopStoreInventory::recordPurchase(const std::string& productId, const std::string& currencyId,
                                                  int64_t amount) {
    // A purchase with amount 0 needs no currency: it is still recorded as pending, but credits
    // nothing. An empty result means that nothing was recorded.
    if (productId.empty() || amount < 0 || (amount > 0 && currencyId.empty())) return {};
    const Contents before = contents_;
    std::string id;
    // A hand-edited file may list an id the count has not reached: never hand out one twice.
    auto taken = [this](const std::string& candidate) {
        for (const StorePurchase& p : contents_.pending) {
            if (p.purchaseId == candidate) return true;
        }
        return false;
    };
    do {
        // With a count of 3 and "desktop-4" already pending, the loop passes 4 and hands out
        // "desktop-5", leaving the count at 5. If the save fails the count goes back too, so the
        // number can be used again.
        id = "desktop-" + std::to_string(++contents_.purchaseCount);
    } while (taken(id));
    if (amount > 0) credit(currencyId, amount);
    // The credit and the pending entry go out in the same save, so the file cannot hold one
    // without the other.
    contents_.pending.push_back({id, productId});
    if (saveOrRestore(before)) return id;
    return {};
}

// Returns false both for an id that is not pending and for a failed save; in the second case the
// purchase is pending again.
bool DesktopStoreInventory::finishPurchase(const std::string& purchaseId) {
    for (auto it = contents_.pending.begin(); it != contents_.pending.end(); ++it) {
        if (it->purchaseId != purchaseId) continue;
        const Contents before = contents_;
        contents_.pending.erase(it);
        // The erase makes the iterator invalid, so the loop must end here.
        return saveOrRestore(before);
    }
    return false;
}

bool DesktopStoreInventory::isGranted(const std::string& name) {
    if (lostDamagedFile_) return true;
    for (const std::string& g : contents_.granted) {
        // The mark stands for all gifts, whatever name is asked for, because the list of those
        // really paid was lost with the damaged file.
        if (g == kLostGiftsMark) return true;
    }
    for (const std::string& g : contents_.granted) {
        if (g == name) return true;
    }
    return false;
}

// False means either that the gift was paid before or that the save failed, in which case both the
// credits and the name are undone and a later call can try again.
bool DesktopStoreInventory::grantOnce(const std::string& name, const Amounts& amounts) {
    if (isGranted(name)) return false;
    const Contents before = contents_;
    for (const auto& [itemId, amount] : amounts) {
        // An amount of zero or less credits nothing, yet the gift still counts as paid.
        if (amount > 0) credit(itemId, amount);
    }
    contents_.granted.push_back(name);
    return saveOrRestore(before);
}
