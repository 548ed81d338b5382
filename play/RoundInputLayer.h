#pragma once
#include "ui/FocusInputLayer.h"
#include "ui/InputAction.h"

class CardLayer;
class FocusRing;
class GameCell;
class GameLayer;

// The round's keys and controller buttons. On the purchase panel 1 to 4 buy that many
// cards, + and - (Up and Down) change the factor, and Left, Right and Enter pick and buy a
// card choice. During the round the arrows move a focus ring over the cells of the card
// with the focus (Left and Right go on to the card beside it), Enter or Space daubs the
// cell, B claims on the card, Tab goes to the next card (turning the page of three or four),
// M opens or closes the board of called numbers, U uses the meter's power-up and P pauses.
// Every one of them presses the same button a finger would, so it acts as a touch does and
// only when a touch could. The ring shows with the first key or button pressed, which only
// shows it when it moves or daubs, and hides again at the next touch. Losing the window's
// focus, or the controller in use being pulled out, pauses the round. A child of the round
// layer, it listens while the round layer is on the scene.
class RoundInputLayer : public FocusInputLayer {
public:
    static RoundInputLayer* create(GameLayer* game);
    virtual bool initWithGame(GameLayer* game);
    using eng::Layer::init;

    bool onInputEvent(const eng::InputEvent& event) override;

    // Acts on one action, as a key or a button asking for it would; answers whether the
    // round had a use for it.
    bool perform(InputAction action);

    // The card (index into the round's cards) and cell with the focus.
    int getFocusCard() const { return card_; }
    int getFocusRow() const { return row_; }
    int getFocusCol() const { return col_; }
    GameCell* getFocusCell() const;
    CardLayer* getFocusCardLayer() const;
    // The purchase panel's card choice with the focus, 0 to 3.
    int getPanelChoice() const { return choice_; }

protected:
    RoundInputLayer() = default;

private:
    bool onPanel(InputAction action);
    bool inRound(InputAction action);
    // Shows the ring, on a card of the page in view.
    void showRingInView();
    void placeRing() override;
    void move(int dRow, int dCol);
    // Next (+1) or previous (-1) card; false when the page could not turn now.
    bool stepCard(int step);
    bool onVisiblePage(int card) const;
    int firstCardOnPage() const;

    GameLayer* game_ = nullptr;  // the parent
    int card_ = 0;
    int row_ = 2;
    int col_ = 2;
    int choice_ = 0;
    int padInUse_ = -1;
};
