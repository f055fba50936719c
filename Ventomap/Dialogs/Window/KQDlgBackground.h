#pragma once
// The background dialog (dialog 3): a colour, a transparency and a
// picture for a document's map. No command opens it; the document's
// background goes through the controller, which mirrors the document's
// kernel. OK stores the colour and the picture's file through the data;
// Cancel stores nothing.

#include <string>

#include <gtkmm/colorbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/picture.h>
#include <gtkmm/scale.h>

#include "KQDialogWindow.h"

class CKQBackgroundDlgController;

class KQDlgBackground : public KQDialogWindow {
public:
    explicit KQDlgBackground(CQKDialogFactory& factory);

    int GetDlgControllerID() const override;
    int DoModal() override;
    bool DlgData2Controls() override;
    bool Controls2DlgData() override;

    // The picture chosen in the window; empty for none.
    const std::string& GetPicture() const { return m_picture; }
    void SetPicture(const std::string& path);
    int GetTransparency() const;
    void SetTransparency(int percent);

private:
    CKQBackgroundDlgController* BackgroundController() const;
    void OnSelect();

    Gtk::ColorButton* m_color = nullptr;
    Gtk::Entry* m_transparencyText = nullptr;
    Gtk::Scale* m_transparencySlider = nullptr;
    Gtk::Picture* m_preview = nullptr;
    std::string m_picture;
    bool m_syncing = false;
};
