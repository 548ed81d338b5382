#pragma once
#include "data/GameTheme.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "round/GameCellProperties.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng
class CellDelegate;
class MenuEx;

// One of the 25 cells of a card view: shows its number, marker and daub, decides whether a
// touch may daub it, and reports each daub to its card view. Its position on the card is
// (row, column) in MyPos.
class GameCell : public eng::Node {
public:
    static GameCell* create(const eng::Vec2& position, CellDelegate* delegate, GameTheme* theme);

    // The player touched the number.
    void cellBeTouched(eng::Ref* sender = nullptr);
    // Daubed by a free-daub power-up: daubs and pops the daub mark.
    void setDaubedByPowerupItem();
    // Shows the marker of power-up `index` and sets the kind to match.
    void addAPowerUp(int index);
    // The daub-alert hint: the number blinks while it is called and not yet daubed.
    void showTipAction();
    void stopTipAction();

    // The icon of power-up `index` (1 to 11) at scale 0.7; none for any other index.
    static eng::Sprite* makePowerUpSpriteWithIndex(int index);
    static GameCellProperties getCellPropertyByPowerUpIndex(int index);
    static int getPowerUpIndexByCellProperty(GameCellProperties kind);

    virtual int getMyNum() const { return myNum_; }
    virtual void setMyNum(int n) { myNum_ = n; }
    virtual const eng::Vec2& getMyPos() const { return myPos_; }
    virtual void setMyPos(const eng::Vec2& p) { myPos_ = p; }
    virtual GameCellProperties getCellProperty() const { return cellProperty_; }
    virtual void setCellProperty(GameCellProperties k) { cellProperty_ = k; }
    virtual bool getIsSelected() const { return isSelected_; }
    virtual void setIsSelected(bool s) { isSelected_ = s; }
    virtual bool getIsValidDoub() const { return isValidDoub_; }
    virtual void setIsValidDoub(bool v) { isValidDoub_ = v; }
    virtual int getBaseExp() const { return baseExp_; }
    virtual void setBaseExp(int e) { baseExp_ = e; }
    virtual bool getAlreadyPowerUped() const { return alreadyPowerUped_; }
    virtual void setAlreadyPowerUped(bool v) { alreadyPowerUped_ = v; }
    virtual MenuEx* getNumButton() const { return numButton_; }
    virtual void setNumButton(MenuEx* m) { numButton_ = m; }
    virtual eng::Sprite* getDaubedSprite() const { return daubedSprite_; }
    virtual void setDaubedSprite(eng::Sprite* s) { daubedSprite_ = s; }
    virtual eng::Sprite* getDaubCircleSprite() const { return daubCircleSprite_; }
    virtual void setDaubCircleSprite(eng::Sprite* s) { daubCircleSprite_ = s; }
    virtual eng::Sprite* getPowerUpSprite() const { return powerUpSprite_; }
    virtual void setPowerUpSprite(eng::Sprite* s) { powerUpSprite_ = s; }
    virtual GameTheme* getMyTheme() const { return myTheme_.get(); }
    virtual void setMyTheme(GameTheme* t) { myTheme_ = t; }
    virtual eng::LabelTTF* getAddExpLabel() const { return addExpLabel_; }
    virtual void setAddExpLabel(eng::LabelTTF* l) { addExpLabel_ = l; }

    virtual bool init(const eng::Vec2& position, CellDelegate* delegate, GameTheme* theme);
    using eng::Node::init;
    // Daubs (true) or clears (false) the cell; a daub is paid through the card view once.
    virtual void setDaubed(bool flag);

    eng::LabelTTF* getNumLabel() const { return numLabel_; }
    bool isTipRunning() const;

    static constexpr float kCellSize = 38;
    // Between two cells' drawn squares, in points.
    static constexpr float kDrawnGap = 3;
    static constexpr int kTipActionTag = 0x7119;

protected:
    GameCell() = default;

private:
    int row() const { return static_cast<int>(myPos_.x); }
    int col() const { return static_cast<int>(myPos_.y); }
    // Stops the blink and puts the number back in the colour its daub state gives it.
    void stopNumberBlink();
    void replacePowerUpSprite(eng::Sprite* sprite, int zOrder);

    int myNum_ = 0;
    eng::Vec2 myPos_;
    GameCellProperties cellProperty_ = CellNormal;
    bool isSelected_ = false;
    bool isValidDoub_ = false;
    int baseExp_ = 0;
    bool alreadyPowerUped_ = true;
    // Children of the cell.
    MenuEx* numButton_ = nullptr;
    eng::Sprite* daubedSprite_ = nullptr;
    eng::Sprite* daubCircleSprite_ = nullptr;
    eng::Sprite* powerUpSprite_ = nullptr;
    eng::LabelTTF* addExpLabel_ = nullptr;
    eng::LabelTTF* numLabel_ = nullptr;
    eng::RefPtr<GameTheme> myTheme_;
    // The card view; it owns the cell.
    CellDelegate* delegate_ = nullptr;
};
