#pragma once
// What brainstorm mode does with the page's central topic: the start
// sheet proposes its name as the theme unless it still has the default
// text, and finishing gives a central topic with the default text the
// theme as its name. The renaming keeps the name's look (the first run's
// font, size, style and colours) and is one undo step of the document.

#include <string>

class CKQVozuDevViewController;

namespace kq_brainstorm_theme {

// The theme the sheet starts with: the central topic's name as plain
// text, or empty when the page has none or it is the default text.
std::wstring SheetTheme(CKQVozuDevViewController const& page, std::wstring const& defaultName);

// Names the central topic after the theme when its plain name is the
// default text; an empty theme or one equal to the placeholder names
// nothing. True when renamed.
bool NameCentralTopic(CKQVozuDevViewController& page, std::wstring const& theme, std::wstring const& defaultName,
                      std::wstring const& placeholder);

// The name the theme gives a topic named `name`: RTF in the first run's
// attributes for an RTF name, plain text for a plain one.
std::wstring RenamedKeepingLook(std::wstring const& name, std::wstring const& theme);

}  // namespace kq_brainstorm_theme
