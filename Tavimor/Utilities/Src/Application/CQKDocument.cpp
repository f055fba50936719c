/*
 * Implements the common part of a document: undo goes to a manager made by the controller, paths
 * and the modified mark go to the controller, and document files and autosave copies are written
 * through a function the caller hands in. Open, Save and Serialize just return false here. The
 * autosave key and copy path tie the document to its entry in CQKAutosaveStore; each autosave
 * replaces that copy, and a successful WriteDocumentFile discards it.
 */
#include "CQKDocument.h"

#include "CQKApplicationAutosaveController.h"
#include "CQKAutosaveStore.h"
#include "CQKSafeFileSave.h"
#include "FileSystemPath.h"
#include "IQKUndoManager.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

QK_IMPLEMENT_RTTI(IQKDocumentDelegate, RTTIObject)
QK_IMPLEMENT_RTTI(IQKDocumentController, RTTIObject)
QK_IMPLEMENT_RTTI(IQKDocumentAutosaveController, RTTIObject)
QK_IMPLEMENT_RTTI(IQKDocument, IQKDocumentDelegate, IQKDocumentController)
QK_IMPLEMENT_RTTI(CQKDocument, CQKResponder, IQKDocument)

namespace {

bool SyncFile(std::wstring const& path)
{
    // The writer is given only a path, so the flush needs a descriptor of its own; fsync covers
    // the file's data whichever descriptor wrote it.
    auto const bytes = platform::filesystem::ToFileSystem(path);
    if (!bytes)
        return false;
    int const descriptor = ::open(bytes->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool const synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

CQKDocument::CQKDocument(IQKDocumentController* controller) : m_controller(controller) {}

CQKDocument::~CQKDocument()
{
    // The undo manager goes before the controller that created it.
    m_undoManager.reset();
    m_controller.reset();
}

bool CQKDocument::Initialize()
{
    Cleanup();
    if (m_controller) {
        // The old manager goes first, so the document never holds two.
        m_undoManager.reset();
        m_undoManager.reset(m_controller->CreateUndoManager());
    }
    return true;
}

void CQKDocument::Cleanup()
{
    m_modified = false;
    if (m_undoManager)
        m_undoManager->ClearAll();
}

bool CQKDocument::Open(wchar_t const* /*path*/, EQKDocumentFileType /*type*/)
{
    return false;
}

bool CQKDocument::CloseWithAsk()
{
    return m_controller && m_controller->CloseWithAsk();
}

bool CQKDocument::SaveAs(wchar_t const* path, EQKDocumentFileType type)
{
    // A document without a name or type is refused, so there is always a former pair to go back
    // to.
    if (!m_fileName || m_fileType == qkDocumentFileTypeNone || path == nullptr)
        return false;
    // The new name and type are in place while Save runs. If it fails the old ones return, so the
    // document stays tied to its former file.
    std::optional<std::wstring> previousName = std::exchange(m_fileName, std::wstring(path));
    EQKDocumentFileType const previousType = std::exchange(m_fileType, type);
    if (Save())
        return true;
    m_fileName = std::move(previousName);
    m_fileType = previousType;
    return false;
}

bool CQKDocument::Save()
{
    return false;
}

wchar_t const* CQKDocument::GetFileName() const
{
    return m_fileName ? m_fileName->c_str() : nullptr;
}

void CQKDocument::SetFileName(wchar_t const* path)
{
    if (path == nullptr)
        m_fileName.reset();
    else
        m_fileName = path;
}

bool CQKDocument::Serialize(CQKArch* /*archive*/)
{
    return false;
}

bool CQKDocument::Serialize(CQKXMLArch* /*archive*/)
{
    return false;
}

void CQKDocument::SetModified(bool modified)
{
    // Both marks follow the flag, so a change made after an autosave makes the document due for
    // the next one.
    m_modified = modified;
    m_modifiedAfterAutosave = modified;
    if (m_controller)
        m_controller->SetModified(modified);
}

// ---------------------------------------------------------------- undo

void CQKDocument::EnableUndo()
{
    // The undo calls work without a manager: commands do nothing and queries give false or 0, so
    // callers need no check of their own.
    if (m_undoManager)
        m_undoManager->Enable();
}

void CQKDocument::DisableUndo()
{
    if (m_undoManager)
        m_undoManager->Disable();
}

bool CQKDocument::IsUndoEnabled() const
{
    return m_undoManager && m_undoManager->IsEnabled();
}

bool CQKDocument::SetUndoDepth(QKULong count)
{
    return m_undoManager && m_undoManager->SetDepth(count);
}

QKULong CQKDocument::GetUndoDepth() const
{
    return m_undoManager ? m_undoManager->GetDepth() : 0;
}

QKULong CQKDocument::GetUndoPosition() const
{
    return m_undoManager ? m_undoManager->GetPosition() : 0;
}

void CQKDocument::BeginUndoGroup(wchar_t const* name)
{
    if (m_undoManager)
        m_undoManager->BeginGroup(name);
}

void CQKDocument::EndUndoGroup()
{
    if (m_undoManager)
        m_undoManager->EndGroup();
}

bool CQKDocument::CancelUndoGroup()
{
    return m_undoManager && m_undoManager->CancelGroup();
}

bool CQKDocument::IsWithinUndoGroup() const
{
    return m_undoManager && m_undoManager->IsWithinGroup();
}

bool CQKDocument::CanUndo() const
{
    return m_undoManager && m_undoManager->CanUndo();
}

bool CQKDocument::CanRedo() const
{
    return m_undoManager && m_undoManager->CanRedo();
}

bool CQKDocument::Undo()
{
    return m_undoManager && m_undoManager->Undo();
}

bool CQKDocument::Redo()
{
    return m_undoManager && m_undoManager->Redo();
}

bool CQKDocument::OnUndo()
{
    return m_undoManager && m_undoManager->OnUndo();
}

bool CQKDocument::OnRedo()
{
    return m_undoManager && m_undoManager->OnRedo();
}

void CQKDocument::ClearUndo()
{
    if (m_undoManager)
        m_undoManager->ClearUndo();
}

// ---------------------------------------------------------------- paths

void CQKDocument::SetPathFileName(wchar_t const* path)
{
    if (m_controller)
        m_controller->SetPathFileName(path);
}

wchar_t const* CQKDocument::GetPathFileName() const
{
    return m_controller ? m_controller->GetPathFileName() : nullptr;
}

// ---------------------------------------------------------------- autosave

void CQKDocument::Autosave()
{
    // This is the mark the autosave controller looks at; m_modified is not assigned here, since an
    // autosave does not stand in for a save.
    SetModifiedAfterAutosave(false);
}

void CQKDocument::Restore(wchar_t const* path)
{
    SetPathFileName(path);
    // Set directly and not through SetModified, which would also mark the document as changed
    // since its last autosave.
    m_modified = true;
    m_restored = true;
    // Without the platform's mark the user would be let close the window
    // without being asked, losing the only copy of the work.
    if (m_controller)
        m_controller->SetModified(true);
}

void CQKDocument::AdoptAutosaveCopy(std::wstring key, std::wstring copyPath)
{
    // From here on the entry belongs to this document: the next autosave reuses the key and
    // replaces the copy, and a successful WriteDocumentFile discards both.
    m_autosaveKey = std::move(key);
    m_autosaveCopy = std::move(copyPath);
}

void CQKDocument::DiscardAutosaveCopy()
{
    // The entry goes before the file, so a stop in between leaves an unlisted copy that
    // RemoveUnlistedCopies can clear, not an entry for a missing file.
    if (!m_autosaveKey.empty())
        CQKAutosaveStore::Forget(m_autosaveKey);
    if (!m_autosaveCopy.empty())
        CQKAutosaveStore::DeleteCopy(m_autosaveCopy);
    m_autosaveKey.clear();
    m_autosaveCopy.clear();
}

std::wstring CQKDocument::TakeAutosaveKey()
{
    // The key is the first of these that is not empty: the controller's path, then the file name,
    // then an untitled key.
    if (wchar_t const* path = GetPathFileName(); path != nullptr && *path != L'\0')
        return m_autosaveKey = path;
    if (m_fileName && !m_fileName->empty())
        return m_autosaveKey = *m_fileName;
    // An untitled number whose key an entry kept from an earlier session
    // still holds is skipped, so that entry is not overwritten.
    CQKApplicationAutosaveController& owner =
        m_autosaveOwner != nullptr ? *m_autosaveOwner
                                   : CQKApplicationAutosaveController::GetSharedApplicationAutosaveController();
    std::vector<std::wstring> const used = CQKAutosaveStore::Keys();
    // If entries for untitled 1 and 2 are still listed and the owner hands out 1, 2 and 3 in turn,
    // the third key is taken.
    std::wstring key;
    do
        key = CQKAutosaveStore::UntitledKey(owner.GetNextUntitledID());
    while (std::find(used.begin(), used.end(), key) != used.end());
    return m_autosaveKey = key;
}

bool CQKDocument::WriteAutosaveCopy(FileWriter const& write)
{
    // A key once taken is kept, so later autosaves update the same entry and do not add another.
    std::wstring const key = m_autosaveKey.empty() ? TakeAutosaveKey() : m_autosaveKey;
    if (key.empty())
        return false;
    // Locked until listed, so that no other session takes it for a stray.
    int lock = -1;
    std::wstring const copy = CQKAutosaveStore::CreateLockedCopyFile(lock);
    if (copy.empty())
        return false;
    // Each step runs only if the one before succeeded, so a copy is listed only once it is fully
    // written and synced.
    bool const listed = write(copy.c_str()) && SyncFile(copy) && CQKAutosaveStore::Record(key, copy);
    // The failed copy is deleted while its lock is still held, and m_autosaveCopy goes on naming
    // the previous one.
    if (!listed)
        CQKAutosaveStore::DeleteCopy(copy);
    CQKAutosaveStore::ReleaseCopyLock(lock);
    if (!listed)
        return false;
    std::wstring const previous = std::exchange(m_autosaveCopy, copy);
    // The older copy goes only now that the list names the new one, so a failure before this point
    // does not cost the earlier work.
    if (!previous.empty() && previous != copy)
        CQKAutosaveStore::DeleteCopy(previous);
    return true;
}

bool CQKDocument::WriteDocumentFile(wchar_t const* path, FileWriter const& write)
{
    // Set first so that an early return reports a failure; a read-only target then narrows the
    // reason.
    m_saveFailure = ESaveFailure::NotWritten;
    if (path == nullptr || *path == L'\0')
        return false;
    CQKSafeFileSave save(path);
    if (save.GetProblem() == CQKSafeFileSave::EProblem::ReadOnly)
        m_saveFailure = ESaveFailure::ReadOnly;
    // Commit runs only after the writer has reported success on the temporary path, so a failed
    // write is not committed.
    if (!save.IsReady() || !write(save.GetTemporaryPath().c_str()) || !save.Commit())
        return false;
    m_saveFailure = ESaveFailure::None;
    // Dropped only after Commit has succeeded; until then the autosave copy may hold the only
    // record of the latest changes.
    DiscardAutosaveCopy();
    SetModified(false);
    return true;
}
