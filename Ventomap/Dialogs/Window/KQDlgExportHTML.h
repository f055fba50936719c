#pragma once
// The small HTML options window bound to dialog 6: the path, the kinds
// (image map, outline) each with its page, author and e-mail whose fields
// follow their check boxes, and the zoom kept to a positive whole number
// with its stepper. Nothing opens it (the export wizard carries the HTML
// options); run, it is modal for the application.

#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/stack.h>
#include <gtkmm/window.h>

#include "KQExportHtmlOptions.h"

class CQKDialogFactory;

class KQDlgExportHTML : public Gtk::Window {
public:
    explicit KQDlgExportHTML(CQKDialogFactory& factory);

    static constexpr int GetDlgControllerID() { return KQExportHtmlOptions::kDlgControllerID; }
    // True when the controller has data standing for something.
    bool DlgData2Controls() const { return m_options.DlgData2Controls(); }
    // Runs the window until it closes.
    int DoModal();

private:
    void Load();

    KQExportHtmlOptions m_options;
    bool m_loading = false;
    Gtk::Entry m_path;
    Gtk::CheckButton m_map;
    Gtk::CheckButton m_outline;
    Gtk::Stack m_pages;
    Gtk::CheckButton m_author;
    Gtk::CheckButton m_email;
    Gtk::Entry m_authorText;
    Gtk::Entry m_emailText;
    Gtk::Entry m_zoom;
    Gtk::SpinButton m_zoomStep;
};
