#include "app/SceneFactory.h"

#include "app/GameApp.h"
#include "demo/DemoScene.h"
#include "home/UIHomeLayer.h"
#include "round/screens/GameControler.h"

namespace {

DemoScene::Content demoContent() {
    DemoScene::Content c;
    c.sheet = "UIOthers.plist";
    c.sprites = {"ThemeBall_1.png", "ThemeBall_2.png", "ThemeBall_3.png", "ThemeBall_4.png", "ThemeBall_5.png"};
    c.button = "UIButton_Green.png";
    c.font = "fonts/AardvarkBold.fnt";
    c.title = "Pelora Bingo";
    c.otherTitle = "Ready for a round";
    c.buttonText = "Next";
    // The home and round music, as the real scenes will start them.
    c.onShown = [](int page) {
        if (page == 0) {
            GameApp::sharedGameApp()->playBackgroundMusicHome();
        } else {
            GameApp::sharedGameApp()->playBackgroundMusicGame();
        }
    };
    c.onPress = [] { GameApp::sharedGameApp()->playGameEffcet("click.wav"); };
    return c;
}

}  // namespace

eng::Scene* SceneFactory::homeScene(int carouselIndex) { return UIHomeLayer::scene(carouselIndex); }

eng::Scene* SceneFactory::roundScene(GameTheme* theme) { return GameControler::sceneWithTheme(theme); }

eng::Scene* SceneFactory::demoScene(int page) { return DemoScene::create(demoContent(), page); }
