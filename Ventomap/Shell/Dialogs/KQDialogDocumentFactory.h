#pragma once
// The factory of one document window: the document dialogs (31 to 34) are
// made on first request and bound to the window's dialog for their ID; the
// clip-art controller (34) is bound by the window itself.

#include "CQKDialogFactoryLazy.h"

class IKQDialogCollection;

class KQDialogDocumentFactory : public CQKDialogFactoryLazy {
public:
    // collection: not owned; may be null, and then nothing is made.
    explicit KQDialogDocumentFactory(IKQDialogCollection* collection) : m_pCollection(collection) {}

    void SetDialogCollection(IKQDialogCollection* collection) { m_pCollection = collection; }
    CQKDialogController* CreateDlgController(int id) override;

    // A made controller is bound to this dialog ID's dialog unless it binds
    // itself.
    static constexpr int kClipartDialog = 34;

private:
    CQKDialogController* MakeController(int id) { return CQKDialogFactoryLazy::CreateDlgController(id); }

    IKQDialogCollection* m_pCollection = nullptr;
};
