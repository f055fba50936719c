#pragma once
// File names on Linux are bytes; the system holds them as wide text. Paths
// cross between the two only here, always as UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace platform::filesystem {

// The bytes to hand to the C library for a wide path; none for an empty
// path or one holding a NUL (which no file name can contain).
std::optional<std::string> ToFileSystem(std::wstring_view path);

// The wide form of a file name read from the system. Bytes that are not
// UTF-8 give no result: callers show or skip such names, never guess.
std::optional<std::wstring> FromFileSystem(std::string_view bytes);

}  // namespace platform::filesystem
