// Feeds arbitrary bytes to the save loader, in memory. Whatever loads must write a save that
// loads back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"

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
            const std::string saved = record->encodeToJsonText();
            eng::RefPtr<GameData> again = GameData::newGameDataFromJsonText(saved);
            if (!again || again->encodeToJsonText() != saved) {
                std::fprintf(stderr, "a loaded save does not load back to itself:\n%s\n", saved.c_str());
                std::abort();
            }
        }
    }
    eng::ReleasePool::getInstance().drain();
    return 0;
}
