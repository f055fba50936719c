/*
 * Maps a match counted in UTF-16 units onto a field that counts characters, and swaps the selected
 * characters for new text.
 */
#include "KQEditableRange.h"

#include "KQFindWord.h"
#include "Utf16Text.h"

namespace kq_editable_range {

bool Select(Gtk::Editable& field, int start, int end)
{
    std::wstring const text = platform::text::Utf8ToWide(field.get_text().raw()).value_or(std::wstring());
    if (start < 0 || end < start || static_cast<std::size_t>(end) > text.size())
        return false;
    // With one character beyond U+FFFF followed by "ab", units 2 to 4 become characters 1 to 3.
    field.select_region(find_word::CharacterOffset(text, start), find_word::CharacterOffset(text, end));
    return true;
}

void Replace(Gtk::Editable& field, std::wstring const& text)
{
    int start = 0;
    int end = 0;
    if (!field.get_selection_bounds(start, end))
        start = end = field.get_position();
    Glib::ustring const old = field.get_text();
    Glib::ustring const put = platform::text::WideToUtf8(text);
    auto const from = static_cast<Glib::ustring::size_type>(start);
    auto const to = static_cast<Glib::ustring::size_type>(end);
    // "abcd" with 1 to 3 selected and "X" put in gives "aXd", caret at 2.
    field.set_text(old.substr(0, from) + put + old.substr(to));
    field.set_position(start + static_cast<int>(put.length()));
}

}  // namespace kq_editable_range
