/*
 * Builds a JSON snapshot of the running scene and hands it to the page. start() puts the probe on
 * the scheduler; update() then adds up frame time and, once the interval has passed and the page
 * asks for it, publishes what describe() returns. describe() keeps no state: it walks the scene
 * anew each time, and a missing layer or round leaves its keys out. Outside the web build update()
 * only keeps the timer.
 */
#include "app/PageProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// JSON.parse throws on malformed text, so describe() must build complete JSON. UTF8ToString copies
// the text, so the pointer need only last for the call.
EM_JS(void, peloraPublishProbe, (const char* json), { Module.peloraProbe = JSON.parse(UTF8ToString(json)); });
#endif

#include "app/OrientationGuard.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/widgets/EditBox.h"
#include "home/HudLayer.h"
#include "home/InputNameLayer.h"
#include "home/ProfileLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameControler.h"
#include "play/GameLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {
PageProbe* g_probe = nullptr;
constexpr float kInterval = 0.25f;

GameLayer* runningRound() {
    eng::Scene* s = eng::Director::getInstance()->getRunningScene();
    if (!s) return nullptr;
    // Looks at the scene's direct children only and stops at the first GameControler; callers must
    // check the result for null.
    for (eng::Node* c : s->getChildren())
        if (auto* flow = dynamic_cast<GameControler*>(c)) return flow->getCurGame();
    return nullptr;
}
template <class T>
T* findOfType(eng::Node* root) {
    if (!root) return nullptr;
    // Depth first, the root itself included. A null root gives null, which lets describe() chain
    // these lookups without checks.
    if (auto* t = dynamic_cast<T*>(root)) return t;
    for (eng::Node* c : root->getChildren())
        if (T* t = findOfType<T>(c)) return t;
    return nullptr;
}

eng::Node* findTag(eng::Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* t = findTag(c, tag)) return t;
    return nullptr;
}

// A node's box in canvas pixels, y down, as JSON; nothing for no node.
void addBox(std::string& out, const char* name, const eng::Node* node) {
    if (!node || !node->getParent()) return;
    eng::Director* d = eng::Director::getInstance();
    // boundingBox() is in the parent's space, so the parent converts the corners. Turning y
    // downward swaps top and bottom: converted corners (10, 90) and (50, 60) give x 10, y 60, w
    // 40, h 30.
    const eng::Rect box = node->boundingBox();
    const eng::Vec2 a = d->convertToUI(node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()}));
    const eng::Vec2 b = d->convertToUI(node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
    char buf[128];
    // Starts with a comma, so an entry must already stand before it; describe() opens with the
    // notice for that.
    std::snprintf(buf, sizeof buf, ",\"%s\":{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", name, std::min(a.x, b.x),
                  std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    out += buf;
}

// The name as JSON text, with the few characters JSON escapes.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. Without the cast, UTF-8 bytes beyond ASCII
        // would be negative where char is signed, and would be dropped as well.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

PageProbe* PageProbe::getInstance() {
    if (!g_probe) {
        g_probe = new PageProbe();  // lives for the whole run
        eng::ResetRegistry::join("PageProbe", &PageProbe::purgeForTests);
    }
    return g_probe;
}

void PageProbe::purgeForTests() {
    if (!g_probe) return;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(g_probe);
    g_probe->release();
    g_probe = nullptr;
}

void PageProbe::start() { eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false); }

std::string PageProbe::describe() {
    eng::Director* d = eng::Director::getInstance();
    std::string out = "{\"notice\":";
    out += OrientationGuard::getInstance()->isNoticeShown() ? "true" : "false";
    eng::Scene* scene = d->getRunningScene();
    // What the test taps to reach the name editor, and the name it ends with.
    addBox(out, "avatar", findTag(findOfType<HudLayer>(scene), HudLayer::kAvatarButton));
    addBox(out, "nameButton", findTag(findOfType<ProfileLayer>(scene), ProfileLayer::kNameButton));
    if (InputNameLayer* editor = findOfType<InputNameLayer>(scene)) {
        addBox(out, "nameBox", editor->getEdit());
        addBox(out, "nameOk", editor->getOkItem());
        out += ",\"typed\":" + quoted(editor->getEdit()->getText());
    }
    out += ",\"userName\":" + quoted(DataManager::sharedDataManager()->getMyData()->getUserName());
    GameLayer* game = runningRound();
    char buf[160];
    if (game) {
        std::snprintf(buf, sizeof buf, ",\"playing\":%s,\"paused\":%s,\"calls\":%d",
                      game->getCurGameState() == GamePlaying ? "true" : "false",
                      game->isRoundPaused() ? "true" : "false", game->getCalledCount());
        out += buf;
    }
    out += ",\"cells\":[";
    bool first = true;
    if (game) {
        const eng::Size frame = d->getFrameSize();
        for (CardLayer* card : game->getCards()) {
            for (GameCell* cell : card->getCellsArr()) {
                // The cell's position is taken as the centre of a box one whole kCellStep on each
                // side, in the card's space.
                const float half = CardLayer::kCellStep / 2;
                const eng::Vec2 c = cell->getPosition();
                const eng::Vec2 a = d->convertToUI(card->convertToWorldSpace(c - eng::Vec2(half, half)));
                const eng::Vec2 b = d->convertToUI(card->convertToWorldSpace(c + eng::Vec2(half, half)));
                const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                // A cell cut by the edge counts as unseen: in a frame 800 wide, one from 760 to
                // 810 is left out.
                const float x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
                // Only the cells the player can see.
                if (x0 < 0 || y0 < 0 || x1 > frame.width || y1 > frame.height) continue;
                std::snprintf(
                    buf, sizeof buf, "%s{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f,\"n\":%d,\"c\":%s,\"d\":%s}",
                    first ? "" : ",", x0, y0, x1 - x0, y1 - y0, cell->getMyNum(),
                    game->isNumCalled(cell->getMyNum()) ? "true" : "false", cell->getIsValidDoub() ? "true" : "false");
                out += buf;
                // Cleared only once a cell is written, so skipped cells leave no stray comma.
                first = false;
            }
        }
    }
    out += "]}";
    return out;
}

void PageProbe::update(float dt) {
    sinceLast_ += dt;
    if (sinceLast_ < kInterval) return;
    // The overshoot is dropped: with steps of 0.1 s this is reached at 0.3 s, and counting starts
    // again from zero.
    sinceLast_ = 0;
#ifdef __EMSCRIPTEN__
    // Read at each interval, so the page can turn the probe on or off while the game runs.
    if (!EM_ASM_INT({ return Module.peloraWantProbe ? 1 : 0; })) return;
    const std::string json = describe();
    peloraPublishProbe(json.c_str());
#endif
}
