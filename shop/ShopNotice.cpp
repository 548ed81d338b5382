/*
 * Creates a notice and shows it at once; when creation fails, nothing is shown.
 */
#include "shop/ShopNotice.h"

#include "ui/PromptLayer.h"

void ShopNotice::alert(kAlertType type) {
    if (AlertLayer* alert = AlertLayer::create(type)) alert->showTheDialog();
}

void ShopNotice::prompt(const std::string& text) {
    if (PromptLayer* prompt = PromptLayer::create(text)) prompt->showTheDialog();
}
