#include "platform/DesktopStoreInventory.h"

#include <limits>

#include "engine/io/RapidJson.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

DesktopStoreInventory::DesktopStoreInventory(std::string path) : path_(std::move(path)) {
    if (path_.empty()) path_ = eng::FileUtils::getInstance().getWritablePath() + kFileName;
    load();
}

bool DesktopStoreInventory::parseJsonText(std::string_view text,
                                          std::vector<std::pair<std::string, int64_t>>& out,
                                          const std::string& sourceName) {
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
    out.clear();
    for (const auto& m : std::as_const(doc).GetObject()) {
        std::string id(m.name.GetString(), m.name.GetStringLength());
        if (!m.value.IsInt64() || m.value.GetInt64() < 0) {
            eng::log("StoreInventory: %s: balance of \"%s\" is not a non-negative integer; skipped",
                     sourceName.c_str(), id.c_str());
            continue;
        }
        bool known = false;
        for (auto& [key, value] : out) {
            if (key == id) {  // the last of duplicate ids wins, as a JSON reader would have it
                value = m.value.GetInt64();
                known = true;
            }
        }
        if (!known) out.emplace_back(std::move(id), m.value.GetInt64());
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
    if (!parseJsonText(*text, balances_, path_)) {
        balances_.clear();
        std::string aside = eng::keepAside(path_);
        eng::log("StoreInventory: %s kept aside as %s; balances start at 0", path_.c_str(),
                 aside.empty() ? "(could not move it)" : aside.c_str());
    }
}

std::string DesktopStoreInventory::toJsonText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [id, value] : balances_) {
        writer.Key(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
        writer.Int64(value);
    }
    writer.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

bool DesktopStoreInventory::save() const { return eng::writeFileAtomically(path_, toJsonText()); }

int64_t* DesktopStoreInventory::find(const std::string& itemId) {
    for (auto& [id, value] : balances_) {
        if (id == itemId) return &value;
    }
    return nullptr;
}

int64_t DesktopStoreInventory::getBalance(const std::string& itemId) {
    const int64_t* v = find(itemId);
    return v ? *v : 0;
}

bool DesktopStoreInventory::give(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    int64_t* v = find(itemId);
    const bool added = !v;
    if (added) {
        balances_.emplace_back(itemId, 0);
        v = &balances_.back().second;
    }
    const int64_t before = *v;
    const int64_t room = std::numeric_limits<int64_t>::max() - before;
    *v += amount > room ? room : amount;
    if (save()) return true;
    // A balance only in memory would vanish at the next start: undo it and say so.
    if (added) {
        balances_.pop_back();
    } else {
        *v = before;
    }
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
