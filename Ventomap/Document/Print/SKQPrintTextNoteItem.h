#pragma once
// One topic's note in a print of the text notes: the page it lands on,
// with the topic's name above it.

#include <string>

struct SKQPrintTextNoteItem {
    int page = 0;
    std::wstring name;  // rich text
    std::wstring note;  // rich text
    double nameHeight = 0.0;
    double noteHeight = 0.0;
};
