#pragma once
// The three palettes every document window shares, in their order: the
// Format Inspector, the tools panel and the text-note palette. They
// follow the main window: a window that becomes main binds them to its
// page (the palettes show its selection, the tools panel its placement
// mode) and shows those the user left open; a sheet over the main window
// hides them and its end shows exactly those again. A become-main that
// arrives while a window is being set up for its first page is held and
// replayed when the set-up ends. Closing a window unbinds its page, so no
// palette reaches a page whose window went.

#include <array>

#include "KQPalette.h"
#include "KQToolsPanelState.h"

class CKQVozuDevViewController;

enum class EKQPalette : int {
    Inspector = 0,
    Tools = 1,
    Notes = 2,
};

// The window that becomes main, as the palettes need it.
struct SKQMainWindowFacts {
    // The page it shows; null before its first page.
    CKQVozuDevViewController* page = nullptr;
    // It is the application's main window (not only a window that was).
    bool isMain = true;
    // A sheet is attached to it.
    bool hasSheet = false;
    // It is in brainstorm mode.
    bool brainstorm = false;
};

class KQPaletteSet {
public:
    static constexpr wchar_t const* kInspectorKey = L"FI_IsVisible";
    static constexpr wchar_t const* kToolsKey = L"TP_IsVisible";
    static constexpr wchar_t const* kNotesKey = L"TN_Visible";

    KQPalette& Palette(EKQPalette which) { return m_palettes[static_cast<int>(which)]; }
    KQPalette const& Palette(EKQPalette which) const { return m_palettes[static_cast<int>(which)]; }
    KQToolsPanelState& ToolsPanel() { return m_tools; }

    // The remembered flags from the "Preferences" block; a missing key
    // keeps the palette hidden.
    void LoadFlags();
    // Writes the flags into the "Preferences" block (stored at quit).
    void StoreFlags() const;

    // A window's set-up for its first page runs between these; End
    // answers whether a become-main came meanwhile and is to be replayed.
    void BeginFirstUpdate() { m_inFirstUpdate = true; }
    bool EndFirstUpdate();
    // A window became main: false when it was held for the set-up.
    bool BecomeMain(SKQMainWindowFacts const& window);
    // A sheet begins or ends on a window.
    void SheetBegins(bool isMain);
    void SheetEnds(bool isMain, bool brainstorm);
    // The window of the page closes: the palettes let go of its page.
    void Unbind(CKQVozuDevViewController const* page);
    // The page the palettes act on; null without one.
    CKQVozuDevViewController* BoundPage() const { return m_page; }

private:
    void Bind(CKQVozuDevViewController* page);

    std::array<KQPalette, 3> m_palettes{KQPalette(kInspectorKey), KQPalette(kToolsKey), KQPalette(kNotesKey)};
    KQToolsPanelState m_tools;
    CKQVozuDevViewController* m_page = nullptr;
    bool m_inFirstUpdate = false;
    bool m_mainCameInUpdate = false;
};
