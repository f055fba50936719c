#pragma once
// The Link pane: the window of the hyperlink dialog (dialog 5), as a widget
// the format inspector stacks. It binds itself to the controller of its
// dialog ID in the factory it is given. Every keystroke in a target field
// rewrites the first selected topic's link; Go to follows it. A search
// selects and replaces its matches in the target field.

#include <gtkmm/builder.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/editable.h>
#include <gtkmm/entry.h>
#include <gtkmm/stack.h>
#include <gtkmm/widget.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "IKQDialogWindow.h"

class CKQHyperLinkDlgController;
class CKQHyperLinkDlgData;
class CQKDialogFactory;
class CQKWindowDialog;

class KQDlgInsertHyperlink final : public IKQDialogWindow {
public:
    // Asks the user for one file (or folder); none when cancelled.
    using PathChooser = std::function<std::optional<std::wstring>(bool folder)>;

    explicit KQDlgInsertHyperlink(CQKDialogFactory& factory);
    ~KQDlgInsertHyperlink();
    KQDlgInsertHyperlink(KQDlgInsertHyperlink const&) = delete;
    KQDlgInsertHyperlink& operator=(KQDlgInsertHyperlink const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // The control that takes the keyboard when the pane is shown.
    Gtk::Widget& FirstControl() { return *m_cmbType; }
    void SetPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }

    // The type pop-up's item of a link type and back: item 0 is no link,
    // item i the type i - 1.
    static int ItemOfType(int type);
    static int TypeOfItem(int item);

    // IKQDialogWindow.
    int GetDlgControllerID() const override { return 5; }
    int DoModal() override { return 1; }
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;
    // A search's match in the shown link's target field; a replacement is
    // written as Go to writes the field (one write).
    int SelText(int start, int end) override;
    void ReplaceSelText(wchar_t const* text) override;

private:
    // The target field of the link type shown; none for a topic link,
    // whose field shows a path and not the text searched.
    Gtk::Editable* TargetField() const;
    CKQHyperLinkDlgController* Controller() const;
    CKQHyperLinkDlgData* Data() const;
    template <class F>
    void Apply(F&& write);
    void OnType();
    void OnChoosePath(bool folder);
    void OnEMail();
    void OnStoreMode(bool absolute);
    void OnGoToHyperlink();
    void FillEMails();

    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    Gtk::DropDown* m_cmbType = nullptr;
    Gtk::Stack* m_tabs = nullptr;
    Gtk::Entry* m_edLinkToURL = nullptr;
    Gtk::Entry* m_edLinkToTopic = nullptr;
    Gtk::Entry* m_edLinkToFile = nullptr;
    Gtk::Entry* m_edLinkToFolder = nullptr;
    Gtk::ComboBoxText* m_cmbLinkToEMail = nullptr;
    Gtk::CheckButton* m_fileRelative = nullptr;
    Gtk::CheckButton* m_fileAbsolute = nullptr;
    Gtk::CheckButton* m_folderRelative = nullptr;
    Gtk::CheckButton* m_folderAbsolute = nullptr;
    PathChooser m_chooser;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    bool m_bLoading = false;
};
