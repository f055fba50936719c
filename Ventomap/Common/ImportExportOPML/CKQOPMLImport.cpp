/*
 * Builds a new page from an outline tree. Import creates the page in one kernel update, then adds
 * the topics and their links in a second one. CreateTopic sets links to other places at once but
 * only notes down links between outlines, because their target may not exist yet; LinkTopics sets
 * those once all topics are made. The two members used for this hold the state of a single import
 * and are cleared at its start.
 */
#include "CKQOPMLImport.h"

#include <algorithm>
#include <optional>

#include "CKQOPMLTree.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJTask.h"
#include "IKJTreeItemManager.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"
#include "KQOPMLLinkText.h"
#include "KQRepositionOff.h"
#include "KQSingleHyperLink.h"

namespace {

CKQBranchManager* BranchesOf(IQKKernel* kernel)
{
    return kernel->GetObjectManager()->GetManager<CKQBranchManager>();
}

CKJProjectManager* ProjectsOf(IQKKernel* kernel)
{
    return kernel->GetObjectManager()->GetManager<CKJProjectManager>();
}

IKJTask* TaskOf(IKQBranchPos* position)
{
    return position != nullptr && position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
}

void SetLink(IKJTask* task, CKQHyperLink const& link, int targetTask)
{
    CKQSingleHyperLink links;
    links.SetByIdx(0, link);
    task->SetHyperlink(links.MakeString(), targetTask);
}

}  // namespace

IKJProject* CKQOPMLImport::Import(CKQOPMLTree const& tree)
{
    CKQBranchManager* branches = m_kernel != nullptr ? BranchesOf(m_kernel) : nullptr;
    if (branches == nullptr || ProjectsOf(m_kernel) == nullptr)
        return nullptr;
    // Lives until the function returns, so it covers both updates, including the EndUpdate calls.
    KQRepositionOff const reposition(branches);
    // The page exists for its listeners before topics are added to it.
    m_kernel->BeginUpdate();
    IKJProject* page = static_cast<IKJProjectManager*>(ProjectsOf(m_kernel))->NewProject();
    m_kernel->EndUpdate();
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKQBranchPos* pageRoot = items != nullptr ? branches->GetBranchPos(items->GetRoot()) : nullptr;
    if (pageRoot == nullptr)
        return nullptr;
    m_kernel->BeginUpdate();
    m_taskOfOutline.clear();
    m_topicLinks.clear();
    // Without this the loop below would add nothing for an empty body.
    if (tree[CKQOPMLTree::kBody].children.empty())
        CreateTopic(pageRoot, SKQOPMLOutline());
    std::vector<std::pair<std::size_t, IKQBranchPos*>> pending = {{CKQOPMLTree::kBody, pageRoot}};
    while (!pending.empty()) {
        auto const [record, position] = pending.back();
        pending.pop_back();
        // Marks where this record's children begin on the stack, so that only they are reversed
        // and entries waiting from higher levels keep their places.
        std::size_t const firstChild = pending.size();
        for (std::size_t const child : tree[record].children)
            if (IKQBranchPos* created = CreateTopic(position, tree[child]))
                pending.emplace_back(child, created);
        // Reversed so that the first child comes off first. For A with child A1, followed by B
        // with child B1, the topics are made in the order A, B, A1, B1.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
    // Has to come after the loop, when the number of every outline that got a topic is known.
    LinkTopics();
    m_kernel->EndUpdate();
    return page;
}

IKQBranchPos* CKQOPMLImport::CreateTopic(IKQBranchPos* parent, SKQOPMLOutline const& outline)
{
    int const children = parent->GetSubBranchPosCount();
    // The present last child, or null for the first, is passed along so that the new topic follows
    // it.
    IKQBranchPos* last = children > 0 ? parent->GetSubBranchPos(children - 1) : nullptr;
    IKQBranchPos* created = BranchesOf(m_kernel)->CreateBranchPos(parent, 0.0, 0.0, true, last);
    IKJTask* task = TaskOf(created);
    if (task == nullptr)
        return nullptr;
    task->SetName(outline.text.empty() ? outline.title : outline.text);
    task->SetNote(outline.note);
    int const taskID = static_cast<int>(task->GetID());
    // An id that gives no number is not recorded, so no link can reach that topic. With a repeated
    // id, emplace keeps the first entry.
    if (std::optional<int> const number = KQOPMLNumber(outline.id))
        m_taskOfOutline.emplace(*number, taskID);
    std::optional<CKQHyperLink> const link =
        outline.hasUrl ? KQReadOPMLLinkText(outline.url) : std::nullopt;
    if (!link)
        return created;
    // The number in such a link is an outline id from the file, not a task ID of this map, so it
    // has to wait for translation.
    if (link->GetType() == eKQHyperLinkTopic)
        m_topicLinks.emplace_back(task, link->GetLinkToInt());
    else
        SetLink(task, *link, -1);
    return created;
}

void CKQOPMLImport::LinkTopics()
{
    for (auto const& [task, outlineNumber] : m_topicLinks) {
        auto const target = m_taskOfOutline.find(outlineNumber);
        // If outline 12 became task 40, a link to 12 is stored as a link to 40. A link to an id
        // that was not recorded is dropped, and the topic stays without one.
        if (target != m_taskOfOutline.end())
            SetLink(task, CKQHyperLink(target->second, eKQHyperLinkTopic, eKQHyperLinkSaveNone), target->second);
    }
}
