#pragma once
// What the platform's document bridge calls on a framework document.

#include "IQKUndoDelegate.h"
#include "QKTypes.h"
#include "RTTIObject.h"

class IQKDocument;

// Chosen by the platform bridge for its document types; 0 is no type.
enum EQKDocumentFileType : QKLong {
    qkDocumentFileTypeNone = 0,
};

class IQKDocumentDelegate : public IQKUndoDelegate, public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKDocumentDelegate);

public:
    ~IQKDocumentDelegate() override = default;

    virtual IQKDocument* GetDocument() { return nullptr; }
    virtual bool OnInitialize() = 0;
    virtual bool OnInitializeNew() = 0;
    virtual bool OnInitializeOpen(EQKDocumentFileType type) = 0;
    virtual void OnDestroy() = 0;
    virtual bool OnOpen(wchar_t const* path, EQKDocumentFileType type) = 0;
    virtual bool OnSave(wchar_t const* path, EQKDocumentFileType type) = 0;
};
