#pragma once
// The platform-neutral half of every document: file name and type, the
// modified flags, the undo manager its controller made, printing
// properties and page size, and the autosave copy it keeps. Derived
// documents read and write the files; the base gives them a save that
// never destroys the previous file and an autosave that keeps exactly one
// listed copy per document.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CQKPrintingProperties.h"
#include "CQKResponder.h"
#include "IQKDocument.h"

class CQKApplicationAutosaveController;

class CQKDocument : public CQKResponder, public IQKDocument {
    QK_DECLARE_RTTI(CQKDocument);

public:
    // Fills the file at the path it is given; false when it could not.
    using FileWriter = std::function<bool(wchar_t const* path)>;

    // The document owns the controller (may be null in tests of the base).
    explicit CQKDocument(IQKDocumentController* controller);
    ~CQKDocument() override;
    CQKDocument(CQKDocument const&) = delete;
    CQKDocument& operator=(CQKDocument const&) = delete;

    void AfterCreate() override { CQKResponder::AfterCreate(); }
    void BeforeDestroy() override { CQKResponder::BeforeDestroy(); }

    bool Initialize() override;
    void Cleanup() override;
    bool Open(wchar_t const* path, EQKDocumentFileType type) override;
    bool CloseWithAsk() override;
    bool SaveAs(wchar_t const* path, EQKDocumentFileType type) override;
    bool Save() override;
    wchar_t const* GetFileName() const override;
    EQKDocumentFileType GetFileType() const override { return m_fileType; }
    using IQKDocument::Serialize;
    bool Serialize(CQKArch* archive) override;
    bool Serialize(CQKXMLArch* archive) override;
    bool IsModified() const override { return m_modified; }
    void SetModified(bool modified) override;

    void EnableUndo() override;
    void DisableUndo() override;
    bool IsUndoEnabled() const override;
    bool SetUndoDepth(QKULong count) override;
    QKULong GetUndoDepth() const override;
    QKULong GetUndoPosition() const override;
    void BeginUndoGroup(wchar_t const* name) override;
    void EndUndoGroup() override;
    bool CancelUndoGroup() override;
    bool IsWithinUndoGroup() const override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool Undo() override;
    bool Redo() override;
    bool OnUndo() override;
    bool OnRedo() override;
    void ClearUndo() override;

    TQKSize<double> GetSize() const override { return m_size; }
    void SetSize(TQKSize<double> const& size) override { m_size = size; }
    GYBMContext* GetPreview() override { return nullptr; }
    QKLong GetPrintablePages() override { return 0; }
    CQKPrintingProperties* GetPrintingProperties() override { return &m_printingProperties; }

    void Autosave() override;
    void SetModifiedAfterAutosave(bool modified) override { m_modifiedAfterAutosave = modified; }
    bool IsModifiedAfterAutosave() const override { return m_modifiedAfterAutosave; }
    // Takes the name as its path and becomes modified and restored; the
    // platform's unsaved-changes mark shows it.
    void Restore(wchar_t const* path) override;
    virtual bool IsRestored() const { return m_restored; }

    void SetPathFileName(wchar_t const* path) override;
    wchar_t const* GetPathFileName() const override;
    IQKUndoManager* CreateUndoManager() override { return nullptr; }

    bool OnInitialize() override { return Initialize(); }
    bool OnInitializeNew() override { return OnNewDocument(); }
    bool OnInitializeOpen(EQKDocumentFileType /*type*/) override { return true; }
    void OnDestroy() override { Cleanup(); }
    bool OnOpen(wchar_t const* path, EQKDocumentFileType type) override { return Open(path, type); }
    bool OnSave(wchar_t const* path, EQKDocumentFileType type) override { return SaveAs(path, type); }
    virtual bool OnNewDocument() { return true; }

    IQKUndoManager* GetUndoManager() const { return m_undoManager.get(); }
    IQKDocumentController* GetController() const { return m_controller.get(); }

    // Autosave bookkeeping. The key is taken at the first autosave (the
    // document's path, or an untitled key) and kept; the copy is the file
    // the document's entry points at.
    std::wstring const& GetAutosaveKey() const { return m_autosaveKey; }
    std::wstring const& GetAutosaveCopyPath() const { return m_autosaveCopy; }
    // A document reopened from an autosave copy takes over its entry, so
    // the copy stays until the document is saved or autosaved again.
    void AdoptAutosaveCopy(std::wstring key, std::wstring copyPath);
    // Removes the document's entry and copy (after a save, or when the
    // user discards the document).
    void DiscardAutosaveCopy();
    // Why the last save through WriteDocumentFile failed: a file the user
    // may not change is refused before anything is written.
    enum class ESaveFailure { None, ReadOnly, NotWritten };
    ESaveFailure GetSaveFailure() const { return m_saveFailure; }
    // The controller the document is registered with (it numbers untitled
    // documents); the shared one when none.
    void SetAutosaveOwner(CQKApplicationAutosaveController* owner) { m_autosaveOwner = owner; }

protected:
    void SetFileName(wchar_t const* path);
    void SetFileType(EQKDocumentFileType type) { m_fileType = type; }

    // For a derived Save: fills a temporary file beside the path through
    // the writer and renames it over the path. On success the autosave
    // copy goes and the document is no longer modified; on failure the
    // previous file is untouched and the document stays modified.
    bool WriteDocumentFile(wchar_t const* path, FileWriter const& write);
    // For a derived Autosave: writes a new copy through the writer, lists
    // it under the document's key and removes the previous copy. False
    // (nothing changed) when the copy could not be written or listed.
    bool WriteAutosaveCopy(FileWriter const& write);

private:
    std::wstring TakeAutosaveKey();

    std::optional<std::wstring> m_fileName;
    EQKDocumentFileType m_fileType = qkDocumentFileTypeNone;
    std::unique_ptr<IQKDocumentController> m_controller;
    std::unique_ptr<IQKUndoManager> m_undoManager;
    CQKPrintingProperties m_printingProperties;
    bool m_modified = false;
    bool m_modifiedAfterAutosave = false;
    bool m_restored = false;
    TQKSize<double> m_size{2100.0, 2970.0};

    ESaveFailure m_saveFailure = ESaveFailure::None;
    CQKApplicationAutosaveController* m_autosaveOwner = nullptr;
    std::wstring m_autosaveKey;
    std::wstring m_autosaveCopy;
};
