#pragma once
// The Find & Replace window (dialog 1): a floating window over the search
// of KQFindReplaceController, which it works in the document window that
// was main when it was shown. Its commands run only while the search has a
// document and a page; Find Next and Previous need a find text, the
// replace commands a replace text besides. A search that ends shows the
// completion message and starts again at the prepared page.
//
// One window serves the application; a document window that closes tells
// it (ForgetWindow), and the search forgets that window's pages.

#include <functional>
#include <memory>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>

#include "CQKDialog.h"
#include "KQDialogWindow.h"
#include "KQFindPanes.h"

class KQDocumentWindow;
class KQDocumentFindHost;
class KQFindReplaceController;

class KQDlgFindReplace : public KQDialogWindow {
public:
    // mainWindow answers the document window that is main now (null for
    // none).
    KQDlgFindReplace(KQFindReplaceController& controller, std::function<KQDocumentWindow*()> mainWindow);
    ~KQDlgFindReplace() override;

    int GetDlgControllerID() const override;
    int DoModal() override { return 0; }
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

    // What shows the panes a match in a note, hyperlink or resource field
    // opens in; the next document window the search works in takes them.
    void SetPaneHooks(SKQFindPaneHooks hooks) { m_paneHooks = std::move(hooks); }
    // Shows the window for the main document window, its find text chosen.
    void ShowFind();
    // The document window goes: the search forgets it.
    static void ForgetWindow(KQDocumentWindow* window);

    // The commands, as the buttons and the keys run them.
    void FindNext(bool backward);
    void Replace();
    void ReplaceAll();
    void ReplaceAndFind();

private:
    class Bridge : public CQKDialog {
    public:
        explicit Bridge(KQDlgFindReplace& window) : m_window(window) {}
        void Create() override {}
        void Delete() override {}
        bool Controls2DlgData() override { return m_window.Controls2DlgData(); }
        bool DlgData2Controls() override { return m_window.DlgData2Controls(); }
        void EnableControls(bool) override { m_window.Enable(); }
        void Show() override { m_window.ShowFind(); }
        void Hide() override { m_window.set_visible(false); }
        void SetData(CQKDlgData*) override { m_window.DlgData2Controls(); }

    private:
        KQDlgFindReplace& m_window;
    };

    bool UpdateControls();
    void Enable();
    void Finished(bool succeeded);
    std::wstring ReadText(Gtk::ComboBoxText* combo, bool find);
    std::wstring Text(Gtk::ComboBoxText* combo) const;
    void Fill(Gtk::ComboBoxText* combo, bool find);
    bool Check(char const* id) const;

    KQFindReplaceController& m_controller;
    std::function<KQDocumentWindow*()> m_mainWindow;
    KQDocumentWindow* m_window2Process = nullptr;
    std::unique_ptr<KQDocumentFindHost> m_host;
    SKQFindPaneHooks m_paneHooks;
    Bridge m_bridge{*this};
    Gtk::ComboBoxText* m_find = nullptr;
    Gtk::ComboBoxText* m_replace = nullptr;
    bool m_canEnableControls = false;
    bool m_msgBoxExit = false;
};
