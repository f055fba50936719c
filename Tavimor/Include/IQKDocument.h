/*
 * Joins the platform's calls into a document, its platform half and its autosave side in one
 * abstract type, and adds opening, saving, serializing, undo, printing and page size. Almost
 * everything stays pure, so a concrete document supplies the behaviour. Code holding the delegate
 * or the controller gets back to the whole document through GetDocument; the autosave interface
 * has no such call.
 */
#pragma once
// The full document interface through which the platform bridge and the
// restore controller reach a document.

#include "IQKDocumentAutosaveController.h"
#include "IQKDocumentController.h"
#include "IQKDocumentDelegate.h"
#include "TQKSize.h"

class CQKArch;
class CQKPrintingProperties;
class CQKXMLArch;
class GYBMContext;

// The bases inherit RTTIObject virtually, so they share a single RTTIObject here; a downcast from
// it needs dynamic_cast, as static_cast cannot cross a virtual base.
class IQKDocument : public IQKDocumentDelegate, public IQKDocumentController, public IQKDocumentAutosaveController {
    QK_DECLARE_RTTI(IQKDocument);

public:
    ~IQKDocument() override = default;

    // Overrides both inherited versions at once, the delegate's, which answers null by default,
    // and the controller's pure one.
    IQKDocument* GetDocument() override { return this; }

    virtual bool Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual bool Open(wchar_t const* path, EQKDocumentFileType type) = 0;
    virtual bool SaveAs(wchar_t const* path, EQKDocumentFileType type) = 0;
    virtual bool Save() = 0;
    virtual wchar_t const* GetFileName() const = 0;
    virtual EQKDocumentFileType GetFileType() const = 0;
    using RTTIObject::Serialize;
    // These overloads would hide the inherited Serialize, hence the using declaration above.
    virtual bool Serialize(CQKArch* archive) = 0;
    virtual bool Serialize(CQKXMLArch* archive) = 0;
    void SetModified(bool modified) override = 0;
    virtual void EnableUndo() = 0;
    virtual void DisableUndo() = 0;
    virtual bool IsUndoEnabled() const = 0;
    virtual bool SetUndoDepth(QKULong count) = 0;
    virtual QKULong GetUndoDepth() const = 0;
    virtual QKULong GetUndoPosition() const = 0;
    virtual void BeginUndoGroup(wchar_t const* name) = 0;
    virtual void EndUndoGroup() = 0;
    virtual bool CancelUndoGroup() = 0;
    virtual bool IsWithinUndoGroup() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual void ClearUndo() = 0;
    virtual CQKPrintingProperties* GetPrintingProperties() = 0;
    virtual TQKSize<double> GetSize() const = 0;
    virtual void SetSize(TQKSize<double> const& size) = 0;
    virtual GYBMContext* GetPreview() = 0;
    virtual QKLong GetPrintablePages() = 0;
    void Autosave() override = 0;
    void SetModifiedAfterAutosave(bool modified) override = 0;
    bool IsModifiedAfterAutosave() const override = 0;
    virtual void Restore(wchar_t const* path) = 0;

    void AfterCreate() override {}
    void BeforeDestroy() override {}
};
