#pragma once
#include <map>
#include <vector>

#include "engine/core/Layer.h"
#include "play/MyPoint.h"

// 0: the large grid of the win-patterns panel; 1: the small grid of the round info panel.
enum PatterNodeType {
    PatterNodeLarge = 0,
    PatterNodeSmall = 1,
};

// One winning pattern drawn as dots on a 5 x 5 grid centred on the node. Patterns 1 to 5
// are the columns, 6 to 10 the rows, 11 and 12 the diagonals, 13 the four corners.
class WinPatternNode : public eng::Layer {
public:
    static WinPatternNode* create(int index, PatterNodeType type);
    virtual bool initWithIndex(int index, PatterNodeType type);

    // Shows pattern `index` (1 to 13) unless it is already shown; anything else is ignored.
    virtual void updateWithIndex(int index);
    // From now on shows the next pattern every second; the corners stay two seconds, so
    // the whole cycle lasts 14 s.
    virtual void startUpdate();
    void update(float dt) override;

    virtual int getKindIndex() const { return kindIndex_; }
    virtual void setKindIndex(int index) { kindIndex_ = index; }
    virtual PatterNodeType getNodeType() const { return nodeType_; }
    virtual void setNodeType(PatterNodeType type) { nodeType_ = type; }
    virtual const std::map<int, std::vector<MyPoint>>& getPosDict() const { return posDict_; }

    // Where cell (x, y) is drawn.
    eng::Vec2 cellPosition(const MyPoint& p) const;
    // The dots of the pattern shown, in the pattern's order.
    std::vector<eng::Node*> getDots() const;

    static constexpr int kBackingTag = 1;
    static constexpr int kFirstDotTag = 2;
    static constexpr int kLastDotTag = 7;
    static constexpr int kPatternCount = 13;

    // The thirteen patterns, keys 1 to 13.
    static std::map<int, std::vector<MyPoint>> allPatterns();

protected:
    WinPatternNode() = default;

private:
    int kindIndex_ = 0;
    PatterNodeType nodeType_ = PatterNodeLarge;
    std::map<int, std::vector<MyPoint>> posDict_;
    float step_ = 8;
    float originX_ = -16;
    float originY_ = 16;
};
