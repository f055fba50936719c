#pragma once
// What the Document Properties sheet's controls show, as plain values: the
// sheet fills its widgets from it and hands it back on OK or Apply.

#include <string>

struct SKQDocPropControls {
    std::wstring title;
    std::wstring subject;
    std::wstring author;
    std::wstring email;
    std::wstring manager;
    std::wstring company;
    std::wstring comments;
    int printSize = 0;
    int pagesToFit = 0;
    // In centimetres, as typed.
    std::wstring margins;
    bool printMarks = false;
    bool printBackground = true;
};
