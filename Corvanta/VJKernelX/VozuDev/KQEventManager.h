/*
 * Offers typed methods for posting the events of topics, relations, attached objects and their
 * positions, all through the base factory, so callers need not know codes or queues. The class is
 * also a kernel object manager: a static Create makes it, its class ID finds it, and it has an
 * empty undo record and writes nothing to an archive. Methods for a changed value take the value
 * from before the change, so callers must save it first. For moves found while walking over many
 * appearances, GetMoveGeneration is called once and its result given to AnnounceBranchPosMove for
 * each of them.
 */
#pragma once
// The one place where the mind-map kernel's events are made (manager class
// 0x200a; see CQKKernelEventFactory).

#include "CQKKernelObjectFactory.h"
#include "CQKKernelEventFactory.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoObjectData.h"
#include "KQClassID.h"
#include "KQEvents.h"

#include <cstdint>
#include <tuple>

// A forward declaration is enough because only a pointer appears here. The source file includes
// the full class, which it needs to reach the generation stamps and to pass the appearance on as
// an IKQBranchPos.
class CKQBranchPos;

// The undo record of a manager without state of its own. It has no fields, so undo has nothing of
// this manager to compare or restore.
class CKQEventManagerProp : public CQKStateUndoObjectDataT<CKQEventManagerProp> {
public:
    // An empty tuple returned by value; a record with members would have to list them here to take
    // part in undo.
    auto Fields() const { return std::tuple<>(); }
};

class CKQEventManager : public CQKKernelEventFactory {
public:
    explicit CKQEventManager(CQKKernelContext* pContext) : CQKKernelEventFactory(pContext) {}
    // Has the signature the kernel's manager table expects, so its address can stand there beside
    // the class ID.
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQEventManager>(pContext);
    }

    vj_ClassID GetClassID() const override { return KQClassID::EventManager; }
    // Only the exact ID counts. The base class is not asked, so a question about a more general
    // kind is answered with false.
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::EventManager; }
    // Events are passing messages, so the manager leaves the archive untouched in both directions.
    // Adding output here would change the stored document.
    void Serialize(CQKArch*) override {}
    // Returns a new record at each call, not a shared one.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQEventManagerProp; }

    CKQEventBranchAdd* AddEventBranchAdd(IKQBranch* pBranch);
    CKQEventBranchDel* AddEventBranchDel(IKQBranch* pBranch);
    CKQEventBranchUpdate* AddEventBranchUpdate(IKQBranch* pBranch);
    CKQEventBranchUpdateTaskFlags* AddEventBranchUpdateTaskFlags(IKQBranch* pBranch);
    // szOld is the size before the change; call this with a saved copy, not with a reference to
    // the member that has just been overwritten.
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
    // Posts one event per call. Layout code that may move the same appearance several times should
    // use AnnounceBranchPosMove, which leaves out the repeats.
    CKQEventBranchPosUpdatePos* AddEventBranchPosUpdatePos(IKQBranchPos* pPos, TQKPoint<double> const& ptOld);
    // The queues' generation under which a move announced now would wait
    // (0: none could be relied on); one value serves a whole walk, which
    // delivers nothing.
    std::uint64_t GetMoveGeneration() const;
    // The views' queue's generation (0: none could be relied on).
    std::uint64_t GetViewsGeneration() const;
    // Announces the appearance's move unless one of its moves still waits
    // undelivered: listeners read where it stands when they take the event,
    // and the waiting event holds where it stood before the first. The
    // views' queue is told once until it is delivered, the kernel's own
    // managers once per pass.
    void AnnounceBranchPosMove(CKQBranchPos* pPos, TQKPoint<double> const& ptOld, std::uint64_t nGeneration);
    // The flag goes into the event as given; it is not compared with the appearance's present
    // state, so a call without a real change still posts.
    CKQEventBranchPosUpdateVisible* AddEventBranchPosUpdateVisible(IKQBranchPos* pPos, bool bVisible);
    CKQEventBranchPosUpdateVisibleSubBranches* AddEventBranchPosUpdateVisibleSubBranches(IKQBranchPos* pPos,
                                                                                        bool bVisible);
    CKQEventBranchPosMirrorAttachedShapes* AddEventBranchPosMirrorAttachedShapes(IKQBranchPos* pPos,
                                                                                TQKPoint<double> const& ptMirror,
                                                                                bool bUsePoint);

    CKQEventRelationAdd* AddEventRelationAdd(IKQRelation* pRelation);
    CKQEventRelationDel* AddEventRelationDel(IKQRelation* pRelation);
    CKQEventRelationUpdate* AddEventRelationUpdate(IKQRelation* pRelation);
    // pOldBranch is the topic the relation left, and bBegin goes with it into the same event.
    CKQEventRelationUpdateBranch* AddEventRelationUpdateBranch(IKQRelation* pRelation, IKQBranch* pOldBranch,
                                                               bool bBegin);

    CKQEventRelationPosAdd* AddEventRelationPosAdd(IKQRelationPos* pPos);
    CKQEventRelationPosDel* AddEventRelationPosDel(IKQRelationPos* pPos);
    // ptOld and bBegin describe one point of the geometry. A change of two points needs two calls,
    // each with its own old value.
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
};

// Lets code that knows only the C++ type find the class ID. It must be the same ID as in
// GetClassID and in the kernel's manager table. The specialisation has to be seen before the first
// use of QKManagerClassID for this type, so code looking up the manager should include this
// header.
template <>
struct QKManagerClassID<CKQEventManager> {
    static constexpr vj_ClassID value = KQClassID::EventManager;
};
