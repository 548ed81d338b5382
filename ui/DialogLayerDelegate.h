#pragma once
#include <vector>

class DialogLayer;

// Listener of a dialog: hears when the dialog has closed and when it has changed the
// player's data. The dialog does not own its listener; a listener that is destroyed while
// dialogs still point at it unhooks itself from all of them, so a dialog outliving its
// opener closes without calling anyone.
class DialogLayerDelegate {
public:
    virtual ~DialogLayerDelegate();

    // The dialog has closed (a plain one just before it leaves, an animated one after).
    virtual void dialogLayerClosed(DialogLayer* dialog) = 0;
    // The dialog has changed the player's data; refresh what is shown.
    virtual void gameDataChanged(DialogLayer* dialog) = 0;

protected:
    DialogLayerDelegate() = default;
    // A copied listener is a new listener: no dialog points at it yet.
    DialogLayerDelegate(const DialogLayerDelegate&) {}
    DialogLayerDelegate& operator=(const DialogLayerDelegate&) { return *this; }

private:
    friend class DialogLayer;
    // Dialogs whose delegate is this listener; kept by DialogLayer::setDelegate.
    std::vector<DialogLayer*> watchingDialogs_;
};
