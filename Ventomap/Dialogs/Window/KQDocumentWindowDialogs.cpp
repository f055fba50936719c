#include "KQDocumentWindowDialogs.h"

#include "CKQTopicTreeModalDlgController.h"
#include "KQDlgTopicTreeModal.h"

KQDocumentWindowDialogs::KQDocumentWindowDialogs(Gtk::Window& owner) : m_owner(owner) {}

KQDocumentWindowDialogs::~KQDocumentWindowDialogs()
{
    // The sheet unbinds from its controller before the factory deletes it.
    m_topicTree.reset();
}

CQKDialogController* KQDocumentWindowDialogs::GetDlgController(int id)
{
    CQKDialogController* controller = CQKDialogFactoryLazy::GetDlgController(id);
    // The sheet asks for its controller as it binds.
    if (controller != nullptr && id == CKQTopicTreeModalDlgController::kDialogID && !m_topicTree && !m_bMaking) {
        m_bMaking = true;
        m_topicTree = std::make_unique<KQDlgTopicTreeModal>(*this, m_owner);
        m_bMaking = false;
    }
    return controller;
}

CQKDialogController* KQDocumentWindowDialogs::CreateDlgController(int id)
{
    if (id == CKQTopicTreeModalDlgController::kDialogID)
        return new CKQTopicTreeModalDlgController;
    return CQKDialogFactoryLazy::CreateDlgController(id);
}
