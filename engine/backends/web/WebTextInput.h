#pragma once

namespace eng {

// A phone shows its keyboard only for a text field of the page, so while an edit box of
// the game takes text the page keeps a hidden, focused input (the page's
// peloraTextInput) whose typing, composition, Backspace and Return come back here and go
// through the InputFeed like the window's own text. Built for the browser only.
class WebTextInput {
public:
    static void open();
    static void close();
};

}  // namespace eng
