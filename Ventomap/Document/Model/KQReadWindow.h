#pragma once
// A file read through a window that slides along it, followed by a margin
// of zeros: item readers take a value read past the end as 0 without an
// error, so a read that reached into the margin shows the file was cut
// short.

#include <cstddef>
#include <memory>
#include <string>

class CQKMemoryFile;

constexpr std::size_t kKQReadMargin = 64;

// Null when the file cannot be read or is empty.
std::unique_ptr<CQKMemoryFile> KQOpenReadWindow(std::wstring const& path);
