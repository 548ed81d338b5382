/*
 * Swallows touches and key or pad presses meant for a screen during a short hold, and dims the
 * screen's menu items meanwhile. The guard is a child of that screen; entering the scene starts a
 * per-frame search for new items and a one-shot timer. When the timer fires, the search stops and
 * the saved colours go back, and from then on only repeated presses are held back.
 */
#include "ui/InputGuard.h"

#include <climits>
#include <new>

#include "engine/core/Create.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"

namespace {

void collectButtons(eng::Node* node, std::vector<eng::MenuItem*>& out) {
    for (eng::Node* child : node->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child)) out.push_back(item);
        collectButtons(child, out);
    }
}

}  // namespace

InputGuard* InputGuard::attachTo(eng::Node* screen, float seconds) {
    if (!screen) return nullptr;
    InputGuard* guard = new (std::nothrow) InputGuard();
    guard = eng::finishCreate(guard, guard && guard->initWithSeconds(seconds));
    if (guard) screen->addChild(guard, INT_MAX);
    return guard;
}

bool InputGuard::initWithSeconds(float seconds) {
    if (!Layer::init()) return false;
    seconds_ = seconds;
    // Ahead of every button of the screen, whenever it was added.
    setTouchPriority(-1);
    setInputPriority(-1);
    setTouchEnabled(true);
    setInputEnabled(true);
    return true;
}

void InputGuard::onEnter() {
    Layer::onEnter();
    // A guard that has already let go stays inert when its screen enters the scene again.
    if (!holding_) return;
    dimNewButtons(0);
    // Buttons that pop in later are dimmed too, each frame while the guard holds.
    schedule(schedule_selector(InputGuard::dimNewButtons), 0);
    scheduleOnce(schedule_selector(InputGuard::release), seconds_);
}

bool InputGuard::onTouchBegan(eng::Touch*) { return holding_; }

bool InputGuard::onInputEvent(const eng::InputEvent& event) {
    using Type = eng::InputEvent::Type;
    // Releases pass even during the hold, so a key that went down earlier can still be seen coming
    // up.
    if (event.type != Type::KeyPressed && event.type != Type::PadPressed) return false;
    return holding_ || event.repeat;
}

void InputGuard::dimNewButtons(float) {
    if (!getParent()) return;
    std::vector<eng::MenuItem*> items;
    collectButtons(getParent(), items);
    for (eng::MenuItem* item : items) {
        bool known = false;
        // Listing an item twice would save the dimmed colour as its own and restore that at the
        // end.
        for (const Dimmed& d : dimmed_) known = known || d.item.get() == item;
        if (known) continue;
        dimmed_.push_back({eng::RefPtr<eng::MenuItem>(item), item->getColor(), item->isCascadeColorEnabled()});
        item->setCascadeColorEnabled(true);
        item->setColor(kDimmed);
    }
}

void InputGuard::release(float) {
    holding_ = false;
    // Without this the next frame would find the list empty and dim every item again.
    unschedule(schedule_selector(InputGuard::dimNewButtons));
    for (const Dimmed& d : dimmed_) {
        // A screen that recoloured its button meanwhile keeps its own colour.
        if (d.item->getColor() == kDimmed) d.item->setColor(d.color);
        d.item->setCascadeColorEnabled(d.cascade);
    }
    dimmed_.clear();
}
