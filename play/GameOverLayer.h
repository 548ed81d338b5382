#pragma once
#include <string>

#include "ui/DialogLayer.h"

class CustomLabel;
class ScaleSpriteMenuItem;
namespace eng {
class Sprite;
}

// The first dialog after a round: how many bingos the player got, or that all their cards
// are bingoed, with "Congratulations" for at least one. OK closes it; the delegate then
// opens the rewards screen.
class GameOverLayer : public DialogLayer {
public:
    static GameOverLayer* create(bool allBingoed, int bingoCount);
    virtual bool initWithBingos(bool allBingoed, int bingoCount);

    virtual void okButton(eng::Ref* sender);

    ScaleSpriteMenuItem* getOkItem() const { return okItem_; }
    // The message for the round's end: "All Bingoed", or "You have %d bingo".
    static std::string messageFor(bool allBingoed, int bingoCount);

protected:
    GameOverLayer() = default;

private:
    // The frame's own border at the top of the panel, in points.
    static constexpr float kFrameBand = 5;
    static void fitTitleAbove(CustomLabel* title, const eng::Sprite* inner, const eng::Sprite* panel);

    // A child of the dialog's menu, so kept alive by it.
    ScaleSpriteMenuItem* okItem_ = nullptr;
};
