/*
 * Builds the same two-page project before each test and gives short ways to link its tasks and
 * read back the link events. SetUp creates the tree through ProjectTree's helpers and then empties
 * the kernel's event recorder, so LinkCodes reports only what came after the build-up.
 */
#pragma once
// Pages and tasks with the kernel's links: page P holds A, B, C and the
// phase D with D1 and D2; page X holds X1.

#include "CQKKernelContext.h"
#include "KJDependencyManager.h"
#include "KJLinkManager.h"
#include "ProjectTreeFixture.h"

#include <memory>

namespace kernel_test {

constexpr QKLong kLinkAdd = 0x10301;
constexpr QKLong kLinkDel = 0x10302;
constexpr QKLong kLinkUpdateLag = 0x10306;
constexpr QKLong kLinkUpdateType = 0x10307;

class LinkTree : public ProjectTree {
protected:
    void SetUp() override
    {
        m_pP = NewPage();
        m_pX = NewPage();
        m_pA = NewTask(RootTask(m_pP), L"A");
        m_pB = NewTask(RootTask(m_pP), L"B");
        m_pC = NewTask(RootTask(m_pP), L"C");
        m_pD = NewTask(RootTask(m_pP), L"D");
        m_pD1 = NewTask(m_pD, L"D1");
        m_pD2 = NewTask(m_pD, L"D2");
        m_pX1 = NewTask(RootTask(m_pX), L"X1");
        // m_treeEvents is a separate log and keeps its entries here; a test that compares it has
        // to allow for those of the build-up.
        m_kernel.Events().Clear();
    }

    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }
    CKJDependencyManager* Dependencies() { return m_kernel.Objects()->GetManager<CKJDependencyManager>(); }

    // Opens no update batch, unlike NewTask, so a test that wants its links in one undo step wraps
    // the calls in m_kernel.Edit.
    int Link(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType = eVJLinkFinishToStart, double dLag = 0.0)
    {
        return Links()->NewLink(pFrom, pTo, eType, dLag, eVJStdTimeDay, false);
    }

    std::vector<QKLong> LinkCodes() { return TreeCodes({kLinkAdd, kLinkDel, 0x10304, 0x10305, kLinkUpdateLag, kLinkUpdateType}); }

    CKJProject* m_pP = nullptr;
    CKJProject* m_pX = nullptr;
    CKJTask* m_pA = nullptr;
    CKJTask* m_pB = nullptr;
    CKJTask* m_pC = nullptr;
    CKJTask* m_pD = nullptr;
    CKJTask* m_pD1 = nullptr;
    CKJTask* m_pD2 = nullptr;
    CKJTask* m_pX1 = nullptr;
};

}  // namespace kernel_test
