#pragma once
// Replaces a file without ever destroying the previous one: the new
// contents go into a temporary file beside the target, which is synced and
// renamed over the target only when it is complete. Until Commit succeeds
// the target is untouched; an uncommitted temporary file is removed. A
// target that is a symbolic link is followed: the file it leads to is
// replaced, and the link stays. Only a file is replaced: a target that is a
// device, a pipe, a socket or a folder leaves the save not ready.

#include <string>
#include <string_view>

class CQKSafeFileSave {
public:
    explicit CQKSafeFileSave(std::wstring target);
    ~CQKSafeFileSave();
    CQKSafeFileSave(CQKSafeFileSave const&) = delete;
    CQKSafeFileSave& operator=(CQKSafeFileSave const&) = delete;

    // False when no temporary file could be made beside the target.
    bool IsReady() const { return m_descriptor >= 0; }
    // The path the writer opens and fills (empty when not ready).
    std::wstring const& GetTemporaryPath() const { return m_temporaryWide; }
    // Appends bytes to the temporary file, for writers that hold their
    // contents in memory; false when they could not all be written.
    bool Write(std::string_view bytes);
    // Syncs the written file and renames it over the target; false leaves
    // the target as it was.
    bool Commit();

private:
    void Discard();

    std::wstring m_target;
    std::string m_targetBytes;
    std::string m_temporary;
    std::wstring m_temporaryWide;
    int m_descriptor = -1;
};
