#pragma once
// Where a save goes and what the user is told when it fails, decided
// without a window: the name the save panel proposes, the folder the
// panels remember, and the reason a write failed in the user's words.

#include <string>

// The name a save panel proposes: an untitled document's title unless it
// is empty or still the default main-topic text, else (and always for a
// document with a file) the display name; line separators become spaces.
std::wstring ProposedSaveName(std::wstring const& title, std::wstring const& displayName, bool hasFile,
                              std::wstring const& defaultTitle);

// The path with the extension ("wqzv") added unless its name already ends
// in it (compared without regard to case), as the save panel's file type
// asks.
std::wstring WithExtension(std::wstring const& path, std::wstring const& extension);

// The folder of the path, up to and including its last "/"; empty for a
// bare name.
std::wstring FolderOfPath(std::wstring const& path);

// Why a native write to the path failed: the target is a folder, or the
// folder takes no new file (the system's reason); otherwise the writer's
// own reason.
std::wstring SaveFailureReason(std::wstring const& path, std::wstring const& writerReason);
