#pragma once
#include "engine/core/Ref.h"
#include "engine/input/KeypadDelegate.h"

// Forwards the platform back key to the shell, which decides what it means.
class MyKeypadDelegate : public eng::Ref, public eng::KeypadDelegate {
public:
    static MyKeypadDelegate* create();
    void keyBackClicked() override;
    void keyMenuClicked() override {}
};
