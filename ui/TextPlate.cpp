#include "ui/TextPlate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/text/LabelTTF.h"

TextPlate* TextPlate::make() {
    auto* p = new (std::nothrow) TextPlate();
    if (!eng::finishCreate(p, p && p->initWithColor(kColor, 0, 0))) return nullptr;
    p->setAnchorPoint({0, 0});
    return p;
}

TextPlate* TextPlate::under(eng::Node* label) {
    if (!label) return nullptr;
    TextPlate* p = make();
    if (!p) return nullptr;
    p->label_ = label;
    label->addChild(p, -1000);
    p->follow();
    return p;
}

TextPlate* TextPlate::beside(eng::Node* label, int z) {
    if (!label || !label->getParent()) return nullptr;
    TextPlate* p = make();
    if (!p) return nullptr;
    p->label_ = label;
    label->getParent()->addChild(p, z);
    p->follow();
    return p;
}

bool TextPlate::isLight(const eng::Color3B& c) {
    // Light means closer in contrast to white than to black: such text fails on cream.
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return l > 0.18;
}

void TextPlate::follow() {
    eng::Node* label = label_;
    if (!label || !getParent()) return;
    // The plate sits in the label's own units; the margin stays in points however far up
    // the label is scaled.
    float sx = 1, sy = 1;
    for (const eng::Node* n = label; n; n = n->getParent()) {
        sx *= std::abs(n->getScaleX());
        sy *= std::abs(n->getScaleY());
    }
    sx = std::max(0.01f, sx);
    sy = std::max(0.01f, sy);
    // A text box can be far larger than its letters (a fixed-size cell): hug the ink.
    eng::Rect text(0, 0, label->getContentSize().width, label->getContentSize().height);
    if (const auto* ttf = dynamic_cast<const eng::LabelTTF*>(label)) {
        const eng::Rect ink = ttf->getInkRect();
        if (ink.size.width > 0 && ink.size.height > 0) text = ink;
    }
    const float mx = kMargin / sx, my = kMargin / sy;
    text = eng::Rect(text.origin.x - mx, text.origin.y - my, text.size.width + 2 * mx, text.size.height + 2 * my);
    if (getParent() != label) text = eng::applyTransform(text, label->nodeToParentTransform());
    setPosition(text.origin);
    changeWidthAndHeight(text.size.width, text.size.height);
    setVisible(label->isVisible() && isLight(label->getDisplayedColor()));
    setOpacity(static_cast<uint8_t>(kColor.a * label->getDisplayedOpacity() / 255));
}

void TextPlate::visit(eng::Renderer& renderer, const eng::AffineTransform& parent) {
    follow();
    eng::LayerColor::visit(renderer, parent);
}
