#include "app/MyKeypadDelegate.h"

#include "engine/core/Create.h"
#include "platform/ShellCommands.h"

MyKeypadDelegate* MyKeypadDelegate::create() {
    auto* d = new (std::nothrow) MyKeypadDelegate();
    return eng::finishCreate(d, d != nullptr);
}

void MyKeypadDelegate::keyBackClicked() { ShellCommands::send("keybackclicked"); }
