/*
 * Builds a banner and a name label, both transparent and below their final size, then fades and
 * scales them in together when show() is called. The banner is optional, but without the label the
 * layer is not created, so show() can use the label unchecked.
 */
#include "play/ThemeTitleLayer.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

ThemeTitleLayer* ThemeTitleLayer::create(const std::string& name) {
    auto* t = new (std::nothrow) ThemeTitleLayer();
    return eng::finishCreate(t, t && t->initWithName(name));
}

bool ThemeTitleLayer::initWithName(const std::string& name) {
    if (!Layer::init()) return false;
    if (eng::Sprite* banner = eng::Sprite::createWithName("UIRewards_Bk.png")) {
        banner->setAnchorPoint({0.5f, 0.5f});
        banner->setPosition(0, 0);
        banner->setScale(0.5f);
        banner->setOpacity(0);
        addChild(banner);
        setTitleBkSprite(banner);
    }
    CustomLabel* label = CustomLabel::create(name, 23, CustomLabel::AardvarkBold);
    if (!label) return false;
    // Read before the label is shrunk below, since show() needs the unshrunk scale to return to.
    labelBaseScale_ = label->getScale();
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, -5);
    label->setScale(0.9f * labelBaseScale_);
    label->setOpacity(0);
    addChild(label);
    setTitleLabel(label);
    return true;
}

// Both parts overshoot for 0.11 s and settle in 0.05 s. A label with a base scale of 0.5 goes from
// 0.45 to 0.55 and back to 0.5, while the banner goes from 0.5 to 0.8 and then 0.73.
void ThemeTitleLayer::show() {
    const float s = labelBaseScale_;
    titleLabel_->runAction(
        eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.11f, 1.1f * s), eng::FadeIn::create(0.11f)),
                              eng::ScaleTo::create(0.05f, 1.0f * s)));
    if (titleBkSprite_) {
        titleBkSprite_->runAction(
            eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(0.11f, 0.8f), eng::FadeIn::create(0.11f)),
                                  eng::ScaleTo::create(0.05f, 0.73f)));
    }
}
