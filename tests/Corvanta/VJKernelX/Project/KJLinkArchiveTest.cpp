// Links read from streams: older kernel versions, damaged data, pasting.

#include "LinkFixture.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace kernel_test {
namespace {

constexpr std::int32_t kLinkID = 40;

// The link manager's record, then one link that names no task, in the
// layout of a kernel version; aOldList is the list that version 1 still wrote.
Bytes OldLinkStream(int nVersion, std::vector<std::int32_t> const& aOldList, std::int32_t nListCount)
{
    StreamWriter writer;
    writer.Int(nVersion).Int(2).Int(KJClassID::LinkManager).Int(3);
    if (nVersion < 2) {
        writer.Int(nListCount);
        for (std::int32_t nID : aOldList)
            writer.Int(nID);
    }
    writer.Int(KJClassID::Link).Int(kLinkID).Int(-1).Int(-1).Double(0.5);
    if (nVersion > 2)
        writer.Int(eVJStdTimeHour);
    writer.Int(eVJLinkStartToFinish);
    return writer.bytes;
}

Bytes OldLinkStream(int nVersion) { return OldLinkStream(nVersion, {kLinkID, 41}, 2); }

TEST(LinkArchive, TheLagUnitIsReadAboveVersionTwoAndTheOldListIsDropped)
{
    struct Case {
        int nVersion;
        EVJStdTime eUnit;
    };
    for (Case const c : {Case{1, eVJStdTimeDay}, Case{2, eVJStdTimeDay}, Case{3, eVJStdTimeHour},
                         Case{11, eVJStdTimeHour}}) {
        SCOPED_TRACE(c.nVersion);
        ProjectKernel kernel;
        ASSERT_TRUE(kernel.Load(OldLinkStream(c.nVersion)));
        auto* pLinks = kernel.Objects()->GetManager<CKJLinkManager>();
        // The list is the links read, whatever an old stream listed.
        ASSERT_EQ(pLinks->GetLinkCount(), 1);
        CKJLink* pLink = pLinks->GetLinkAt(0);
        EXPECT_EQ(pLink->GetLag(), 0.5);
        EXPECT_EQ(pLink->GetLagUnit(), c.eUnit);
        EXPECT_EQ(pLink->GetLinkType(), eVJLinkStartToFinish);
        EXPECT_EQ(pLink->GetTaskFromIn(), nullptr);
        EXPECT_EQ(pLink->GetTaskToIn(), nullptr);
    }
}

TEST(LinkArchive, AnOldListLongerThanTheStreamFailsTheRead)
{
    for (std::int32_t nCount : {-1, 9, 1000000}) {
        SCOPED_TRACE(nCount);
        ProjectKernel kernel;
        Bytes const bytes = OldLinkStream(1, {}, nCount);
        if (nCount < 0) {
            // Nothing listed: the link after the list is read.
            ASSERT_TRUE(kernel.Load(bytes));
            EXPECT_EQ(kernel.Objects()->GetManager<CKJLinkManager>()->GetLinkCount(), 1);
            continue;
        }
        EXPECT_FALSE(kernel.Load(bytes));
        EXPECT_EQ(kernel.Objects()->GetManager<CKJLinkManager>()->GetLinkCount(), 0);
    }
}

// Damaged data can leave a link without its tasks; the kernel keeps it but
// nothing that walks the links may trip over it.
TEST(LinkArchive, ALinkWithoutTasksIsHarmless)
{
    ProjectKernel kernel;
    ASSERT_TRUE(kernel.Load(OldLinkStream(11)));
    auto* pLinks = kernel.Objects()->GetManager<CKJLinkManager>();
    auto* pDependencies = kernel.Objects()->GetManager<CKJDependencyManager>();
    EXPECT_EQ(pDependencies->GetGraph()->GetEdgeCount(), 0u);
    EXPECT_EQ(pLinks->FindLink(nullptr, nullptr), nullptr);
    EXPECT_TRUE(pLinks->CreateIteratorByBothTasksIn(nullptr).IsEnd());
    int nWalked = 0;
    for (auto it = pLinks->CreateRIteratorIn(); !it.IsEnd(); ++it)
        ++nWalked;
    EXPECT_EQ(nWalked, 1);
}

TEST_F(LinkTree, PastedLinksJoinTheListAndAreEachAnnounced)
{
    ASSERT_EQ(Link(m_pA, m_pB), KJLinkResult::Accepted);
    ASSERT_EQ(Link(m_pB, m_pC), KJLinkResult::Accepted);
    CQKArch copy(nullptr, 0, CQKArch::smStore);
    m_kernel.Objects()->Copy(&copy, {static_cast<int>(Links()->GetLinkAt(0)->GetID()),
                                     static_cast<int>(Links()->GetLinkAt(1)->GetID())});
    auto const* data = static_cast<unsigned char const*>(copy.GetMemoryFile()->GetBuffer());
    Bytes bytes(data, data + copy.GetLength());

    m_kernel.Events().Clear();
    CQKArch paste(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    QKPastedIDs pairs;
    m_kernel.Edit([&] { ASSERT_TRUE(m_kernel.Objects()->Paste(&paste, {}, pairs)); });
    ASSERT_EQ(Links()->GetLinkCount(), 4);
    EXPECT_EQ(LinkCodes(), (std::vector<QKLong>{kLinkAdd, kLinkAdd}));
    // The originals are still found through the indexes.
    EXPECT_EQ(Links()->FindLink(m_pA, m_pB), Links()->GetLinkAt(0));
    EXPECT_EQ(Links()->FindLink(m_pB, m_pC), Links()->GetLinkAt(1));
    EXPECT_EQ(Links()->NewLink(m_pC, m_pA, eVJLinkFinishToStart, 0.0, eVJStdTimeDay, false), KJLinkResult::Cycle);
}

}  // namespace
}  // namespace kernel_test
