#pragma once
// The find window's rules that need no toolkit: which commands are enabled
// and what a released key does.

#include <string>

namespace find_window {

struct Enabling {
    bool findNext = false;      // Find Next and Find Previous
    bool replace = false;       // Replace, Replace All, Replace & Find
};

// `canEnable`: a document is open and the search has a document and a page.
// Finding needs a find text, replacing a replace text besides.
Enabling Enable(bool canEnable, std::wstring const& find, std::wstring const& replace);

enum class KeyAction { kNone, kHide, kFindNext };

// Mac key codes: Escape 53 hides the window, Return 36 and Enter 76 find
// the next match. The first key released after the completion message
// closed it (the key that closed it) does nothing; `afterMessage` is then
// cleared.
KeyAction OnKeyUp(int keyCode, bool& afterMessage);

}  // namespace find_window
