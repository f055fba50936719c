#pragma once
// A map document's kernel (CreateKQKernel) with its mind-map managers, pages built as the
// document builds them (central topic, main topics, subtopics), the
// mind-map events the views receive, and a stand-in for the views' topic
// measuring with fixed metrics.

#include "../Project/ProjectTreeFixture.h"
#include "KJLinkManager.h"
#include "KQKernel.h"
#include "CQKKernelMessageBroadcaster.h"
#include "IQKKernelMessageListener.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "CQKVariant.h"
#include "KQEvents.h"
#include "QKKernelProperty.h"
#include "VJBranchSizeKernelMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kernel_test {

// Answers the size question as the views do, with fixed metrics: 8 per
// character of the title (with numbering on, the outline number and a
// space, then the task's name) plus 20, by 20. Records whom it measured,
// in order.
class FixedMeasurer : public IQKKernelMessageListener {
public:
    explicit FixedMeasurer(CKQBranchManager* pBranches) : m_pBranches(pBranches) {}

    QKLong QKOnKernelMessage(CQKKernelMessageBase* pMessage) override
    {
        auto* pSize = dynamic_cast<CVJBranchSizeKernelMessage*>(pMessage);
        auto* pPos = pSize != nullptr ? dynamic_cast<CKQBranchPos*>(pSize->m_pBranchPos) : nullptr;
        if (pPos == nullptr || pSize->m_nCode != CVJBranchSizeKernelMessage::kCode)
            return 0;
        m_measured.push_back(pPos);
        pSize->m_szSize = TQKSize<double>(8.0 * static_cast<double>(Title(pPos).size()) + 20.0, 20.0);
        return 1;
    }

    std::wstring Title(CKQBranchPos* pPos)
    {
        CQKVariant* pNumbering = m_pBranches->Objects()->GetManager<CQKKernelProperty>()->GetProperty(
            KQKernelPropertyID::AutoNumbering);
        std::wstring const sNumber =
            pNumbering != nullptr && pNumbering->AsBoolean() ? m_pBranches->GetAutoNumber(pPos) : std::wstring();
        CKQBranch* pBranch = pPos->GetBranchIn();
        std::wstring const sName = pBranch != nullptr ? pBranch->GetTaskIn()->GetName() : std::wstring();
        return sNumber.empty() ? sName : sNumber + L" " + sName;
    }

    // How often each appearance was measured.
    std::map<CKQBranchPos*, int> Counts() const
    {
        std::map<CKQBranchPos*, int> counts;
        for (CKQBranchPos* pPos : m_measured)
            ++counts[pPos];
        return counts;
    }

    std::vector<CKQBranchPos*> m_measured;

private:
    CKQBranchManager* m_pBranches;
};

// The mind-map events delivered to the views, with the delivery pass each
// came in.
class MindMapEventLog : public CQKEventListenerT<CQKEventEnum> {
public:
    struct Entry {
        QKLong code;
        void* object;
        int pass;
    };

    QKLong BeforeEventProcess(EventArray& /*events*/) override
    {
        ++m_nPass;
        return 0;
    }
    QKLong OnEventHandler(Event* pEvent) override
    {
        if ((pEvent->GetClassID() & 0xF0000) != 0x20000)
            return 0;
        void* pObject = nullptr;
        if (auto* pBranch = dynamic_cast<CKQEventBranch*>(pEvent))
            pObject = dynamic_cast<CKQBranch*>(pBranch->m_pObject);
        else if (auto* pPos = dynamic_cast<CKQEventBranchPos*>(pEvent))
            pObject = dynamic_cast<CKQBranchPos*>(pPos->m_pObject);
        m_entries.push_back({pEvent->GetClassID(), pObject, m_nPass});
        if (auto* pSize = dynamic_cast<CKQEventBranchUpdateSize*>(pEvent))
            m_oldSizes.push_back(pSize->m_szOldSize);
        if (auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent))
            m_movedFrom.push_back({pObject, pMove->m_ptOldPos});
        return 0;
    }

    std::vector<QKLong> Codes() const
    {
        std::vector<QKLong> codes;
        for (Entry const& entry : m_entries)
            codes.push_back(entry.code);
        return codes;
    }
    int Count(QKLong nCode) const
    {
        int n = 0;
        for (Entry const& entry : m_entries)
            n += entry.code == nCode ? 1 : 0;
        return n;
    }
    void Clear()
    {
        m_entries.clear();
        m_oldSizes.clear();
        m_movedFrom.clear();
    }

    std::vector<Entry> m_entries;
    std::vector<TQKSize<double>> m_oldSizes;
    // Each move's appearance and where the event says it stood before.
    std::vector<std::pair<void*, TQKPoint<double>>> m_movedFrom;
    int m_nPass = 0;
};

// A map document's kernel, assembled as the document assembles it.
class MindMap : public ProjectTree {
protected:
    MindMap() : ProjectTree(&CreateKQKernel)
    {
        m_kernel.Kernel()->GetExternalEventManager()->AddListener(&m_mapEvents);
    }
    ~MindMap() override { m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(&m_mapEvents); }

    CKJLinkManager* Links() { return m_kernel.Objects()->GetManager<CKJLinkManager>(); }
    CKQBranchManager* Branches() { return m_kernel.Objects()->GetManager<CKQBranchManager>(); }
    CKQEventManager* MapEvents() { return m_kernel.Objects()->GetManager<CKQEventManager>(); }

    void StartMeasuring() { m_kernel.Kernel()->GetMessager()->AddListener(&m_measurer); }
    void StopMeasuring() { m_kernel.Kernel()->GetMessager()->RemoveListener(&m_measurer); }

    CKQBranch* Topic(CKJTask* pTask) { return Branches()->GetBranch(pTask); }
    CKQBranchPos* Pos(CKJTask* pTask) { return Branches()->GetBranchPos(pTask->GetTreeItemMasterIn()); }

    // A page with its central topic.
    CKJTask* NewMap(CKJProject** ppPage = nullptr)
    {
        CKJProject* pPage = NewPage();
        if (ppPage != nullptr)
            *ppPage = pPage;
        return NewTask(RootTask(pPage), L"Central");
    }

    void SetAutoNumbering(bool bOn)
    {
        m_kernel.Edit([&] { m_kernel.Store()->SetPropertyValue(KQKernelPropertyID::AutoNumbering, bOn); });
    }

    // Places an appearance without the layout.
    void Place(CKQBranchPos* pPos, double dX, double dY)
    {
        m_kernel.Edit([&] { pPos->Data()->m_ptPos = TQKPoint<double>(dX, dY); });
    }

    MindMapEventLog m_mapEvents;
    FixedMeasurer m_measurer{Branches()};
};

}  // namespace kernel_test
