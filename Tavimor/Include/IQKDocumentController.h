#pragma once
// The platform half of a document: it owns the platform document, the
// window and the unsaved-changes mark, makes the undo manager and knows the
// file's path.

#include "RTTIObject.h"

class IQKDocument;
class IQKUndoManager;

class IQKDocumentController : public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKDocumentController);

public:
    ~IQKDocumentController() override = default;

    virtual IQKDocument* GetDocument() = 0;
    // A new undo manager owned by the caller, or null.
    virtual IQKUndoManager* CreateUndoManager() = 0;
    virtual bool CloseWithAsk() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetPathFileName(wchar_t const* path) = 0;
    // Null when the document has no path.
    virtual wchar_t const* GetPathFileName() const = 0;
};
