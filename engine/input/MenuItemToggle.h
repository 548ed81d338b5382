#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/MenuItem.h"

namespace eng {

// A button that steps through its sub items (on / off, say) each time it is activated,
// showing the selected one, and then calls its handler; getSelectedIndex() tells the new
// state. Selection and enabling pass on to the sub items.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithCallback(std::function<void(Ref*)> callback,
                                              std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(MenuItem* item);
    bool initWithItems(const std::vector<MenuItem*>& items, std::function<void(Ref*)> callback);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    MenuItem* shown_ = nullptr;  // the sub item currently a child
    unsigned selectedIndex_ = 0;
};

}  // namespace eng
