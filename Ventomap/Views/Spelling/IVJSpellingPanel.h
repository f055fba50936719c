#pragma once
// The spelling panel as the check drives it: the word it found, or a blank
// or empty word at the end of a walk.

#include <string>

class IVJSpellingPanel {
public:
    virtual ~IVJSpellingPanel() = default;
    virtual void BringToFront() = 0;
    virtual void ShowWord(std::wstring const& word) = 0;
};
