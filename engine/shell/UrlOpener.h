#pragma once
#include <functional>
#include <string>

namespace eng {

// Hands a link (a mailto: or web address) to the desktop's own handler. A windowed run
// installs a backend's opener; without one (headless, tests) the link is only logged, so
// nothing outside the game is ever started from a test.
using UrlOpener = std::function<bool(const std::string& url)>;
// An empty opener returns to logging only.
void setUrlOpener(UrlOpener opener);
// Answers whether the opener accepted the link; false when it was only logged.
bool openUrl(const std::string& url);

}  // namespace eng
