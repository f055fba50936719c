#pragma once
// Targets that run something when "opened": the desktop would start a
// program instead of showing a document, so callers ask the user first.

#include <string>

namespace platform::desktop {

// A regular file with any execute permission, a desktop entry (".desktop"),
// a file that starts with "#!", or a file whose extension names a script or
// a program for some platform (".sh", ".py", ".jar", ".exe", ...), compared
// in any case. Folders and missing files are not runnable, except that a
// name with such an extension counts even when the file is missing.
bool IsRunnableTarget(const std::string& path);

}  // namespace platform::desktop
