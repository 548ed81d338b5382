#pragma once
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/RefPtr.h"
#include "ui/DialogLayer.h"

namespace eng {
class Sprite;
}  // namespace eng
class CollectsNode;
class ScaleSpriteMenuItem;

// Shown after a round that found collection pieces: the city's jigsaw as it was before the
// round, the new pieces in a row under it for two seconds, and then the pieces fading into
// the jigsaw. The pieces are already in the city's record; this screen only shows them.
class HaveNewCollectLayer : public DialogLayer {
public:
    // newCopies: the copies of pieces 0 to 11 the round found (12 entries; null for none).
    static HaveNewCollectLayer* create(GameTheme* theme, const int* newCopies);
    virtual bool initWithTheme(GameTheme* theme, const int* newCopies);

    // Closes the screen; the opener hears dialogLayerClosed when it has gone.
    void okButton();

    virtual CollectsNode* getNode() const { return Node_; }
    virtual GameTheme* getCurTheme() const { return CurTheme_.get(); }
    virtual void setCurTheme(GameTheme* theme) { CurTheme_ = theme; }
    int getNewCount() const { return newCount_; }
    // The copies the jigsaw showed before the new ones flew in, none below zero.
    const std::vector<int>& getFormerCopies() const { return former_; }
    // The row of new pieces, in piece order.
    const std::vector<eng::Sprite*>& getFlyingPieces() const { return flying_; }
    ScaleSpriteMenuItem* getContinueItem() const { return continueItem_; }
    eng::Sprite* getBackground() const { return background_; }

    // Gap between the new pieces as a share of the background's width, and how far the
    // row may reach out from the middle, so that a long row stays on the background.
    static constexpr float kPieceGap = 0.12f;
    static constexpr float kRowHalfWidth = 0.42f;

protected:
    HaveNewCollectLayer() = default;

private:
    // The flying pieces' x centres for n pieces on a background `width` wide.
    static std::vector<float> rowPositions(int n, float width);

    eng::RefPtr<GameTheme> CurTheme_;
    std::vector<int> former_;
    int newCount_ = 0;
    // Children of the background.
    eng::Sprite* background_ = nullptr;
    CollectsNode* Node_ = nullptr;
    ScaleSpriteMenuItem* continueItem_ = nullptr;
    std::vector<eng::Sprite*> flying_;
};
