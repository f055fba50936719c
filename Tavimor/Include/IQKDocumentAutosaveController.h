#pragma once
// The autosave side of a document, as the autosave controller drives it.

#include "RTTIObject.h"

class IQKDocumentAutosaveController : public virtual RTTIObject {
    QK_DECLARE_RTTI(IQKDocumentAutosaveController);

public:
    ~IQKDocumentAutosaveController() override = default;

    virtual void Autosave() = 0;
    virtual void SetModifiedAfterAutosave(bool modified) = 0;
    virtual bool IsModifiedAfterAutosave() const = 0;
};
