#pragma once
// A stack of the five inspector panes with a row of toggle buttons to
// switch between them; any window can host the widget. Every pane binds to
// its controller from the dialog factory passed in.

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
    // Switches to `pane`, falling back to the symbols pane when out of range.
    void OnChange(int pane);
    int GetSelected() const { return m_nSelected; }
    // Moves keyboard focus into the visible pane.
    void FocusFirstControl();
    // Label of a pane, used on its button and as the host window's title.
    Glib::ustring Title(int pane) const;
    // Emitted with the new pane number whenever the visible pane changes.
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
    // Per pane number: its widget and the control focused on entry.
    struct SPane {
        Gtk::Widget* content = nullptr;
        Gtk::Widget* firstControl = nullptr;
    };
    std::array<SPane, 5> m_panes{};
    sigc::signal<void(int)> m_changed;
    int m_nSelected = 0;
    bool m_bSwitching = false;
};
