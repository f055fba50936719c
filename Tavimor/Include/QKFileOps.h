#pragma once
// File-system steps the file objects need beyond fopen: private temporary
// files and moving a file onto a path that may lie on another device.
// Paths here are the file system's bytes (UTF-8).

#include <chrono>
#include <optional>
#include <string>

// The per-user folder for temporary files: "ventomap-<uid>" under
// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp. Created with mode 0700 when
// missing; used only when it is a real directory owned by this user that
// nobody else can enter. None when no such folder can be had.
std::optional<std::string> QKPrivateTemporaryFolder();

// Removes the folders of the private folder whose names start with the
// prefix and that were last written longer ago than the age; links are
// not followed out of the folder. Answers how many went.
int QKClearOldPrivateFolders(std::string const& prefix, std::chrono::hours age);

// Creates a new empty file (mode 0600) with a unique name in the private
// folder; returns its descriptor and stores its path, or -1.
int QKCreateTemporaryFile(std::string& path);

// Moves from onto to, replacing a file there; the target is never left
// missing or half-written. Across devices the data is copied into a new
// file beside the target, synced and renamed over it, then from is removed.
bool QKMoveFile(const std::string& from, const std::string& to);
