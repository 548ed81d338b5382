#include "engine/render/CrossFadeDrawing.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The outgoing scene is drawn as usual; the incoming one is drawn into an offscreen target
// cleared to opaque black (what it would look like alone on the screen) and laid over it
// with alpha = progress. Drawing the incoming scene straight onto the outgoing one at lower
// opacity would let the outgoing scene show through every translucent part of it.
void drawCrossFade(Renderer& renderer, const AffineTransform& root, Node* from, Node* to, float progress) {
    if (!to) {
        if (from) from->visit(renderer, root);
        return;
    }
    if (!from || progress >= 1) {
        to->visit(renderer, root);
        return;
    }
    from->visit(renderer, root);
    if (progress <= 0) return;
    Texture* target = renderer.getScratchTarget(0);
    if (!target || !renderer.pushRenderTarget(target)) {
        // No offscreen drawing on this device: the new scene simply covers the old one.
        to->visit(renderer, root);
        return;
    }
    renderer.clear({0, 0, 0, 255});
    to->visit(renderer, root);
    renderer.popRenderTarget();
    renderer.drawTextureFullTarget(target, static_cast<uint8_t>(std::lround(progress * 255)));
}

}  // namespace eng
