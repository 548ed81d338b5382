/*
 * Puts the store's purchase questions and messages over the running scene. confirm() hands its
 * callback to a TestPurchaseLayer, which calls it later, or answers false itself when no layer can
 * be shown. tell() expects no answer, so without a scene its message is dropped.
 */
#include "ui/TestPurchaseConfirmer.h"

#include <memory>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "ui/PromptLayer.h"
#include "ui/TestPurchaseLayer.h"

void TestPurchaseConfirmer::confirm(const std::string& title, const std::string& price,
                                    std::function<void(bool)> answer) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // The callback is passed without std::move because the branch below still needs it when
    // creation fails.
    TestPurchaseLayer* layer = scene ? TestPurchaseLayer::create(title, price, answer) : nullptr;
    if (!layer) {
        answer(false);
        return;
    }
    scene->addChild(layer, TestPurchaseLayer::kZOrder);
}

void TestPurchaseConfirmer::tell(const std::string& message) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (PromptLayer* prompt = PromptLayer::create(message)) scene->addChild(prompt, TestPurchaseLayer::kZOrder);
}

void TestPurchaseConfirmer::install() { PurchaseConfirmer::install(std::make_unique<TestPurchaseConfirmer>()); }
