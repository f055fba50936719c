#pragma once
// File paths and file: URIs, both in the file system's bytes (UTF-8).

#include <optional>
#include <string>

namespace platform::desktop {

// The file: URI of an absolute path (relative paths are taken from the
// working folder); none for an empty path.
std::optional<std::string> FileUriOfPath(const std::string& path);

// The local path a file: URI names; none for any other URI.
std::optional<std::string> PathOfFileUri(const std::string& uri);

}  // namespace platform::desktop
