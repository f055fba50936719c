#include "CHashItem.h"

#include <cassert>

CHashItem::CHashItem(char const* name)
{
    SetName(name);
}

// A long chain is unlinked item by item: destroying it recursively would
// take a stack frame per item.
CHashItem::~CHashItem()
{
    std::unique_ptr<CHashItem> rest = std::move(m_next);
    while (rest) {
        CHashItem* following = rest->ReleaseNextItem();
        rest.reset(following);
    }
}

void CHashItem::SetName(char const* name)
{
    assert(name != nullptr);
    m_name = name != nullptr ? name : "";
}
