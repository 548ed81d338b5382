#pragma once
#include "engine/core/LayerColor.h"

// A dark plate under light text, so white lettering stays readable on the game's cream
// panels. It follows its label every frame: its size and text, its opacity, and its colour,
// showing only while the text is light (a number that turns black on its disc needs none).
class TextPlate : public eng::LayerColor {
public:
    // How far the plate reaches past the text, in points. The plate is opaque so plates of
    // close rows that overlap do not draw darker bands.
    static constexpr float kMargin = 2.5f;
    static constexpr eng::Color4B kColor{48, 42, 36, 255};

    // Puts a plate under `label` (as its child, drawn first); nullptr for no label.
    static TextPlate* under(eng::Node* label);
    // Puts the plate in the label's parent at `z` instead, for screens that draw something
    // between the plate and the text (a disc over a called number). The label must have a
    // parent already.
    static TextPlate* beside(eng::Node* label, int z);
    // True when text of colour `c` needs a plate to stand out from a light panel.
    static bool isLight(const eng::Color3B& c);

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parent) override;

protected:
    TextPlate() = default;

private:
    static TextPlate* make();
    void follow();

    eng::Node* label_ = nullptr;  // the parent, or a sibling that outlives the plate
};
