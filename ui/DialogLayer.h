#pragma once
#include <vector>

#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/input/MenuItem.h"
#include "ui/DialogLayerDelegate.h"

// 0: a plain dialog that shows and goes at once; any other value pops in and out.
using kDialogType = int;

// The base of every modal window. While it is on screen it swallows every touch that its
// own widgets (registered after it) do not take, so nothing beneath it reacts. An animated
// dialog pops in when it enters the scene and pops out when closed. The dialog scales about
// its centre; its position is still its bottom-left corner.
// Keys: Enter (a controller's A) presses the default button and Escape (B) the cancel
// button, as a tap would; a dialog that names none uses its only button. Escape goes on to
// the back key when the dialog has nothing to press; pause and help go on to the screen
// beneath; every other key stops here.
class DialogLayer : public eng::LayerColor {
public:
    ENG_CREATE_FUNC(DialogLayer)
    DialogLayer();
    ~DialogLayer() override;

    // A transparent full-screen layer, type 0, touch on. Subclasses call it first.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    bool onInputEvent(const eng::InputEvent& event) override;
    // The wheel is blocked like a touch: what lies beneath a dialog does not scroll.
    bool onMouseWheel(eng::Vec2 location, eng::Vec2 notches) override;

    virtual kDialogType getDialogType() const { return dialogType_; }
    virtual void setDialogType(kDialogType type) { dialogType_ = type; }
    // Plain: tells the delegate, then leaves. Animated: pops out over 0.2 s, leaves, then
    // tells the delegate. A second call while the dialog is already closing does nothing,
    // so a double tap on a close button never reports the close twice.
    virtual void closeLayer();
    // The running scene's z-order of dialogs. Among equals the newest is drawn on top, as
    // it is the one that takes the touches.
    static constexpr int kFrontZ = 1001;
    // Above every dialog: the stand-ins for the system's own windows (the test store's
    // purchase sheet).
    static constexpr int kShellZ = 5000;
    // The one way to put a dialog in front: on the running scene, at kFrontZ or just above
    // a dialog placed higher, beneath kShellZ. Nothing happens when no scene runs.
    virtual void showTheDialog();

    // The start of the closing animation (a hook for subclasses; empty here).
    virtual void startRemove();
    // Leaves the parent with cleanup, then tells the delegate.
    virtual void removeDialog();

    // The button Enter presses (a question's answer, a notice's OK) and the one Escape
    // presses (DialogChrome's close button names itself).
    void setDefaultItem(eng::MenuItem* item) { defaultItem_ = item; }
    void setCancelItem(eng::MenuItem* item) { cancelItem_ = item; }
    // What Enter and Escape press now: the named buttons while they can be pressed, else
    // the dialog's only button besides the cancel button (Enter) or the only button at all
    // (Escape); Enter on a dialog whose only button is its close button closes it. None
    // when there is nothing to press.
    eng::MenuItem* getDefaultButton() const;
    eng::MenuItem* getCancelButton() const;
    // The buttons of this dialog that a tap could press now, nested dialogs left out.
    std::vector<eng::MenuItem*> pressableButtons() const;

    DialogLayerDelegate* getDelegate() const { return delegate_; }
    // Not owned. The listener's destruction clears it.
    void setDelegate(DialogLayerDelegate* delegate);
    bool isClosing() const { return closing_; }
    // The dimming under a dialog opened over another one; null otherwise.
    eng::LayerColor* getShade() const { return shade_; }
    static constexpr eng::Color4B kShade{0, 0, 0, 120};

private:
    friend class DialogLayerDelegate;
    void forgetDelegate(DialogLayerDelegate* delegate);
    void notifyClosed();

    kDialogType dialogType_ = 0;
    eng::RefPtr<eng::MenuItem> defaultItem_;
    eng::RefPtr<eng::MenuItem> cancelItem_;
    DialogLayerDelegate* delegate_ = nullptr;
    bool closing_ = false;
    eng::LayerColor* shade_ = nullptr;  // a child
    static constexpr int kShadeZ = -1000000;
};
