#pragma once
// A registered element of a tag table: the elements under which it may
// stand, the delegate that receives its start and end, its default cell and
// the data cell of its current occurrence.

#include "CHashItem.h"

#include <memory>
#include <vector>

class CNewParamCell;
class CTagDelegateVoid;

class CTagItem : public CHashItem {
public:
    CTagItem(char const* name, CTagDelegateVoid* delegate);
    ~CTagItem() override;

    // Appends a parent that is not null and not listed yet; the parent
    // learns the item as one of its children.
    void AddParent(CTagItem* parent);
    // A root (no parents) is accepted only at the top level (null parent);
    // any other item only under one of its parents.
    bool IsParent(CTagItem const* parent) const;
    std::vector<CTagItem*> const& GetParents() const { return m_parents; }
    // The items registered under this one.
    std::vector<CTagItem*> const& GetChildren() const { return m_children; }

    CTagDelegateVoid* GetDelegate() const { return m_delegate.get(); }

    void SetDefault(CNewParamCell const& cell);
    CNewParamCell const* GetDefault() const { return m_default.get(); }
    // The data of a new occurrence: the cell merged into the default.
    void SetData(CNewParamCell const& cell);
    CNewParamCell* GetData() const { return m_data.get(); }
    void ClearData();

private:
    std::vector<CTagItem*> m_parents;
    std::vector<CTagItem*> m_children;
    std::unique_ptr<CTagDelegateVoid> m_delegate;
    std::unique_ptr<CNewParamCell> m_default;
    std::unique_ptr<CNewParamCell> m_data;
};
