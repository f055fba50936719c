#pragma once
// Maps with relations and attached objects: pages shown inside other pages
// (so that a topic stands on several), and the relation and attached-object
// managers of the kernel.

#include "KJTaskManager.h"
#include "KQAttachedObjectManager.h"
#include "KQRelationManager.h"
#include "MindMapFixture.h"

namespace kernel_test {

class MapModel : public MindMap {
protected:
    CKQRelationManager* Relations() { return m_kernel.Objects()->GetManager<CKQRelationManager>(); }
    CKQAttachedObjectManager* Attached() { return m_kernel.Objects()->GetManager<CKQAttachedObjectManager>(); }

    // Shows the page below a new topic of the host task: every topic of the
    // page stands on the host's page too.
    void ShowPageBelow(CKJTask* pHost, CKJProject* pPage)
    {
        CKJTask* pHolder = NewTask(pHost, L"Holder");
        m_kernel.Edit([&] { Tasks()->InsertProject(pHolder, 0, pPage); });
    }

    // Moves an appearance and announces the move, as the layout does.
    void Move(CKQBranchPos* pPos, double dX, double dY)
    {
        m_kernel.Edit([&] { MoveInBatch(pPos, dX, dY); });
    }
    void MoveInBatch(CKQBranchPos* pPos, double dX, double dY)
    {
        TQKPoint<double> const ptOld = pPos->GetPos();
        pPos->Data()->m_ptPos = TQKPoint<double>(dX, dY);
        MapEvents()->AddEventBranchPosUpdatePos(pPos, ptOld);
    }

    CKQBranchPos* PosOn(CKJTask* pTask, CKJProject* pPage)
    {
        return dynamic_cast<CKQBranchPos*>(Topic(pTask)->FindBranchPosByPage(pPage));
    }
};

}  // namespace kernel_test
