/*
 * Links elements to the parents they may stand under, in both directions, and builds the data cell
 * of each occurrence from the default cell plus the values read.
 */
#include "CTagItem.h"

#include "CNewParamCell.h"
#include "CTagDelegate.h"

#include <algorithm>

CTagItem::CTagItem(char const* name, CTagDelegateVoid* delegate) : CHashItem(name), m_delegate(delegate) {}

CTagItem::~CTagItem() = default;

void CTagItem::AddParent(CTagItem* parent)
{
    // Testing the parents alone keeps both lists free of duplicates, because the two are always
    // extended together.
    if (parent == nullptr || std::find(m_parents.begin(), m_parents.end(), parent) != m_parents.end())
        return;
    m_parents.push_back(parent);
    parent->m_children.push_back(this);
}

bool CTagItem::IsParent(CTagItem const* parent) const
{
    if (parent == nullptr)
        return m_parents.empty();
    return std::find(m_parents.begin(), m_parents.end(), parent) != m_parents.end();
}

void CTagItem::SetDefault(CNewParamCell const& cell)
{
    m_default = std::make_unique<CNewParamCell>(cell);
}

void CTagItem::SetData(CNewParamCell const& cell)
{
    if (!m_default) {
        m_data = std::make_unique<CNewParamCell>(cell);
        return;
    }
    // A fresh copy of the default is the base, so nothing of the previous occurrence carries over
    // and the default stays unchanged.
    m_data = std::make_unique<CNewParamCell>(*m_default);
    *m_data += cell;
}

void CTagItem::ClearData()
{
    m_data.reset();
}
