#pragma once
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"

// The city's name on a banner at the top of the round while the player buys cards. Built
// invisible (transparent and small); show() pops it in. Centred on the layer's origin.
class ThemeTitleLayer : public eng::Layer {
public:
    static ThemeTitleLayer* create(const std::string& name);
    virtual bool initWithName(const std::string& name);

    virtual void show();

    virtual eng::Sprite* getTitleBkSprite() const { return titleBkSprite_.get(); }
    virtual void setTitleBkSprite(eng::Sprite* s) { titleBkSprite_ = s; }
    virtual CustomLabel* getTitleLabel() const { return titleLabel_.get(); }
    virtual void setTitleLabel(CustomLabel* l) { titleLabel_ = l; }

    // Where the round places the title, as fractions of the design size.
    static constexpr float kPlaceX = 0.47604166666666664f;
    static constexpr float kPlaceY = 0.9125f;

protected:
    ThemeTitleLayer() = default;

private:
    eng::RefPtr<eng::Sprite> titleBkSprite_;
    eng::RefPtr<CustomLabel> titleLabel_;
    // The label's own scale at its point size; the pop scales relative to it.
    float labelBaseScale_ = 1;
};
