#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/input/MenuItem.h"

namespace eng {

// A layer of buttons (MenuItems). It registers as a targeted, swallowing touch handler at
// its touch priority (default 0; set it before the menu enters the scene or at any time
// after) and claims a touch only when an enabled, visible item lies under it and the menu
// and all its ancestors are visible. The item is selected while the finger is on it (moving
// off unselects it, moving back reselects it) and activated when the finger lifts on it;
// a cancelled touch activates nothing. A menu with no position stands at its parent's
// origin, so items placed in the parent's terms land where they were put.
class Menu : public Layer {
public:
    ENG_CREATE_FUNC(Menu)
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // A disabled menu claims no touches (its items keep their own state).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    // Presses `item` as a tap on it would (selected, unselected, activated): only an
    // enabled, visible item of an enabled menu in the running scene, shown with all its
    // ancestors, while no finger is on that menu. Keys and controllers press buttons this
    // way, so a button does the same whatever pressed it. Answers whether it was pressed.
    static bool press(MenuItem* item);
    static bool canPress(const MenuItem* item);
    bool isTrackingTouch() const { return state_ == State::TrackingTouch; }

    // Lay the items out in a column (top to bottom) or a row (left to right), centred on the
    // menu's origin, using their scaled sizes; the default padding is 5 points.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

protected:
    enum class State { Waiting, TrackingTouch };
    // The enabled, visible item under the touch, topmost first; nullptr if none.
    MenuItem* itemForTouch(const Touch* touch);
    bool isShownWithAncestors() const;

    RefPtr<MenuItem> selectedItem_;
    State state_ = State::Waiting;
    bool enabled_ = true;
};

}  // namespace eng
