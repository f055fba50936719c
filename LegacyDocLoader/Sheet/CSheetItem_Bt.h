/*
 * Adds only the text and number conversions; copying, record reading and the stored byte come from
 * CSheetItemValue.
 */
#pragma once
// A cell holding a byte.

#include <cstdint>

#include "CSheetItemValue.h"

class CSheetItem_Bt : public CSheetItemValue<CSheetItem_Bt, std::uint8_t> {
public:
    using CSheetItemValue::Eq;

    CString GetNullFormula() const override;
    double GetDataDouble() const override;
    void SetDataDouble(double value) override;
};
