#pragma once
// Style attribute identifiers: 1 to 22 belong to the drawing library, 285
// and up to the application. The framework only carries them, so it declares
// the type without its values; the drawing library's header completes it
// with the same underlying type (`enum EQKDStyleAttribID : std::int32_t {...}`),
// and the application converts its own numbers with static_cast.

#include <cstdint>

enum EQKDStyleAttribID : std::int32_t;
