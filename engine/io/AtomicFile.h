#pragma once
#include <string>
#include <string_view>

namespace eng {

// Replaces the file at path so that a crash at any moment leaves either the old file or
// the new one: the bytes go to a temporary file in the same folder, which is flushed,
// synced (unless fsync is false) and renamed over the old one. On failure the old file is
// untouched, the temporary is removed, one line is logged and false is answered.
bool writeFileAtomically(const std::string& path, std::string_view bytes, bool fsync = true);

// Moves a damaged file out of the way, to path + suffix, or to path + ".corrupt-<unix time>"
// when suffix is empty, so that it is never overwritten. A taken name gets "-2", "-3"...
// Answers the new path, or "" when the file could not be moved.
std::string keepAside(const std::string& path, const std::string& suffix = {});

}  // namespace eng
