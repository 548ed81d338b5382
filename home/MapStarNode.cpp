/*
 * Draws a city's marks as centred sprites that are told apart by tag and z-order. The base picture
 * is added once; reload then adds or removes the lock by its tag and rebuilds marks and stars from
 * the theme's counts. loadStars only adds, so the old stars must be cleared before it runs, as
 * reload does.
 */
#include "home/MapStarNode.h"

#include <cstdio>
#include <vector>

#include "data/GameTheme.h"
#include "engine/render/Sprite.h"

namespace {
eng::Sprite* centred(const char* name) {
    eng::Sprite* s = eng::Sprite::createWithName(name);
    if (s) {
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(0, 0);
    }
    return s;
}
}  // namespace

MapStarNode* MapStarNode::createWithTheme(GameTheme* theme) {
    auto* n = new (std::nothrow) MapStarNode();
    return eng::finishCreate(n, n && n->initWithTheme(theme));
}

bool MapStarNode::initWithTheme(GameTheme* theme) {
    if (!theme || !Node::init()) return false;
    setTheme(theme);
    if (eng::Sprite* base = centred("star_di.png")) addChild(base);
    reload();
    return true;
}

// With 12 pieces needed a mark stands for 4, so 7 pieces give 1 mark and 12 give 3. Fewer than 3
// needed gives no marks and avoids dividing by zero.
int MapStarNode::progressMarks(int collected, int needed) {
    const int perMark = needed / 3;
    return perMark > 0 ? collected / perMark : 0;
}

void MapStarNode::removeMarksAndStars() {
    // Collected first, since removing a child would change the list being walked.
    std::vector<eng::Node*> old;
    for (eng::Node* child : getChildren()) {
        if (child->getZOrder() == kStarZ || child->getZOrder() == kMarkZ) old.push_back(child);
    }
    for (eng::Node* child : old) removeChild(child, true);
}

void MapStarNode::reload() {
    GameTheme* theme = getTheme();
    if (theme->getIsLocked()) {
        if (!getChildByTag(kLockTag)) {
            if (eng::Sprite* lock = centred("star_key.png")) addChild(lock, kLockZ, kLockTag);
        }
    } else {
        removeChildByTag(kLockTag, true);
    }
    removeMarksAndStars();
    const int marks = progressMarks(theme->getCollectsCount(), theme->getNeededCollectsCount());
    for (int i = 1; i <= marks; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "starIcon_%d.png", i);
        if (eng::Sprite* mark = centred(name)) addChild(mark, kMarkZ);
    }
    loadStars();
}

void MapStarNode::loadStars() {
    // Star pictures are numbered from 0, the progress marks from 1.
    for (int i = 0; i < getTheme()->getStarCount(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "star_%d.png", i);
        if (eng::Sprite* star = centred(name)) addChild(star, kStarZ);
    }
}
