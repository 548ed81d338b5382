/*
 * Turns input events into presses on the round screen's own buttons, guided by a focus ring.
 * onInputEvent() pauses a running round when focus or the pad in use is lost, and passes what is
 * not a broadcast to perform(), which picks the purchase panel or the round by game state. The
 * ring's place is kept as choice_ on the panel and as card_, row_ and col_ in the round. Code that
 * changes these must call placeRing() afterwards, since only that moves the ring to the matching
 * node.
 */
#include "play/RoundInputLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "home/GameScrollView.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameLayer.h"
#include "play/GenPowerUpLayer.h"
#include "ui/FocusRing.h"
#include "ui/InputActionMap.h"
#include "ui/KeyHelpLayer.h"
#include "ui/MenuEx.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {
// Above the cells and their daub effects, below the bingo notices in the card's middle.
constexpr int kRingOnCardZ = 900;
constexpr int kRingOnChoiceZ = 50;
// Around a cell, just inside its neighbours.
constexpr float kCellRing = GameCell::kCellSize - 2 * (FocusRing::kBright + FocusRing::kEdge) + 2;
constexpr float kChoiceMargin = 1;

// The cell's button is the first child of its number menu. The result is null without a cell, a
// menu or a child, or when that child is no MenuItem.
eng::MenuItem* cellItem(GameCell* cell) {
    MenuEx* menu = cell ? cell->getNumButton() : nullptr;
    if (!menu || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<eng::MenuItem*>(menu->getChildren()[0]);
}
}  // namespace

RoundInputLayer* RoundInputLayer::create(GameLayer* game) {
    auto* r = new (std::nothrow) RoundInputLayer();
    return eng::finishCreate(r, r && r->initWithGame(game));
}

bool RoundInputLayer::initWithGame(GameLayer* game) {
    if (!game || !initWithRing({kCellRing, kCellRing})) return false;
    game_ = game;
    return true;
}

bool RoundInputLayer::onInputEvent(const eng::InputEvent& event) {
    using Type = eng::InputEvent::Type;
    const bool playing = game_->getCurGameState() == GamePlaying;
    switch (event.type) {
        case Type::FocusLost:
            if (playing) game_->pauseRound();
            return false;
        case Type::PadRemoved:
            if (playing && event.pad == padInUse_) game_->pauseRound();
            return false;
        // Remembers the pad of the latest press, so removing another, idle pad does not pause the
        // round. The press itself goes on to perform().
        case Type::PadPressed: padInUse_ = event.pad; break;
        default: break;
    }
    if (event.isBroadcast()) return false;
    return perform(InputActionMap::actionFor(event));
}

bool RoundInputLayer::perform(InputAction action) {
    if (action == InputAction::None) return false;
    // Handled ahead of the paused and state tests, so help is available in every game state. A
    // help layer already on the scene is not opened twice.
    if (action == InputAction::Help) {
        game_->pauseRound();
        if (!KeyHelpLayer::findOnScene())
            if (KeyHelpLayer* help = KeyHelpLayer::create()) help->showTheDialog();
        return true;
    }
    // While paused, Pause is the one action that gets past this point, and it resumes. The others
    // are reported as not handled, so neither the ring nor a button reacts.
    if (game_->isRoundPaused()) {
        if (action != InputAction::Pause) return false;
        game_->resumeRound();
        return true;
    }
    switch (game_->getCurGameState()) {
        case GameReady: return onPanel(action);
        case GamePlaying: return inRound(action);
        default: return false;
    }
}

// --- the purchase panel ---

bool RoundInputLayer::onPanel(InputAction action) {
    BuyCardLayer* panel = game_->getBuyCardLayer();
    if (!panel) return false;
    // A nonzero count means the action itself names how many cards to buy, so its button is
    // pressed at once, whether or not the ring is shown, and choice_ keeps its value.
    if (const int count = InputActionMap::cardsToBuy(action)) {
        eng::Menu::press(panel->getCardButton(count));
        return true;
    }
    switch (action) {
        case InputAction::FactorUp:
        case InputAction::Up: eng::Menu::press(panel->getAddItem()); return true;
        case InputAction::FactorDown:
        case InputAction::Down: eng::Menu::press(panel->getReduceItem()); return true;
        case InputAction::Left:
        case InputAction::Right:
        case InputAction::Confirm: {
            // The first of these actions only brings up the ring, so Confirm can't buy a choice
            // the player has not yet seen marked.
            if (!shown_) {
                showRingInView();
                return true;
            }
            if (action == InputAction::Confirm) {
                // choice_ counts from 0 and the buttons from 1: choice_ 2 presses the button for
                // three cards.
                eng::Menu::press(panel->getCardButton(choice_ + 1));
                return true;
            }
            choice_ += action == InputAction::Left ? -1 : 1;
            // Stops at the ends instead of wrapping: Right on 3 gives 4, which is cut back to 3.
            choice_ = choice_ < 0 ? 0 : choice_ > 3 ? 3 : choice_;
            placeRing();
            return true;
        }
        default: return false;
    }
}

// --- the round ---

CardLayer* RoundInputLayer::getFocusCardLayer() const {
    const auto& cards = game_->getCards();
    return card_ >= 0 && static_cast<size_t>(card_) < cards.size() ? cards[static_cast<size_t>(card_)] : nullptr;
}

GameCell* RoundInputLayer::getFocusCell() const {
    CardLayer* card = getFocusCardLayer();
    return card ? card->cellAt(row_, col_) : nullptr;
}

bool RoundInputLayer::inRound(InputAction action) {
    if (game_->getCards().empty()) return false;
    switch (action) {
        case InputAction::Up:
        case InputAction::Down:
        case InputAction::Left:
        case InputAction::Right:
        case InputAction::NextCard:
        case InputAction::PreviousCard:
        case InputAction::Confirm:
            // As on the panel, the first of these actions only shows the ring. Claim, Board,
            // PowerUp and Pause are not in the list and act at once.
            if (!shown_) {
                showRingInView();
                return true;
            }
            break;
        default: break;
    }
    switch (action) {
        case InputAction::Up: move(-1, 0); return true;
        case InputAction::Down: move(1, 0); return true;
        case InputAction::Left: move(0, -1); return true;
        case InputAction::Right: move(0, 1); return true;
        case InputAction::NextCard: stepCard(1); return true;
        case InputAction::PreviousCard: stepCard(-1); return true;
        case InputAction::Confirm: eng::Menu::press(cellItem(getFocusCell())); return true;
        case InputAction::Claim:
            // Comes before the press because it may move the focus to the page in view, so the
            // claim goes to a card the player can see.
            showRingInView();
            if (CardLayer* card = getFocusCardLayer()) eng::Menu::press(card->getBingoItem());
            return true;
        case InputAction::Board: {
            ScaleSpriteMenuItem* open = game_->getAppAllItem();
            ScaleSpriteMenuItem* close = game_->getAppCloseItem();
            // The close button is tried only when the press on the open one returns false, which
            // lets a single action serve both.
            if (!eng::Menu::press(open)) eng::Menu::press(close);
            return true;
        }
        case InputAction::PowerUp:
            if (GenPowerUpLayer* meter = game_->getPuGener()) eng::Menu::press(meter->getPuButtonItem());
            return true;
        case InputAction::Pause: game_->pauseRound(); return true;
        default: return false;
    }
}

// Cards 1 and 2 share the upper page of three or four, cards 3 and 4 the lower one.
bool RoundInputLayer::onVisiblePage(int card) const {
    if (game_->getCards().size() <= 2) return true;
    // The game's card index is 1 for the upper page and 0 for the lower, so card 1 compares 1 with
    // it and card 2 compares 0.
    return (card < 2 ? 1 : 0) == game_->getCardIndex();
}

int RoundInputLayer::firstCardOnPage() const {
    if (game_->getCards().size() <= 2) return 0;
    return game_->getCardIndex() == 1 ? 0 : 2;
}

void RoundInputLayer::move(int dRow, int dCol) {
    const int cards = static_cast<int>(game_->getCards().size());
    row_ = std::clamp(row_ + dRow, 0, 4);
    int col = col_ + dCol;
    // Off the side of a card onto the one beside it on the same page.
    const bool leftHalf = card_ % 2 == 0;
    // Right from column 4 of card 0 enters card 1 at column 0, in the same row, and Left from
    // there leads back. At an outer edge, or on card 2 when there is no card 3, the clamp below
    // holds the column instead. Only cards of one pair are joined, so a move never needs a page
    // turn.
    if (col > 4 && leftHalf && card_ + 1 < cards) {
        ++card_;
        col = 0;
    } else if (col < 0 && !leftHalf) {
        --card_;
        col = 4;
    }
    col_ = std::clamp(col, 0, 4);
    placeRing();
}

bool RoundInputLayer::stepCard(int step) {
    const int cards = static_cast<int>(game_->getCards().size());
    // Adding the number of cards keeps the sum from going negative: from card 0 of 4, a step of -1
    // gives 3. There must be at least one card, which inRound() has checked.
    const int next = (card_ + step + cards) % cards;
    if (!onVisiblePage(next)) {
        const int before = game_->getCardIndex();
        // The page turns as the preview panel's button turns it, or not at all while the
        // cards are moving.
        game_->changeTheIndex(game_->getPreviewLayer());
        // card_ has not changed yet, so when the page stays as it was, the ring stays too.
        if (game_->getCardIndex() == before) return false;
    }
    card_ = next;
    placeRing();
    return true;
}

// Brings the focus to the page in view before showing the ring, keeping its side. Card 3 becomes
// card 1 when the upper page shows; card 1 would become card 3 on the lower page, but with three
// cards the limit makes it card 2.
void RoundInputLayer::showRingInView() {
    const int cards = static_cast<int>(game_->getCards().size());
    if (game_->getCurGameState() == GamePlaying && !onVisiblePage(card_))
        card_ = std::min(firstCardOnPage() + card_ % 2, cards - 1);
    showRing();
}

void RoundInputLayer::placeRing() {
    if (!shown_ || !ring_) return;
    eng::Node* host = nullptr;
    eng::Vec2 at;
    if (game_->getCurGameState() == GameReady) {
        BuyCardLayer* panel = game_->getBuyCardLayer();
        eng::MenuItem* button = panel ? panel->getCardButton(choice_ + 1) : nullptr;
        if (!button) return;
        host = panel->getCardsArr().at(static_cast<size_t>(choice_));
        const eng::Size s = button->getContentSize();
        // The content size leaves out the button's own scale, so it is multiplied in: a width of
        // 60 at scale 0.5 gives a ring 32 wide, margins included.
        ring_->setRingSize(
            {s.width * button->getScaleX() + 2 * kChoiceMargin, s.height * button->getScaleY() + 2 * kChoiceMargin});
        // The position goes through world space because the button need not be a direct child of
        // the host. A cell's position is used unconverted below, so cells must lie in their card
        // layer's own coordinates.
        at = host->convertToNodeSpace(button->convertToWorldSpaceAR({0, 0}));
    } else {
        GameCell* cell = getFocusCell();
        if (!cell) return;
        host = getFocusCardLayer();
        ring_->setRingSize({kCellRing, kCellRing});
        at = cell->getPosition();
    }
    if (ring_->getParent() != host) {
        // The ring must leave its old parent before it can join another. No cleanup is asked for,
        // since it is about to be used again.
        ring_->removeFromParentAndCleanup(false);
        host->addChild(ring_, game_->getCurGameState() == GameReady ? kRingOnChoiceZ : kRingOnCardZ);
    }
    ring_->setPosition(at);
}
