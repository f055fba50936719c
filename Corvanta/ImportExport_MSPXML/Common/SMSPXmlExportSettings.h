#pragma once
// What an export of Microsoft Project XML takes from outside the project
// kernel: how costs are shown, and how a task's stored text (rich text in a
// map) becomes plain text.

#include <functional>
#include <string>

struct SMSPXmlExportSettings {
    int currencyDigits = 2;
    std::wstring currencySymbol = L"$";
    // 0 before, 1 after, 2 before with a blank, 3 after with a blank.
    int currencySymbolPosition = 0;
    // Stored text to plain text; empty keeps the text as it is.
    std::function<std::wstring(std::wstring const&)> plainText;
};
