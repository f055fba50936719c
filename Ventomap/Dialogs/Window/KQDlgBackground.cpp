/*
 * Lets the user choose a colour, a transparency and a picture, and moves the colour and the
 * picture's path between the controls and the controller's data. DoModal loads the controls
 * through DlgData2Controls before the window runs, and the OK button writes them back through
 * Controls2DlgData before it closes. The chosen path is kept in m_picture, with the preview
 * following it. The transparency field and slider update each other, with m_syncing keeping one
 * change from echoing back.
 */
#include "KQDlgBackground.h"

#include <algorithm>
#include <functional>
#include <string>

#include <gtkmm/button.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/filefilter.h>
#include <gtkmm/label.h>

#include "AppDialogStrings.h"
#include "CKQBackgroundDlgController.h"
#include "CKQBackgroundDlgData.h"
#include "Utf16Text.h"

namespace kq_dlg_background {

using S = EAppDialogString;

std::string Utf8(S text)
{
    return platform::text::WideToUtf8(AppDialogString(text));
}

// The picture files the dialog offers.
constexpr const char* kPatterns[] = {"*.jpg", "*.jpeg", "*.bmp", "*.emf", "*.wmf", "*.gif", "*.ico", "*.icon"};

// A colour word: alpha, red, green and blue from the high byte down.
QKULong ColourWord(const Gdk::RGBA& colour)
{
    // Clamps to 0..1, then adds 0.5 so that the cast rounds instead of cutting: 0.5 becomes 127.5
    // + 0.5 = 128. Opaque black gives 0xFF000000.
    auto byte = [](double part) { return static_cast<QKULong>(std::clamp(part, 0.0, 1.0) * 255.0 + 0.5); };
    return byte(colour.get_alpha()) << 24 | byte(colour.get_red()) << 16 | byte(colour.get_green()) << 8 |
           byte(colour.get_blue());
}

// The reverse of ColourWord: 0x80FF0000 gives red 1.0, green and blue 0 and alpha 128/255. Thanks
// to the rounding there, a word comes back unchanged from the round trip.
Gdk::RGBA ColourOf(QKULong word)
{
    Gdk::RGBA colour;
    colour.set_rgba(((word >> 16) & 0xFF) / 255.0, ((word >> 8) & 0xFF) / 255.0, (word & 0xFF) / 255.0,
                    ((word >> 24) & 0xFF) / 255.0);
    return colour;
}

}  // namespace kq_dlg_background

KQDlgBackground::KQDlgBackground(CQKDialogFactory& factory) : KQDialogWindow("background.ui")
{
    using namespace kq_dlg_background;
    set_title(Utf8(S::BackgroundTitle));
    if (auto* label = Part<Gtk::Label>("color_label")) label->set_text(Utf8(S::BackgroundColor));
    if (auto* label = Part<Gtk::Label>("transparency_label")) label->set_text(Utf8(S::BackgroundTransparency));
    m_color = Part<Gtk::ColorButton>("color");
    m_transparencyText = Part<Gtk::Entry>("transparency_text");
    m_transparencySlider = Part<Gtk::Scale>("transparency_slider");
    m_preview = Part<Gtk::Picture>("preview");
    // The field and the slider keep each other's whole value.
    if (m_transparencyText != nullptr)
        m_transparencyText->signal_changed().connect([this] {
            if (m_syncing) return;
            int percent = 0;
            try {
                // stoi reads leading digits, so "50%" counts as 50. Text without a number, such as
                // a field just emptied, or a number too large for int throws.
                percent = std::stoi(m_transparencyText->get_text().raw());
            } catch (const std::exception&) {
                // The slider stays where it is until the field holds a number again.
                return;
            }
            m_syncing = true;
            // Under the flag the slider's handler returns at once, so the field keeps what is
            // being typed: "150" moves the slider to 100 but still reads "150".
            if (m_transparencySlider != nullptr) m_transparencySlider->set_value(std::clamp(percent, 0, 100));
            m_syncing = false;
        });
    if (m_transparencySlider != nullptr)
        m_transparencySlider->signal_value_changed().connect([this] {
            if (m_syncing) return;
            // Without the flag, writing the field would set the slider to the cut value, turning
            // 42.7 into 42 during a drag.
            m_syncing = true;
            if (m_transparencyText != nullptr)
                m_transparencyText->set_text(std::to_string(static_cast<int>(m_transparencySlider->get_value())));
            m_syncing = false;
        });
    struct SButton {
        const char* id;
        S title;
        std::function<void()> pressed;
    };
    const SButton buttons[] = {
        {"select", S::BackgroundSelect, [this] { OnSelect(); }},
        {"remove", S::BackgroundRemove, [this] { SetPicture({}); }},
        {"cancel", S::CancelButton, [this] { close(); }},
        {"ok",
         S::OKButton,
         [this] {
             // The controls are read while the window is still open; the other closing button
             // skips this step, so nothing is stored.
             Controls2DlgData();
             close();
         }},
    };
    for (const SButton& button : buttons)
        if (auto* widget = Part<Gtk::Button>(button.id)) {
            widget->set_label(Utf8(button.title));
            widget->set_use_underline(true);
            // connect copies the function, so the local table may go when the constructor ends.
            widget->signal_clicked().connect(button.pressed);
        }
    // As loaded: no picture, no transparency, black.
    SetPicture({});
    SetTransparency(0);
    if (m_color != nullptr) m_color->set_rgba(Gdk::RGBA("black"));
    set_modal(true);
    Bind(factory);
}

int KQDlgBackground::GetDlgControllerID() const
{
    return CKQBackgroundDlgController::kDialogID;
}

CKQBackgroundDlgController* KQDlgBackground::BackgroundController() const
{
    // Null when no controller is bound or it is of another type; callers test for that.
    return dynamic_cast<CKQBackgroundDlgController*>(Controller());
}

int KQDlgBackground::DoModal()
{
    // A false result is no obstacle: without data or a target the window runs with the controls as
    // they stand.
    DlgData2Controls();
    RunModal();
    return 1;
}

bool KQDlgBackground::DlgData2Controls()
{
    CKQBackgroundDlgController* controller = BackgroundController();
    const CKQBackgroundDlgData* data = controller != nullptr ? controller->GetBackgroundData() : nullptr;
    if (data == nullptr || !data->HasTarget()) return false;
    // kNoColor means the data holds no colour, so the button keeps the one it shows.
    if (m_color != nullptr && data->m_Color.GetValue() != CKQBackgroundDlgData::kNoColor)
        m_color->set_rgba(kq_dlg_background::ColourOf(data->m_Color));
    // An empty path is passed on too, which clears a picture left from an earlier run.
    SetPicture(platform::text::WideToUtf8(data->m_ImagePath.GetValue()));
    return true;
}

bool KQDlgBackground::Controls2DlgData()
{
    CKQBackgroundDlgController* controller = BackgroundController();
    CKQBackgroundDlgData* data = controller != nullptr ? controller->GetBackgroundData() : nullptr;
    if (data == nullptr) return false;
    if (m_color != nullptr) data->SetColor(kq_dlg_background::ColourWord(m_color->get_rgba()), eValueStateKeep);
    // A path that cannot be converted is stored as an empty one.
    data->SetImagePath(platform::text::Utf8ToWide(m_picture).value_or(std::wstring()), eValueStateKeep);
    return true;
}

void KQDlgBackground::SetPicture(const std::string& path)
{
    // The path is kept before the preview is looked at, so the choice is remembered even without
    // that widget.
    m_picture = path;
    if (m_preview == nullptr) return;
    if (path.empty())
        m_preview->set_paintable({});
    else
        m_preview->set_filename(path);
}

int KQDlgBackground::GetTransparency() const
{
    // The slider answers, not the field, so the result is always a whole number within the
    // slider's range, and 0 without a slider.
    return m_transparencySlider != nullptr ? static_cast<int>(m_transparencySlider->get_value()) : 0;
}

void KQDlgBackground::SetTransparency(int percent)
{
    if (m_transparencySlider != nullptr) m_transparencySlider->set_value(std::clamp(percent, 0, 100));
    if (m_transparencyText != nullptr) m_transparencyText->set_text(std::to_string(std::clamp(percent, 0, 100)));
}

void KQDlgBackground::OnSelect()
{
    auto chooser = Gtk::FileChooserNative::create(kq_dlg_background::Utf8(EAppDialogString::BackgroundSelect), *this,
                                                  Gtk::FileChooser::Action::OPEN);
    auto filter = Gtk::FileFilter::create();
    for (const char* pattern : kq_dlg_background::kPatterns) filter->add_pattern(pattern);
    chooser->add_filter(filter);
    // show() does not wait for an answer. The reference captured here keeps the chooser alive
    // after OnSelect has returned.
    chooser->signal_response().connect([this, chooser](int response) {
        // Any answer but ACCEPT leaves the current picture alone.
        if (response == static_cast<int>(Gtk::ResponseType::ACCEPT) && chooser->get_file()) SetPicture(chooser->get_file()->get_path());
    });
    chooser->show();
}
