#pragma once
// A cell holding an int32. Numbers are rounded half away from zero and
// saturated (NaN gives 0).

#include <cstdint>

#include "CSheetItemValue.h"

class CSheetItem_I : public CSheetItemValue<CSheetItem_I, std::int32_t> {
public:
    using CSheetItemValue::Eq;

    CString GetNullFormula() const override;
    double GetDataDouble() const override;
    void SetDataDouble(double value) override;
};
