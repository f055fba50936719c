#pragma once
// The clipart browser's mode and chosen collection as the document window
// reads and restores them (a reverted document keeps its clipart pane):
// -1 answers for a window without a page, a page without a browser, or a
// browser without its data.

#include <string>

class CKQClipartManager;
class CKQVozuDevViewController;
class IKQClipartPane;

class KQClipartMode {
public:
    static constexpr int kNone = -1;
    // The browser's mode that shows the user's pictures, not a collection.
    static constexpr int kUserPictures = 1;

    // What a reverted document's pane keeps: its mode, its collection and
    // the folder of the user's pictures the windows share.
    struct SKept {
        int mode = kNone;
        int nameIndex = kNone;
        std::wstring folder;
    };

    static IKQClipartPane* PaneOf(CKQVozuDevViewController const* page);
    static int Mode(IKQClipartPane const* pane);
    static int NameIndex(IKQClipartPane const* pane);
    // Shows the collection at that index in that mode: the old pictures
    // go first, the data takes the collection before the mode, then the
    // window and the controls follow the data. Nothing without data.
    static void Set(IKQClipartPane* pane, int mode, int nameIndex);

    static SKept Keep(IKQClipartPane const* pane, CKQClipartManager const& clipart);
    // The reverted document's pane shows what was kept; showing the user's
    // pictures, it lists the kept folder again first, so that pictures
    // added to it or taken from it since show as they are now.
    static void Restore(IKQClipartPane* pane, CKQClipartManager& clipart, SKept const& kept);
};
