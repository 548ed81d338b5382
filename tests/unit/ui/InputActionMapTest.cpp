/*
 * Checks the table that turns a key or controller event into an action the game understands.
 * actionFor looks at the kind of event, the key or button and whether it is a repeat, and gives
 * None for whatever asks for nothing; cardsToBuy then turns a buying action into a number. Both
 * are called without an object, so the cases need no set-up and don't depend on their order.
 */
#include "ui/InputActionMap.h"

#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"

using eng::InputEvent;
using eng::KeyCode;
using eng::PadButton;

// The keyboard and a controller ask for the same actions; a held key repeats only what
// moves something along.
TEST(InputActionMapTest, KeysAndPadButtonsAskForTheSameActions) {
    // Presses map to actions and releases to None, so a press and its release act once. Held keys
    // are split: Up and Plus repeat, while B, P and Space give None, which keeps a held key from
    // claiming, pausing or confirming again and again. Tab goes forwards, or backwards when the
    // third argument of keyPressed is true.
    struct Case {
        InputEvent event;
        InputAction action;
    } cases[] = {
        {InputEvent::keyPressed(KeyCode::Left), InputAction::Left},
        {InputEvent::padPressed(0, PadButton::DPadLeft), InputAction::Left},
        {InputEvent::keyPressed(KeyCode::Space), InputAction::Confirm},
        {InputEvent::keyPressed(KeyCode::Enter), InputAction::Confirm},
        {InputEvent::padPressed(0, PadButton::A), InputAction::Confirm},
        {InputEvent::keyPressed(KeyCode::Escape), InputAction::Cancel},
        {InputEvent::padPressed(0, PadButton::B), InputAction::Cancel},
        {InputEvent::keyPressed(KeyCode::B), InputAction::Claim},
        {InputEvent::padPressed(0, PadButton::X), InputAction::Claim},
        {InputEvent::keyPressed(KeyCode::Tab), InputAction::NextCard},
        {InputEvent::keyPressed(KeyCode::Tab, false, true), InputAction::PreviousCard},
        {InputEvent::padPressed(0, PadButton::RightShoulder), InputAction::NextCard},
        {InputEvent::padPressed(0, PadButton::LeftShoulder), InputAction::PreviousCard},
        {InputEvent::keyPressed(KeyCode::M), InputAction::Board},
        {InputEvent::padPressed(0, PadButton::Back), InputAction::Board},
        {InputEvent::keyPressed(KeyCode::U), InputAction::PowerUp},
        {InputEvent::padPressed(0, PadButton::Y), InputAction::PowerUp},
        {InputEvent::keyPressed(KeyCode::P), InputAction::Pause},
        {InputEvent::padPressed(0, PadButton::Start), InputAction::Pause},
        {InputEvent::keyPressed(KeyCode::F1), InputAction::Help},
        {InputEvent::keyPressed(KeyCode::Num3), InputAction::BuyThree},
        {InputEvent::keyPressed(KeyCode::Plus), InputAction::FactorUp},
        {InputEvent::keyPressed(KeyCode::Minus), InputAction::FactorDown},
        {InputEvent::keyPressed(KeyCode::Q), InputAction::None},
        {InputEvent::keyReleased(KeyCode::B), InputAction::None},
        {InputEvent::padReleased(0, PadButton::A), InputAction::None},
        {InputEvent::keyPressed(KeyCode::Up, true), InputAction::Up},
        {InputEvent::keyPressed(KeyCode::Plus, true), InputAction::FactorUp},
        {InputEvent::keyPressed(KeyCode::B, true), InputAction::None},
        {InputEvent::keyPressed(KeyCode::P, true), InputAction::None},
        {InputEvent::keyPressed(KeyCode::Space, true), InputAction::None},
    };
    for (const Case& c : cases) {
        // The message spells out the event's fields as numbers, because the cases carry no name by
        // which a failing one could be found.
        EXPECT_EQ(InputActionMap::actionFor(c.event), c.action)
            << "key " << static_cast<int>(c.event.key) << " button " << static_cast<int>(c.event.button) << " type "
            << static_cast<int>(c.event.type) << " repeat " << c.event.repeat;
    }
    EXPECT_EQ(InputActionMap::cardsToBuy(InputAction::BuyFour), 4);
    // Zero is the answer for an action that buys nothing, so a caller can tell buying actions from
    // others by the count.
    EXPECT_EQ(InputActionMap::cardsToBuy(InputAction::Claim), 0);
}
