#pragma once
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Sprite;
}  // namespace eng
class CustomLabel;

// One city's jigsaw of twelve pieces: each piece held is shown with its number of copies,
// each piece missing is left out, and "%d/12" counts the pieces held. The node's origin is
// the middle of the picture. Copies are never shown or kept below zero, whatever a damaged
// save holds.
class CollectsNode : public eng::Layer {
public:
    static constexpr int kCopiesLabelTag = 200;

    // The city's current copies; updateNode() reads them from the city again.
    static CollectsNode* createWithTheme(GameTheme* theme);
    // A jigsaw of city `index` showing the given copies (missing entries count as none).
    static CollectsNode* createWithArr(const std::vector<int>& copies, int index);
    virtual bool initWithArr(const std::vector<int>& copies, int index);

    // Brings the pieces and labels up to the copies held (the city's, for a jigsaw made
    // from a city).
    void updateNode();
    // New copies won: a piece not held before fades in with its count after 2 s, a piece
    // already held shows its new count at once.
    void addCollects(const std::vector<int>& newCopies);

    virtual int getIndex() const { return Index_; }
    virtual void setIndex(int index) { Index_ = index; }
    // Copies held of pieces 1 to 12, none below zero.
    virtual const std::vector<int>& getNodesArr() const { return NodesArr_; }
    virtual void setNodesArr(const std::vector<int>& copies);

    eng::Sprite* getPiece(int i) const;
    // The copies label of piece i (0 to 11), or nullptr before it was first needed; it
    // stands over the pieces, shown while the piece is.
    CustomLabel* getCopiesLabel(int i) const;
    CustomLabel* getCountLabel() const { return countLabel_; }
    // Pieces shown as held: the count that "%d/12" writes.
    int getHeldCount() const;

    // Where the new pieces wait before fading in, and how long they take.
    static constexpr float kFadeDelay = 2.0f;
    static constexpr float kFadeSeconds = 0.8f;

protected:
    CollectsNode() = default;

private:
    CustomLabel* copiesLabelFor(int i);
    void refreshCount();

    int Index_ = 0;
    std::vector<int> NodesArr_;
    // The city the copies come from, for a jigsaw made from a city.
    eng::RefPtr<GameTheme> theme_;
    // Children of this node.
    std::vector<eng::Sprite*> pieces_;
    std::vector<CustomLabel*> copiesLabels_;
    CustomLabel* countLabel_ = nullptr;
};
