/*
 * Keeps the relations between topics, and their geometries on the pages, in two maps of one data
 * record: topic to relation, with an entry under each end, and relation to geometry. Creating and
 * deleting change objects, maps and events together inside an update bracket. Moving an end takes
 * two calls: SetBranchBegin or SetBranchEnd for the relation's record, ChangeRelationBranch for
 * the topic index. A topic's move recomputes the points where its relations meet its box, and its
 * deletion takes its relations away. After a load both maps are rebuilt from the objects.
 */
#include "KQRelationManager.h"

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "QKCastMemo.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KQBranchPos.h"
#include "KQEventManager.h"
#include "KQUpdateBracket.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

// A walk over the entries of the topic index, on a list taken when the
// walk starts: each step is constant time, and a change of the index
// meanwhile cannot leave the walk on a freed entry.
class CRelationAlgorithm : public IteratorAlgorithmBaseT<CKQRelation, IKQRelation> {
public:
    // A backward walk starts on the last entry. For an empty list that is -1, which IsEnd already
    // takes for the end.
    CRelationAlgorithm(std::shared_ptr<std::vector<CKQRelation*> const> pEntries, bool bForward)
        : m_pEntries(std::move(pEntries)), m_nStep(bForward ? 1 : -1),
          m_nIndex(bForward ? 0 : static_cast<long>(m_pEntries->size()) - 1)
    {
    }

    using IteratorAlgorithmBaseT::Duplicate;
    using IteratorAlgorithmBaseT::GetData;
    using IteratorAlgorithmBaseT::IsEqual;

    void Duplicate(IteratorAlgorithmT<CKQRelation*>*& pCopy) override { pCopy = new CRelationAlgorithm(*this); }
    void Next() override { Move(m_nStep); }
    void Prev() override { Move(-m_nStep); }
    bool IsEnd() override { return m_nIndex < 0 || m_nIndex >= Count(); }
    void GetData(CKQRelation*& pRelation) override
    {
        pRelation = IsEnd() ? nullptr : (*m_pEntries)[static_cast<std::size_t>(m_nIndex)];
    }
    // Equal means the same list and the same place. A duplicate shares its list and can be equal,
    // while iterators from two separate Create calls hold lists of their own and never are.
    bool IsEqual(IteratorAlgorithmT<CKQRelation*>* pOther) override
    {
        auto* pSame = dynamic_cast<CRelationAlgorithm*>(pOther);
        return pSame != nullptr && pSame->m_pEntries == m_pEntries && pSame->m_nIndex == m_nIndex;
    }

private:
    long Count() const { return static_cast<long>(m_pEntries->size()); }
    // Stops one step beyond either end: with three entries the index stays within -1 and 3, and a
    // step back from 3 lands on the last entry again.
    void Move(long nBy) { m_nIndex = std::clamp(m_nIndex + nBy, -1L, Count()); }

    // Declared before m_nIndex, because members are initialised in this order and the start of a
    // backward walk reads the list's size.
    std::shared_ptr<std::vector<CKQRelation*> const> m_pEntries;
    long m_nStep;
    long m_nIndex;
};

// The same walk giving each relation's first geometry.
class CRelationAlgorithmPos : public IteratorAlgorithmBaseT<CKQRelationPos, IKQRelationPos> {
public:
    CRelationAlgorithmPos(CKQRelationManager const* pManager, CRelationAlgorithm inner)
        : m_pManager(pManager), m_inner(std::move(inner))
    {
    }

    using IteratorAlgorithmBaseT::Duplicate;
    using IteratorAlgorithmBaseT::GetData;
    using IteratorAlgorithmBaseT::IsEqual;

    void Duplicate(IteratorAlgorithmT<CKQRelationPos*>*& pCopy) override { pCopy = new CRelationAlgorithmPos(*this); }
    void Next() override { m_inner.Next(); }
    void Prev() override { m_inner.Prev(); }
    bool IsEnd() override { return m_inner.IsEnd(); }
    // The geometry is looked up at the time of the call, not when the walk starts, so the manager
    // must outlive the iterator. Null can also mean a relation without a geometry; only IsEnd
    // tells the end of the walk.
    void GetData(CKQRelationPos*& pPos) override
    {
        CKQRelation* pRelation = nullptr;
        m_inner.GetData(pRelation);
        auto const& map = m_pManager->Maps().m_mapRelationRelationPos;
        auto const found = pRelation != nullptr ? map.find(pRelation) : map.end();
        pPos = found != map.end() ? found->second.Get() : nullptr;
    }
    bool IsEqual(IteratorAlgorithmT<CKQRelationPos*>* pOther) override
    {
        auto* pSame = dynamic_cast<CRelationAlgorithmPos*>(pOther);
        return pSame != nullptr && pSame->m_pManager == m_pManager &&
               m_inner.IsEqual(static_cast<IteratorAlgorithmT<CKQRelation*>*>(&pSame->m_inner));
    }

private:
    CKQRelationManager const* m_pManager;
    CRelationAlgorithm m_inner;
};

// One element per index entry, not per relation: a relation from A to B stands under both topics,
// so a walk meets it twice.
std::shared_ptr<std::vector<CKQRelation*> const> RelationEntries(CKQRelationManagerProp const& maps)
{
    auto pEntries = std::make_shared<std::vector<CKQRelation*>>();
    pEntries->reserve(maps.m_mapBranchRelation.size());
    for (auto const& [branch, relation] : maps.m_mapBranchRelation)
        pEntries->push_back(relation.Get());
    return pEntries;
}

// Removes only the entry that pairs this key with this value; the key's other entries stay. The
// return right after the erase is needed, since the erased iterator must not be advanced.
template <class Map, class Key, class Value>
void EraseEntry(Map& map, Key* pKey, Value* pValue)
{
    auto [first, last] = map.equal_range(pKey);
    for (auto it = first; it != last; ++it)
        if (it->second.Get() == pValue) {
            map.erase(it);
            return;
        }
}

// Takes null as not live, so the result of a failed cast can be passed in directly.
bool IsLive(CQKKernelObject const* pObject) { return pObject != nullptr && !pObject->IsDelete(); }

}  // namespace

CKQRelationManager::CKQRelationManager(CQKKernelContext* pContext) : CQKKernelManager(pContext)
{
    static constexpr Handler::Entry kHandlers[] = {
        {static_cast<CQKEventEnum>(0x20204), &CKQRelationManager::OnKQEventBranchPosUpdatePos},
        {static_cast<CQKEventEnum>(0x20102), &CKQRelationManager::OnKQEventBranchDelete},
    };
    m_handlers.Assign(kHandlers);
    // The codes come from the handler table itself, so an entry added there needs no second list.
    SetHandledCodes(m_handlers.GetCodes());
}

void CKQRelationManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKQRelationManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KQClassID::Relation, &CKQRelation::Create);
    factories.emplace(KQClassID::RelationPos, &CKQRelationPos::Create);
}

CQKObjectManager_RTTITyped* CKQRelationManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKQEventManager* CKQRelationManager::Events() const { return Objects()->GetManager<CKQEventManager>(); }

// Without a record, readers get one shared empty record and find nothing. Writers go through
// WritableMaps, which gives null in that case.
CKQRelationManagerProp const& CKQRelationManager::Maps() const
{
    static CKQRelationManagerProp const kEmpty;
    auto const* pData = static_cast<CKQRelationManagerProp const*>(data_x());
    return pData != nullptr ? *pData : kEmpty;
}

CKQRelationManagerProp* CKQRelationManager::WritableMaps()
{
    return static_cast<CKQRelationManagerProp*>(data_x());
}

// --- Interface forms -------------------------------------------------------------------

IKQRelation* CKQRelationManager::FindRelation(IKQBranch* pBegin, IKQBranch* pEnd)
{
    // A null or foreign object becomes null in the cast, and the typed overload answers that with
    // null. The interface forms of NewRelation, ChangeRelationBranch and FindRelationPosByPage
    // lean on their overloads in the same way.
    return FindRelation(dynamic_cast<CKQBranch*>(pBegin), dynamic_cast<CKQBranch*>(pEnd));
}

IKQRelation* CKQRelationManager::NewRelation(IKQBranch* pBegin, IKQBranch* pEnd)
{
    return NewRelation(dynamic_cast<CKQBranch*>(pBegin), dynamic_cast<CKQBranch*>(pEnd));
}

void CKQRelationManager::DeleteRelation(IKQRelation* pRelation)
{
    if (auto* pIn = dynamic_cast<CKQRelation*>(pRelation))
        DeleteRelation(pIn->GetBranchBeginIn(), pIn->GetBranchEndIn());
}

void CKQRelationManager::DeleteRelation(IKQBranch* pFirst, IKQBranch* pSecond)
{
    DeleteRelation(dynamic_cast<CKQBranch*>(pFirst), dynamic_cast<CKQBranch*>(pSecond));
}

void CKQRelationManager::DeleteRelation(IKQBranch* pBranch) { DeleteRelation(dynamic_cast<CKQBranch*>(pBranch)); }

void CKQRelationManager::ChangeRelationBranch(IKQRelation* pRelation, IKQBranch* pNew, IKQBranch* pOld)
{
    ChangeRelationBranch(dynamic_cast<CKQRelation*>(pRelation), dynamic_cast<CKQBranch*>(pNew),
                         dynamic_cast<CKQBranch*>(pOld));
}

IKQRelationPos* CKQRelationManager::FindRelationPosByPage(IKQRelation* pRelation, IKJProject* pPage)
{
    return FindRelationPosByPage(dynamic_cast<CKQRelation*>(pRelation), dynamic_cast<CKJProject*>(pPage));
}

IteratorT<IKQRelation*> CKQRelationManager::CreateIterator()
{
    return IteratorT<IKQRelation*>(new CRelationAlgorithm(RelationEntries(Maps()), true));
}

IteratorT<IKQRelation*> CKQRelationManager::CreateRIterator()
{
    return IteratorT<IKQRelation*>(new CRelationAlgorithm(RelationEntries(Maps()), false));
}

IteratorT<IKQRelationPos*> CKQRelationManager::CreateIteratorPos()
{
    return IteratorT<IKQRelationPos*>(new CRelationAlgorithmPos(this, CRelationAlgorithm(RelationEntries(Maps()), true)));
}

IteratorT<IKQRelationPos*> CKQRelationManager::CreateRIteratorPos()
{
    return IteratorT<IKQRelationPos*>(
        new CRelationAlgorithmPos(this, CRelationAlgorithm(RelationEntries(Maps()), false)));
}

// --- Look-ups -------------------------------------------------------------------------

CKQRelation* CKQRelationManager::FindRelation(CKQBranch* pBegin, CKQBranch* pEnd)
{
    if (pBegin == nullptr || pEnd == nullptr)
        return nullptr;
    auto const [first, last] = Maps().m_mapBranchRelation.equal_range(pBegin);
    for (auto it = first; it != last; ++it) {
        CKQRelation* pRelation = it->second.Get();
        // Both ends are compared because the index lists under pBegin the relations that end there
        // as well. Direction counts: a relation from B to A is no answer for A to B.
        if (pRelation != nullptr && pRelation->GetBranchBeginIn() == pBegin && pRelation->GetBranchEndIn() == pEnd)
            return pRelation;
    }
    return nullptr;
}

CKQRelationPos* CKQRelationManager::FindRelationPosByPage(CKQRelation* pRelation, CKJProject* pPage)
{
    if (pRelation == nullptr || pPage == nullptr)
        return nullptr;
    auto const [first, last] = Maps().m_mapRelationRelationPos.equal_range(pRelation);
    for (auto it = first; it != last; ++it)
        if (it->second.Get() != nullptr && it->second->GetPageIn() == pPage)
            return it->second.Get();
    return nullptr;
}

// The list is a copy, so callers may delete relations while they walk it; iterators into the map
// would not survive the erasing in DoDeleteRelation. Elements can be null, and callers test for
// that.
CKQRelationManager::RelationList CKQRelationManager::GetRelations(CKQBranch* pBranch) const
{
    RelationList aList;
    if (pBranch == nullptr)
        return aList;
    auto const [first, last] = Maps().m_mapBranchRelation.equal_range(pBranch);
    for (auto it = first; it != last; ++it)
        aList.push_back(it->second.Get());
    return aList;
}

std::vector<CKQRelationPos*> CKQRelationManager::GetRelationPoses(CKQRelation* pRelation) const
{
    std::vector<CKQRelationPos*> aList;
    if (pRelation == nullptr)
        return aList;
    auto const [first, last] = Maps().m_mapRelationRelationPos.equal_range(pRelation);
    for (auto it = first; it != last; ++it)
        aList.push_back(it->second.Get());
    return aList;
}

// Each relation has two entries, one under each topic: six entries are three relations.
std::size_t CKQRelationManager::GetRelationCount() const { return Maps().m_mapBranchRelation.size() / 2; }

// --- Creating and deleting ----------------------------------------------------------------

CKQRelation* CKQRelationManager::NewRelation(CKQBranch* pBegin, CKQBranch* pEnd)
{
    // Refuses a missing topic and a relation from a topic to itself. These tests and the ones that
    // follow come before the update bracket opens, so a refused call changes nothing.
    if (pBegin == nullptr || pEnd == nullptr || pBegin == pEnd)
        return nullptr;
    CKJTask* pTaskBegin = pBegin->GetTaskIn();
    CKJTask* pTaskEnd = pEnd->GetTaskIn();
    auto* pTasks = Objects()->GetManager<CKJTaskManager>();
    if (pTaskBegin == nullptr || pTaskEnd == nullptr || pTasks == nullptr)
        return nullptr;
    // Asking again for the same pair in the same direction gives the relation already there. One
    // in the opposite direction does not count and a new one is made beside it.
    if (CKQRelation* pExisting = FindRelation(pBegin, pEnd))
        return pExisting;
    // Both topics must share at least one page. Every shared page gets a geometry of its own
    // below: topics that share two pages end up with one relation and two geometries.
    std::vector<CKJProject*> aPages;
    if (!pTasks->GetSharedProjects(pTaskBegin, pTaskEnd, aPages) || aPages.empty())
        return nullptr;

    // Closes when the function returns, after the relation, its index entries and its geometries
    // are in place.
    CKQUpdateBracket bracket(GetKernelContext());
    auto* pRelation = dynamic_cast<CKQRelation*>(Objects()->CreateObjectByClassID(KQClassID::Relation));
    if (pRelation == nullptr)
        return nullptr;
    // The ends are written straight into the record, because the setters would add an event for a
    // changed topic on a relation that has not been announced yet.
    pRelation->Data()->m_pBranchBegin = pBegin;
    pRelation->Data()->m_pBranchEnd = pEnd;
    CKQRelationManagerProp* pMaps = WritableMaps();
    // Both entries are needed: the look-ups by topic, the halved count and the deletion all expect
    // one under each end.
    pMaps->m_mapBranchRelation.emplace(pBegin, pRelation);
    pMaps->m_mapBranchRelation.emplace(pEnd, pRelation);
    Events()->AddEventRelationAdd(pRelation);
    for (CKJProject* pPage : aPages) {
        auto* pPos = dynamic_cast<CKQRelationPos*>(Objects()->CreateObjectByClassID(KQClassID::RelationPos));
        // The relation stays even if a geometry cannot be made. It then has none on that page, and
        // the position handler passes over it there.
        if (pPos == nullptr)
            continue;
        pPos->SetRelation(pRelation);
        pPos->SetPage(pPage);
        pMaps->m_mapRelationRelationPos.emplace(pRelation, pPos);
        Events()->AddEventRelationPosAdd(pPos);
    }
    return pRelation;
}

// Expects a non-null relation and an update bracket opened by the caller. The order matters:
// geometries go first, then the index entries, which are found through the ends in the relation's
// record, and the relation itself last.
void CKQRelationManager::DoDeleteRelation(CKQRelation* pRelation)
{
    CKQRelationManagerProp* pMaps = WritableMaps();
    auto [first, last] = pMaps->m_mapRelationRelationPos.equal_range(pRelation);
    for (auto it = first; it != last; ++it) {
        if (CKQRelationPos* pPos = it->second.Get()) {
            // The event is added before its object is deleted, here as for the relation below.
            Events()->AddEventRelationPosDel(pPos);
            pPos->Delete();
        }
    }
    // Erased as one range after the loop, since erasing inside it would invalidate the iterator
    // being advanced.
    pMaps->m_mapRelationRelationPos.erase(first, last);
    // One relation, one entry under each end: both go, whatever order the
    // entries under the two topics stand in.
    EraseEntry(pMaps->m_mapBranchRelation, pRelation->GetBranchBeginIn(), pRelation);
    EraseEntry(pMaps->m_mapBranchRelation, pRelation->GetBranchEndIn(), pRelation);
    Events()->AddEventRelationDel(pRelation);
    pRelation->Delete();
}

void CKQRelationManager::DeleteRelation(CKQBranch* pFirst, CKQBranch* pSecond)
{
    if (pFirst == nullptr || Maps().m_mapBranchRelation.count(pFirst) == 0)
        return;
    // Joins accepts either direction, so the caller may name the topics in any order. The walk
    // ends with the first match: one call removes at most one relation.
    for (CKQRelation* pRelation : GetRelations(pFirst)) {
        if (pRelation != nullptr && pRelation->Joins(pFirst, pSecond)) {
            CKQUpdateBracket bracket(GetKernelContext());
            DoDeleteRelation(pRelation);
            return;
        }
    }
}

void CKQRelationManager::DeleteRelation(CKQBranch* pBranch)
{
    if (pBranch == nullptr || Maps().m_mapBranchRelation.count(pBranch) == 0)
        return;
    // A single bracket spans the deletion of all the topic's relations, however many there are.
    CKQUpdateBracket bracket(GetKernelContext());
    for (CKQRelation* pRelation : GetRelations(pBranch))
        if (pRelation != nullptr && !pRelation->IsDelete())
            DoDeleteRelation(pRelation);
    // DoDeleteRelation finds entries by the ends in a relation's record. This takes out what is
    // still left under the topic, such as an entry whose relation is null or records other ends.
    WritableMaps()->m_mapBranchRelation.erase(pBranch);
}

// Moves only the index entry, with no event and no change to the relation's record. When a
// relation from A to B is to end at C, the entry under B goes to C here and the one under A stays,
// while SetBranchEnd changes the recorded end.
void CKQRelationManager::ChangeRelationBranch(CKQRelation* pRelation, CKQBranch* pNew, CKQBranch* pOld)
{
    if (pRelation == nullptr || pNew == nullptr || pOld == nullptr)
        return;
    auto const& map = Maps().m_mapBranchRelation;
    auto const [first, last] = map.equal_range(pOld);
    // Without an entry under the old topic nothing is added under the new one, so a relation keeps
    // exactly as many entries as it had.
    if (std::none_of(first, last, [pRelation](auto const& entry) { return entry.second.Get() == pRelation; }))
        return;
    CKQRelationManagerProp* pMaps = WritableMaps();
    EraseEntry(pMaps->m_mapBranchRelation, pOld, pRelation);
    pMaps->m_mapBranchRelation.emplace(pNew, pRelation);
}

// --- Record setters -----------------------------------------------------------------------

void CKQRelationManager::SetBranchBegin(CKQRelation* pRelation, CKQBranch* pBranch)
{
    SetBranchEnd(pRelation, pBranch, true);
}

void CKQRelationManager::SetBranchEnd(CKQRelation* pRelation, CKQBranch* pBranch)
{
    SetBranchEnd(pRelation, pBranch, false);
}

// A relation always joins two topics: the other end's topic, or none, is
// refused as NewRelation refuses it.
void CKQRelationManager::SetBranchEnd(CKQRelation* pRelation, CKQBranch* pBranch, bool bBegin)
{
    if (pRelation == nullptr || pBranch == nullptr)
        return;
    CKQBranch* pCurrent = bBegin ? pRelation->GetBranchBeginIn() : pRelation->GetBranchEndIn();
    CKQBranch* pOther = bBegin ? pRelation->GetBranchEndIn() : pRelation->GetBranchBeginIn();
    if (pBranch == pCurrent || pBranch == pOther)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    // The event carries the topic being left, which was read before the record changes. The topic
    // index is not touched here; ChangeRelationBranch does that.
    Events()->AddEventRelationUpdateBranch(pRelation, pCurrent, bBegin);
    (bBegin ? pRelation->Data()->m_pBranchBegin : pRelation->Data()->m_pBranchEnd) = pBranch;
}

// The common body of the four setters below: bVector chooses between the direction vector and the
// point, bBegin between the two ends.
void CKQRelationManager::SetPoint(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint, bool bBegin, bool bVector)
{
    if (pPos == nullptr)
        return;
    CKQRelationPosProp const& fields = pPos->Fields();
    TQKPoint<double> const& ptOld = bVector ? (bBegin ? fields.m_ptVectorBegin : fields.m_ptVectorEnd)
                                            : (bBegin ? fields.m_ptPointBegin : fields.m_ptPointEnd);
    // An exact comparison without tolerance. A repeated value opens no bracket, adds no event and
    // writes nothing, which spares the position handler's calls that lead to the same point.
    if (ptOld.x == ptPoint.x && ptOld.y == ptPoint.y)
        return;
    // A copy, because ptOld refers into the record that is about to be written.
    TQKPoint<double> const ptPrevious = ptOld;
    CKQUpdateBracket bracket(GetKernelContext());
    if (bVector)
        Events()->AddEventRelationPosUpdateVector(pPos, ptPrevious, bBegin);
    else
        Events()->AddEventRelationPosUpdatePos(pPos, ptPrevious, bBegin);
    CKQRelationPosProp* pData = pPos->Data();
    (bVector ? (bBegin ? pData->m_ptVectorBegin : pData->m_ptVectorEnd)
             : (bBegin ? pData->m_ptPointBegin : pData->m_ptPointEnd)) = ptPoint;
}

void CKQRelationManager::SetPointBegin(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint)
{
    SetPoint(pPos, ptPoint, true, false);
}

void CKQRelationManager::SetPointEnd(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint)
{
    SetPoint(pPos, ptPoint, false, false);
}

void CKQRelationManager::SetVectorBegin(CKQRelationPos* pPos, TQKPoint<double> const& ptVector)
{
    SetPoint(pPos, ptVector, true, true);
}

void CKQRelationManager::SetVectorEnd(CKQRelationPos* pPos, TQKPoint<double> const& ptVector)
{
    SetPoint(pPos, ptVector, false, true);
}

void CKQRelationManager::SetMod(CKQRelationPos* pPos, bool bMod)
{
    if (pPos == nullptr || pPos->GetMod() == bMod)
        return;
    // The flag changes inside a bracket but, unlike a point or a vector, without an event of its
    // own.
    CKQUpdateBracket bracket(GetKernelContext());
    pPos->Data()->m_bMod = bMod;
}

// --- Geometry ------------------------------------------------------------------------------

TQKPoint<double> CKQRelationManager::GetPointOfIntersection(TQKPoint<double> const& ptPos,
                                                            TQKSize<double> const& szSize,
                                                            TQKPoint<double> const& ptVector)
{
    // Follows the vector from the centre of the box to the edge where it leaves; its length does
    // not matter. Take a box at (0, 0), 100 wide and 40 high, with its centre at (50, 20). The
    // vector (1, 1) gives 1 < 2.5, so it leaves through the bottom at y = 40 and x = 50 + 20 * 1 /
    // 1 = 70. The vector (5, 1) gives 5, so it leaves on the right at x = 100 and y = 20 + 50 * 1
    // / 5 = 30.
    double const dLeft = ptPos.x;
    double const dTop = ptPos.y;
    double const dWidth = szSize.Width();
    double const dHeight = szSize.Height();
    double const dRight = dLeft + dWidth;
    double const dBottom = dTop + dHeight;
    TQKPoint<double> const ptCentre((dLeft + dRight) * 0.5, (dTop + dBottom) * 0.5);
    double const vx = ptVector.x;
    double const vy = ptVector.y;
    // A zero or non-finite vector has no direction to follow, and a box of zero height would make
    // the ratio below divide by zero. The centre is the answer in these cases.
    bool const bNoDirection = (vx == 0.0 && vy == 0.0) || !std::isfinite(vx) || !std::isfinite(vy);
    if (bNoDirection || dWidth == 0.0 || dHeight == 0.0)
        return ptCentre;
    TQKPoint<double> ptResult(0.0, 0.0);
    // A vector steeper than the box's diagonal leaves through the top or bottom, any other through
    // a side; one exactly along the diagonal takes the second branch and ends in the corner.
    // Testing vy first keeps a horizontal vector from dividing by zero.
    if (vy != 0.0 && std::fabs(vx / vy) < std::fabs(dWidth / dHeight)) {
        ptResult.y = vy < 0.0 ? dTop : dBottom;
        ptResult.x = ptCentre.x + (ptResult.y - ptCentre.y) * vx / vy;
    } else {
        ptResult.x = vx < 0.0 ? dLeft : dRight;
        ptResult.y = ptCentre.y + (ptResult.x - ptCentre.x) * vy / vx;
    }
    // Finite input can still overflow on the way: with the box above, the vector (1e308, 1e308)
    // passes the first test, but 20 * 1e308 is infinite. The centre is returned then too.
    if (!std::isfinite(ptResult.x) || !std::isfinite(ptResult.y))
        return ptCentre;
    return ptResult;
}

// --- Events ----------------------------------------------------------------------------------

QKLong CKQRelationManager::OnEventHandler(Event* pEvent) { return m_handlers.Dispatch(this, pEvent); }

// Takes the relations away with their topic. A topic that fails the cast reaches DeleteRelation as
// null and is ignored there.
QKLong CKQRelationManager::OnKQEventBranchDelete(Event* pEvent)
{
    auto* pDel = dynamic_cast<CKQEventBranchDel*>(pEvent);
    if (pDel != nullptr)
        DeleteRelation(dynamic_cast<CKQBranch*>(pDel->m_pObject));
    return 0;
}

// During its batch only this manager's own handlers run, and they can
// only take relations away: an index empty now stays empty.
bool CKQRelationManager::PassesOver(CQKEventEnum code) const
{
    // The same condition as the early return in OnKQEventBranchPosUpdatePos. If that handler ever
    // has work to do with an empty index, both must change.
    return code == CKQEventBranchPosUpdatePos::kCode && Maps().m_mapBranchRelation.empty();
}

QKLong CKQRelationManager::OnKQEventBranchPosUpdatePos(Event* pEvent)
{
    // Most moved topics have no relations, most pages none at all: the
    // index answers before the event is even cast.
    if (Maps().m_mapBranchRelation.empty())
        return 0;
    auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent);
    auto* pPos = pMove != nullptr ? dynamic_cast<CKQBranchPos*>(pMove->m_pObject) : nullptr;
    if (pPos == nullptr || pPos->IsDelete())
        return 0;
    CKQBranch* pBranch = pPos->GetBranchIn();
    // Topics without relations leave here, before the tree item and the page are looked up.
    if (pBranch == nullptr || Maps().m_mapBranchRelation.count(pBranch) == 0)
        return 0;
    // A position belongs to a tree item on one page, so only the geometries of that page are
    // recomputed.
    CKJTreeItem* pItem = pPos->GetTreeItemIn();
    CKJProject* pPage = pItem != nullptr ? pItem->GetProjectIn() : nullptr;
    if (pBranch == nullptr || pPage == nullptr)
        return 0;
    for (CKQRelation* pRelation : GetRelations(pBranch)) {
        // A null relation in the list gives a null geometry, so the test below also covers the
        // uses of pRelation after it.
        CKQRelationPos* pGeometry = FindRelationPosByPage(pRelation, pPage);
        if (pGeometry == nullptr)
            continue;
        // Only the end at the moved topic gets a new point; the other end and both vectors stay as
        // they are. GetPos serves as the top left corner of the topic's box.
        if (pRelation->GetBranchBeginIn() == pBranch)
            SetPointBegin(pGeometry, GetPointOfIntersection(pPos->GetPos(), pBranch->GetSize(),
                                                            pGeometry->GetVectorBegin()));
        else if (pRelation->GetBranchEndIn() == pBranch)
            SetPointEnd(pGeometry,
                        GetPointOfIntersection(pPos->GetPos(), pBranch->GetSize(), pGeometry->GetVectorEnd()));
    }
    return 0;
}

// --- Archive ---------------------------------------------------------------------------------

void CKQRelationManager::Serialize(CQKArch* pArchive)
{
    CQKObjectManager_RTTITyped* pObjects = Objects();
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        // The order of the two maps is part of the archive's layout, and the reading below must
        // follow it.
        pObjects->_WriteObjObjMapT(pArchive, Maps().m_mapBranchRelation);
        pObjects->_WriteObjObjMapT(pArchive, Maps().m_mapRelationRelationPos);
        return;
    }
    CKQRelationManagerProp* pMaps = WritableMaps();
    // The second map is read only if the first one succeeded. What is read here is provisional,
    // since RebuildIndexes replaces it where it differs from the objects.
    if (pObjects->_ReadObjObjMapT(pArchive, pMaps->m_mapBranchRelation))
        pObjects->_ReadObjObjMapT(pArchive, pMaps->m_mapRelationRelationPos);
}

// The indexes are rebuilt from the records: every relation with two live,
// different topics under each of them, every geometry of such a relation
// with a page under it. Entries that did not bind, or name objects that
// disagree with them, do not survive a load.
void CKQRelationManager::AfterLoading() { RebuildIndexes(); }

void CKQRelationManager::RebuildIndexes()
{
    // Without a record there is nothing to write the result into, and WritableMaps would give null
    // at the end.
    if (data_x() == nullptr)
        return;
    CKQRelationManagerProp maps;
    // Geometries wait until the walk is over: one may come before its relation, and only then is
    // it known which relations were accepted.
    std::vector<CKQRelationPos*> aGeometries;
    std::set<CKQRelation*> setRelations;
    // The pairs of relation and page that already have a geometry.
    std::set<std::pair<CKQRelation*, CKJProject*>> setPlaced;
    TQKCastMemo<CKQRelation> relations;
    TQKCastMemo<CKQRelationPos> geometries;
    Objects()->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* pRelation = relations.Cast(pObject); IsLive(pRelation)) {
            CKQBranch* pBegin = pRelation->GetBranchBeginIn();
            CKQBranch* pEnd = pRelation->GetBranchEndIn();
            // Leaves only the lambda, and the walk goes on. The relation is missing from
            // setRelations as well, so its geometries are dropped in the second pass.
            if (!IsLive(pBegin) || !IsLive(pEnd) || pBegin == pEnd)
                return;
            maps.m_mapBranchRelation.emplace(pBegin, pRelation);
            maps.m_mapBranchRelation.emplace(pEnd, pRelation);
            setRelations.insert(pRelation);
        } else if (auto* pPos = geometries.Cast(pObject); IsLive(pPos)) {
            aGeometries.push_back(pPos);
        }
    });
    // The order of the conditions below counts: a pair is entered in setPlaced only once its
    // relation and page have passed. Of two geometries for the same pair, the first one met in the
    // walk stays.
    for (CKQRelationPos* pPos : aGeometries) {
        CKQRelation* pRelation = pPos->GetRelationIn();
        CKJProject* pPage = pPos->GetPageIn();
        // One geometry per page.
        if (setRelations.count(pRelation) != 0 && IsLive(pPage) && setPlaced.emplace(pRelation, pPage).second)
            maps.m_mapRelationRelationPos.emplace(pRelation, pPos);
    }
    // The maps were built aside, so a record that agrees with the objects already is not written
    // at all.
    if (!(maps.Fields() == Maps().Fields()))
        WritableMaps()->assign(&maps);
}
