/*
 * Draws one city's jigsaw as a stack of full-size pictures, one per piece, with a number on each
 * held piece and a count of the different pieces held. NodesArr_ holds the copies that everything
 * is drawn from. updateNode shows that state at once and is the way to bring the page up to date,
 * while addCollects raises the numbers and fades new pieces in. A node made from a theme reloads
 * its copies from it on each updateNode; one made from a plain list keeps its own.
 */
#include "home/CollectsNode.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "data/DataManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

namespace {
constexpr int kPieces = GameTheme::kPieceCount;
}  // namespace

CollectsNode* CollectsNode::createWithTheme(GameTheme* theme) {
    if (!theme) return nullptr;
    auto* n = new (std::nothrow) CollectsNode();
    // Set before initWithArr, which takes the city from it and ends in updateNode, where the
    // theme's copies are read. Without it the city would be looked up by index.
    if (n) n->theme_ = theme;
    return eng::finishCreate(n, n && n->initWithArr(theme->getCollectsArr(), theme->getThemeIndex()));
}

CollectsNode* CollectsNode::createWithArr(const std::vector<int>& copies, int index) {
    auto* n = new (std::nothrow) CollectsNode();
    return eng::finishCreate(n, n && n->initWithArr(copies, index));
}

bool CollectsNode::initWithArr(const std::vector<int>& copies, int index) {
    if (!Layer::init()) return false;
    Index_ = index;
    GameTheme* city = theme_ ? theme_.get() : DataManager::sharedDataManager()->getMyData()->getThemeByIndex(index);
    if (!city) {
        eng::log("CollectsNode: no city %d", index);
        return false;
    }
    setNodesArr(copies);

    DialogChrome::addPicture(this, "puzzleBox.png", {0, 0}, -1);
    DialogChrome::addPicture(this, "puzzleBackground.png", {0.5f, -3.5f}, 0);
    const std::string folder = city->getPuzzlePath();
    for (int i = 0; i < kPieces; ++i) {
        // Each picture is the size of the whole jigsaw, its piece drawn at its own place.
        eng::Sprite* piece =
            DialogChrome::addPicture(this, folder + "/" + std::to_string(i + 1) + ".png", {0.5f, -3.5f}, 1);
        if (piece) piece->setVisible(false);
        // A picture that fails to load still takes its place as null, so that element i remains
        // piece i. Such a piece gets no number but still counts as held.
        pieces_.push_back(piece);
    }
    // The number labels are made when first needed, by copiesLabelFor.
    copiesLabels_.assign(kPieces, nullptr);
    DialogChrome::addPicture(this, "puzzleTitleBackgroud.png", {5, 116}, 4);
    DialogChrome::addLabel(this, city->getThemeName(), 18, CustomLabel::AardvarkBold, {-8, 112}, 5);
    countLabel_ = DialogChrome::addLabel(this, "0/12", 10, CustomLabel::AardvarkBold, {90, 108}, 5);
    if (!countLabel_) return false;
    updateNode();
    return true;
}

// Brings any list to exactly kPieces entries: missing ones become 0, surplus ones are dropped and
// negative ones are raised to 0, so {3, -1} becomes 3 followed by zeros. The other methods index
// NodesArr_ without checking because of this.
void CollectsNode::setNodesArr(const std::vector<int>& copies) {
    NodesArr_.assign(kPieces, 0);
    for (size_t i = 0; i < copies.size() && i < NodesArr_.size(); ++i) NodesArr_[i] = std::max(0, copies[i]);
}

eng::Sprite* CollectsNode::getPiece(int i) const {
    return i >= 0 && static_cast<size_t>(i) < pieces_.size() ? pieces_[static_cast<size_t>(i)] : nullptr;
}

CustomLabel* CollectsNode::getCopiesLabel(int i) const {
    return i >= 0 && static_cast<size_t>(i) < copiesLabels_.size() ? copiesLabels_[static_cast<size_t>(i)] : nullptr;
}

CustomLabel* CollectsNode::copiesLabelFor(int i) {
    if (CustomLabel* l = getCopiesLabel(i)) return l;
    eng::Sprite* piece = getPiece(i);
    if (!piece) return nullptr;
    // The place inside the piece's picture, but drawn over every piece: a neighbour's
    // knob would otherwise cover part of the number.
    const eng::Vec2 inPiece(static_cast<float>((i % 4) * 58 + 58), static_cast<float>(141 - (i / 4) * 59));
    const eng::Size size = piece->getContentSize();
    // The bottom left corner of the picture in this node's coordinates, needed because the label
    // is a child of the node and not of the piece.
    const eng::Vec2 corner = piece->getPosition() -
                             eng::Vec2(size.width * piece->getAnchorPoint().x, size.height * piece->getAnchorPoint().y);
    CustomLabel* l = DialogChrome::addLabel(this, "0", 12, CustomLabel::AardvarkBold, corner + inPiece, 3);
    if (!l) return nullptr;
    l->setTag(kCopiesLabelTag);
    // Starts hidden; the caller decides when it appears, at once in updateNode or with a fade in
    // addCollects.
    l->setVisible(false);
    copiesLabels_[static_cast<size_t>(i)] = l;
    return l;
}

// Counts different pieces, not copies: holdings of 3, 0 and 1 give 2.
int CollectsNode::getHeldCount() const {
    return static_cast<int>(std::count_if(NodesArr_.begin(), NodesArr_.end(), [](int c) { return c > 0; }));
}

void CollectsNode::refreshCount() {
    char text[16];
    std::snprintf(text, sizeof text, "%d/12", getHeldCount());
    countLabel_->setString(text);
}

void CollectsNode::updateNode() {
    // Replaces whatever addCollects had added on screen by what the city really holds.
    if (theme_) setNodesArr(theme_->getCollectsArr());
    for (int i = 0; i < kPieces; ++i) {
        eng::Sprite* piece = getPiece(i);
        if (!piece) continue;
        const int c = NodesArr_[static_cast<size_t>(i)];
        // A fade still running from addCollects would go on changing the opacity after the reset
        // below, so it is stopped first.
        piece->stopAllActions();
        piece->setOpacity(255);
        piece->setVisible(c > 0);
        // A piece with no copies gets no new label, but one it already has is fetched so that it
        // can be hidden.
        CustomLabel* l = c > 0 ? copiesLabelFor(i) : getCopiesLabel(i);
        if (l) {
            l->stopAllActions();
            l->setOpacity(255);
            l->setVisible(c > 0);
            l->setString(std::to_string(c));
        }
    }
    refreshCount();
}

// Changes this node's numbers and pictures, not the theme, so storing the new copies is up to the
// caller. Entries of zero or less are skipped, and so are those beyond kPieces.
void CollectsNode::addCollects(const std::vector<int>& newCopies) {
    for (int i = 0; i < kPieces && static_cast<size_t>(i) < newCopies.size(); ++i) {
        const int added = newCopies[static_cast<size_t>(i)];
        if (added <= 0) continue;
        int& held = NodesArr_[static_cast<size_t>(i)];
        eng::Sprite* piece = getPiece(i);
        CustomLabel* label = copiesLabelFor(i);
        // Tested before the copies are added, so just a piece's first copy fades in. Going from 2
        // to 3 copies changes the number at once, while going from 0 to 2 fades in the piece
        // together with a "2".
        if (held == 0 && piece) {
            // Made transparent before it becomes visible, otherwise the piece would show fully
            // during the delay.
            piece->setOpacity(0);
            piece->setVisible(true);
            piece->runAction(
                eng::Sequence::create(eng::DelayTime::create(kFadeDelay), eng::FadeIn::create(kFadeSeconds)));
            if (label) {
                label->setOpacity(0);
                label->setVisible(true);
                label->runAction(
                    eng::Sequence::create(eng::DelayTime::create(kFadeDelay), eng::FadeIn::create(kFadeSeconds)));
            }
        }
        held += added;
        if (label) label->setString(std::to_string(held));
    }
    // The count follows the pieces as they land.
    runAction(
        eng::Sequence::create(eng::DelayTime::create(kFadeDelay), eng::CallFunc::create([this] { refreshCount(); })));
}
