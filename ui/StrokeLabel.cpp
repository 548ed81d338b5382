/*
 * Draws one text as three stacked labels: the front label at z 1, the stroke copy at z 0 and the
 * shadow at z -1. Both create() forms end in initWithLabel(), which makes the two copies from the
 * front label. Later text changes go to the front label first and are taken from it by the copies.
 */
#include "ui/StrokeLabel.h"

StrokeLabel* StrokeLabel::create(eng::LabelTTF* label, float strokeSize, const eng::Color3B& strokeColor) {
    auto* s = new (std::nothrow) StrokeLabel();
    return eng::finishCreate(s, s && s->initWithLabel(label, strokeSize, strokeColor));
}

StrokeLabel* StrokeLabel::create(const std::string& text, const std::string& fontName, float fontSize, float strokeSize,
                                 const eng::Color3B& strokeColor) {
    auto* s = new (std::nothrow) StrokeLabel();
    return eng::finishCreate(s, s && s->init(text, fontName, fontSize, strokeSize, strokeColor));
}

bool StrokeLabel::init(const std::string& text, const std::string& fontName, float fontSize, float strokeSize,
                       const eng::Color3B& strokeColor) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, fontName, fontSize);
    if (!label) return false;
    return initWithLabel(label, strokeSize, strokeColor);
}

// The copies show the front label's drawn text, so a text is drawn once, not three times.
eng::LabelTTF* StrokeLabel::copyOf(eng::LabelTTF* label) const { return eng::LabelTTF::createLike(*label); }

bool StrokeLabel::initWithLabel(eng::LabelTTF* label, float strokeSize, const eng::Color3B& strokeColor) {
    if (!label || !Node::init()) return false;
    strokeSize_ = strokeSize;
    strokeColor_ = strokeColor;
    setAnchorPoint({0.5f, 0.5f});

    // With bottom-left anchors at the origin, the front label fills the node's content box and the
    // stroke copy falls exactly behind it.
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    label_ = label;
    addChild(label, 1);
    setContentSize(label->getContentSize());

    eng::LabelTTF* stroke = copyOf(label);
    eng::LabelTTF* shadow = copyOf(label);
    // Both copies are required: if either is missing, init fails even though the front label is
    // already a child.
    if (!stroke || !shadow) return false;
    stroke->setAnchorPoint({0, 0});
    stroke->setPosition(0, 0);
    stroke->setColor(strokeColor);
    strokeSprite_ = stroke;
    addChild(stroke, 0);

    shadow->setAnchorPoint({0, 0});
    shadow->setPosition(0.5f, -1.0f);
    shadow->setColor(strokeColor);
    shadow->setVisible(true);
    shadow_ = shadow;
    addChild(shadow, -1);
    return true;
}

void StrokeLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
    // The front label must have the new text by now, since the copies read theirs from it; done
    // earlier, they would show the previous text.
    strokeSprite_->setStringFrom(*label_);
    shadow_->setStringFrom(*label_);
}

const std::string& StrokeLabel::getString() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return label_ ? label_->getString() : empty;
}

void StrokeLabel::setColor(const eng::Color3B& c) {
    // The node itself draws nothing; keeping its colour equal lets getColor() answer the
    // front label's.
    Node::setColor(c);
    if (label_) label_->setColor(c);
}

void StrokeLabel::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    // Before initWithLabel() has run there are no labels, and only the node's own value changes.
    if (label_) label_->setOpacity(o);
    if (strokeSprite_) strokeSprite_->setOpacity(o);
}
