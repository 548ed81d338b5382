#include "programs/pelora-gallery/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/input/MenuItem.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ScrollView.h"
#include "ui/DialogLayer.h"

namespace {

// Half a point either way is rounding, not a fault.
constexpr float kSlack = 0.75f;
// Captions and pictures that only touch are not a cover or an overlap.
constexpr float kLeastOverlap = 1.5f;
// An outline this thick, in points, reads as the letters' edge even round a faint fill.
constexpr double kLeastOutline = 1.5;
// A picture covering a fifth of a button or of a text hides it in part.
constexpr float kCoveredShare = 0.2f;

// A node in the order it is drawn, with what the check needs of it.
struct Drawn {
    eng::Node* node;
    eng::Rect box;
    const DialogLayer* dialog;  // the dialog it belongs to, if any
    int order;
};

eng::Rect worldBox(const eng::Node* n) {
    const eng::Size& s = n->getContentSize();
    eng::Rect local(0, 0, s.width, s.height);
    // A text box is mostly empty: only its ink counts.
    if (auto* ttf = dynamic_cast<const eng::LabelTTF*>(n)) local = ttf->getInkRect();
    return eng::applyTransform(local, n->nodeToWorldTransform());
}

bool isLeafLabel(const eng::Node* n) {
    const auto* label = dynamic_cast<const eng::LabelProtocol*>(n);
    if (!label || label->getString().empty() || n->getContentSize().width <= 0) return false;
    for (const eng::Node* c : n->getChildren())
        if (dynamic_cast<const eng::LabelProtocol*>(c)) return false;
    return true;
}

bool isAncestor(const eng::Node* a, const eng::Node* n) {
    for (n = n ? n->getParent() : nullptr; n; n = n->getParent())
        if (n == a) return true;
    return false;
}

const DialogLayer* dialogOf(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (auto* d = dynamic_cast<const DialogLayer*>(n)) return d;
    return nullptr;
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

std::string describe(const eng::Node* n, const eng::Rect& box) {
    std::string name = typeid(*n).name();
    if (auto* label = dynamic_cast<const eng::LabelProtocol*>(n)) {
        name = "\"" + label->getString().substr(0, 40) + "\"";
    } else if (n->getTag() >= 0) {
        name += "#" + std::to_string(n->getTag());
    }
    char where[96];
    std::snprintf(where, sizeof where, "[%.0f,%.0f %.0fx%.0f]", box.getMinX(), box.getMinY(), box.size.width,
                  box.size.height);
    return name + where;
}

// What a scroll view shows of its content; content outside it is another page, not a fault.
eng::Rect clipOf(const eng::Node* n, const eng::Rect& outer) {
    const auto* scroll = dynamic_cast<const eng::ScrollView*>(n);
    if (!scroll || !scroll->isClippingToBounds()) return outer;
    const eng::Size& v = scroll->getViewSize();
    return intersection(outer, eng::applyTransform({0, 0, v.width, v.height}, n->nodeToWorldTransform()));
}

void collect(eng::Node* n, std::vector<Drawn>& out, int& order, eng::Rect clip) {
    // A clear layer that does not pass its opacity on still shows its children.
    const bool clear = n->getDisplayedOpacity() == 0;
    if (!n->isVisible() || (clear && n->isCascadeOpacityEnabled())) return;
    const eng::Rect box = worldBox(n);
    // Judged only where wholly shown; its children are judged on their own.
    const bool shown = !clear && (box.size.width <= 0 || box.size.height <= 0 || inside(box, clip));
    clip = clipOf(n, clip);
    n->sortAllChildren();
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i], out, order, clip);
    if (shown) out.push_back({n, box, dialogOf(n), order++});
    for (; i < children.size(); ++i) collect(children[i], out, order, clip);
}

double luminance(const eng::Color4B& c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The nearest picture a text stands in, not counting the buttons' own pictures.
const eng::Node* panelOf(const eng::Node* n) {
    for (const eng::Node* p = n->getParent(); p; p = p->getParent())
        if (dynamic_cast<const eng::Sprite*>(p) && !dynamic_cast<const eng::MenuItem*>(p->getParent())) return p;
    return nullptr;
}

// The last picture or button drawn before a text, in its dialog and not an ancestor of it,
// under the text's centre and larger than the text: what the text is read against.
const Drawn* plateOf(const Drawn& l, const std::vector<Drawn>& drawn, const eng::Rect& visible) {
    const eng::Vec2 centre(l.box.getMidX(), l.box.getMidY());
    const float area = l.box.size.width * l.box.size.height;
    const Drawn* plate = nullptr;
    for (const Drawn& y : drawn) {
        if (y.order >= l.order) break;
        if (y.dialog != l.dialog || isAncestor(y.node, l.node)) continue;
        const bool button = dynamic_cast<const eng::MenuItem*>(y.node) != nullptr;
        if (!button &&
            (!dynamic_cast<const eng::Sprite*>(y.node) || dynamic_cast<const eng::MenuItem*>(y.node->getParent())))
            continue;
        if (y.node->getDisplayedOpacity() < 128 || !y.box.containsPoint(centre)) continue;
        if (y.box.size.width * y.box.size.height <= area || inside(visible, y.box)) continue;
        plate = &y;
    }
    return plate;
}

// The typical width, in pixels, of the runs of ink that stand out from what is behind: the
// outline's thickness where the fill does not stand out itself.
int outlineRun(const eng::HeadlessApplication& app, int x0, int y0, int x1, int y1, double behind) {
    std::vector<int> runs;
    for (int y = y0; y < y1; ++y) {
        int run = 0;
        for (int x = x0; x <= x1; ++x) {
            const double l = x < x1 ? luminance(app.pixelAt(x, y)) : behind;
            const double c = (std::max(l, behind) + 0.05) / (std::min(l, behind) + 0.05);
            if (c >= LayoutCheck::kMinContrast) {
                ++run;
            } else if (run) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

double LayoutCheck::contrast(const eng::Color4B& a, const eng::Color4B& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void LayoutCheck::checkShot(const std::string& scene, eng::Node* root, const eng::HeadlessApplication& app) {
    if (!root) return;
    std::vector<Drawn> drawn;
    int order = 0;
    collect(root, drawn, order, {-1e9f, -1e9f, 2e9f, 2e9f});
    eng::Director* d = eng::Director::getInstance();
    const eng::Rect visible(d->getVisibleOrigin().x, d->getVisibleOrigin().y, d->getVisibleSize().width,
                            d->getVisibleSize().height);
    auto hit = [&](const char* kind, const std::string& what) {
        LayoutHit h{scene, kind, what};
        for (const LayoutHit& known : hits_)
            if (known.line() == h.line()) return;
        hits_.push_back(std::move(h));
    };

    std::vector<const Drawn*> labels;
    for (const Drawn& x : drawn)
        if (isLeafLabel(x.node)) labels.push_back(&x);

    for (const Drawn* l : labels) {
        // Text wholly off screen is a page not on show; text cut by the edge is a fault.
        if (!inside(l->box, visible) && l->box.intersectsRect(visible))
            hit("outside-visible", describe(l->node, l->box));
        // The panel is the nearest picture the text stands on.
        for (const eng::Node* p = l->node->getParent(); p; p = p->getParent()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(p);
            if (!sprite || dynamic_cast<const eng::MenuItem*>(p->getParent())) continue;
            const eng::Rect panel = worldBox(p);
            if (!inside(l->box, panel)) hit("outside-panel", describe(l->node, l->box) + " in " + describe(p, panel));
            break;
        }
    }

    // A text standing on a plate (a button or a picture under it) stays on it, and the plate
    // stays inside the panel the text belongs to: a row or a caption that runs past its plate
    // or its panel reads as drawn over whatever is next to it.
    for (const Drawn* l : labels) {
        const Drawn* plate = plateOf(*l, drawn, visible);
        if (!plate) continue;
        if (!inside(l->box, plate->box))
            hit("outside-plate", describe(l->node, l->box) + " on " + describe(plate->node, plate->box));
        const eng::Node* panel = panelOf(l->node);
        if (!panel || isAncestor(plate->node, panel) || plate->node == panel) continue;
        const eng::Rect panelBox = worldBox(panel);
        if (!inside(plate->box, panelBox))
            hit("outside-panel", describe(plate->node, plate->box) + " under " + describe(l->node, l->box) + " in " +
                                     describe(panel, panelBox));
    }

    // A text over the edge of a panel it does not stand on, such as a title reaching into
    // the inner panel below it.
    for (const Drawn* l : labels) {
        const Drawn* plate = plateOf(*l, drawn, visible);
        const float area = l->box.size.width * l->box.size.height;
        for (const Drawn& y : drawn) {
            if (y.order >= l->order) break;
            if (&y == plate || y.dialog != l->dialog || isAncestor(y.node, l->node)) continue;
            if (!dynamic_cast<const eng::Sprite*>(y.node) || dynamic_cast<const eng::MenuItem*>(y.node->getParent()))
                continue;
            if (y.box.size.width * y.box.size.height <= area || inside(l->box, y.box) || inside(visible, y.box))
                continue;
            const eng::Rect both = intersection(l->box, y.box);
            if (both.size.width < kLeastOverlap || both.size.height < kLeastOverlap) continue;
            hit("onto-panel", describe(l->node, l->box) + " onto " + describe(y.node, y.box));
        }
    }

    // A text that runs onto a button it does not belong to.
    for (const Drawn* l : labels) {
        for (const Drawn& b : drawn) {
            if (!dynamic_cast<const eng::MenuItem*>(b.node) || b.dialog != l->dialog) continue;
            if (isAncestor(b.node, l->node) || inside(l->box, b.box)) continue;
            const eng::Rect both = intersection(l->box, b.box);
            if (both.size.width < kLeastOverlap || both.size.height < kLeastOverlap) continue;
            hit("onto-button", describe(l->node, l->box) + " onto " + describe(b.node, b.box));
        }
    }

    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Drawn& a = *labels[i];
            const Drawn& b = *labels[j];
            if (a.dialog != b.dialog) continue;  // a dialog in front is meant to hide
            const eng::Rect both = intersection(a.box, b.box);
            if (both.size.width < kLeastOverlap || both.size.height < kLeastOverlap) continue;
            // A shadow or an outline drawn as a copy of the same text.
            const auto* ta = dynamic_cast<const eng::LabelProtocol*>(a.node);
            const auto* tb = dynamic_cast<const eng::LabelProtocol*>(b.node);
            if (ta->getString() == tb->getString()) continue;
            hit("overlap", describe(a.node, a.box) + " and " + describe(b.node, b.box));
        }
    }

    // Buttons and texts under a picture drawn after them, in the same dialog.
    std::vector<const eng::Node*> hidden;
    for (const Drawn& x : drawn) {
        // A text under a dialog's panel is hidden on purpose, and not read either.
        if (isLeafLabel(x.node)) {
            bool underPanel = false;
            for (const Drawn& y : drawn)
                underPanel = underPanel || (y.order > x.order && y.dialog && y.dialog != x.dialog &&
                                            dynamic_cast<const eng::Sprite*>(y.node) && x.box.intersectsRect(y.box));
            if (underPanel) {
                hidden.push_back(x.node);
                continue;
            }
        }
        const bool button = dynamic_cast<const eng::MenuItem*>(x.node) != nullptr;
        if (!button && !isLeafLabel(x.node)) continue;
        if (button && !static_cast<const eng::MenuItem*>(x.node)->isEnabled()) continue;
        const float area = x.box.size.width * x.box.size.height;
        if (area <= 0) continue;
        for (const Drawn& y : drawn) {
            if (y.order <= x.order || y.dialog != x.dialog) continue;
            const auto* sprite = dynamic_cast<const eng::Sprite*>(y.node);
            if (!sprite || isAncestor(x.node, y.node) || isAncestor(y.node, x.node)) continue;
            if (sprite->getDisplayedOpacity() < 128 || dynamic_cast<const eng::MenuItem*>(y.node->getParent()))
                continue;
            const eng::Rect over = intersection(x.box, y.box);
            if (over.size.width * over.size.height < kCoveredShare * area) continue;
            hit("covered", describe(x.node, x.box) + " under " + describe(y.node, y.box));
            hidden.push_back(x.node);
            break;
        }
    }

    // Text against what is behind it, on the picture's own pixels: the ink that stands out
    // most from the ring just outside the text's box.
    // Only the screen in front is read: what a dialog dims behind it is meant to be faint.
    int front = -1;
    for (const Drawn& x : drawn) {
        const auto* shade = dynamic_cast<const eng::LayerColor*>(x.node);
        const bool dims = shade && shade->getDisplayedOpacity() > 0 && inside(visible, x.box);
        if (dims || dynamic_cast<const DialogLayer*>(x.node)) front = x.order;
    }
    for (const Drawn* l : labels) {
        if (!inside(l->box, visible) || l->order < front || l->node->getDisplayedOpacity() < 255) continue;
        if (std::find(hidden.begin(), hidden.end(), l->node) != hidden.end()) continue;
        const eng::Vec2 lo = d->convertToUI({l->box.getMinX(), l->box.getMaxY()});
        const eng::Vec2 hi = d->convertToUI({l->box.getMaxX(), l->box.getMinY()});
        const int x0 = static_cast<int>(lo.x), y0 = static_cast<int>(lo.y);
        const int x1 = static_cast<int>(hi.x), y1 = static_cast<int>(hi.y);
        if (x1 - x0 < 4 || y1 - y0 < 4) continue;
        std::vector<double> ring;
        for (int x = x0 - 3; x <= x1 + 3; x += 2) {
            ring.push_back(luminance(app.pixelAt(x, y0 - 3)));
            ring.push_back(luminance(app.pixelAt(x, y1 + 3)));
        }
        for (int y = y0; y <= y1; y += 2) {
            ring.push_back(luminance(app.pixelAt(x0 - 3, y)));
            ring.push_back(luminance(app.pixelAt(x1 + 3, y)));
        }
        std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
        const double behind = ring[ring.size() / 2];
        // The ink is every pixel that differs from what is behind; a thin outline around a
        // faint fill does not make the text readable, so a quarter of the ink must stand out.
        std::vector<double> ink;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double l2 = luminance(app.pixelAt(x, y));
                const double c = (std::max(l2, behind) + 0.05) / (std::min(l2, behind) + 0.05);
                if (c > 1.5) ink.push_back(c);
            }
        }
        if (ink.empty()) continue;
        const size_t upper = ink.size() * 3 / 4;
        std::nth_element(ink.begin(), ink.begin() + upper, ink.end());
        double typical = ink[upper];
        // A light fill on a light panel is hard to read behind a thin outline: unless the
        // outline is thick, the fill itself must stand out from what is behind.
        const eng::Color3B& c3 = l->node->getDisplayedColor();
        const double fillLum = luminance({c3.r, c3.g, c3.b, 255});
        const double fill = (std::max(fillLum, behind) + 0.05) / (std::min(fillLum, behind) + 0.05);
        const double pixelsPerPoint = (x1 - x0) / std::max(1.0f, l->box.size.width);
        if (fill < kMinContrast && outlineRun(app, x0, y0, x1, y1, behind) < kLeastOutline * pixelsPerPoint)
            typical = std::min(typical, fill);
        if (typical < kMinContrast) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, " %.1f:1", typical);
            hit("contrast", describe(l->node, l->box) + ratio);
        }
    }
}
