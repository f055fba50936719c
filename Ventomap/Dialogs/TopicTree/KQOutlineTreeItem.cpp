/*
 * Holds what the rows share: handing new rows to the root, searching a subtree by ID, finding a
 * row's place and shortening its text.
 */
#include "KQOutlineTreeItem.h"

#include "KQOutlineKernel.h"

KQOutlineTreeItem* KQOutlineTreeItem::AddItem(KQOutlineTreeItem* item)
{
    return m_pRoot != nullptr ? m_pRoot->AddItem(item) : item;
}

// A stack of its own: a map as deep as a file may make it needs no deep
// call stack.
KQOutlineTreeItem* KQOutlineTreeItem::GetSubitemWithID(int id)
{
    if (id == -1)
        return nullptr;
    std::vector<KQOutlineTreeItem*> pending{this};
    while (!pending.empty()) {
        KQOutlineTreeItem* item = pending.back();
        pending.pop_back();
        if (item->GetID() == id)
            return item;
        // Children are pushed last to first, so the first is popped next and the search keeps tree
        // order.
        for (int i = item->GetNumberOfChildren() - 1; i >= 0; --i)
            if (KQOutlineTreeItem* child = item->GetChild(i))
                pending.push_back(child);
    }
    return nullptr;
}

int KQOutlineTreeItem::IndexIn(KQOutlineTreeItem& parent)
{
    // Comparing pointers works because the root answers the same row for an ID each time.
    for (int i = 0, n = parent.GetNumberOfChildren(); i < n; ++i)
        if (parent.GetChild(i) == this)
            return i;
    return -1;
}

std::wstring KQOutlineTreeItem::Cut(std::wstring const& text)
{
    if (text.size() <= kMostCharacters)
        return text;
    std::size_t length = kMostCharacters;
    // With a high surrogate at index 31, only 31 units are kept.
    wchar_t const last = text[length - 1];
    if (last >= 0xD800 && last <= 0xDBFF)
        --length;
    return text.substr(0, length);
}
