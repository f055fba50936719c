#include "FontPanelStrings.h"

#include "CKQNamedStrings.h"

namespace font_panel_strings {

// In the order of EFontPanelString. The title names the font the
// selection shares, or says that it has several.
constexpr std::array<SKQNamedString, static_cast<int>(EFontPanelString::Count)> kStrings = {{
    {"KQ_FONTS_TITLE", L"Fonts"},
    {"KQ_FONTS_TITLE_ONE", L"Fonts - %s"},
    {"KQ_FONTS_TITLE_MULTIPLE", L"Fonts - Multiple Fonts"},
    // Each control has its key (Alt with the underlined letter).
    {"KQ_FONTS_SIZE", L"_Size:"},
    {"KQ_FONTS_UNDERLINE", L"_Underline"},
    {"KQ_FONTS_STRIKETHROUGH", L"S_trikethrough"},
    {"KQ_FONTS_TEXT_COLOUR", L"Text _Colour\u2026"},
    {"KQ_FONTS_BACK_COLOUR", L"Text _Background\u2026"},
    {"KQ_FONTS_APPLY", L"_Apply"},
    {"KQ_FONTS_CLOSE", L"C_lose"},
    {"KQ_TEXT_COLOUR_TITLE", L"Text Colour"},
    {"KQ_BACK_COLOUR_TITLE", L"Text Background Colour"},
}};

CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace font_panel_strings

void RegisterFontPanelStrings(IQKStringManager& strings)
{
    font_panel_strings::Texts().Register(strings);
}

wchar_t const* FontPanelString(EFontPanelString text)
{
    return font_panel_strings::Texts().Text(static_cast<std::size_t>(text));
}

std::wstring FontPanelString(EFontPanelString text, std::wstring const& argument)
{
    std::wstring result = FontPanelString(text);
    if (std::size_t const at = result.find(L"%s"); at != std::wstring::npos)
        result.replace(at, 2, argument);
    return result;
}
