#pragma once
// The registration of one element name in the tag table: the elements it
// may stand under (none: only at the top of the document), its handler
// pair, its default data and the data of its current (or last) occurrence.
// The item owns its delegate and both cells; the parents belong to the
// table.

#include "CHashItem.h"
#include "CMM5NewParamCell.h"
#include "CMM5TagDelegateVoid.h"

#include <memory>
#include <vector>

class CMM5TagItem : public CHashItem {
public:
    CMM5TagItem(char const* name, std::unique_ptr<CMM5TagDelegateVoid> delegate);
    ~CMM5TagItem() override;

    // A null parent is accepted only by an item without parents.
    bool IsParent(CMM5TagItem const* parent) const;
    // Appends a parent not listed yet; null adds nothing.
    void AddParent(CMM5TagItem* parent);
    std::vector<CMM5TagItem*> const& Parents() const { return m_parents; }

    void SetDefault(CMM5NewParamCell const& cell);
    CMM5NewParamCell const* GetDefault() const { return m_default.get(); }
    // The new data is the default with the cell added, or a copy of the
    // cell without a default.
    void SetData(CMM5NewParamCell const& cell);
    void ClearData();
    CMM5NewParamCell* GetData() const { return m_data.get(); }

    CMM5TagDelegateVoid* GetDelegate() const { return m_delegate.get(); }

private:
    std::vector<CMM5TagItem*> m_parents;
    std::unique_ptr<CMM5TagDelegateVoid> m_delegate;
    std::unique_ptr<CMM5NewParamCell> m_default;
    std::unique_ptr<CMM5NewParamCell> m_data;
};
