#pragma once
// A search's match in a one-line field of a pane. The search counts UTF-16
// units of the field's text, the toolkit's field counts characters, so a
// character beyond U+FFFF (two units, one character) before the match
// moves it by one.

#include <gtkmm/editable.h>

#include <string>

namespace kq_editable_range {

// Selects the units from `start` to `end` of the field's text; false (and
// nothing selected) when the range does not lie within it.
bool Select(Gtk::Editable& field, int start, int end);
// The selection (the caret when there is none) becomes the text in one
// change of the field's text; the caret follows the text put in.
void Replace(Gtk::Editable& field, std::wstring const& text);

}  // namespace kq_editable_range
