#include "KQEventManager.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"

CQKObjectT<vj_ClassID>* CKQEventManager::Create(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = dynamic_cast<CQKKernelContext*>(pContext);
    return pKernelContext != nullptr ? new CKQEventManager(pKernelContext) : nullptr;
}

void CKQEventManager::AddEvent(CQKKernelEventBase* pEvent, bool bFlush)
{
    CQKKernel* pKernel = GetKernel();
    if (pKernel == nullptr) {
        delete pEvent;
        return;
    }
    pKernel->GetInternalEventManager()->AddEvent(pEvent, bFlush);
}

// Topics.
CKQEventBranchAdd* CKQEventManager::AddEventBranchAdd(IKQBranch* p) { return Queue(Make<CKQEventBranchAdd>(p)); }
CKQEventBranchDel* CKQEventManager::AddEventBranchDel(IKQBranch* p) { return Queue(Make<CKQEventBranchDel>(p)); }
CKQEventBranchUpdate* CKQEventManager::AddEventBranchUpdate(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdate>(p)); }
CKQEventBranchUpdateTaskFlags* CKQEventManager::AddEventBranchUpdateTaskFlags(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateTaskFlags>(p)); }
CKQEventBranchUpdateSymbols* CKQEventManager::AddEventBranchUpdateSymbols(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateSymbols>(p)); }
CKQEventBranchUpdateEmbImage* CKQEventManager::AddEventBranchUpdateEmbImage(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateEmbImage>(p)); }
CKQEventBranchUpdateInnerSpacing* CKQEventManager::AddEventBranchUpdateInnerSpacing(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateInnerSpacing>(p)); }
CKQEventBranchUpdateExternSpacing* CKQEventManager::AddEventBranchUpdateExternSpacing(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateExternSpacing>(p)); }
CKQEventBranchUpdateStyle* CKQEventManager::AddEventBranchUpdateStyle(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateStyle>(p)); }
CKQEventBranchUpdateGrowingAndArrange* CKQEventManager::AddEventBranchUpdateGrowingAndArrange(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateGrowingAndArrange>(p)); }
CKQEventBranchUpdateIconsState* CKQEventManager::AddEventBranchUpdateIconsState(IKQBranch* p) { return Queue(Make<CKQEventBranchUpdateIconsState>(p)); }

CKQEventBranchUpdateSize* CKQEventManager::AddEventBranchUpdateSize(IKQBranch* p, TQKSize<double> const& szOld)
{
    auto* pEvent = Make<CKQEventBranchUpdateSize>(p);
    pEvent->m_szOldSize = szOld;
    return Queue(pEvent);
}

// Topic appearances.
CKQEventBranchPosAdd* CKQEventManager::AddEventBranchPosAdd(IKQBranchPos* p) { return Queue(Make<CKQEventBranchPosAdd>(p)); }
CKQEventBranchPosUpdate* CKQEventManager::AddEventBranchPosUpdate(IKQBranchPos* p) { return Queue(Make<CKQEventBranchPosUpdate>(p)); }

CKQEventBranchPosDel* CKQEventManager::AddEventBranchPosDel(IKQBranchPos* p, IKJProject* pPage)
{
    auto* pEvent = Make<CKQEventBranchPosDel>(p);
    pEvent->m_pPage = pPage;
    return Queue(pEvent);
}

CKQEventBranchPosUpdatePos* CKQEventManager::AddEventBranchPosUpdatePos(IKQBranchPos* p, TQKPoint<double> const& ptOld)
{
    auto* pEvent = Make<CKQEventBranchPosUpdatePos>(p);
    pEvent->m_ptOldPos = ptOld;
    return Queue(pEvent);
}

CKQEventBranchPosUpdateVisible* CKQEventManager::AddEventBranchPosUpdateVisible(IKQBranchPos* p, bool bVisible)
{
    auto* pEvent = Make<CKQEventBranchPosUpdateVisible>(p);
    pEvent->m_bVisible = bVisible;
    return Queue(pEvent);
}

CKQEventBranchPosUpdateVisibleSubBranches* CKQEventManager::AddEventBranchPosUpdateVisibleSubBranches(IKQBranchPos* p,
                                                                                                     bool bVisible)
{
    auto* pEvent = Make<CKQEventBranchPosUpdateVisibleSubBranches>(p);
    pEvent->m_bVisibleSubItems = bVisible;
    return Queue(pEvent);
}

CKQEventBranchPosMirrorAttachedShapes* CKQEventManager::AddEventBranchPosMirrorAttachedShapes(
    IKQBranchPos* p, TQKPoint<double> const& ptMirror, bool bUsePoint)
{
    auto* pEvent = Make<CKQEventBranchPosMirrorAttachedShapes>(p);
    pEvent->m_ptMirror = ptMirror;
    pEvent->m_bUsePoint = bUsePoint;
    return Queue(pEvent);
}

// Relations and their geometries.
CKQEventRelationAdd* CKQEventManager::AddEventRelationAdd(IKQRelation* p) { return Queue(Make<CKQEventRelationAdd>(p)); }
CKQEventRelationDel* CKQEventManager::AddEventRelationDel(IKQRelation* p) { return Queue(Make<CKQEventRelationDel>(p)); }
CKQEventRelationUpdate* CKQEventManager::AddEventRelationUpdate(IKQRelation* p) { return Queue(Make<CKQEventRelationUpdate>(p)); }
CKQEventRelationPosAdd* CKQEventManager::AddEventRelationPosAdd(IKQRelationPos* p) { return Queue(Make<CKQEventRelationPosAdd>(p)); }
CKQEventRelationPosDel* CKQEventManager::AddEventRelationPosDel(IKQRelationPos* p) { return Queue(Make<CKQEventRelationPosDel>(p)); }

CKQEventRelationUpdateBranch* CKQEventManager::AddEventRelationUpdateBranch(IKQRelation* p, IKQBranch* pOldBranch,
                                                                            bool bBegin)
{
    auto* pEvent = Make<CKQEventRelationUpdateBranch>(p);
    pEvent->m_pOldBranch = pOldBranch;
    pEvent->m_bBegin = bBegin;
    return Queue(pEvent);
}

CKQEventRelationPosUpdatePos* CKQEventManager::AddEventRelationPosUpdatePos(IKQRelationPos* p,
                                                                            TQKPoint<double> const& ptOld, bool bBegin)
{
    auto* pEvent = Make<CKQEventRelationPosUpdatePos>(p);
    pEvent->m_ptOld = ptOld;
    pEvent->m_bBegin = bBegin;
    return Queue(pEvent);
}

CKQEventRelationPosUpdateVector* CKQEventManager::AddEventRelationPosUpdateVector(IKQRelationPos* p,
                                                                                  TQKPoint<double> const& ptOld,
                                                                                  bool bBegin)
{
    auto* pEvent = Make<CKQEventRelationPosUpdateVector>(p);
    pEvent->m_ptOld = ptOld;
    pEvent->m_bBegin = bBegin;
    return Queue(pEvent);
}

// Attached objects and their positions.
CKQEventAttachedObjectAdd* CKQEventManager::AddEventAttachedObjectAdd(IKQAttachedObject* p) { return Queue(Make<CKQEventAttachedObjectAdd>(p)); }
CKQEventAttachedObjectDel* CKQEventManager::AddEventAttachedObjectDel(IKQAttachedObject* p) { return Queue(Make<CKQEventAttachedObjectDel>(p)); }
CKQEventAttachedObjectPosAdd* CKQEventManager::AddEventAttachedObjectPosAdd(IKQAttachedObjectPos* p) { return Queue(Make<CKQEventAttachedObjectPosAdd>(p)); }
CKQEventAttachedObjectPosDel* CKQEventManager::AddEventAttachedObjectPosDel(IKQAttachedObjectPos* p) { return Queue(Make<CKQEventAttachedObjectPosDel>(p)); }

CKQEventAttachedObjectUpdateSize* CKQEventManager::AddEventAttachedObjectUpdateSize(IKQAttachedObject* p,
                                                                                    TQKSize<double> const& szOld)
{
    auto* pEvent = Make<CKQEventAttachedObjectUpdateSize>(p);
    pEvent->m_szOldSize = szOld;
    return Queue(pEvent);
}

CKQEventAttachedObjectPosUpdatePos* CKQEventManager::AddEventAttachedObjectPosUpdatePos(IKQAttachedObjectPos* p,
                                                                                        TQKPoint<double> const& ptOld)
{
    auto* pEvent = Make<CKQEventAttachedObjectPosUpdatePos>(p);
    pEvent->m_ptOldPos = ptOld;
    return Queue(pEvent);
}
