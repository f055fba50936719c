#pragma once
// The one place where the mind-map kernel's events are made (manager class
// 0x200a): each factory builds the event of one kind of change, fills it
// and queues it on the kernel's internal event manager, which owns it from
// then on and delivers it when the outermost update closes. The factories
// take the objects' interfaces, so an implementation object converts on the
// way in and null stays null. The manager keeps no state and writes nothing.

#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoObjectData.h"
#include "KQClassID.h"
#include "KQEvents.h"

#include <tuple>

class CKQEventManagerProp : public CQKStateUndoObjectDataT<CKQEventManagerProp> {
public:
    auto Fields() const { return std::tuple<>(); }
};

class CKQEventManager : public CQKKernelManager {
public:
    explicit CKQEventManager(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext);

    vj_ClassID GetClassID() const override { return KQClassID::EventManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::EventManager; }
    void Serialize(CQKArch*) override {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQEventManagerProp; }

    // Queues the event on the kernel's internal event manager (a kernel-less
    // manager destroys it), flushing at once when bFlush is set.
    void AddEvent(CQKKernelEventBase* pEvent, bool bFlush);

    CKQEventBranchAdd* AddEventBranchAdd(IKQBranch* pBranch);
    CKQEventBranchDel* AddEventBranchDel(IKQBranch* pBranch);
    CKQEventBranchUpdate* AddEventBranchUpdate(IKQBranch* pBranch);
    CKQEventBranchUpdateTaskFlags* AddEventBranchUpdateTaskFlags(IKQBranch* pBranch);
    CKQEventBranchUpdateSize* AddEventBranchUpdateSize(IKQBranch* pBranch, TQKSize<double> const& szOld);
    CKQEventBranchUpdateSymbols* AddEventBranchUpdateSymbols(IKQBranch* pBranch);
    CKQEventBranchUpdateEmbImage* AddEventBranchUpdateEmbImage(IKQBranch* pBranch);
    CKQEventBranchUpdateInnerSpacing* AddEventBranchUpdateInnerSpacing(IKQBranch* pBranch);
    CKQEventBranchUpdateExternSpacing* AddEventBranchUpdateExternSpacing(IKQBranch* pBranch);
    CKQEventBranchUpdateStyle* AddEventBranchUpdateStyle(IKQBranch* pBranch);
    CKQEventBranchUpdateGrowingAndArrange* AddEventBranchUpdateGrowingAndArrange(IKQBranch* pBranch);
    CKQEventBranchUpdateIconsState* AddEventBranchUpdateIconsState(IKQBranch* pBranch);

    CKQEventBranchPosAdd* AddEventBranchPosAdd(IKQBranchPos* pPos);
    CKQEventBranchPosDel* AddEventBranchPosDel(IKQBranchPos* pPos, IKJProject* pPage);
    CKQEventBranchPosUpdate* AddEventBranchPosUpdate(IKQBranchPos* pPos);
    CKQEventBranchPosUpdatePos* AddEventBranchPosUpdatePos(IKQBranchPos* pPos, TQKPoint<double> const& ptOld);
    CKQEventBranchPosUpdateVisible* AddEventBranchPosUpdateVisible(IKQBranchPos* pPos, bool bVisible);
    CKQEventBranchPosUpdateVisibleSubBranches* AddEventBranchPosUpdateVisibleSubBranches(IKQBranchPos* pPos,
                                                                                        bool bVisible);
    CKQEventBranchPosMirrorAttachedShapes* AddEventBranchPosMirrorAttachedShapes(IKQBranchPos* pPos,
                                                                                TQKPoint<double> const& ptMirror,
                                                                                bool bUsePoint);

    CKQEventRelationAdd* AddEventRelationAdd(IKQRelation* pRelation);
    CKQEventRelationDel* AddEventRelationDel(IKQRelation* pRelation);
    CKQEventRelationUpdate* AddEventRelationUpdate(IKQRelation* pRelation);
    CKQEventRelationUpdateBranch* AddEventRelationUpdateBranch(IKQRelation* pRelation, IKQBranch* pOldBranch,
                                                               bool bBegin);

    CKQEventRelationPosAdd* AddEventRelationPosAdd(IKQRelationPos* pPos);
    CKQEventRelationPosDel* AddEventRelationPosDel(IKQRelationPos* pPos);
    CKQEventRelationPosUpdatePos* AddEventRelationPosUpdatePos(IKQRelationPos* pPos, TQKPoint<double> const& ptOld,
                                                               bool bBegin);
    CKQEventRelationPosUpdateVector* AddEventRelationPosUpdateVector(IKQRelationPos* pPos,
                                                                     TQKPoint<double> const& ptOld, bool bBegin);

    CKQEventAttachedObjectAdd* AddEventAttachedObjectAdd(IKQAttachedObject* pObject);
    CKQEventAttachedObjectDel* AddEventAttachedObjectDel(IKQAttachedObject* pObject);
    CKQEventAttachedObjectUpdateSize* AddEventAttachedObjectUpdateSize(IKQAttachedObject* pObject,
                                                                       TQKSize<double> const& szOld);

    CKQEventAttachedObjectPosAdd* AddEventAttachedObjectPosAdd(IKQAttachedObjectPos* pPos);
    CKQEventAttachedObjectPosDel* AddEventAttachedObjectPosDel(IKQAttachedObjectPos* pPos);
    CKQEventAttachedObjectPosUpdatePos* AddEventAttachedObjectPosUpdatePos(IKQAttachedObjectPos* pPos,
                                                                           TQKPoint<double> const& ptOld);

private:
    // A new event about the object; the caller fills the rest and queues it.
    template <class TEvent>
    static TEvent* Make(typename TEvent::Object* pObject)
    {
        auto* pEvent = new TEvent;
        pEvent->m_pObject = pObject;
        return pEvent;
    }
    template <class TEvent>
    TEvent* Queue(TEvent* pEvent)
    {
        AddEvent(pEvent, false);
        return pEvent;
    }
};

template <>
struct QKManagerClassID<CKQEventManager> {
    static constexpr vj_ClassID value = KQClassID::EventManager;
};
