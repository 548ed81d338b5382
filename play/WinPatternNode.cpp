#include "play/WinPatternNode.h"

#include "engine/render/Sprite.h"

namespace {

// The desktop build is never a tablet; the tablet steps are kept beside the phone ones.
constexpr bool kTablet = false;

struct Look {
    const char* backing;
    const char* dot;
    float step;
    float tabletStep;
};
const Look kLooks[] = {
    {"WinPatternLayer_NodeBk.png", "WinPatternLayer_NodePoint.png", 8, 8.8f},
    {"WinPatternNode_Bk.png", "WinPatternNode_Point.png", 5.25f, 5.6f},
};

const Look& lookOf(PatterNodeType type) { return kLooks[type == PatterNodeSmall ? 1 : 0]; }

}  // namespace

std::map<int, std::vector<MyPoint>> WinPatternNode::allPatterns() {
    std::map<int, std::vector<MyPoint>> all;
    for (int c = 0; c < 5; ++c) {
        for (int y = 0; y < 5; ++y) all[1 + c].push_back({c, y});
    }
    for (int r = 0; r < 5; ++r) {
        for (int x = 0; x < 5; ++x) all[6 + r].push_back({x, r});
    }
    for (int i = 0; i < 5; ++i) {
        all[11].push_back({i, i});
        all[12].push_back({i, 4 - i});
    }
    all[13] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
    return all;
}

WinPatternNode* WinPatternNode::create(int index, PatterNodeType type) {
    auto* n = new (std::nothrow) WinPatternNode();
    return eng::finishCreate(n, n && n->initWithIndex(index, type));
}

bool WinPatternNode::initWithIndex(int index, PatterNodeType type) {
    if (!Layer::init()) return false;
    setNodeType(type);
    const Look& look = lookOf(type);
    if (eng::Sprite* backing = eng::Sprite::createWithName(look.backing)) {
        backing->setAnchorPoint({0.5f, 0.5f});
        addChild(backing, 0, kBackingTag);
    }
    step_ = kTablet ? look.tabletStep : look.step;
    originX_ = -2 * step_;
    originY_ = 2 * step_;
    posDict_ = allPatterns();
    updateWithIndex(index);
    return true;
}

eng::Vec2 WinPatternNode::cellPosition(const MyPoint& p) const {
    return {originX_ + static_cast<float>(p.x) * step_, originY_ - static_cast<float>(p.y) * step_};
}

void WinPatternNode::updateWithIndex(int index) {
    if (index < 1 || index > kPatternCount || index == kindIndex_) return;
    setKindIndex(index);
    auto found = posDict_.find(index);
    if (found == posDict_.end()) return;
    // The dots are made once and moved from pattern to pattern, so the cycle costs no
    // allocation once every dot exists; the ones a pattern does not use are hidden.
    const std::vector<MyPoint>& points = found->second;
    for (int tag = kFirstDotTag; tag <= kLastDotTag; ++tag) {
        const size_t i = static_cast<size_t>(tag - kFirstDotTag);
        eng::Node* dot = getChildByTag(tag);
        if (i >= points.size()) {
            if (dot) dot->setVisible(false);
            continue;
        }
        if (!dot) {
            dot = eng::Sprite::createWithName(lookOf(nodeType_).dot);
            if (!dot) continue;
            dot->setAnchorPoint({0.5f, 0.5f});
            addChild(dot, 0, tag);
        }
        dot->setPosition(cellPosition(points[i]));
        dot->setVisible(true);
    }
}

void WinPatternNode::startUpdate() {
    schedule([this](float dt) { update(dt); }, "blink", 1.0f);
}

void WinPatternNode::update(float) {
    // The step after the corners asks for pattern 14, which is ignored and only starts the
    // cycle again: the corners stay two seconds.
    const int shown = kindIndex_;
    updateWithIndex(shown + 1);
    if (shown >= kPatternCount) setKindIndex(0);
}

std::vector<eng::Node*> WinPatternNode::getDots() const {
    std::vector<eng::Node*> dots;
    for (int tag = kFirstDotTag; tag <= kLastDotTag; ++tag) {
        eng::Node* d = getChildByTag(tag);
        if (d && d->isVisible()) dots.push_back(d);
    }
    return dots;
}
