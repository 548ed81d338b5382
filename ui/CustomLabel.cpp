/*
 * Turns a font name and a point size into a font file and a scale. init() loads the file, then
 * scales the label by the ratio of the asked size to the file's base size.
 */
#include "ui/CustomLabel.h"

#include "engine/core/Director.h"

CustomLabel* CustomLabel::create(const std::string& text, float size, const std::string& font) {
    auto* l = new (std::nothrow) CustomLabel();
    return eng::finishCreate(l, l && l->init(text, size, font));
}

std::string CustomLabel::fontFileFor(const std::string& font, float size) {
    if (font == AardvarkBold) return size > 25 ? AardvarkBold60 : AardvarkBold40;
    return font;
}

float CustomLabel::baseSizeFor(const std::string& font, float size) {
    // Must use the same limit as fontFileFor(), or the scale would belong to the other file.
    if (font == AardvarkBold && size > 25) return 60;
    if (font == AardvarkBold160) return 160;
    if (font == Butter35) return 35;
    return 40;
}

float CustomLabel::scaleFor(const std::string& font, float size) {
    if (size < 0) return 1;
    float contentScale = eng::Director::getInstance()->getContentScaleFactor();
    // At content scale 1, AardvarkBold at 20 gives 20 / 40 = 0.5; at content scale 2 it gives 20 /
    // 20 = 1.
    return size / (baseSizeFor(font, size) / contentScale);
}

bool CustomLabel::init(const std::string& text, float size, const std::string& font) {
    if (!initWithString(text, fontFileFor(font, size), 0, eng::TextHAlignment::Center, {})) return false;
    setAlignment(eng::TextHAlignment::Center);
    setScale(scaleFor(font, size));
    return true;
}
