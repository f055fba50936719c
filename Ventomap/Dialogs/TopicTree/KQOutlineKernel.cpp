#include "KQOutlineKernel.h"

#include <algorithm>

#include "IQKKernel.h"
#include "IQKRichTextService.h"
#include "KJProjectManager.h"
#include "KQOutlineProject.h"
#include "KQPlainTextRTS.h"

KQOutlineKernel::KQOutlineKernel(IQKKernel* kernel) : KQOutlineTreeItem(nullptr), m_pKernel(kernel)
{
    SetRoot(this);
    m_pRTService.reset(IQKRichTextService::Create(nullptr, false, true, false));
    if (!m_pRTService)
        m_pRTService = std::make_unique<CKQPlainTextRTS>();
}

KQOutlineKernel::~KQOutlineKernel() = default;

CKJProjectManager* KQOutlineKernel::GetPages() const
{
    return m_pKernel != nullptr ? m_pKernel->GetObjectManager()->GetManager<CKJProjectManager>() : nullptr;
}

int KQOutlineKernel::GetNumberOfChildren()
{
    CKJProjectManager* pages = GetPages();
    return pages != nullptr ? pages->GetProjectsCount() : 0;
}

KQOutlineTreeItem* KQOutlineKernel::GetChild(int index)
{
    CKJProjectManager* pages = GetPages();
    if (pages == nullptr || index < 0 || index >= pages->GetProjectsCount())
        return nullptr;
    CKJProject* page = pages->GetProjectByIndex(static_cast<unsigned>(index));
    if (page == nullptr)
        return nullptr;
    return AddItem(new KQOutlineProject(this, page));
}

std::wstring KQOutlineKernel::GetValue()
{
    return L"ZENTRIX";
}

KQOutlineTreeItem* KQOutlineKernel::AddItem(KQOutlineTreeItem* item)
{
    std::unique_ptr<KQOutlineTreeItem> made(item);
    if (!made)
        return nullptr;
    int const id = made->GetID();
    auto [at, added] = m_items.try_emplace(id, nullptr);
    if (added)
        at->second = std::move(made);
    return at->second.get();
}

KQOutlineTreeItem* KQOutlineKernel::FindMade(int id) const
{
    auto const at = m_items.find(id);
    return at != m_items.end() ? at->second.get() : nullptr;
}

std::wstring KQOutlineKernel::PlainText(std::wstring const& stored) const
{
    if (stored.empty())
        return stored;
    m_pRTService->SetText(stored);
    return m_pRTService->GetText(false);
}

std::vector<int> KQOutlineKernel::PathTo(int id)
{
    KQOutlineTreeItem* item = GetSubitemWithID(id);
    std::vector<int> path;
    while (item != nullptr && item != this) {
        int const parentID = item->GetParentID();
        KQOutlineTreeItem* parent = parentID == -1 ? this : FindMade(parentID);
        int const index = parent != nullptr ? item->IndexIn(*parent) : -1;
        if (index < 0)
            return {};
        path.push_back(index);
        item = parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}
