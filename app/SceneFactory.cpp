/*
 * Forwards each request to the class that builds the scene, and keeps no state.
 */
#include "app/SceneFactory.h"

#include "home/UIHomeLayer.h"
#include "play/GameControler.h"

eng::Scene* SceneFactory::homeScene(int carouselIndex) { return UIHomeLayer::scene(carouselIndex); }

eng::Scene* SceneFactory::roundScene(GameTheme* theme) { return GameControler::sceneWithTheme(theme); }
