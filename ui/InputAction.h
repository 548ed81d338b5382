#pragma once

// What a key or a controller button asks of the game. Screens act on these, not on keys,
// so the keyboard and a controller play alike.
enum class InputAction {
    None,
    Up,
    Down,
    Left,
    Right,
    Confirm,  // daub the cell with the focus; a dialog's default button
    Cancel,   // a dialog's close or cancel button; the back key where no dialog takes it
    Claim,    // bingo on the card with the focus
    NextCard,
    PreviousCard,
    Board,    // the called-number board, open or closed
    PowerUp,  // the meter's USE
    Pause,
    Help,  // the list of keys
    BuyOne,
    BuyTwo,
    BuyThree,
    BuyFour,
    FactorUp,
    FactorDown,
};
