#pragma once
// A cell holding a text. Numbers neither come from it (0.0) nor go into it;
// its default formulas are empty and do nothing.

#include "CSheetItemValue.h"

class CSheetItem_Str : public CSheetItemValue<CSheetItem_Str, CString> {
public:
    using CSheetItemValue::Eq;

    // The text between double quotes.
    CString GetNullFormula() const override;
    CString GetDefaultFormula(CString const&) const override { return CString(); }
    double GetDataDouble() const override { return 0.0; }
    void SetDataDouble(double) override {}
    CString GetDataString() const override { return m_value; }
    void SetDataString(CString const& text) override { m_value = text; }
    void SetDefaultKoef(double) override {}
    void SetDefaultFormula(CSheetItem*, double) override {}
    // Assigns unless the value belongs to a formula.
    void SetData(CString const& text);

protected:
    // The result's text: a number gives the empty text.
    void StoreResult(tagCalcResult const& result) override;
    bool EvaluatesWithoutFormula() const override { return true; }
};
