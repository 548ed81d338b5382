#include "play/GenPowerUpDelegate.h"

#include "play/GenPowerUpLayer.h"

GenPowerUpDelegate::~GenPowerUpDelegate() {
    // Copy first: forgetting the listener edits the list.
    std::vector<GenPowerUpLayer*> meters = watchingMeters_;
    for (GenPowerUpLayer* m : meters) m->forgetDelegate(this);
}
