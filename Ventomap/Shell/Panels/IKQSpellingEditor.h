#pragma once
// A live text editor the spelling check shows a misspelled word in: the
// in-place editor of a topic on the map or in the outline, or the
// text-note palette's text view. Ranges count UTF-16 units of its plain
// characters. The window that found it tells the client of the user's
// changes and of the editor's end while it is watched, and before the
// editor goes.

#include <string>

#include "PlatformString.h"

class IKQSpellingEditor {
public:
    virtual ~IKQSpellingEditor() = default;
    virtual std::wstring Text() const = 0;
    virtual void Select(platform::text::TextRange range) = 0;
    // A correction, not the user's typing: no change is told for it.
    virtual void Replace(platform::text::TextRange range, std::wstring const& word) = 0;
    // Starts or stops telling the client of changes and of the end.
    virtual void Watch(bool watch) = 0;
};
