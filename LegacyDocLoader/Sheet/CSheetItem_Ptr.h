#pragma once
// A cell holding a pointer, set by code, never from a file. It gives -1 as
// a number and takes no numbers: a number is no address.

#include "CSheetItem.h"

class CSheetItem_Ptr : public CSheetItem {
public:
    CSheetItem* Duplicate() const override;
    using CSheetItem::Eq;
    void Eq(CSheetItem_Ptr const* other);

    CString GetNullFormula() const override { return "NO DATA"; }
    double GetDataDouble() const override { return -1.0; }
    void* GetDataPtr() override { return nullptr; }
    void SetDataDouble(double) override {}

    void* GetPointer() const { return m_pointer; }
    void SetPointer(void* pointer) { m_pointer = pointer; }

private:
    void* m_pointer = nullptr;
};
