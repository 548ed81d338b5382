#pragma once

class GameLayer;

// The round flow as the round layer sees it: told when the cards are laid out, when the
// player asks to leave a round in play, and (once, 2 s after the end) when the round is over.
class GameLayerDelegate {
public:
    virtual ~GameLayerDelegate() = default;
    virtual void gameOver(GameLayer* layer) = 0;
    virtual void quitWhenPlay(GameLayer* layer) = 0;
    virtual void startGame(GameLayer* layer) = 0;
};
