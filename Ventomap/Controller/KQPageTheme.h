#pragma once
// Applying a theme file to a page as one undo step: the file becomes a new
// preset of the document, the page takes it, and the preset the page left
// goes too when no page uses it any more and it is not the document's
// first (built-in) one, so that cycling through themes does not grow the
// document with presets nobody uses. A file that does not read changes
// nothing and leaves no undo step.

#include <string>

class CKQVozuDevViewController;

// The new preset's ID, or -1 when the file did not read.
int KQApplyThemeFile(CKQVozuDevViewController& page, std::wstring const& path);
