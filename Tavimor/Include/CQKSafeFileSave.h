#pragma once
// Replaces a file without ever destroying the previous one: the new
// contents go into a temporary file beside the target, which is synced and
// renamed over the target only when it is complete. Until Commit succeeds
// the target is untouched; an uncommitted temporary file is removed. A
// target that is a symbolic link is followed: the file it leads to is
// replaced, and the link stays. Only a file is replaced: a target that is a
// device, a pipe, a socket or a folder leaves the save not ready, and so
// does a file the user may not change (made read-only, or another user's).
//
// The temporary file is named ".<target's name>.XXXXXX.saving" (six
// letters or digits) and holds an exclusive advisory lock (flock) while
// the save lives, so that a save killed before its rename leaves a file
// that RemoveStaleTemporaries can tell from one still being written.

#include <chrono>
#include <string>
#include <string_view>

class CQKSafeFileSave {
public:
    // Why the save is not ready.
    enum class EProblem {
        None,
        NotAFile,       // a folder, device, pipe or socket, or a path that cannot be had
        ReadOnly,       // an existing file the user may not change
        NoTemporary,    // no temporary file could be made beside the target
    };

    explicit CQKSafeFileSave(std::wstring target);
    ~CQKSafeFileSave();
    CQKSafeFileSave(CQKSafeFileSave const&) = delete;
    CQKSafeFileSave& operator=(CQKSafeFileSave const&) = delete;

    // False when no temporary file could be made beside the target.
    bool IsReady() const { return m_descriptor >= 0; }
    EProblem GetProblem() const { return m_problem; }
    // The path the writer opens and fills (empty when not ready).
    std::wstring const& GetTemporaryPath() const { return m_temporaryWide; }
    // Appends bytes to the temporary file, for writers that hold their
    // contents in memory; false when they could not all be written.
    bool Write(std::string_view bytes);
    // Syncs the written file and renames it over the target; false leaves
    // the target as it was.
    bool Commit();

    // Removes the temporary files that saves of this target left when they
    // were killed before their rename. Only a regular file of this user,
    // named exactly as a save of this target names its temporary file,
    // that no process holds locked and that was last changed at least
    // `minimumAge` ago goes: a save still running holds its lock, and a
    // save just starting has a fresh file for the moment before it takes
    // the lock (or on a file system whose locks other machines do not
    // see). Answers how many went.
    static constexpr std::chrono::seconds kStaleAge{120};
    static int RemoveStaleTemporaries(std::wstring const& target, std::chrono::seconds minimumAge = kStaleAge);

private:
    void Discard();

    std::wstring m_target;
    std::string m_targetBytes;
    std::string m_temporary;
    std::wstring m_temporaryWide;
    int m_descriptor = -1;
    EProblem m_problem = EProblem::None;
};
