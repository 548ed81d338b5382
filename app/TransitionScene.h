#pragma once
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

class GameTheme;

enum TransitionSceneType {
    kTransitionToGame = 0,  // from the home scene into a round of the theme
    kTransitionToHome = 1,  // from a round back to the home scene
};

// The loading scene between home and a round: once the cross-fade into it has finished it
// unloads the sheets of the scene being left, and 0.05 s later loads the next scene's sheets
// and switches to that scene without a transition.
class TransitionScene : public eng::Scene {
public:
    static TransitionScene* create(GameTheme* theme, TransitionSceneType type);
    bool initWithTheme(GameTheme* theme, TransitionSceneType type);

    virtual TransitionSceneType getType() const { return type_; }
    virtual void setType(TransitionSceneType t) { type_ = t; }
    virtual GameTheme* getCurTheme() const { return curTheme_.get(); }
    virtual void setCurTheme(GameTheme* theme) { curTheme_ = theme; }

    void onEnterTransitionDidFinish() override;
    // The scene afterRemoveLastScene switches to, built without switching.
    eng::Scene* createNextScene(GameTheme* theme);

private:
    void afterRemoveLastScene(float);
    void showWaiting();

    static constexpr float kDeferredPoll = 0.1f;

    eng::RefPtr<GameTheme> curTheme_;
    TransitionSceneType type_ = kTransitionToGame;
    eng::Node* waiting_ = nullptr;  // a child, while the round's files are still coming
};
