#include "KQDlgStartup.h"

#include <gtkmm/button.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/overlay.h>

#include "CKQStartupDlgController.h"
#include "CKQStartupDlgData.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_dlg_startup {

constexpr char const* kMarkOn = "/org/ventomap/Ventomap/ui/radiobutton_checked.png";
constexpr char const* kMarkOff = "/org/ventomap/Ventomap/ui/radiobutton_unchecked.png";

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text);
}

}  // namespace kq_dlg_startup

KQDlgStartup::KQDlgStartup(CQKDialogFactory& factory) : KQDialogWindow("startup.ui")
{
    set_title(kq_dlg_startup::Utf8(WindowString(EWindowString::AppTitle)));
    PlaceLabels();
    if (auto* welcome = Part<Gtk::Label>("welcome"))
        welcome->set_text(kq_dlg_startup::Utf8(DialogString(EDialogString::StartupWelcome)));
    if (auto* label = Part<Gtk::Label>("dont-show-label"))
        label->set_text(kq_dlg_startup::Utf8(DialogString(EDialogString::StartupDontShow)));
    m_mark = Part<Gtk::Picture>("dont-show-mark");
    if (auto* button = Part<Gtk::Button>("dont-show"))
        button->signal_clicked().connect([this] { ToggleDontShow(); });
    if (auto* picture = Part<Gtk::Widget>("picture")) {
        auto click = Gtk::GestureClick::create();
        click->signal_released().connect([this](int, double x, double y) { OnClick(x, y); });
        picture->add_controller(click);
    }
    ShowMark();
    Bind(factory);
}

int KQDlgStartup::GetDlgControllerID() const
{
    return CKQStartupDlgController::kDialogID;
}

void KQDlgStartup::PlaceLabels()
{
    auto* overlay = Part<Gtk::Overlay>("areas");
    if (overlay == nullptr)
        return;
    for (SKQStartupArea const& area : kStartupAreas) {
        if (area.label == EDialogString::Count)
            continue;
        // The label lies inside its area and lets clicks through to the
        // picture, which decides by the click area's shape.
        auto* label = Gtk::make_managed<Gtk::Label>(kq_dlg_startup::Utf8(DialogString(area.label)));
        label->set_wrap(true);
        label->set_justify(Gtk::Justification::CENTER);
        label->set_halign(Gtk::Align::START);
        label->set_valign(Gtk::Align::START);
        label->set_size_request(area.width - 16, -1);
        label->set_max_width_chars(1);
        label->set_margin_start(area.originX + area.x + 8);
        label->set_margin_top(area.originY + area.y + area.height / 2 - 16);
        label->set_can_target(false);
        label->set_sensitive(area.enabled);
        label->add_css_class("startup-area");
        overlay->add_overlay(*label);
    }
}

void KQDlgStartup::OnClick(double x, double y)
{
    std::optional<SKQStartupArea> const area = StartupAreaAt(x, y);
    if (!area || !area->enabled)
        return;
    m_choice = area->choice;
    close();
}

int KQDlgStartup::DoModal()
{
    m_choice = EKQStartupChoice::Close;
    if (CKQStartupDlgData* data = Data())
        data->SetTarget(true);
    DlgData2Controls();
    RunModal();
    return 1;
}

CKQStartupDlgData* KQDlgStartup::Data() const
{
    auto* controller = dynamic_cast<CKQStartupDlgController*>(Controller());
    return controller != nullptr ? controller->GetStartupData() : nullptr;
}

bool KQDlgStartup::DlgData2Controls()
{
    CKQStartupDlgData const* data = Data();
    if (data == nullptr || !data->HasTarget())
        return false;
    m_dontShow = data->DontShow();
    ShowMark();
    return true;
}

bool KQDlgStartup::Controls2DlgData()
{
    CKQStartupDlgData* data = Data();
    if (data == nullptr)
        return false;
    data->SetDontShow(m_dontShow);
    return true;
}

void KQDlgStartup::ToggleDontShow()
{
    m_dontShow = !m_dontShow;
    ShowMark();
    Controls2DlgData();
}

void KQDlgStartup::ShowMark()
{
    if (m_mark != nullptr)
        m_mark->set_resource(m_dontShow ? kq_dlg_startup::kMarkOn : kq_dlg_startup::kMarkOff);
}
