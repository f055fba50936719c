#pragma once
// What the page bar asks of the document window it sits in. The window
// implements it over its widgets; the tests record the calls.

#include <string>

#include "TQKRect.h"

class IKQPageBarHost {
public:
    virtual ~IKQPageBarHost() = default;
    // Shows the page (its map and outline) in the window; false when the
    // page has no views.
    virtual bool ShowPage(int pageID) = 0;
    // The page the window shows; -1 for none.
    virtual int ShownPage() const = 0;
    // The caption of the page shown, for the window's title.
    virtual void ShowPageTitle(std::wstring const& caption) = 0;
    // The keyboard goes to the map (or the outline), or stays in the strip.
    virtual void FocusMapOrGrid() = 0;
    virtual void FocusStrip() = 0;
    // The page bar's context menu over the strip.
    virtual void ShowContextMenu() = 0;
    // The caption editor over the rectangle (the strip's content
    // coordinates), holding the text; and hidden again.
    virtual void ShowRenameEditor(TQKRect<double> const& rect, std::wstring const& text) = 0;
    virtual void HideRenameEditor() = 0;
    // Hands the open editor's text to KQPageBar::CommitRename now.
    virtual void CommitRenameEditor() = 0;
    // A new page was made and shown: the window centres its map.
    virtual void PageAdded(int pageID) = 0;
};
