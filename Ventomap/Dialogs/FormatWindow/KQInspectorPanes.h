#pragma once
// The inspector's pane stack as a widget any window can host: a row of
// toggle buttons above a stack holding one pane per `EPane`, one shown at a
// time. Symbols, Fill & Line, Task Info, Link and Format are bound to
// their controllers in the given dialog factory.

#include <gtkmm/builder.h>
#include <gtkmm/stack.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/widget.h>

#include <array>
#include <memory>

class CQKDialogFactory;
class KQDlgFormatTopic;
class KQDlgIconsView;
class KQDlgInsertHyperlink;
class KQDlgTaskInfoFloat;
class KQDlgLineStyleFloat;

class KQInspectorPanes {
public:
    explicit KQInspectorPanes(CQKDialogFactory& factory);
    ~KQInspectorPanes();
    KQInspectorPanes(KQInspectorPanes const&) = delete;
    KQInspectorPanes& operator=(KQInspectorPanes const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // Shows the pane (one outside 0 to 4 shows pane 0).
    void OnChange(int pane);
    int GetSelected() const { return m_nSelected; }
    // The shown pane's first control takes the keyboard.
    void FocusFirstControl();
    // The pane's title, which its button shows and the host's title takes.
    Glib::ustring Title(int pane) const;
    // After each change of pane, with the pane now shown.
    sigc::signal<void(int)>& SignalPaneChanged() { return m_changed; }

    KQDlgFormatTopic& FormatPane() { return *m_format; }
    KQDlgLineStyleFloat& FillLinePane() { return *m_fillLine; }
    KQDlgIconsView& SymbolsPane() { return *m_symbols; }
    KQDlgTaskInfoFloat& TaskInfoPane() { return *m_taskInfo; }
    KQDlgInsertHyperlink& LinkPane() { return *m_link; }

private:
    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    Gtk::Stack* m_stack = nullptr;
    std::array<Gtk::ToggleButton*, 5> m_buttons{};
    std::unique_ptr<KQDlgFormatTopic> m_format;
    std::unique_ptr<KQDlgLineStyleFloat> m_fillLine;
    std::unique_ptr<KQDlgIconsView> m_symbols;
    std::unique_ptr<KQDlgTaskInfoFloat> m_taskInfo;
    std::unique_ptr<KQDlgInsertHyperlink> m_link;
    sigc::signal<void(int)> m_changed;
    int m_nSelected = 0;
    bool m_bSwitching = false;
};
