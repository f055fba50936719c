#pragma once
// A palette that follows the map selection: the page controller hands it
// the selected drawings after every selection change, and a palette keeps
// them (not owned) until the next report. A page that goes away tells
// every living palette, so that none keeps a page, its drawings or its
// document past their end.

#include <vector>

class CKQVozuDevViewController;
class CQKDDrawing;

class IKQSelectionPalette {
public:
    IKQSelectionPalette();
    IKQSelectionPalette(IKQSelectionPalette const&) = delete;
    IKQSelectionPalette& operator=(IKQSelectionPalette const&) = delete;
    virtual ~IKQSelectionPalette();

    // The page's selected drawings (live ones, no topic pictures), in
    // selection order; empty when nothing is selected.
    virtual void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) = 0;
    // The page (and, when it was the last, its document) is closing: drop
    // everything that belongs to it.
    virtual void ForgetPage(CKQVozuDevViewController const* page) = 0;

    // Tells every living palette that the page goes.
    static void PageGone(CKQVozuDevViewController const* page);
};
