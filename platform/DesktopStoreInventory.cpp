#include "platform/DesktopStoreInventory.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/RapidJson.h"

DesktopStoreInventory::DesktopStoreInventory(std::string path) : path_(std::move(path)) {
    if (path_.empty()) path_ = eng::FileUtils::getInstance().getWritablePath() + kFileName;
    load();
}

namespace {

// The pending purchases of the file; entries that are not two non-empty strings are skipped.
void readPending(const rapidjson::Value& list, std::vector<StorePurchase>& out, const std::string& sourceName) {
    if (!list.IsArray()) {
        eng::log("StoreInventory: %s: \"%s\" is not a list; skipped", sourceName.c_str(),
                 DesktopStoreInventory::kPendingKey);
        return;
    }
    for (const auto& entry : list.GetArray()) {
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
            continue;
        }
        out.push_back(std::move(p));
    }
}

}  // namespace

bool DesktopStoreInventory::parseJsonText(std::string_view text, Contents& out, const std::string& sourceName) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        if (doc.HasParseError()) {
            eng::log("StoreInventory: %s does not parse (%s at offset %zu)", sourceName.c_str(),
                     rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        } else {
            eng::log("StoreInventory: %s does not hold a JSON object", sourceName.c_str());
        }
        return false;
    }
    out = Contents{};
    for (const auto& m : std::as_const(doc).GetObject()) {
        std::string id(m.name.GetString(), m.name.GetStringLength());
        if (id == kPendingKey) {
            out.pending.clear();
            readPending(m.value, out.pending, sourceName);
            continue;
        }
        if (!m.value.IsInt64() || m.value.GetInt64() < 0) {
            eng::log("StoreInventory: %s: balance of \"%s\" is not a non-negative integer; skipped",
                     sourceName.c_str(), id.c_str());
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
    return true;
}

void DesktopStoreInventory::load() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.isFileExist(path_)) return;  // a new installation holds nothing yet
    std::optional<std::string> text = files.getFileData(path_);
    if (!text) {
        // The next change would replace it: move it out of the way first.
        std::string aside = eng::keepAside(path_);
        eng::log("StoreInventory: cannot read %s; kept aside as %s; balances start at 0", path_.c_str(),
                 aside.empty() ? "(could not move it)" : aside.c_str());
        return;
    }
    if (!parseJsonText(*text, contents_, path_)) {
        contents_ = Contents{};
        std::string aside = eng::keepAside(path_);
        eng::log("StoreInventory: %s kept aside as %s; balances start at 0", path_.c_str(),
                 aside.empty() ? "(could not move it)" : aside.c_str());
    }
}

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

bool DesktopStoreInventory::save() const { return eng::writeFileAtomically(path_, toJsonText()); }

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
    if (save()) return true;
    // A balance only in memory would vanish at the next start: undo it and say so.
    contents_ = before;
    return false;
}

bool DesktopStoreInventory::take(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    int64_t* v = find(itemId);
    if (!v || *v < amount) return false;
    *v -= amount;
    if (save()) return true;
    *v += amount;
    return false;
}

std::string DesktopStoreInventory::recordPurchase(const std::string& productId, const std::string& currencyId,
                                                  int64_t amount) {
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
        id = "desktop-" + std::to_string(++contents_.purchaseCount);
    } while (taken(id));
    if (amount > 0) credit(currencyId, amount);
    contents_.pending.push_back({id, productId});
    if (save()) return id;
    contents_ = before;
    return {};
}

bool DesktopStoreInventory::finishPurchase(const std::string& purchaseId) {
    for (auto it = contents_.pending.begin(); it != contents_.pending.end(); ++it) {
        if (it->purchaseId != purchaseId) continue;
        const StorePurchase kept = *it;
        const ptrdiff_t at = it - contents_.pending.begin();
        contents_.pending.erase(it);
        if (save()) return true;
        contents_.pending.insert(contents_.pending.begin() + at, kept);
        return false;
    }
    return false;
}
