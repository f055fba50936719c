/*
 * Gives tests a kernel with helpers that build pages and tasks, copy and paste items, and describe
 * or check the resulting trees. NewPage and NewTask each run as their own undo step through Edit.
 * Two listeners record in parallel: the kernel fixture's recorder, which TreeCodes filters, and
 * m_treeEvents, which keeps tree item events with their items. ExpectMirrorsInStep can be called
 * after any change to check masters and slaves on all pages.
 */
#pragma once
// Pages, tasks and tree items on a project kernel, with a check of the
// mirror invariant over every page.

#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KernelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kernel_test {

// The tree item events delivered to the views: code, item and the old
// tree position of a renumbering.
class TreeEventLog : public CQKEventListenerT<CQKEventEnum> {
public:
    // Items compare by address, so a test can match the whole log against a list of expected
    // entries.
    struct Entry {
        QKLong code;
        IKJTreeItem* item;
        int oldTreePos;
        bool operator==(Entry const&) const = default;
    };

    QKLong OnEventHandler(Event* pEvent) override
    {
        auto* pTreeEvent = dynamic_cast<CKJEventTreeItem*>(pEvent);
        if (pTreeEvent == nullptr)
            return 0;
        auto* pPos = dynamic_cast<CKJEventTreeItemChangeTreePos*>(pEvent);
        // The old position is -1 for tree item events that are not a renumbering.
        m_entries.push_back({pEvent->GetClassID(), pTreeEvent->m_pTreeItem, pPos ? pPos->m_nOldTreePos : -1});
        return 0;
    }

    std::vector<Entry> m_entries;
};

class ProjectTree : public ::testing::Test {
protected:
    explicit ProjectTree(KernelAssembly pfnAssemble = &CreateKJKernel) : m_kernel(pfnAssemble)
    {
        // Listening starts once the kernel is built, so events sent during its assembly are not
        // logged.
        m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_treeEvents);
    }
    // Members are destroyed in reverse order, the log before the kernel, so without this the
    // kernel would shut down with a pointer to a dead listener.
    ~ProjectTree() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_treeEvents); }

    CKJProjectManager* Projects() { return m_kernel.Objects()->GetManager<CKJProjectManager>(); }
    CKJTaskManager* Tasks() { return m_kernel.Objects()->GetManager<CKJTaskManager>(); }

    CKJProject* NewPage()
    {
        CKJProject* pProject = nullptr;
        m_kernel.Edit([&] { pProject = Projects()->NewProjectIn(); });
        return pProject;
    }
    static CKJTreeItem* Root(CKJProject* pProject) { return pProject->GetTreeItemManagerIn()->GetRootIn(); }
    static CKJTask* RootTask(CKJProject* pProject) { return pProject->AsTaskIn(); }

    CKJTask* NewTask(CKJTask* pParent, std::wstring const& sName, int nPos = -1)
    {
        CKJTask* pTask = nullptr;
        m_kernel.Edit([&] {
            pTask = Tasks()->NewTask(pParent, nPos);
            // Named inside the same batch, so creation and name form one undo step.
            pTask->SetName(sName);
        });
        return pTask;
    }

    // The names of the items below an item, as "A(A1,A2),B".
    static std::wstring Shape(CKJTreeItem* pItem)
    {
        // The item's own name is left out, and an item without children gives an empty string.
        // Each item below must have a task, since the name is read from it.
        std::wstring s;
        for (int n = 0; n < pItem->GetSubTreeItemCount(); ++n) {
            CKJTreeItem* pChild = pItem->GetSubTreeItemIn(n);
            if (n > 0)
                s += L",";
            s += pChild->AsTaskIn()->GetName();
            if (pChild->GetSubTreeItemCount() > 0)
                s += L"(" + Shape(pChild) + L")";
        }
        return s;
    }

    // Every slave mirrors its master: same object, listed once both ways,
    // children that correspond position by position; masters own their tasks.
    void ExpectMirrorsInStep()
    {
        for (auto itPage = Projects()->CreateIteratorIn(); !itPage.IsEnd(); ++itPage) {
            CKJTreeItemManager* pTree = (*itPage)->GetTreeItemManagerIn();
            CheckItem(pTree, pTree->GetRootIn());
            // A failed ASSERT in CheckItem leaves only that call, so the walk goes on and reports
            // the other items too.
            for (auto it = pTree->CreateIteratorIn(nullptr, true); !it.IsEnd(); ++it)
                CheckItem(pTree, *it);
        }
    }

    // Copies the items and pastes them below the target at the position,
    // as the document's clipboard does.
    bool CopyAndPaste(std::vector<CKJTreeItem*> const& aItems, CKJTreeItem* pTarget, int nPos)
    {
        std::vector<int> aIDs;
        for (CKJTreeItem* pItem : aItems)
            aIDs.push_back(static_cast<int>(pItem->GetID()));
        CQKArch out(nullptr, 0, CQKArch::smStore);
        m_kernel.Objects()->Copy(&out, aIDs);
        auto const* data = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
        Bytes bytes(data, data + out.GetLength());
        // The archive reads from bytes, which therefore has to stay alive until AfterSerialize is
        // done.
        CQKArch in(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        QKPastedIDs pairs;
        bool bPasted = false;
        // Only the paste runs in the batch, so it is a single undo step; AfterSerialize follows
        // once the batch is closed, whether or not the paste succeeded.
        m_kernel.Edit([&] {
            bPasted = m_kernel.Objects()->Paste(&in, {{0, static_cast<int>(pTarget->GetID())}, {1, nPos}}, pairs);
        });
        m_kernel.Objects()->AfterSerialize(&in);
        return bPasted;
    }

    // Keeps delivery order and repeats: delivered codes 5, 7, 5 filtered by {5} give 5, 5. A code
    // listed twice in aOnly would be counted twice.
    std::vector<QKLong> TreeCodes(std::vector<QKLong> const& aOnly)
    {
        std::vector<QKLong> aCodes;
        for (QKLong nCode : m_kernel.Events().Codes())
            for (QKLong nWanted : aOnly)
                if (nCode == nWanted)
                    aCodes.push_back(nCode);
        return aCodes;
    }

    ProjectKernel m_kernel;
    TreeEventLog m_treeEvents;

private:
    static void CheckItem(CKJTreeItemManager* pTree, CKJTreeItem* pItem)
    {
        ASSERT_FALSE(pItem->IsDelete());
        EXPECT_EQ(pItem->GetTreeItemManagerIn(), pTree);
        CKJTreeItem* pMaster = pItem->GetMasterTreeItemIn();
        // No master means the item is a master itself: its task must point back to it, and so must
        // each of its slaves. Objects other than tasks skip the first check.
        if (pMaster == nullptr) {
            if (CKJTask* pTask = dynamic_cast<CKJTask*>(pItem->GetTreeItemObject())) {
                EXPECT_EQ(pTask->GetTreeItemMasterIn(), pItem);
            }
            for (int n = 0; n < pItem->GetSlaveTreeItemCount(); ++n)
                EXPECT_EQ(pItem->GetSlaveTreeItemIn(n)->GetMasterTreeItemIn(), pItem);
            return;
        }
        EXPECT_TRUE(pMaster->IsMaster());
        EXPECT_FALSE(pMaster->IsDelete());
        // Mirrors are one level deep: a slave's master is a true master, and a slave has no slaves
        // of its own.
        EXPECT_EQ(pItem->GetSlaveTreeItemCount(), 0);
        EXPECT_EQ(pItem->GetTreeItemObject(), pMaster->GetTreeItemObject());
        int nListed = 0;
        // Counting shows both errors: 0 when the master has lost the slave, 2 when it lists it
        // twice.
        for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n)
            nListed += pMaster->GetSlaveTreeItemIn(n) == pItem ? 1 : 0;
        EXPECT_EQ(nListed, 1);
        // Has to stop here on a mismatch, because the loop below uses the slave's count to index
        // the master's children.
        ASSERT_EQ(pItem->GetSubTreeItemCount(), pMaster->GetSubTreeItemCount());
        for (int n = 0; n < pItem->GetSubTreeItemCount(); ++n)
            EXPECT_EQ(pItem->GetSubTreeItemIn(n)->GetMasterTreeItemSafeIn(),
                      pMaster->GetSubTreeItemIn(n)->GetMasterTreeItemSafeIn());
    }
};

}  // namespace kernel_test
