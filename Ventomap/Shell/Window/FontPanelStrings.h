#pragma once
// The texts of the font window and the text colour dialog, registered by
// name at start-up.

#include <string>

class IQKStringManager;

enum class EFontPanelString {
    Title,
    TitleOneFont,
    TitleMultiple,
    Size,
    Underline,
    Strikethrough,
    TextColour,
    BackColour,
    Apply,
    Close,
    TextColourTitle,
    BackColourTitle,
    Count,
};

void RegisterFontPanelStrings(IQKStringManager& strings);
wchar_t const* FontPanelString(EFontPanelString text);
// The text with its "%s" replaced by the argument.
std::wstring FontPanelString(EFontPanelString text, std::wstring const& argument);
