#include "app/TransitionScene.h"

#include <cstdio>

#include "app/ResManager.h"
#include "app/SceneFactory.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/io/DeferredFiles.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "ui/CustomLabel.h"

TransitionScene* TransitionScene::create(GameTheme* theme, TransitionSceneType type) {
    auto* s = new (std::nothrow) TransitionScene();
    return eng::finishCreate(s, s && s->initWithTheme(theme, type));
}

bool TransitionScene::initWithTheme(GameTheme* theme, TransitionSceneType type) {
    if (!Scene::init()) return false;
    curTheme_ = theme;
    type_ = type;
    // Without a theme the first background is used; theme index 3 gives "Background_3.png". A
    // picture that can't be made leaves the scene bare but doesn't fail it.
    int index = theme ? theme->getThemeIndex() : 1;
    char name[32];
    std::snprintf(name, sizeof name, "Background_%d.png", index);
    if (auto* background = eng::Sprite::createWithName(name)) {
        eng::Size win = eng::Director::getInstance()->getWinSize();
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background);
    }
    return true;
}

void TransitionScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    if (type_ == kTransitionToGame) {
        ResManager::sharedResManager()->unloadResourcesInHome();
    } else {
        ResManager::sharedResManager()->unloadResourcesInGame();
    }
    scheduleOnce([this](float dt) { afterRemoveLastScene(dt); }, "afterRemoveLastScene", 0.05f);
}

void TransitionScene::showWaiting() {
    if (waiting_) return;
    waiting_ = CustomLabel::create("Loading...", 16, CustomLabel::Butter35);
    if (!waiting_) return;
    eng::Size win = eng::Director::getInstance()->getWinSize();
    waiting_->setPosition(win.width / 2, win.height * 0.2f);
    addChild(waiting_);
}

eng::Scene* TransitionScene::createNextScene(GameTheme* theme) {
    if (type_ == kTransitionToHome) {
        // Theme indexes start at 1 and carousel pages at 0, so theme 3 opens page 2.
        int index = theme ? theme->getThemeIndex() - 1 : 0;
        return SceneFactory::homeScene(index);
    }
    return SceneFactory::roundScene(theme);
}

void TransitionScene::afterRemoveLastScene(float) {
    // A page may still be fetching the round's art and sounds: the city's picture stays up,
    // with a word that it is coming, until they are in.
    if (type_ == kTransitionToGame && !eng::DeferredFiles::ready()) {
        showWaiting();
        scheduleOnce([this](float dt) { afterRemoveLastScene(dt); }, "afterRemoveLastScene", kDeferredPoll);
        return;
    }
    // The scene left was still alive, holding its pictures, when its sheets were unloaded;
    // it is gone now, so its textures can go before the next scene's arrive.
    eng::TextureCache::getInstance().removeUnusedTextures();
    if (type_ == kTransitionToHome) {
        ResManager::sharedResManager()->loadResourcesInHome();
    } else {
        ResManager::sharedResManager()->loadResourcesInGame();
    }
    if (eng::Scene* next = createNextScene(curTheme_.get())) eng::Director::getInstance()->replaceScene(next);
}
