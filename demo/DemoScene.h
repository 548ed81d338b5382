#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

// A small scene that shows the engine's services at work: sprites from a sheet, a menu
// button that reacts to press and release, an action sequence, and a cross-fade to a
// second scene. It stands on the engine alone; the caller names the content.
class DemoScene : public eng::Scene {
public:
    struct Content {
        std::string sheet;                 // a sprite sheet to load
        std::vector<std::string> sprites;  // frames shown in a row, bouncing in turn
        std::string button;                // frame of the button
        std::string font;                  // bitmap font of the titles
        std::string title, otherTitle, buttonText;
        eng::Color4B background{24, 40, 72, 255};
        eng::Color4B otherBackground{64, 28, 60, 255};
        // Called with the page once the scene is fully shown (music), and on every press.
        std::function<void(int page)> onShown;
        std::function<void()> onPress;
    };

    static DemoScene* create(const Content& content, int page);
    bool initWithContent(const Content& content, int page);

    int getPage() const { return page_; }
    void onEnterTransitionDidFinish() override;
    // What the button does: a 0.2 s cross-fade to the other page.
    void switchPage();

private:
    Content content_;
    int page_ = 0;
};
