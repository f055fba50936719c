/*
 * Supplies the window's texts in two ways. FormatString takes an EFormatString value as an index
 * into one shared object built from the table of names and English texts, the same object that
 * RegisterFormatWindowStrings passes the string manager to. NumberedString leaves the table aside
 * and asks the string manager for a number.
 */
#include "FormatWindowStrings.h"

#include "CKQNamedStrings.h"

namespace format_window_strings {

// In the order of EFormatString.
constexpr std::array<SKQNamedString, static_cast<int>(EFormatString::Count)> kStrings = {{
    {"KQ_INSPECTOR_SYMBOLS", L"Symbols"},
    {"KQ_INSPECTOR_FILL_LINE", L"Fill & Line"},
    {"KQ_INSPECTOR_TASK_INFO", L"Task Info"},
    {"KQ_INSPECTOR_LINK", L"Link"},
    {"KQ_INSPECTOR_FORMAT", L"Format"},
    {"KQ_FORMAT_SHAPE", L"S_hape"},
    {"KQ_FORMAT_SELECT_PICTURE", L"Select..."},
    {"KQ_FORMAT_LINE", L"_Line"},
    {"KQ_FORMAT_ANCHOR", L"_Anchor"},
    {"KQ_FORMAT_ANCHOR_FACING", L"Facing side"},
    {"KQ_FORMAT_ANCHOR_CENTRE", L"Centre"},
    {"KQ_FORMAT_ANCHOR_SPREAD", L"Along the side"},
    {"KQ_FORMAT_PICTURE_POSITION", L"Picture"},
    {"KQ_FORMAT_TEXT_ALIGNMENT", L"Text"},
    {"KQ_FORMAT_MARGINS", L"Margins"},
    {"KQ_FORMAT_USE_LEFT_MARGIN", L"Same on all sides"},
    {"KQ_FORMAT_LEFT", L"Left"},
    {"KQ_FORMAT_TOP", L"Top"},
    {"KQ_FORMAT_RIGHT", L"Right"},
    {"KQ_FORMAT_BOTTOM", L"Bottom"},
    {"KQ_FORMAT_PADDING", L"Padding"},
    {"KQ_FORMAT_TEXT_WIDTH", L"Text width"},
    {"KQ_FORMAT_FROM_PARENT", L"From parent"},
    {"KQ_FORMAT_BETWEEN", L"Between"},
    {"KQ_FORMAT_APPLY_TO_PRESET", L"Apply to Theme"},
    {"KQ_FORMAT_RESET_TO_PRESET", L"Reset to Theme"},
    {"KQ_LINE_FILL_LINE_COLOUR", L"_Line colour"},
    {"KQ_LINE_FILL_FILL_COLOUR", L"Fill _colour"},
    {"KQ_LINE_FILL_BACK_COLOUR", L"_Second colour"},
    {"KQ_LINE_FILL_STYLE", L"Line st_yle"},
    {"KQ_LINE_FILL_WEIGHT", L"_Weight"},
    {"KQ_LINE_FILL_BEGIN", L"_Begin"},
    {"KQ_LINE_FILL_END", L"_End"},
    {"KQ_LINE_FILL_PATTERN", L"_Fill"},
    {"KQ_LINE_FILL_TRANSPARENCY", L"_Transparency"},
    {"KQ_FORMAT_CHOOSE_PICTURE", L"Choose a Picture"},
    {"KQ_FORMAT_PICTURES", L"Pictures"},
    {"KQ_SYMBOLS_SET", L"_Set"},
    {"KQ_SYMBOLS_MODERN", L"Modern"},
    {"KQ_SYMBOLS_CLASSIC", L"Classic"},
}};

// The one shared object is created on the first call, so registration and lookup work on the same
// texts whichever comes first.
CKQNamedStrings<kStrings.size()>& Texts()
{
    static CKQNamedStrings<kStrings.size()> texts(kStrings);
    return texts;
}

}  // namespace format_window_strings

void RegisterFormatWindowStrings(IQKStringManager& strings)
{
    format_window_strings::Texts().Register(strings);
}

// The enum value is the table index, so a new text needs its enum value at the same position.
// Count is no text and must not be passed.
const wchar_t* FormatString(EFormatString text)
{
    return format_window_strings::Texts().Text(static_cast<std::size_t>(text));
}

// When the manager has no text for the number, the caller's own pointer comes back, so english
// must live as long as the result is used; a string literal does.
const wchar_t* NumberedString(int number, const wchar_t* english)
{
    const wchar_t* text = IQKStringManager::GetInstance().GetStringByID(number);
    return text != nullptr ? text : english;
}
