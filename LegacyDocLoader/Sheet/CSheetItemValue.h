#pragma once
// What the kinds of cells with a stored value share: the value, its
// reading from a cell record, the address of the value, and the copies.

#include "CArch.h"
#include "CSheetItem.h"

template <class Kind, class Value>
class CSheetItemValue : public CSheetItem {
public:
    CSheetItem* Duplicate() const override
    {
        auto* copy = new Kind;
        copy->Eq(static_cast<Kind const*>(this));
        return copy;
    }
    using CSheetItem::Eq;
    // The base copy, then the value.
    void Eq(Kind const* other)
    {
        CSheetItem::Eq(other);
        m_value = other->m_value;
    }
    void* GetDataPtr() override { return &m_value; }

    Value const& GetData() const { return m_value; }
    void SetData(Value const& value) { m_value = value; }

protected:
    void ReadValue(CArch& archive) override { archive >> m_value; }

    Value m_value{};
};
