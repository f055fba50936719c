#pragma once
// The Preferences window's rules that need no display: the autosave
// interval field, and whether the window may close.

#include <optional>
#include <string>

#include "SKQPreferencesControls.h"

namespace kq_preferences {

constexpr int kMinInterval = 1;
constexpr int kMaxInterval = 120;

// The minutes a typed interval stands for: a whole number of 1 to 120
// (above 120 reads as 120); none for an empty, non-numeric, zero or
// negative text.
std::optional<int> IntervalMinutes(const std::wstring& text);

// What a text change in the interval field does to the field.
enum class EIntervalEdit {
    Nothing,  // empty: the last valid interval stays
    Clear,    // zero, negative or not a number: the field is emptied
    Take,     // the field shows the minutes and they apply
};
EIntervalEdit IntervalEdit(const std::wstring& text);

// Why the window must stay open: with a new document made from the
// template, an empty or missing template. "Please enter Template file name"
// or "Please enter correct Template file name"; none when it may close.
enum class ECloseRefusal { None, NoTemplate, MissingTemplate };
ECloseRefusal CloseRefusal(const SKQPreferencesControls& controls);

bool IsTemplateFile(const std::wstring& path);

}  // namespace kq_preferences
