#pragma once
#include "engine/actions/ProgressTarget.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

// Shows part of a sprite by a percentage (0..100). Bar type: the midpoint says where the
// bar grows from (0 = left or bottom edge, 1 = right or top, 0.5 = both ways from the
// centre) and the change rate which axes change (1, 0: only the width grows). At 0 percent
// nothing is drawn; at 100 the whole sprite. Children (a pointer) draw as usual.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setPercentage(float percentage) override;
    float getPercentage() const override { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The part of the sprite shown, in node space (points).
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ProgressTimer() = default;
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
