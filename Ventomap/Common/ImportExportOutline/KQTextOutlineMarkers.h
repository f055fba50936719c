#pragma once
// The markers that open the note, link and page lines of a text outline.
// The writer puts one blank after the note and link markers; the reader
// takes the marker alone, so the blank stays at the start of the note.

#include <string_view>

inline constexpr std::wstring_view kOutlineNoteMarker = L">>Note:";
inline constexpr std::wstring_view kOutlineLinkMarker = L">>Link:";
inline constexpr std::wstring_view kOutlineNewMapMarker = L">>New Map";
