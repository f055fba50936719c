#pragma once
// The recent texts of a find or replace combo: a text read from the combo
// goes to the top unless the list holds it already, and the list keeps the
// ten most recent.

#include <cstddef>
#include <string>
#include <vector>

class KQTextHistory {
public:
    static constexpr std::size_t kMostTexts = 10;

    // False when the text was there already (the list is unchanged).
    bool Add(std::wstring const& text);
    std::vector<std::wstring> const& Texts() const { return m_texts; }

private:
    std::vector<std::wstring> m_texts;
};
