#pragma once
// The Symbols pane: the window of the icons palette (dialog 12), as a
// widget the format inspector stacks. The current set's symbols show as a
// grid of 16 by 16 pictures (the image list control the page bar uses, in
// a host view of its own) with their names as tool tips, the symbols every
// selected topic carries selected; below it, the pop-up of the symbol
// sets. A click on a symbol and a set chosen go to the controller; a
// symbol dragged out of the grid carries its number to the map.

#include <gtkmm/builder.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/widget.h>

#include <memory>

#include "CQKListener.h"
#include "CVJImageList.h"
#include "IKQDialogWindow.h"
#include "KQHostView.h"
#include "KQIconGridFill.h"

class CKQIconViewDlgController;
class CKQIconViewDlgData;
class CQKDialogFactory;
class CQKWindowDialog;
class CVJImageListControl;

class KQDlgIconsView final : public IKQDialogWindow {
public:
    explicit KQDlgIconsView(CQKDialogFactory& factory);
    ~KQDlgIconsView();
    KQDlgIconsView(KQDlgIconsView const&) = delete;
    KQDlgIconsView& operator=(KQDlgIconsView const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // The control that takes the keyboard when the pane is shown.
    Gtk::Widget& FirstControl() { return m_view; }

    // IKQDialogWindow.
    int GetDlgControllerID() const override { return 12; }
    int DoModal() override { return 1; }
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;

private:
    // Hands the grid's notifications to the window.
    class GridListener : public CQKListener {
    public:
        explicit GridListener(KQDlgIconsView& window) : m_window(window) {}
        QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    private:
        KQDlgIconsView& m_window;
    };

    CKQIconViewDlgController* Controller() const;
    CKQIconViewDlgData* Data() const;
    QKLong OnGridNotify(CQKNotification* n);
    void OnSetChosen();
    void Rebuild(CKQIconViewDlgData const& data);
    void ShowSelection(CKQIconViewDlgData const& data);

    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    Gtk::DropDown* m_sets = nullptr;
    KQHostView m_view;
    std::unique_ptr<CVJImageListControl> m_grid;
    // What the grid shows before the controller's first list.
    CVJImageList m_emptyList{false, 0};
    GridListener m_listener{*this};
    KQIconGridFill m_fill;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    bool m_bLoading = false;
};
