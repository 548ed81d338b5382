#include "ui/DialogLayerDelegate.h"

#include "ui/DialogLayer.h"

DialogLayerDelegate::~DialogLayerDelegate() {
    // Copy first: forgetting the listener edits the list.
    std::vector<DialogLayer*> dialogs = watchingDialogs_;
    for (DialogLayer* d : dialogs) d->forgetDelegate(this);
}
