/*
 * Keeps the permitted parents of an element and builds its data cell at each accepted start. Cells
 * are replaced whole, so pointers from GetData end with the next SetData or ClearData.
 */
#include "CMM5TagItem.h"

#include <algorithm>

CMM5TagItem::CMM5TagItem(char const* name, std::unique_ptr<CMM5TagDelegateVoid> delegate)
    : CHashItem(name), m_delegate(std::move(delegate))
{
}

CMM5TagItem::~CMM5TagItem() = default;

bool CMM5TagItem::IsParent(CMM5TagItem const* parent) const
{
    if (parent == nullptr)
        return m_parents.empty();
    return std::find(m_parents.begin(), m_parents.end(), parent) != m_parents.end();
}

void CMM5TagItem::AddParent(CMM5TagItem* parent)
{
    if (parent != nullptr && std::find(m_parents.begin(), m_parents.end(), parent) == m_parents.end())
        m_parents.push_back(parent);
}

void CMM5TagItem::SetDefault(CMM5NewParamCell const& cell)
{
    m_default = std::make_unique<CMM5NewParamCell>(cell);
}

void CMM5TagItem::SetData(CMM5NewParamCell const& cell)
{
    m_data.reset();
    if (m_default != nullptr) {
        // Works on a copy, so that the default stays unchanged for the next occurrence.
        m_data = std::make_unique<CMM5NewParamCell>(*m_default);
        *m_data += cell;
    } else {
        m_data = std::make_unique<CMM5NewParamCell>(cell);
    }
}

void CMM5TagItem::ClearData()
{
    m_data.reset();
}
