/*
 * Builds the pause screen in one pass and sends closing through a callable supplied by the
 * creator. The Resume button calls closeLayer(), and the same item is registered as default and
 * cancel item, so those routes share its action. closeLayer() then hands control to the callable,
 * or to the base class when none was given.
 */
#include "play/PauseLayer.h"

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/UiServices.h"

namespace {
// The countdown's band, taller so that it holds the title, the button and the hint.
constexpr float kBandHeightScale = 2.0f;
}  // namespace

PauseLayer* PauseLayer::create(std::function<void()> resume) {
    auto* p = new (std::nothrow) PauseLayer();
    return eng::finishCreate(p, p && p->initWithResume(std::move(resume)));
}

bool PauseLayer::initWithResume(std::function<void()> resume) {
    if (!DialogLayer::init()) return false;
    resume_ = std::move(resume);
    eng::Director* d = eng::Director::getInstance();
    const eng::Size visible = d->getVisibleSize();
    const eng::Vec2 origin = d->getVisibleOrigin();
    const eng::Vec2 centre = origin + eng::Vec2(visible.width / 2, visible.height / 2);

    if (eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, kDimOpacity}, visible.width, visible.height)) {
        dim->setPosition(origin);
        addChild(dim, 0);
    }
    // The band and title are required: without either, initialisation fails. The dimming layer and
    // the hint may be missing.
    eng::Sprite* band = DialogChrome::addPicture(this, "WaitingLayer_Bk.png", centre, 1);
    if (!band) return false;
    const float w = band->getContentSize().width;
    // Stretches the band to the full design width whatever the picture's own width; the check
    // avoids dividing by zero.
    if (w > 0) band->setScale(d->getDesignResolutionSize().width / w, kBandHeightScale);

    title_ = DialogChrome::addLabel(this, "Paused", 32, CustomLabel::AardvarkBold, centre + eng::Vec2(0, 36), 2);
    DialogChrome::addLabel(this, "P or Start to play on, F1 for the keys", 11, CustomLabel::AardvarkBold,
                           centre + eng::Vec2(0, -44), 2);
    DialogMenu* menu = DialogChrome::addButton(this, "UIButton_Green.png", centre + eng::Vec2(0, -10), 2, [this] {
        UiServices::get().playGameEffcet("click.wav");
        closeLayer();
    });
    // The empty check must precede the [0] access below.
    if (!title_ || !menu || menu->getChildren().empty()) return false;
    DialogChrome::addLabel(this, "Resume", 20, CustomLabel::AardvarkBold, centre + eng::Vec2(0, -10), 3);
    resumeItem_ = dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
    setDefaultItem(resumeItem_);
    setCancelItem(resumeItem_);
    return true;
}

void PauseLayer::closeLayer() {
    // The round takes this layer away; the callable must not outlive the call.
    std::function<void()> go = resume_;
    // Running the copy keeps the callable alive even if the call destroys this layer and resume_
    // with it. No member may be touched afterwards, hence the immediate return.
    if (go) {
        go();
        return;
    }
    DialogLayer::closeLayer();
}
