#pragma once
// A cell without a value: an event. Never in a file.

#include "CSheetItem.h"

class CSheetItem_Evt : public CSheetItem {
public:
    CSheetItem* Duplicate() const override;

    CString GetNullFormula() const override { return "NO DATA"; }
    double GetDataDouble() const override { return -1.0; }
    void* GetDataPtr() override { return nullptr; }
    void SetDataDouble(double) override {}
};
