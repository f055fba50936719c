/*
 * Passes numbers in and out unrounded, and takes copying and record reading from CSheetItemValue.
 */
#pragma once
// A cell holding a double.

#include <cstdint>

#include "CSheetItemValue.h"

class CSheetItem_D : public CSheetItemValue<CSheetItem_D, double> {
public:
    using CSheetItemValue::Eq;

    CString GetNullFormula() const override;
    double GetDataDouble() const override;
    void SetDataDouble(double value) override;
};
