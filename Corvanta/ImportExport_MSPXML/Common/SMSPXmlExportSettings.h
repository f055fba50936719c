#pragma once
// What an export of Microsoft Project XML takes from outside the project
// kernel: how costs are shown.

#include <string>

struct SMSPXmlExportSettings {
    int currencyDigits = 2;
    std::wstring currencySymbol = L"$";
    // 0 before, 1 after, 2 before with a blank, 3 after with a blank.
    int currencySymbolPosition = 0;
};
