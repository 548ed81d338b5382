#pragma once
#include <string>
#include <unordered_map>

namespace eng {

// Maps the font names the game's code uses ("impact.ttf", "Arial") to the TTF files we ship,
// from "fonts/FontAliases.plist". A name not in the table is tried as a file name, then
// inside fonts/.
class FontAliases {
public:
    static FontAliases& getInstance();

    // Full path of the font for `name`, or "" when nothing matches.
    std::string resolve(const std::string& name);
    // Re-reads the table on the next resolve (tests that change resource roots).
    void reset();

private:
    FontAliases() = default;
    void load();
    bool loaded_ = false;
    std::unordered_map<std::string, std::string> aliases_;
};

}  // namespace eng
