#pragma once
// The Format pane: the window of the Format Topic dialog (dialog 0), as a
// widget the format inspector stacks. It binds itself to the controller of
// its dialog ID in the factory it is given, so a host only makes it.
// Every control writes its field at once; the controller applies it.

#include <gtkmm/builder.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/picture.h>
#include <gtkmm/spinbutton.h>
#include <gtkmm/togglebutton.h>
#include <gtkmm/widget.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "IKQDialogWindow.h"
#include "KQPictureDropDown.h"

class CKQFormatTopicDlgController;
class CKQFormatTopicDlgData;
class CQKDialogFactory;
class CQKWindowDialog;

class KQDlgFormatTopic final : public IKQDialogWindow {
public:
    // Asks the user for a picture file; none when cancelled.
    using PictureChooser = std::function<std::optional<std::wstring>()>;

    explicit KQDlgFormatTopic(CQKDialogFactory& factory);
    ~KQDlgFormatTopic();
    KQDlgFormatTopic(KQDlgFormatTopic const&) = delete;
    KQDlgFormatTopic& operator=(KQDlgFormatTopic const&) = delete;

    Gtk::Widget& widget() { return *m_content; }
    // The control that takes the keyboard when the pane is shown.
    Gtk::Widget& FirstControl() { return m_shapes.Widget(); }
    void SetPictureChooser(PictureChooser chooser) { m_chooser = std::move(chooser); }

    // IKQDialogWindow.
    int GetDlgControllerID() const override { return 0; }
    int DoModal() override { return 1; }
    bool Controls2DlgData() override;
    void EnableControls(bool enable) override;
    void SetData(CQKDlgData* data) override;

private:
    CKQFormatTopicDlgController* Controller() const;
    CKQFormatTopicDlgData* Data() const;
    void BuildShapeList(bool callout);
    void BuildLineStyleList();
    void OnShapeChosen(int index);
    bool OpenImage();
    void UpdateImageView();
    void SelectAlignment();
    void SetAlignment();
    void SetMargins();
    void OnMarginChanged(int side);
    void OnUseLeftMargin();
    void WireLengths();
    void SetTexts();
    template <class F>
    void Apply(F&& write);

    Glib::RefPtr<Gtk::Builder> m_builder;
    Gtk::Widget* m_content = nullptr;
    KQPictureDropDown m_shapes;
    KQPictureDropDown m_lineStyles;
    KQPictureDropDown m_anchors;
    Gtk::Picture* m_shapeView = nullptr;
    std::array<Gtk::ToggleButton*, 4> m_imageButtons{};
    std::array<Gtk::ToggleButton*, 6> m_alignButtons{};
    std::array<Gtk::SpinButton*, 4> m_margins{};
    Gtk::CheckButton* m_useLeftMargin = nullptr;
    Gtk::SpinButton* m_padding = nullptr;
    Gtk::SpinButton* m_prefWidth = nullptr;
    Gtk::SpinButton* m_fromParent = nullptr;
    Gtk::SpinButton* m_between = nullptr;
    PictureChooser m_chooser;
    std::unique_ptr<CQKWindowDialog> m_bridge;
    int m_nImageID = -1;
    int m_nShownImageID = -2;
    int m_nLastSelection = 1;
    std::optional<bool> m_builtForCallout;
    bool m_bIsCallout = false;
    int m_nImageAlign = 0;
    int m_nTextAlign = 0;
    bool m_bLoading = false;
};
