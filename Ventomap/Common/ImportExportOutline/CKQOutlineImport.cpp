/*
 * Reads outline records one by one and builds pages and topics from them in the kernel. Import
 * drives the reader; NewPage sets m_pageRoot and empties m_path, ParentFor cuts m_path to the
 * record's level, and CreateTopic adds the new topic to its end. The two members therefore
 * describe the page being filled, and ParentFor has to run before each CreateTopic. While a page
 * could not be made, m_pageRoot is null and its topics are skipped.
 */
#include "CKQOutlineImport.h"

#include <algorithm>
#include <array>

#include "CKQTextOutlineReader.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IKJTask.h"
#include "IKJTreeItemManager.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"
#include "KQRepositionOff.h"
#include "KQSingleHyperLink.h"

namespace {

constexpr std::array<std::wstring_view, 8> kUrlStarts = {L"http://", L"https://", L"www.",    L"ftp://",
                                                         L"news:",   L"gopher://", L"telnet:", L"wais:"};

CKQBranchManager* BranchesOf(IQKKernel* kernel)
{
    return kernel->GetObjectManager()->GetManager<CKQBranchManager>();
}

CKJProjectManager* ProjectsOf(IQKKernel* kernel)
{
    return kernel->GetObjectManager()->GetManager<CKJProjectManager>();
}

}  // namespace

EKQHyperLinkType CKQOutlineImport::LinkKind(std::wstring_view link)
{
    link.remove_prefix(std::min(link.find_first_not_of(L' '), link.size()));
    for (std::wstring_view const start : kUrlStarts)
        if (link.starts_with(start))
            return eKQHyperLinkURL;
    if (link.starts_with(L"mailto:"))
        return eKQHyperLinkEMail;
    std::size_t const stop = link.find(L'.');
    std::size_t const at = link.find(L'@');
    return at != std::wstring_view::npos && at < stop ? eKQHyperLinkEMail : eKQHyperLinkFile;
}

std::vector<IKJProject*> CKQOutlineImport::Import(CKQTextOutlineReader& reader)
{
    std::vector<IKJProject*> pages;
    CKQBranchManager* branches = m_kernel != nullptr ? BranchesOf(m_kernel) : nullptr;
    if (branches == nullptr || ProjectsOf(m_kernel) == nullptr)
        return pages;
    KQRepositionOff const reposition(branches);
    if (IKJProject* first = NewPage())
        pages.push_back(first);
    int pageNumber = 1;
    bool namePending = true;
    m_kernel->BeginUpdate();
    CZVOutlineRecord record;
    while (reader.ReadRecord(record)) {
        if (record.kind == CZVOutlineRecord::eNewPage) {
            // NewPage brackets its own update, so the running one is closed first and a new one
            // opened for the page's topics.
            m_kernel->EndUpdate();
            if (IKJProject* page = NewPage())
                pages.push_back(page);
            m_kernel->BeginUpdate();
            namePending = true;
        } else if (record.kind == CZVOutlineRecord::eTopic && m_pageRoot != nullptr) {
            // Naming waits for the first topic, so a page that stays empty uses up no number. A
            // set m_pageRoot means that the page was added, so back() exists.
            if (namePending)
                pages.back()->AsTask()->SetName(L"Page" + std::to_wstring(pageNumber++));
            namePending = false;
            CreateTopic(ParentFor(record.level), record);
        }
    }
    m_kernel->EndUpdate();
    return pages;
}

// The page exists for its listeners before topics are added to it.
IKJProject* CKQOutlineImport::NewPage()
{
    m_kernel->BeginUpdate();
    IKJProject* page = static_cast<IKJProjectManager*>(ProjectsOf(m_kernel))->NewProject();
    m_kernel->EndUpdate();
    IKJTreeItemManager* tree = page != nullptr ? page->GetTreeItemManager() : nullptr;
    m_pageRoot = tree != nullptr ? BranchesOf(m_kernel)->GetBranchPos(tree->GetRoot()) : nullptr;
    m_path.clear();
    return m_pageRoot != nullptr ? page : nullptr;
}

// With a path of A and B, level 5 is cut to 2 and gives B, level 1 shortens the path to A and
// gives A, and level 0 or less gives the page root.
IKQBranchPos* CKQOutlineImport::ParentFor(int level)
{
    std::size_t const depth = std::min(static_cast<std::size_t>(std::max(level, 0)), m_path.size());
    m_path.resize(depth);
    return depth == 0 ? m_pageRoot : m_path.back();
}

void CKQOutlineImport::CreateTopic(IKQBranchPos* parent, CZVOutlineRecord const& record)
{
    int const children = parent->GetSubBranchPosCount();
    IKQBranchPos* last = children > 0 ? parent->GetSubBranchPos(children - 1) : nullptr;
    IKQBranchPos* created = BranchesOf(m_kernel)->CreateBranchPos(parent, 0.0, 0.0, true, last);
    IKJTask* task = created != nullptr && created->GetBranch() != nullptr ? created->GetBranch()->GetTask() : nullptr;
    // The path then still ends at the parent, so deeper records that follow go under it.
    if (task == nullptr)
        return;
    m_path.push_back(created);
    task->SetName(record.text);
    task->SetNote(record.note);
    std::wstring_view link = record.link;
    link.remove_prefix(std::min(link.find_first_not_of(L' '), link.size()));
    if (link.empty())
        return;
    CKQSingleHyperLink links;
    links.SetByIdx(0, CKQHyperLink(std::wstring(link), LinkKind(link), eKQHyperLinkSaveNone));
    task->SetHyperlink(links.MakeString(), -1);
}
