#pragma once
#include "engine/core/Geometry.h"

namespace eng {

class SpriteFrame;

// Texture coordinates for part of a frame's trimmed picture. (fx0, fy0)-(fx1, fy1) are
// fractions of the picture (0..1, y up); `uv` receives the corners bottom-left,
// bottom-right, top-left, top-right, following the frame's rotation in its sheet. Answers
// false when the frame has no texture.
bool frameSubUV(const SpriteFrame* frame, float fx0, float fy0, float fx1, float fy1, Vec2 uv[4]);

// The trimmed picture's rectangle inside the frame's untrimmed box, in points (origin at the
// box's bottom-left), as a sprite of that frame draws it.
Rect frameTrimmedRectInPoints(const SpriteFrame* frame);

// Colour of a node's quad: its displayed colour and opacity.
Color4B quadColor(const Color3B& color, unsigned char opacity);

}  // namespace eng
