#pragma once
#include <string>

namespace eng {

// A modal yes/no question in a system message box over the game window. Answers false
// when no box can be shown.
bool askYesNo(const std::string& title, const std::string& message);

}  // namespace eng
