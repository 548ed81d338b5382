#pragma once
// RapidJSON, for the save file and the store inventory. Its 1.1.0 stacks add an offset to a
// null pointer before their first allocation; that is harmless on every compiler we build
// with, but clang's pointer-overflow check stops on it, so the check is off inside RapidJSON
// only.
// The standard headers RapidJSON pulls in come first, so that none of their functions is
// declared inside the attribute region after an earlier declaration (clang warns on that).
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
