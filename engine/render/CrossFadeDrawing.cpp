#include "engine/render/CrossFadeDrawing.h"

#include "engine/core/Node.h"

namespace eng {

// Placeholder until offscreen targets exist: draws both scenes without the fade.
void drawCrossFade(Renderer& renderer, const AffineTransform& root, Node* from, Node* to, float progress) {
    if (from && progress < 1) from->visit(renderer, root);
    if (to) to->visit(renderer, root);
}

}  // namespace eng
