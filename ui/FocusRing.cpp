/*
 * Draws a rectangular focus frame from plain coloured bars and fades it in and out without end.
 * The content size is the single source for the geometry: it is set first, then layOut rebuilds
 * the bars from it, while the fade runs on the ring itself and so survives a resize.
 */
#include "ui/FocusRing.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/LayerColor.h"

namespace {
const eng::Color4B kEdgeColour{70, 25, 0, 255};
const eng::Color4B kBrightColour{255, 190, 0, 255};
}  // namespace

FocusRing* FocusRing::create(eng::Size size) {
    auto* r = new (std::nothrow) FocusRing();
    return eng::finishCreate(r, r && r->initWithSize(size));
}

bool FocusRing::initWithSize(eng::Size size) {
    if (!eng::Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // The ring's own node draws nothing, so its fade shows only because the opacity passes down to
    // the bars.
    setCascadeOpacityEnabled(true);
    setContentSize(size);
    layOut();
    auto* breath = eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(0.6f, 150), eng::FadeTo::create(0.6f, 255)));
    breath->setTag(kBreathTag);
    runAction(breath);
    return true;
}

void FocusRing::setRingSize(eng::Size size) {
    if (size.width == getContentSize().width && size.height == getContentSize().height) return;
    setContentSize(size);
    layOut();
}

// Four bars of each colour around the inside: the edge outermost, then the bright band.
void FocusRing::layOut() {
    removeAllChildrenWithCleanup(true);
    const float w = getContentSize().width, h = getContentSize().height;
    // Inset is the distance from the content edge out to the frame's inner side. With w 100, inset
    // 0 and thickness 4, x0 is -4 and outerW 108. The side bars stop short of the corners, so no
    // bars overlap and blend twice while faded.
    auto frame = [&](float inset, float thickness, const eng::Color4B& colour) {
        const float x0 = -inset - thickness, y0 = -inset - thickness;
        const float outerW = w + 2 * (inset + thickness), outerH = h + 2 * (inset + thickness);
        const eng::Rect bars[] = {
            {x0, y0, outerW, thickness},                                                   // bottom
            {x0, y0 + outerH - thickness, outerW, thickness},                              // top
            {x0, y0 + thickness, thickness, outerH - 2 * thickness},                       // left
            {x0 + outerW - thickness, y0 + thickness, thickness, outerH - 2 * thickness},  // right
        };
        for (const eng::Rect& r : bars) {
            eng::LayerColor* bar = eng::LayerColor::create(colour, r.size.width, r.size.height);
            if (!bar) continue;
            bar->setPosition(r.origin);
            addChild(bar);
        }
    };
    frame(0, kBright, kBrightColour);
    frame(kBright, kEdge, kEdgeColour);
    // The negative inset puts this edge just inside the content bounds: x0 is 0 and outerW is w.
    frame(-kEdge, kEdge, kEdgeColour);
}
