#include "ui/DoubleAlertLayerDelegate.h"

#include "ui/DoubleAlertLayer.h"

DoubleAlertLayerDelegate::~DoubleAlertLayerDelegate() {
    // Copy first: forgetting the listener edits the list.
    std::vector<DoubleAlertLayer*> alerts = watchingAlerts_;
    for (DoubleAlertLayer* a : alerts) a->forgetDelegate(this);
}
