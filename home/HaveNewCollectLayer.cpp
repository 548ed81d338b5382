/*
 * Rebuilds the state before the round by subtracting the new copies from the city's current
 * counts, draws the jigsaw from that, and then hands the new copies to the jigsaw node through
 * addCollects. The same copies also stand as a row of sprites under the jigsaw, one slot per copy.
 * The cover, the lights and the row all run the fade from fadeOutLater, timed by CollectsNode's
 * constants, so a change of timing there moves both sides together.
 */
#include "home/HaveNewCollectLayer.h"

#include <algorithm>
#include <new>
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "home/CollectsNode.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/PuzzlePieces.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

constexpr int kPieces = GameTheme::kPieceCount;

eng::Action* fadeOutLater() {
    return eng::Sequence::create(eng::DelayTime::create(CollectsNode::kFadeDelay),
                                 eng::FadeOut::create(CollectsNode::kFadeSeconds));
}

}  // namespace

HaveNewCollectLayer* HaveNewCollectLayer::create(GameTheme* theme, const int* newCopies) {
    auto* l = new (std::nothrow) HaveNewCollectLayer();
    return eng::finishCreate(l, l && l->initWithTheme(theme, newCopies));
}

// Centres the row on the background. On a width of 500, three pieces keep the usual gap of 60 and
// stand at 190, 250 and 310. Eleven would need 600, so the gap closes to 420 / 10 = 42 and the row
// runs from 40 to 460. Closing up starts with the ninth piece.
std::vector<float> HaveNewCollectLayer::rowPositions(int n, float width) {
    std::vector<float> xs;
    if (n <= 0) return xs;
    // The usual gap, closed up when the row would run off the background.
    float gap = kPieceGap * width;
    // A single piece has no gap to share out, and the check keeps n - 1 from dividing by zero.
    if (n > 1) gap = std::min(gap, 2 * kRowHalfWidth * width / static_cast<float>(n - 1));
    const float first = (width - static_cast<float>(n - 1) * gap) / 2;
    for (int k = 0; k < n; ++k) xs.push_back(first + gap * static_cast<float>(k));
    return xs;
}

bool HaveNewCollectLayer::initWithTheme(GameTheme* theme, const int* newCopies) {
    if (!DialogLayer::init() || !theme) return false;
    setDialogType(1);
    CurTheme_ = theme;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = DialogChrome::addPicture(this, "HaveNewCollect_Bk.png", {0.5f * win.width, 0.49f * win.height}, -1);
    if (!background_) return false;
    const eng::Size B = background_->getContentSize();

    std::vector<int> added(kPieces, 0);
    former_.assign(kPieces, 0);
    const std::vector<int>& held = theme->getCollectsArr();
    // With 3 copies held and 1 of them new, the jigsaw starts from 2. Null or negative input
    // counts as nothing new, and a record shorter than twelve entries counts as 0 for the rest.
    for (int i = 0; i < kPieces; ++i) {
        const size_t s = static_cast<size_t>(i);
        added[s] = newCopies ? std::max(0, newCopies[i]) : 0;
        const int now = s < held.size() ? held[s] : 0;
        // A record holding fewer copies than the round found (a locked city refuses pieces)
        // shows none before, never a negative count.
        former_[s] = std::max(0, added[s] > 0 ? now - added[s] : now);
        newCount_ += added[s];
    }

    Node_ = CollectsNode::createWithArr(former_, theme->getThemeIndex());
    if (!Node_) return false;
    Node_->setPosition(0.5f * B.width, 0.57f * B.height);
    background_->addChild(Node_, 1);
    Node_->addCollects(added);

    DialogMenu* menu = DialogChrome::addButton(background_, "HaveNewCollect_Continue.png",
                                               {0.5f * B.width, 0.113f * B.height}, 4, [this] { okButton(); });
    if (!menu) return false;
    continueItem_ = dynamic_cast<ScaleSpriteMenuItem*>(menu->getChildren().front());

    // Depth order on the background: jigsaw 1, this cover 3, button 4, lights 5, pieces 6. A
    // missing cover does not stop the screen.
    if (eng::Sprite* cover =
            DialogChrome::addPicture(background_, "HaveNewCollect_CBk.png", {0.5f * B.width, 0.286f * B.height}, 3)) {
        cover->runAction(fadeOutLater());
    }

    const std::vector<float> xs = rowPositions(newCount_, B.width);
    // A row closed up to stay on the background shrinks its pieces with the gap, so they
    // stand side by side instead of over each other.
    const float gap = xs.size() > 1 ? xs[1] - xs[0] : kPieceGap * B.width;
    // Eleven pieces have 0.7 of the usual gap, so they are drawn at 0.42 instead of 0.6.
    const float scale = 0.6f * std::min(1.0f, gap / (kPieceGap * B.width));
    const std::string folder = theme->getPuzzlePath();
    size_t k = 0;
    for (int i = 0; i < kPieces; ++i) {
        // k advances in the loop header, so a piece without a picture leaves its slot empty, the
        // later ones keep their places, and flying_ ends up shorter than newCount_.
        for (int c = 0; c < added[static_cast<size_t>(i)]; ++c, ++k) {
            const eng::Vec2 at(xs[k], 0.31f * B.height);
            if (eng::Sprite* light = DialogChrome::addPicture(background_, "HaveNewCollect_Light.png", at, 5)) {
                light->setScale(scale);
                light->runAction(eng::RepeatForever::create(eng::RotateBy::create(12, 360)));
                light->runAction(fadeOutLater());
            }
            const std::string frame = PuzzlePieces::loadPuzzleResources(folder, i + 1);
            eng::Sprite* piece = frame.empty() ? nullptr : DialogChrome::addPicture(background_, frame, at, 6);
            if (!piece) continue;
            piece->setScale(scale);
            piece->runAction(fadeOutLater());
            flying_.push_back(piece);
        }
    }
    return true;
}

void HaveNewCollectLayer::okButton() { closeLayer(); }
