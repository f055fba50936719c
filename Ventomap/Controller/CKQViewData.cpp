/*
 * Ties the lifetime of one page's controller and two kernels to one undoable object. Deleting it
 * also deletes the controller through the undo system, while the kernels are freed only in the
 * destructor.
 */
#include "CKQViewData.h"

#include "CKQGridKernel.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevViewController.h"
#include "IKQViewDataListener.h"

CKQViewData::CKQViewData(int page, CKQVozuDevViewController* controller, CKQGridKernel* gridKernel,
                         CKQVozuDevDrawKernel* drawKernel, CQKStateUndoManager* undoManager)
    : CQKStateUndoObject(undoManager),
      m_pController(controller),
      m_pGridKernel(gridKernel),
      m_pDrawKernel(drawKernel),
      m_nPage(page)
{
    if (m_pController != nullptr)
        m_pController->SetOwner(this);
}

// The controller goes first: it holds both kernels.
CKQViewData::~CKQViewData()
{
    if (m_pListener != nullptr)
        m_pListener->OnViewDataGone(this);
    if (m_pController != nullptr) {
        // The owner link is cut first, so the controller holds no pointer to this object while it
        // is destroyed.
        m_pController->SetOwner(nullptr);
        delete m_pController;
    }
    delete m_pGridKernel;
    delete m_pDrawKernel;
}

void CKQViewData::DoDelete()
{
    // A controller that is already deleted is not deleted again.
    if (m_pController != nullptr && !m_pController->IsDelete())
        m_pController->Delete();
}

void CKQViewData::OnUndoRedo(EQKUndoObjectEventType type)
{
    if (m_pListener != nullptr && (type == kQKUndoObjectRestored || type == kQKUndoObjectDeleted))
        m_pListener->OnAddDelViewData(this, type);
}
