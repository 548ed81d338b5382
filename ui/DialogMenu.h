#pragma once
#include "engine/input/Menu.h"

// The menu of a dialog's buttons. It takes touches at the default priority, like its
// dialog; because it enters the scene after the dialog, it is served first.
class DialogMenu : public eng::Menu {
public:
    ENG_CREATE_FUNC(DialogMenu)
    bool init() override;

protected:
    DialogMenu() = default;

private:
    // The handler priority counter when the menu was made; nothing reads it.
    int handlerPriority_ = 1;
};
