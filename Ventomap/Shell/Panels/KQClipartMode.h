#pragma once
// The clipart browser's mode and chosen collection as the document window
// reads and restores them (a reverted document keeps its clipart pane):
// -1 answers for a window without a page, a page without a browser, or a
// browser without its data.

class CKQVozuDevViewController;
class IKQClipartPane;

class KQClipartMode {
public:
    static constexpr int kNone = -1;

    static IKQClipartPane* PaneOf(CKQVozuDevViewController const* page);
    static int Mode(IKQClipartPane const* pane);
    static int NameIndex(IKQClipartPane const* pane);
    // Shows the collection at that index in that mode: the old pictures
    // go first, the data takes the collection before the mode, then the
    // window and the controls follow the data. Nothing without data.
    static void Set(IKQClipartPane* pane, int mode, int nameIndex);
};
