#pragma once
// How costs are shown, as far as a Microsoft Project XML file says: each
// setting only when the file gives it. The kernel does not keep them; the
// document's format manager does.

#include <optional>
#include <string>

struct SMSPXmlCurrency {
    std::optional<int> digits;
    std::optional<std::wstring> symbol;
    // 0 before, 1 after, 2 before with a blank, 3 after with a blank.
    std::optional<int> symbolPosition;

    bool IsEmpty() const { return !digits && !symbol && !symbolPosition; }
};
