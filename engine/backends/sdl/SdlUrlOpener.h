#pragma once
#include <string>

namespace eng {

// Opens a link with the desktop's handler through SDL (which starts the handler program
// directly, with the link as its one argument, never through a shell). Answers false, with
// a log line, when SDL could not hand it over.
bool openUrlWithSdl(const std::string& url);

}  // namespace eng
