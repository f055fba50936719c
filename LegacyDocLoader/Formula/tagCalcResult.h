#pragma once
// The value of an evaluation: a number, or a text carrying the number 0
// (so arithmetic other than "+" reads a text as 0; a number carries an
// empty text).

#include "CString.h"

struct tagCalcResult {
    static tagCalcResult Number(double value)
    {
        tagCalcResult result;
        result.number = value;
        return result;
    }
    static tagCalcResult Text(CString const& value)
    {
        tagCalcResult result;
        result.text = value;
        result.isNumber = false;
        return result;
    }

    bool IsText() const { return !isNumber; }
    // A number is true when not 0, a text when not empty.
    bool IsTrue() const { return isNumber ? number != 0.0 : !text.IsEmpty(); }

    double number = 0.0;
    CString text;
    bool isNumber = true;
};
