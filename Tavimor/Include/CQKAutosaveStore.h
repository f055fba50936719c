#pragma once
// Where autosave copies live and how they are listed. Copies are files with
// unpredictable names in the user's private state folder
// ($XDG_STATE_HOME, else ~/.local/state, then "Brevanti/Autosave", mode
// 0700); each is listed in the "Autosaved files" block of the application's
// preferences under its document's key (the document's path, or an
// untitled key).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class CQKAutosaveStore {
public:
    static constexpr wchar_t const* kBlockName = L"Autosaved files";
    static constexpr wchar_t const* kUntitledMarker = L"66579B0B-22C1-4a52-A5E4-E83DF346348D-";
    static constexpr wchar_t const* kUntitledExtension = L".wqzv";
    static constexpr wchar_t const* kCopyExtension = L".wqmt";

    // The folder, created private when missing and made private when it is
    // not; none when it cannot be had or belongs to someone else.
    static std::optional<std::string> Folder();
    // A new empty file (mode 0600) in the folder whose name ends with
    // ".wqmt"; its wide path, or empty.
    static std::wstring CreateCopyFile();
    // The same, with an exclusive advisory lock on the new file held through
    // `lock` until ReleaseCopyLock: a copy being written and not yet listed
    // is never taken for one a dead session left. Empty (and no lock) when
    // none could be made.
    static std::wstring CreateLockedCopyFile(int& lock);
    static void ReleaseCopyLock(int& lock);

    // The untitled key for a number: marker, the number, ".wqzv".
    static std::wstring UntitledKey(long number);

    // The block's entries. Each opens and saves the preferences.
    static bool Record(std::wstring const& key, std::wstring const& copyPath);
    static std::optional<std::wstring> Lookup(std::wstring const& key);
    static bool Forget(std::wstring const& key);
    static std::vector<std::wstring> Keys();

    // True only for a regular file of this user directly in the autosave
    // folder, named as CreateCopyFile names copies: a listed path that
    // points anywhere else is never opened as a copy nor deleted.
    static bool IsOwnCopy(std::wstring const& copyPath);
    // Removes one of our copies from the disk; false when the path is not
    // one (see IsOwnCopy) or it could not be removed.
    static bool DeleteCopy(std::wstring const& copyPath);
    // The copy is there and is one of ours; the restore controller drops
    // every listed path for which this is false.
    static bool CopyExists(std::wstring const& copyPath);

    // A session killed while it autosaved leaves the copy it was writing,
    // and the one it had not yet removed, unlisted: never offered, and no
    // document would remove them. Removes our copies that no entry lists,
    // that no live writer holds locked and that are at least `minimumAge`
    // old (a copy being made is neither listed nor locked for a moment);
    // nothing when the list cannot be read. Answers how many went.
    static constexpr std::chrono::seconds kStrayCopyAge{120};
    static int RemoveUnlistedCopies(std::chrono::seconds minimumAge = kStrayCopyAge);
};
