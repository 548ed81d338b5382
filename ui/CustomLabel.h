#pragma once
#include <string>

#include "engine/text/LabelBMFont.h"

// A bitmap-font label given a text, a point size and a font: the family "AardvarkBold"
// picks the 60-unit font above size 25 and the 40-unit one at 25 and below; any other font
// is a .fnt file name. The label is centre-aligned and scaled so its glyphs stand at the
// asked size; a negative size keeps the font's own size.
class CustomLabel : public eng::LabelBMFont {
public:
    static constexpr const char* AardvarkBold = "AardvarkBold";
    static constexpr const char* AardvarkBold60 = "fonts/AardvarkBold60.fnt";
    static constexpr const char* AardvarkBold40 = "fonts/AardvarkBold.fnt";
    static constexpr const char* AardvarkBold160 = "fonts/AardvarkBold160.fnt";
    static constexpr const char* Butter35 = "fonts/butter35.fnt";

    // nullptr when the font file cannot be loaded.
    static CustomLabel* create(const std::string& text, float size, const std::string& font);
    virtual bool init(const std::string& text, float size, const std::string& font);
    using eng::LabelBMFont::init;

    // The file a font name and size resolve to, and the units that file is drawn at.
    static std::string fontFileFor(const std::string& font, float size);
    static float baseSizeFor(const std::string& font, float size);
    // The scale that shows `font` at `size` points (1 for a negative size).
    static float scaleFor(const std::string& font, float size);

protected:
    CustomLabel() = default;
};
