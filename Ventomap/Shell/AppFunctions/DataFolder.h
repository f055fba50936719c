#pragma once
// The application's data folder (Clipart, Icons, Templates, Themes and the
// translation tables) is "share/ventomap" under the nearest ancestor of the
// executable's folder that has one: <prefix>/share/ventomap for an
// installed <prefix>/bin/ventomap, <build>/share/ventomap (a link to the
// source tree's data) for every program of a build tree.

#include <filesystem>
#include <optional>

// The data folder for an executable; none when no ancestor has one.
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& executable);

// The running program's file (from /proc/self/exe); none when unknown.
std::optional<std::filesystem::path> RunningExecutable();
