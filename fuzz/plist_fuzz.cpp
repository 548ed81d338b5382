// Property lists come from resources/ and could be replaced by anyone: the reader must refuse
// or accept any input without crashing, and whatever it accepts must survive a write and a
// second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<eng::Value> value = eng::Plist::parse(xml, &error);
    if (!value) return 0;
    std::string written = eng::Plist::write(*value);
    std::optional<eng::Value> again = eng::Plist::parse(written, &error);
    if (!again || eng::Plist::write(*again) != written) std::abort();
    return 0;
}
