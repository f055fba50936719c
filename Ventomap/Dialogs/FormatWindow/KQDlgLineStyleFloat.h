#pragma once
// The Fill & Line pane: the window of the Line & Fill palette (dialog 10),
// as a widget the format inspector stacks. It binds itself to the
// controller of its dialog ID in the factory it is given. Every control
// writes its field at once; the controller applies it.

#include <gtkmm/builder.h>
#include <gtkmm/colorbutton.h>
#include <gtkmm/scale.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/widget.h>

#include <memory>

#include "IKQDialogWindow.h"
#include "KQPictureDropDown.h"
#include "QKTypes.h"

class CKQLineDlgController;
class CKQLineDlgData;
class CQKDialogFactory;
class CQKWindowDialog;

class KQDlgLineStyleFloat final : public IKQDialogWindow {
public:
    explicit KQDlgLineStyleFloat(CQKDialogFactory& factory);
    ~KQDlgLineStyleFloat();
    KQDlgLineStyleFloat(KQDlgLineStyleFloat const&) = delete;
    KQDlgLineStyleFloat& operator=(KQDlgLineStyleFloat const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // The control that takes the keyboard when the pane is shown.
    Gtk::Widget& FirstControl() { return m_patterns.Widget(); }
    // The wells the document window's colour menu opens.
    Gtk::ColorButton* getLineColorWell() const { return m_lineColor; }
    Gtk::ColorButton* getFGColorWell() const { return m_fgColor; }

    // IKQDialogWindow.
    int GetDlgControllerID() const override { return 10; }
    int DoModal() override { return 1; }
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;

private:
    CKQLineDlgController* Controller() const;
    CKQLineDlgData* Data() const;
    void BuildLists();
    void RedrawPatterns(QKULong foreground, QKULong background);
    void OnColour(Gtk::ColorButton* well, int which);
    void SetTransparency(int value);
    template <class F>
    void Apply(F&& write);

    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    Gtk::ColorButton* m_lineColor = nullptr;
    Gtk::ColorButton* m_fgColor = nullptr;
    Gtk::ColorButton* m_bgColor = nullptr;
    KQPictureDropDown m_lineStyles;
    KQPictureDropDown m_weights;
    KQPictureDropDown m_begins;
    KQPictureDropDown m_ends;
    KQPictureDropDown m_patterns;
    Gtk::Scale* m_weightSlider = nullptr;
    Gtk::SpinButton* m_transparency = nullptr;
    Gtk::Scale* m_transparencySlider = nullptr;
    QKULong m_currPatternFG = 0x00FFFFFFu;
    QKULong m_currPatternBG = 0;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    bool m_bLoading = false;
};
