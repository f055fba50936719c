#pragma once
// Replacing every match in one stored text, with the result the find
// window's Replace, repeated one match at a time, would leave: each search
// goes on right after the text just put in, so a replacement that holds the
// searched text ends.

#include <string>

class IQKRichTextService;

struct KQFindPattern {
    std::wstring find;
    std::wstring replace;
    bool matchCase = false;
    bool wholeWord = false;
};

namespace field_replace {

// The plain text with every match replaced; the count of replacements in
// `count`.
std::wstring ReplacePlain(std::wstring const& text, KQFindPattern const& pattern, int& count);

// A stored text (RTF, or plain characters) with every match of its plain
// text replaced through the service, each replacement taking the
// formatting of the characters it replaces; a plain text stays plain. The
// same text when nothing matched (count 0).
std::wstring ReplaceRich(IQKRichTextService& service, std::wstring const& stored, KQFindPattern const& pattern,
                         int& count);

// Whether the stored text is RTF (as the service reads it).
bool IsRichText(std::wstring const& stored);

}  // namespace field_replace
