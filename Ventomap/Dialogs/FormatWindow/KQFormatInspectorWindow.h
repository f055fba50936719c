#pragma once
// A small floating window that hosts the format inspector's panes: its
// title follows the pane shown, closing it hides it and clears its
// remembered visibility, and its pane, place, height and visibility are
// kept in the preferences ("FI_*") across runs.

#include <gtkmm/window.h>

#include <memory>

#include "KQInspectorPanes.h"

class CQKDialogFactory;

class KQFormatInspectorWindow : public Gtk::Window {
public:
    explicit KQFormatInspectorWindow(CQKDialogFactory& factory);
    ~KQFormatInspectorWindow() override;

    KQInspectorPanes& Panes() { return m_panes; }
    // Shows the pane and the window.
    void ShowPane(int pane);
    // Shows or hides the window; the remembered visibility follows.
    void Toggle();
    bool IsRemembered() const { return m_bRemembered; }
    void SetRemembered(bool visible) { m_bRemembered = visible; }
    // Writes the pane, height and visibility to the preferences.
    void SaveCurrentState();

private:
    KQInspectorPanes m_panes;
    bool m_bRemembered = true;
};
