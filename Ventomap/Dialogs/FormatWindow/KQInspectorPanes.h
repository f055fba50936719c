#pragma once
// The inspector's panes as one widget for whichever window hosts them:
// picture buttons choose which pane shows, and each pane talks to its own
// controller in the given dialog factory.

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
    // Shows the pane; a number that names none shows the first.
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
    // Each pane's content and the control that takes the keyboard when it
    // shows, by pane number.
    struct SPane {
        Gtk::Widget* content = nullptr;
        Gtk::Widget* firstControl = nullptr;
    };
    std::array<SPane, 5> m_panes{};
    sigc::signal<void(int)> m_changed;
    int m_nSelected = 0;
    bool m_bSwitching = false;
};
