#pragma once
// A cell holding a byte used as a boolean: any non-zero byte is true. A
// number becomes the low byte of its integer part (300.7 gives 44).

#include <cstdint>

#include "CSheetItemValue.h"

class CSheetItem_B : public CSheetItemValue<CSheetItem_B, std::uint8_t> {
public:
    using CSheetItemValue::Eq;

    CString GetNullFormula() const override;
    double GetDataDouble() const override;
    void SetDataDouble(double value) override;
};
