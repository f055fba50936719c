#pragma once
// A widget stacking the Format window's panes under a button row that
// picks one; controllers come from the dialog factory handed in.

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

class KQFormatWindowPanes {
public:
    explicit KQFormatWindowPanes(CQKDialogFactory& factory);
    ~KQFormatWindowPanes();
    KQFormatWindowPanes(KQFormatWindowPanes const&) = delete;
    KQFormatWindowPanes& operator=(KQFormatWindowPanes const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // Shows `pane`; a number no pane has shows the symbols pane.
    void OnChange(int pane);
    int GetSelected() const { return m_nSelected; }
    // Gives the keys to the shown pane.
    void FocusFirstControl();
    // A pane's name: its button's text and the window's title.
    Glib::ustring Title(int pane) const;
    // Tells the number of the pane shown each time another one shows.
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
    // By pane number: the pane and the control that gets the keys first.
    struct SPane {
        Gtk::Widget* content = nullptr;
        Gtk::Widget* firstControl = nullptr;
    };
    std::array<SPane, 5> m_panes{};
    sigc::signal<void(int)> m_changed;
    int m_nSelected = 0;
    bool m_bSwitching = false;
};
