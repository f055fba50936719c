/*
 * Turns calls about changed topics, appearances, relations and attached objects into typed events
 * and hands them to the inherited Post, with the object first and any old values after it. Most
 * methods do nothing else: they neither compare values nor drop repeats, so the caller decides
 * whether there is something to tell. Moves of appearances have a second path,
 * AnnounceBranchPosMove, which uses generation numbers stamped on the appearance to avoid queueing
 * the same move again. A caller on that path fetches the move generation first and passes it in.
 */
#include "KQEventManager.h"

#include "CQKKernel.h"
#include "CQKKernelEventManager.h"
#include "KQBranchPos.h"


// Topics.
CKQEventBranchAdd* CKQEventManager::AddEventBranchAdd(IKQBranch* p) { return Post<CKQEventBranchAdd>(p); }
CKQEventBranchDel* CKQEventManager::AddEventBranchDel(IKQBranch* p) { return Post<CKQEventBranchDel>(p); }
// The general topic update, 0x20103. The particular updates derive from it, so a listener that
// tests for 0x20103 also accepts, say, a style update 0x2010a.
CKQEventBranchUpdate* CKQEventManager::AddEventBranchUpdate(IKQBranch* p) { return Post<CKQEventBranchUpdate>(p); }
CKQEventBranchUpdateTaskFlags* CKQEventManager::AddEventBranchUpdateTaskFlags(IKQBranch* p) { return Post<CKQEventBranchUpdateTaskFlags>(p); }
CKQEventBranchUpdateSymbols* CKQEventManager::AddEventBranchUpdateSymbols(IKQBranch* p) { return Post<CKQEventBranchUpdateSymbols>(p); }
CKQEventBranchUpdateEmbImage* CKQEventManager::AddEventBranchUpdateEmbImage(IKQBranch* p) { return Post<CKQEventBranchUpdateEmbImage>(p); }
CKQEventBranchUpdateInnerSpacing* CKQEventManager::AddEventBranchUpdateInnerSpacing(IKQBranch* p) { return Post<CKQEventBranchUpdateInnerSpacing>(p); }
CKQEventBranchUpdateExternSpacing* CKQEventManager::AddEventBranchUpdateExternSpacing(IKQBranch* p) { return Post<CKQEventBranchUpdateExternSpacing>(p); }
CKQEventBranchUpdateStyle* CKQEventManager::AddEventBranchUpdateStyle(IKQBranch* p) { return Post<CKQEventBranchUpdateStyle>(p); }
CKQEventBranchUpdateGrowingAndArrange* CKQEventManager::AddEventBranchUpdateGrowingAndArrange(IKQBranch* p) { return Post<CKQEventBranchUpdateGrowingAndArrange>(p); }
CKQEventBranchUpdateIconsState* CKQEventManager::AddEventBranchUpdateIconsState(IKQBranch* p) { return Post<CKQEventBranchUpdateIconsState>(p); }

// The old size has to be saved before the topic is resized, because the event is the only place
// here that still holds it.
CKQEventBranchUpdateSize* CKQEventManager::AddEventBranchUpdateSize(IKQBranch* p, TQKSize<double> const& szOld)
{
    return Post<CKQEventBranchUpdateSize>(p, szOld);
}

// Topic appearances.
CKQEventBranchPosAdd* CKQEventManager::AddEventBranchPosAdd(IKQBranchPos* p) { return Post<CKQEventBranchPosAdd>(p); }
CKQEventBranchPosUpdate* CKQEventManager::AddEventBranchPosUpdate(IKQBranchPos* p) { return Post<CKQEventBranchPosUpdate>(p); }

// The page comes from the caller and travels in the event; it is not looked up from the appearance
// here.
CKQEventBranchPosDel* CKQEventManager::AddEventBranchPosDel(IKQBranchPos* p, IKJProject* pPage)
{
    return Post<CKQEventBranchPosDel>(p, pPage);
}

// Posts without looking at the generation stamps and without setting them. A later
// AnnounceBranchPosMove therefore does not know of this event and may post another for the same
// appearance.
CKQEventBranchPosUpdatePos* CKQEventManager::AddEventBranchPosUpdatePos(IKQBranchPos* p, TQKPoint<double> const& ptOld)
{
    return Post<CKQEventBranchPosUpdatePos>(p, ptOld);
}

// Without a kernel there is no queue to ask, so the answer is 0, which AnnounceBranchPosMove takes
// as "never skip".
std::uint64_t CKQEventManager::GetMoveGeneration() const
{
    CQKKernel* pKernel = GetKernel();
    return pKernel != nullptr ? pKernel->GetInternalEventManager()->GetPendingGeneration() : 0;
}

// Reads the mirror generation, which is separate from the pending one: the views' queue can keep
// its number while the kernel's own queue has moved on to another.
std::uint64_t CKQEventManager::GetViewsGeneration() const
{
    CQKKernel* pKernel = GetKernel();
    return pKernel != nullptr ? pKernel->GetInternalEventManager()->GetMirrorGeneration() : 0;
}

// The kernel's managers take every pass's moves; the views' queue, delivered
// when the outermost update closes, keeps the first move it was told of
// until then. Adding a topic lays its side out again, and each of the
// bracket's topics moved every topic already there: the views' queue held
// a move per topic and per topic added.
void CKQEventManager::AnnounceBranchPosMove(CKQBranchPos* pPos, TQKPoint<double> const& ptOld, std::uint64_t nGeneration)
{
    // A stamp equal to the current generation means a move of this appearance is already waiting,
    // with the older starting point, so a second one would add nothing. Zero must not match: an
    // appearance stamped with 0 would otherwise lose its moves.
    if (nGeneration != 0 && pPos->GetMoveGeneration() == nGeneration)
        return;
    // Read afresh on each call, unlike nGeneration, which the caller holds for its whole walk.
    std::uint64_t const nViews = GetViewsGeneration();
    // The views still hold an earlier move, so only the kernel's managers are told. Example: a
    // move at generations 7 and 3 is posted to both and stamps 7 and 3; another move at 7 returns
    // early; at 8 with the views still at 3 it comes here and the stamp becomes 8; once the views
    // are at 4, both are told again.
    if (nViews != 0 && pPos->GetViewsMoveGeneration() == nViews) {
        // The views' stamp stays as it is, since their first event still waits. ptOld is where
        // this pass began, not where the views last saw the appearance.
        if (PostInside<CKQEventBranchPosUpdatePos>(pPos, ptOld) != nullptr)
            pPos->SetMoveGeneration(nGeneration);
        return;
    }
    // Stamps are set only after a post that gave an event. After a null result they stay
    // unchanged, so the next call tries again instead of taking the move as announced.
    if (Post<CKQEventBranchPosUpdatePos>(pPos, ptOld) != nullptr) {
        pPos->SetMoveGeneration(nGeneration);
        pPos->SetViewsMoveGeneration(nViews);
    }
}

CKQEventBranchPosUpdateVisible* CKQEventManager::AddEventBranchPosUpdateVisible(IKQBranchPos* p, bool bVisible)
{
    return Post<CKQEventBranchPosUpdateVisible>(p, bVisible);
}

CKQEventBranchPosUpdateVisibleSubBranches* CKQEventManager::AddEventBranchPosUpdateVisibleSubBranches(IKQBranchPos* p,
                                                                                                     bool bVisible)
{
    return Post<CKQEventBranchPosUpdateVisibleSubBranches>(p, bVisible);
}

// This event derives straight from the appearance group 0x20200, not from the update 0x20203, so
// listeners that test for 0x20203 do not get it.
CKQEventBranchPosMirrorAttachedShapes* CKQEventManager::AddEventBranchPosMirrorAttachedShapes(
    IKQBranchPos* p, TQKPoint<double> const& ptMirror, bool bUsePoint)
{
    return Post<CKQEventBranchPosMirrorAttachedShapes>(p, ptMirror, bUsePoint);
}

// Relations and their geometries.
CKQEventRelationAdd* CKQEventManager::AddEventRelationAdd(IKQRelation* p) { return Post<CKQEventRelationAdd>(p); }
CKQEventRelationDel* CKQEventManager::AddEventRelationDel(IKQRelation* p) { return Post<CKQEventRelationDel>(p); }
CKQEventRelationUpdate* CKQEventManager::AddEventRelationUpdate(IKQRelation* p) { return Post<CKQEventRelationUpdate>(p); }
CKQEventRelationPosAdd* CKQEventManager::AddEventRelationPosAdd(IKQRelationPos* p) { return Post<CKQEventRelationPosAdd>(p); }
CKQEventRelationPosDel* CKQEventManager::AddEventRelationPosDel(IKQRelationPos* p) { return Post<CKQEventRelationPosDel>(p); }

// An event has room for one old topic and one bBegin flag, so two replaced topics take two calls.
CKQEventRelationUpdateBranch* CKQEventManager::AddEventRelationUpdateBranch(IKQRelation* p, IKQBranch* pOldBranch,
                                                                            bool bBegin)
{
    return Post<CKQEventRelationUpdateBranch>(p, pOldBranch, bBegin);
}

CKQEventRelationPosUpdatePos* CKQEventManager::AddEventRelationPosUpdatePos(IKQRelationPos* p,
                                                                            TQKPoint<double> const& ptOld, bool bBegin)
{
    return Post<CKQEventRelationPosUpdatePos>(p, ptOld, bBegin);
}

// Takes the same arguments as the position event but posts 0x20405 instead of 0x20404. Both derive
// from 0x20403, so a listener testing for that code must look further to tell them apart.
CKQEventRelationPosUpdateVector* CKQEventManager::AddEventRelationPosUpdateVector(IKQRelationPos* p,
                                                                                  TQKPoint<double> const& ptOld,
                                                                                  bool bBegin)
{
    return Post<CKQEventRelationPosUpdateVector>(p, ptOld, bBegin);
}

// Attached objects and their positions.
CKQEventAttachedObjectAdd* CKQEventManager::AddEventAttachedObjectAdd(IKQAttachedObject* p) { return Post<CKQEventAttachedObjectAdd>(p); }
CKQEventAttachedObjectDel* CKQEventManager::AddEventAttachedObjectDel(IKQAttachedObject* p) { return Post<CKQEventAttachedObjectDel>(p); }
CKQEventAttachedObjectPosAdd* CKQEventManager::AddEventAttachedObjectPosAdd(IKQAttachedObjectPos* p) { return Post<CKQEventAttachedObjectPosAdd>(p); }
CKQEventAttachedObjectPosDel* CKQEventManager::AddEventAttachedObjectPosDel(IKQAttachedObjectPos* p) { return Post<CKQEventAttachedObjectPosDel>(p); }

// Carries the old size only; the new one is read from the object, which must therefore still be
// there when the event is delivered.
CKQEventAttachedObjectUpdateSize* CKQEventManager::AddEventAttachedObjectUpdateSize(IKQAttachedObject* p,
                                                                                    TQKSize<double> const& szOld)
{
    return Post<CKQEventAttachedObjectUpdateSize>(p, szOld);
}

CKQEventAttachedObjectPosUpdatePos* CKQEventManager::AddEventAttachedObjectPosUpdatePos(IKQAttachedObjectPos* p,
                                                                                        TQKPoint<double> const& ptOld)
{
    return Post<CKQEventAttachedObjectPosUpdatePos>(p, ptOld);
}
