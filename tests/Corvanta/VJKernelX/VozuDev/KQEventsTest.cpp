/*
 * Checks the mind map's event classes, the factories that post them and the record their manager
 * saves. The catalogue test creates each concrete class through its entry and compares its code,
 * its family and its copy with the catalogue. The factory test posts a sequence of events in one
 * edit, collects copies through an external listener, and checks their codes in order before it
 * reads fields by index. The last test looks for the manager's record in the saved bytes.
 */
#include "KQEventCatalogue.h"
#include "KQEventManager.h"
#include "KQEvents.h"
#include "MindMapFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace kernel_test {
namespace {

// The codes a class answers IsKindOf for: its own and its ancestors'.
std::set<QKLong> Family(SKJEventCatalogueEntry const& entry)
{
    // Starts at the entry itself and follows the parent codes upwards. A group has parent code 0,
    // so the walk relies on the lookup answering null for 0.
    std::set<QKLong> codes;
    for (SKJEventCatalogueEntry const* p = &entry; p != nullptr; p = KQFindEventCatalogueEntry(p->m_nParentCode))
        codes.insert(p->m_nCode);
    return codes;
}

TEST(KQEventCatalogue, EveryClassAnswersItsCodeItsFamilyAndCopiesItself)
{
    std::set<QKLong> seen;
    int nConcrete = 0;
    for (SKJEventCatalogueEntry const& entry : KQEventCatalogue()) {
        SCOPED_TRACE(entry.m_szClassName);
        EXPECT_TRUE(seen.insert(entry.m_nCode).second) << "listed once";
        // A code with a low byte of zero is a group: 0x20100 is one, while 0x20103 is a concrete
        // class inside it.
        bool const bGroup = (entry.m_nCode & 0xFF) == 0;
        EXPECT_EQ(entry.m_pfnCreate == nullptr, bGroup) << "only the groups are abstract";
        EXPECT_EQ(entry.m_nParentCode == 0, bGroup);
        if (entry.m_pfnCreate == nullptr)
            continue;
        ++nConcrete;
        // The creator hands over a new object, which the test owns and deletes; the same holds for
        // the result of Duplicate below.
        std::unique_ptr<CQKKernelEventBase> pEvent(entry.m_pfnCreate());
        EXPECT_EQ(pEvent->GetClassID(), entry.m_nCode);
        std::set<QKLong> const family = Family(entry);
        // Asks about every code in the catalogue, not just the ancestors, so an event that claims
        // a foreign family fails as well.
        for (SKJEventCatalogueEntry const& other : KQEventCatalogue())
            EXPECT_EQ(pEvent->IsKindOf(static_cast<CQKEventEnum>(other.m_nCode)), family.count(other.m_nCode) != 0)
                << std::hex << other.m_nCode;
        std::unique_ptr<CQKKernelEventBase> pCopy(pEvent->Duplicate());
        EXPECT_NE(pCopy.get(), pEvent.get());
        EXPECT_EQ(pCopy->GetClassID(), entry.m_nCode);
        // Compares the dynamic types of the two objects, so a copy made as another class fails
        // even if it reports the same code.
        EXPECT_EQ(typeid(*pCopy), typeid(*pEvent));
    }
    // The 42 entries are the 36 concrete classes and 6 groups.
    EXPECT_EQ(seen.size(), 42U);
    EXPECT_EQ(nConcrete, 36);
    // A particular update belongs to its update class, never to a sibling.
    CKQEventBranchUpdateSize size;
    // The size update has code 0x20105 but answers for 0x20103 too, so a parent can be another
    // concrete class and not only a group.
    EXPECT_TRUE(size.IsKindOf(static_cast<CQKEventEnum>(0x20103)));
    EXPECT_FALSE(size.IsKindOf(static_cast<CQKEventEnum>(0x20104)));
    EXPECT_FALSE(CKQEventBranchAdd().IsKindOf(static_cast<CQKEventEnum>(0x20103)));
    // The mirror event is a direct member of its group, 0x20200, and so is not an update, 0x20203.
    EXPECT_TRUE(CKQEventBranchPosMirrorAttachedShapes().IsKindOf(static_cast<CQKEventEnum>(0x20200)));
    EXPECT_FALSE(CKQEventBranchPosMirrorAttachedShapes().IsKindOf(static_cast<CQKEventEnum>(0x20203)));
}

class MindMapEvents : public MindMap {
protected:
    // Every event the factories post, in the queue's order.
    std::vector<CQKKernelEventBase*> m_queued;

    // Keeps copies of the map's events so that the test can read their fields after the edit has
    // ended, whatever becomes of the posted objects. The vector is held by reference and must
    // outlive the listener.
    class Collector : public CQKEventListenerT<CQKEventEnum> {
    public:
        explicit Collector(std::vector<std::unique_ptr<CQKKernelEventBase>>& rCopies) : m_rCopies(rCopies) {}
        QKLong OnEventHandler(Event* pEvent) override
        {
            // The mask keeps the digit that tells the map's events, 0x2...., from others such as
            // 0x10703, which would upset the expected sequence.
            if ((pEvent->GetClassID() & 0xF0000) == 0x20000)
                m_rCopies.emplace_back(static_cast<CQKKernelEventBase*>(pEvent)->Duplicate());
            return 0;
        }

    private:
        std::vector<std::unique_ptr<CQKKernelEventBase>>& m_rCopies;
    };
};

TEST_F(MindMapEvents, FactoriesFillEveryFieldAndTheViewsGetCopies)
{
    // The kernel's own listeners read topics and appearances; the kinds they
    // do not handle may carry any address.
    CKJTask* pCentral = NewMap();
    IKQBranch* pBranch = Topic(pCentral);
    IKQBranchPos* pPos = Pos(pCentral);
    // These made-up addresses are only passed on and compared, and must never be dereferenced.
    // They differ from one another, so a field filled with the wrong pointer shows.
    auto* pRelation = reinterpret_cast<IKQRelation*>(0x3000);
    auto* pRelationPos = reinterpret_cast<IKQRelationPos*>(0x4000);
    auto* pAttached = reinterpret_cast<IKQAttachedObject*>(0x5000);
    auto* pAttachedPos = reinterpret_cast<IKQAttachedObjectPos*>(0x6000);
    auto* pPage = reinterpret_cast<IKJProject*>(0x7000);
    // The two coordinates differ, as do the width and height, so a swap would be noticed. All four
    // values are exact in binary, so they can be compared for equality.
    TQKPoint<double> const pt(3.5, -2.0);
    TQKSize<double> const sz(40.0, 12.5);

    // The made-up size event below would make room for the central topic.
    Branches()->SetRepositionMode(0);

    // Declared before the collector, so it is destroyed after it.
    std::vector<std::unique_ptr<CQKKernelEventBase>> copies;
    Collector collector(copies);
    m_kernel.Kernel()->GetExternalEventManager()->AddListener(&collector);
    // The order of these calls is the order of the codes in aExpected and fixes the indices used
    // further down; a call added in the middle moves them all.
    m_kernel.Edit([&] {
        CKQEventManager* p = MapEvents();
        p->AddEventBranchAdd(pBranch);
        p->AddEventBranchDel(pBranch);
        p->AddEventBranchUpdate(pBranch);
        p->AddEventBranchUpdateTaskFlags(pBranch);
        p->AddEventBranchUpdateSize(pBranch, sz);
        p->AddEventBranchUpdateSymbols(pBranch);
        p->AddEventBranchUpdateEmbImage(pBranch);
        p->AddEventBranchUpdateInnerSpacing(pBranch);
        p->AddEventBranchUpdateExternSpacing(pBranch);
        p->AddEventBranchUpdateStyle(pBranch);
        p->AddEventBranchUpdateGrowingAndArrange(pBranch);
        p->AddEventBranchUpdateIconsState(pBranch);
        p->AddEventBranchPosAdd(pPos);
        p->AddEventBranchPosDel(pPos, pPage);
        p->AddEventBranchPosUpdate(pPos);
        p->AddEventBranchPosUpdatePos(pPos, pt);
        p->AddEventBranchPosUpdateVisible(pPos, true);
        p->AddEventBranchPosUpdateVisibleSubBranches(pPos, true);
        p->AddEventBranchPosMirrorAttachedShapes(pPos, pt, true);
        p->AddEventRelationAdd(pRelation);
        p->AddEventRelationDel(pRelation);
        p->AddEventRelationUpdate(pRelation);
        p->AddEventRelationUpdateBranch(pRelation, pBranch, true);
        p->AddEventRelationPosAdd(pRelationPos);
        p->AddEventRelationPosDel(pRelationPos);
        // One point event is posted with true and the next with false, so a factory that ignored
        // the flag would fail one of the two checks on m_bBegin.
        p->AddEventRelationPosUpdatePos(pRelationPos, pt, true);
        p->AddEventRelationPosUpdateVector(pRelationPos, pt, false);
        p->AddEventAttachedObjectAdd(pAttached);
        p->AddEventAttachedObjectDel(pAttached);
        p->AddEventAttachedObjectUpdateSize(pAttached, sz);
        p->AddEventAttachedObjectPosAdd(pAttachedPos);
        p->AddEventAttachedObjectPosDel(pAttachedPos);
        p->AddEventAttachedObjectPosUpdatePos(pAttachedPos, pt);
        // The factories do not check: a null object gives a null field.
        p->AddEventBranchUpdate(nullptr);
    });
    // The listener is removed before the first ASSERT, which would leave the function on failure
    // and destroy the collector while it was still registered.
    m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&collector);

    // There are 33 different codes, then 0x20103 a second time for the update with a null object.
    // Both updates arrive, so the queue does not merge events of one kind that name different
    // objects.
    std::vector<QKLong> const aExpected = {
        0x20101, 0x20102, 0x20103, 0x20104, 0x20105, 0x20106, 0x20107, 0x20108, 0x20109, 0x2010a, 0x2010b,
        0x2010c, 0x20201, 0x20202, 0x20203, 0x20204, 0x20205, 0x20206, 0x20207, 0x20301, 0x20302, 0x20303,
        0x20304, 0x20401, 0x20402, 0x20404, 0x20405, 0x20501, 0x20502, 0x20504, 0x20601, 0x20602, 0x20604,
        0x20103};
    std::vector<QKLong> aCodes;
    for (auto const& pEvent : copies)
        aCodes.push_back(pEvent->GetClassID());
    // This has to be an ASSERT: the casts below are unchecked, so they need the right number of
    // events and the right class at each index.
    ASSERT_EQ(aCodes, aExpected);
    // Index 2 is the third call above, the plain update; the other indices count in the same way
    // from 0.
    EXPECT_EQ(static_cast<CKQEventBranch&>(*copies[2]).m_pObject, pBranch);
    EXPECT_EQ(static_cast<CKQEventBranchUpdateSize&>(*copies[4]).m_szOldSize, sz);
    EXPECT_EQ(static_cast<CKQEventBranchPosDel&>(*copies[13]).m_pPage, pPage);
    EXPECT_EQ(static_cast<CKQEventBranchPosUpdatePos&>(*copies[15]).m_ptOldPos, pt);
    EXPECT_TRUE(static_cast<CKQEventBranchPosUpdateVisible&>(*copies[16]).m_bVisible);
    auto const& mirror = static_cast<CKQEventBranchPosMirrorAttachedShapes&>(*copies[18]);
    EXPECT_EQ(mirror.m_ptMirror, pt);
    EXPECT_TRUE(mirror.m_bUsePoint);
    auto const& relationBranch = static_cast<CKQEventRelationUpdateBranch&>(*copies[22]);
    EXPECT_EQ(relationBranch.m_pOldBranch, pBranch);
    EXPECT_TRUE(relationBranch.m_bBegin);
    auto const& point = static_cast<CKQEventRelationPosUpdatePos&>(*copies[25]);
    EXPECT_EQ(point.m_pObject, pRelationPos);
    EXPECT_EQ(point.m_ptOld, pt);
    EXPECT_TRUE(point.m_bBegin);
    EXPECT_FALSE(static_cast<CKQEventRelationPosUpdateVector&>(*copies[26]).m_bBegin);
    EXPECT_EQ(static_cast<CKQEventAttachedObjectUpdateSize&>(*copies[29]).m_szOldSize, sz);
    EXPECT_EQ(static_cast<CKQEventAttachedObjectPosUpdatePos&>(*copies[32]).m_ptOldPos, pt);
    EXPECT_EQ(static_cast<CKQEventBranch&>(*copies.back()).m_pObject, nullptr);
}

TEST_F(MindMapEvents, TheEventManagerWritesNothingButItself)
{
    Bytes const bytes = m_kernel.Save();
    // Builds the start of the manager's record, its class ID followed by its object ID, and
    // searches for both together, since the class ID alone could also turn up as ordinary data.
    StreamWriter header;
    header.Int(0x200a).Int(static_cast<std::int32_t>(MapEvents()->GetID()));
    auto const found = std::search(bytes.begin(), bytes.end(), header.bytes.begin(), header.bytes.end());
    ASSERT_NE(found, bytes.end());
    // The next record follows at once: a known class ID and the next ID.
    auto const next = found + 8;
    ASSERT_LE(next + 4, bytes.end());
    std::int32_t nNextClass = 0;
    // Copied byte by byte, because a record may start at an address that is not aligned for an
    // integer.
    std::memcpy(&nNextClass, &*next, 4);
    EXPECT_EQ(nNextClass, 0x2003) << "the branch manager comes next in the map document's order";
}

}  // namespace
}  // namespace kernel_test
