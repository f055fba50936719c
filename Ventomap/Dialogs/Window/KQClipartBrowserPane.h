#pragma once
// The clipart browser as the document window's left pane in the clipart
// view: a row with the collection pop-up, the mode switch (collections or
// the user's pictures) and the folder button, then the accordion: the
// title bars of the opened collections and folders around the picture
// grid's host view, placed by the accordion's frames. The pane owns the
// browser and its controller (dialog 34); the page shown hands its
// selection to the controller, and the window's view-mode questions reach
// the controller through the page.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/togglebutton.h>
#include <giomm/simpleactiongroup.h>

#include <memory>
#include <vector>

#include "CKQClipartViewDlgController.h"
#include "KQClipartBrowser.h"
#include "KQFlatPopUpButton.h"
#include "KQHostView.h"

class CKQClipartManager;
class CKQVozuDevViewController;
class IQKDocument;
class KQClipartStack;

class KQClipartBrowserPane : public Gtk::Box {
public:
    explicit KQClipartBrowserPane(CKQClipartManager& clipart);
    ~KQClipartBrowserPane() override;

    // The page shown takes the browser as its clipart pane; the first page
    // fills the browser.
    void ShowPage(CKQVozuDevViewController* page, IQKDocument* document);
    void LetGoOfPage(CKQVozuDevViewController* page);
    // The pane shows: the first time fills the menu and starts the shown
    // collection's load.
    void Activate();
    // Its window became the main one: the pane shows the pictures the
    // windows share as they are now.
    void WindowActivated() { m_browser.Activate(); }
    KQHostView& GridView() { return m_gridView; }
    KQClipartBrowser& Browser() { return m_browser; }
    CKQClipartViewDlgController& Controller() { return m_controller; }

private:
    void Refresh();
    void FillMenu();
    std::optional<std::wstring> ChooseFolder();

    CKQClipartViewDlgController m_controller;
    KQClipartBrowser m_browser;
    Gtk::Box m_row{Gtk::Orientation::HORIZONTAL};
    KQFlatPopUpButton m_names;
    Gtk::ToggleButton m_collections;
    Gtk::ToggleButton m_pictures;
    Gtk::Button m_open;
    Gtk::Label m_folder;
    KQHostView m_gridView;
    std::unique_ptr<KQClipartStack> m_stack;
    Glib::RefPtr<Gio::SimpleActionGroup> m_actions;
    std::vector<std::wstring> m_menuShown;
    bool m_filling = false;
    bool m_created = false;
};
