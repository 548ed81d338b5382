#pragma once
#include "engine/core/Geometry.h"

namespace eng {

class Node;
class Renderer;

// Draws `from` and then `to` over it at opacity `progress` (0..1). Either may be null.
void drawCrossFade(Renderer& renderer, const AffineTransform& root, Node* from, Node* to, float progress);

}  // namespace eng
