/*
 * Builds one of two look-alike pages, 0 or 1, from content the caller names, and fades to the
 * other page when the button is released. Creation does all the building: background, row of
 * hopping sprites, title and button. A sprite or label that cannot be made is left out and the
 * scene still stands. Each page keeps its own copy of the content, which switchPage hands on to
 * the next page it creates.
 */
#include "demo/DemoScene.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/LabelBMFont.h"

using namespace eng;

DemoScene* DemoScene::create(const Content& content, int page) {
    auto* s = new (std::nothrow) DemoScene();
    return finishCreate(s, s && s->initWithContent(content, page));
}

bool DemoScene::initWithContent(const Content& content, int page) {
    if (!Scene::init()) return false;
    content_ = content;
    page_ = page;
    if (!content.sheet.empty()) SpriteFrameCache::getInstance().addSpriteFramesWithFile(content.sheet);

    Director* d = Director::getInstance();
    Size visible = d->getVisibleSize();
    Vec2 origin = d->getVisibleOrigin();
    if (auto* bg = LayerColor::create(page == 0 ? content.background : content.otherBackground, visible.width,
                                      visible.height)) {
        bg->setPosition(origin);
        addChild(bg, -1);
    }

    // A row of sprites, each hopping in turn: a sequence with a delay, repeated forever.
    size_t n = content.sprites.size();
    // Sprites split the width evenly: three of them stand at 1/4, 1/2 and 3/4. A frame that cannot
    // be made leaves its place empty, and the others do not move up.
    for (size_t i = 0; i < n; ++i) {
        Sprite* s = Sprite::createWithName(content.sprites[i]);
        if (!s) continue;
        float x = origin.x + visible.width * static_cast<float>(i + 1) / static_cast<float>(n + 1);
        s->setPosition(x, origin.y + visible.height * (page == 0 ? 0.62f : 0.45f));
        addChild(s);
        // The delays before and after the hop add up to 0.15 * n for every sprite, so all loops
        // last equally long and the wave never drifts apart. With four sprites each loop takes 0.6
        // + 0.75 = 1.35 s.
        auto* hop = Sequence::create(DelayTime::create(0.15f * static_cast<float>(i)), MoveBy::create(0.25f, {0, 30}),
                                     EaseBounceOut::create(MoveBy::create(0.5f, {0, -30})),
                                     DelayTime::create(0.15f * static_cast<float>(n - i)));
        s->runAction(RepeatForever::create(hop));
        if (page == 1) s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    }

    const std::string& title = page == 0 ? content.title : content.otherTitle;
    if (!content.font.empty() && !title.empty()) {
        if (auto* label = LabelBMFont::create(title, content.font)) {
            label->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.85f);
            addChild(label);
        }
    }

    // The button grows while pressed and switches pages when released on it.
    Sprite* normal = Sprite::createWithName(content.button);
    Sprite* selected = Sprite::createWithName(content.button);
    if (normal && selected) {
        selected->setScale(1.15f);
        selected->setColor({200, 255, 200});
        // The callback holds a plain this, so the item must not outlive the scene.
        auto* item = MenuItemSprite::create(normal, selected, nullptr, [this](Ref*) { switchPage(); });
        if (item) {
            item->setPosition(origin.x + visible.width / 2, origin.y + visible.height * 0.2f);
            if (!content.font.empty() && !content.buttonText.empty()) {
                if (auto* text = LabelBMFont::create(content.buttonText, content.font)) {
                    text->setScale(0.6f);
                    // Half of the normal sprite's size centres the text on the button, as a
                    // child's position counts from its parent's lower left corner.
                    text->setPosition(normal->getContentSize().width / 2, normal->getContentSize().height / 2);
                    item->addChild(text, 1);
                }
            }
            addChild(Menu::createWithItem(item), 1);
        }
    }
    return true;
}

void DemoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    if (content_.onShown) content_.onShown(page_);
}

void DemoScene::switchPage() {
    if (content_.onPress) content_.onPress();
    // The press is reported first, even when this scene is not the running one; then no further
    // fade is started.
    if (Director::getInstance()->getRunningScene() != this) return;
    if (auto* other = DemoScene::create(content_, page_ == 0 ? 1 : 0))
        Director::getInstance()->replaceSceneWithCrossFade(other, 0.2f);
}
