#pragma once
#include <string_view>

namespace eng {

// Writes all of bytes to the open file descriptor, going on after short writes and
// interrupted ones; false (errno set) on the first real failure.
bool writeAll(int fd, std::string_view bytes);

}  // namespace eng
