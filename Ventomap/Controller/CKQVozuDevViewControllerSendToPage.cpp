// Sending topics to pages of their own: the topic's branch is copied as a
// clipboard record onto the new page, where it becomes the central topic;
// the topic stays behind as a link to it.

#include "CKQVozuDevViewController.h"

#include <vector>

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKArch.h"
#include "IQKMemoryFile.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQBranchManager.h"
#include "KQHyperLink.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "QKDDrawing.h"

namespace send_to_page {

// Where the copied topic lands before the page is arranged.
constexpr double kLanding = 777.0;

// A topic link to the task, as the hyperlink list stores it.
std::wstring LinkTo(IKJTask* target)
{
    CKQSingleHyperLink links;
    links.SetByIdx(0, CKQHyperLink(static_cast<int>(target->GetID()), eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    return links.MakeString();
}

}  // namespace send_to_page

bool CKQVozuDevViewController::CanSendToNewPage() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return false;
    IKQBranchPos* first = FindBranchPosByDrawing(selected.front());
    if (first == nullptr || dynamic_cast<CKQTopicDrawing*>(selected.front()) == nullptr)
        return false;
    if (selected.size() > 1)
        return true;
    return !first->GetBranch()->IsCallout() && first != GetCentralTopic();
}

std::vector<IKQBranchPos*> CKQVozuDevViewController::BranchesToSend() const
{
    std::vector<IKQBranchPos*> branches;
    IKQBranchPos* central = GetCentralTopic();
    for (IKQBranchPos* position : SelectedTopics())
        if (position != central && position->GetBranch() != nullptr && !position->GetBranch()->IsCallout())
            branches.push_back(position);
    if (branches.size() > 1)
        RemoveSubItemsFromArray(branches);
    return branches;
}

// Each page is named after its own topic's plain text.
bool CKQVozuDevViewController::CanSendSelectedBranchesToNewPage(int index, int& count, std::wstring& name) const
{
    std::vector<IKQBranchPos*> const branches = BranchesToSend();
    if (index < 0 || index >= static_cast<int>(branches.size()))
        return false;
    count = static_cast<int>(branches.size());
    IKJTask* task = branches[static_cast<std::size_t>(index)]->GetBranch()->GetTask();
    name = task != nullptr ? CKQTempRTS::PlainText(task->GetName()) : std::wstring();
    return true;
}

bool CKQVozuDevViewController::SendBranchToNewPage(IKQBranchPos* position, CKQVozuDevViewController* target)
{
    using namespace send_to_page;
    auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position));
    CKQBranchManager* targetBranches = target != nullptr ? target->GetBranchManager() : nullptr;
    IKQBranchPos* root = target != nullptr ? target->PageRootBranchPos() : nullptr;
    IKJTask* sourceTask = position != nullptr && position->GetBranch() != nullptr ? position->GetBranch()->GetTask()
                                                                                  : nullptr;
    if (drawing == nullptr || targetBranches == nullptr || root == nullptr || sourceTask == nullptr || target == this)
        return false;

    // The record first: a topic that cannot be written goes nowhere.
    CQKArch out(nullptr, 0, CQKArch::smStore);
    std::wstring text;
    std::wstring rtf;
    CollectAllCopyData({drawing}, &out, nullptr, text, rtf);
    if (out.HasError() || out.GetMemoryFile() == nullptr)
        return false;
    auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
    std::vector<unsigned char> record(bytes, bytes + out.Tell());
    CQKArch in(record.data(), static_cast<QKULong>(record.size()), CQKArch::smLoad);

    // The copy takes the new page's central topic's place.
    if (IKQBranchPos* central = target->GetCentralTopic()) {
        target->KernelBeginUpdate();
        target->DoDeleteRelationsInChildrens(central);
        static_cast<IKQBranchManager*>(targetBranches)->DeleteBranchPos(central);
        target->KernelEndUpdate();
    }
    std::vector<CQKDDrawing*> pasted;
    TQKPoint<double> const landing(kLanding, kLanding);
    if (!target->PasteBranchesInTreeItem(&in, &landing, root->GetTreeItem(), pasted, false) || pasted.empty())
        return false;
    IKQBranchPos* copy = target->GetCentralTopic();
    IKJTask* copyTask = copy != nullptr && copy->GetBranch() != nullptr ? copy->GetBranch()->GetTask() : nullptr;
    if (copyTask == nullptr)
        return false;
    target->OnArrangeMap(kArrangeRadial);

    // Linked both ways, then the topic keeps no sub-topics of its own.
    KernelBeginUpdate();
    sourceTask->SetHyperlink(LinkTo(copyTask), static_cast<int>(copyTask->GetID()));
    copyTask->SetHyperlink(LinkTo(sourceTask), static_cast<int>(sourceTask->GetID()));
    while (position->GetSubBranchPosCount() > 0) {
        IKQBranchPos* sub = position->GetSubBranchPos(0);
        DoDeleteRelationsInChildrens(sub);
        static_cast<IKQBranchManager*>(GetBranchManager())->DeleteBranchPos(sub);
    }
    KernelEndUpdate();
    if (CKQVozuDevDrawManager* map = target->GetVozuDevDrawManager())
        if (auto* shown = dynamic_cast<CQKDDrawing*>(target->GetTopicDrawing(copy)))
            map->iScrollToDrawing(shown, true, false);
    return true;
}
