#pragma once
// The icons palette's data: the symbol set shown, the symbols every target
// topic carries (shown selected) and the symbols' names by number.

#include <string>
#include <vector>

#include "CQKDlgData.h"

class CKQIconViewDlgData : public CQKDlgData {
public:
    static constexpr QKLong kIconStyle = 0;

    int GetIconStyle() const { return m_IconStyle; }
    void SetIconStyle(int set, EValueState state) { m_IconStyle.Set(set, state); }
    std::vector<int> const& GetSelectedIcons() const { return m_SelectedIcons; }
    void SetSelectedIcons(std::vector<int> symbols) { m_SelectedIcons = std::move(symbols); }
    std::vector<std::wstring> const& GetIconsTextNotes() const { return m_IconsTextNotes; }
    void SetIconsTextNotes(std::vector<std::wstring> names) { m_IconsTextNotes = std::move(names); }

    CQKValueStateT<int, kIconStyle> m_IconStyle;

private:
    std::vector<int> m_SelectedIcons;
    std::vector<std::wstring> m_IconsTextNotes;
};
