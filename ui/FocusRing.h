#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// The frame that shows where the keys and a controller act: around a cell of a card in a
// round, a card choice on the purchase panel, a city on the map. A dark edge keeps it clear
// on a light card and a bright one on a dark background; it breathes slowly so the eye
// finds it.
// Positioned by its centre.
class FocusRing : public eng::Node {
public:
    // A ring whose inside is `size`; the bars lie outside it.
    static FocusRing* create(eng::Size size);
    virtual bool initWithSize(eng::Size size);
    using eng::Node::init;
    void setRingSize(eng::Size size);

    static constexpr float kBright = 3;  // points
    static constexpr float kEdge = 1;
    static constexpr int kBreathTag = 0x4f52;

protected:
    FocusRing() = default;

private:
    void layOut();
};
