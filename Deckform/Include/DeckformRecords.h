#pragma once
// The records the application and the presentation library exchange, and
// the library's entry points. Both sides are built from this one header by
// the same compiler, so the records and the bitmaps have one layout.
//
// A presentation holds one slide per picture, in the order given, each
// picture filling its slide (a picture of another shape is fitted and
// centred). The file is written beside the target and replaces it only
// when complete: a presentation that fails leaves the previous file.
//
// Export2PPointFile takes every picture at once; the begin, add, finish
// triple takes them one at a time, so a caller that renders them one by
// one never holds more than one. The library neither keeps nor deletes a
// picture. Each picture added advances the progress (when one is given)
// by one sub-step: the caller begins a sub-range of as many steps.

#include <string>
#include <vector>

class GYBMContext;
class IKQDlgProgress;

// The third argument of Export2PPointFile.
struct SKQPPointExportArgs {
    int reserved = 0;  // always 0
    IKQDlgProgress* progress = nullptr;  // null: no progress shown
};

// What the presentation's document properties say; plain text, escaped
// by the library.
struct SKQPPointDeckInfo {
    std::wstring title;
    std::wstring author;
};

// The library's file name in the companion folder, and its entry points.
inline constexpr char const* kDeckformLibraryName = "Deckform";
inline constexpr char const* kExport2PPointFileEntry = "Export2PPointFile";
inline constexpr char const* kBeginPPointFileEntry = "BeginPPointFile";
inline constexpr char const* kAddPPointSlideEntry = "AddPPointSlide";
inline constexpr char const* kFinishPPointFileEntry = "FinishPPointFile";

class CKQDeck;

extern "C" {
// Writes the presentation of the pictures; nonzero when written.
using Export2PPointFileFunction = int (*)(wchar_t const* path, std::vector<GYBMContext*> const* pictures,
                                          SKQPPointExportArgs const* args);
// Starts a presentation at the path (info may be null); null when no file
// can be made beside the target. The deck is the caller's until finished.
using BeginPPointFileFunction = CKQDeck* (*)(wchar_t const* path, SKQPPointDeckInfo const* info,
                                            SKQPPointExportArgs const* args);
// Adds the picture as the next slide; 0 when it could not be written (the
// deck then fails as a whole).
using AddPPointSlideFunction = int (*)(CKQDeck* deck, GYBMContext const* picture);
// Completes the file when keep is nonzero and every slide was written,
// else discards it; frees the deck. Nonzero when the file was written.
using FinishPPointFileFunction = int (*)(CKQDeck* deck, int keep);
}
