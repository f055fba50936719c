/*
 * Runs the start-up window as one picture whose areas are found by pointer position, not as a
 * button for each choice. Motion lights the enabled area under the pointer, a press stores its
 * choice in m_pressed, and a release in the same area sets m_choice and closes the window. A
 * single widget, m_light, moves from area to area to show the lit or pressed state. The "don't
 * show" mark lives in m_dontShow, which is read from the data before the run and written back at
 * each toggle.
 */
#include "KQDlgStartup.h"

#include <gtkmm/button.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/overlay.h>

#include "CKQStartupDlgController.h"
#include "CKQStartupDlgData.h"
#include "Utf16Text.h"
#include "WindowStrings.h"

namespace kq_dlg_startup {

constexpr char const* kMarkOn = "/org/ventomap/Ventomap/ui/radiobutton_checked.png";
constexpr char const* kMarkOff = "/org/ventomap/Ventomap/ui/radiobutton_unchecked.png";

// The lit and pressed pictures of the areas that take clicks
// (Data/tools/make_startup_picture.py).
struct SStatePictures {
    EKQStartupChoice choice;
    char const* lit;
    char const* pressed;
};

// The names are completed by Light with kResources in front and ".png" behind. A choice without a
// row here gets no picture, since Light then hides m_light.
constexpr SStatePictures kStatePictures[] = {
    {EKQStartupChoice::NewMap, "active_start_to_mind_map", "pressed_start_to_mind_map"},
    {EKQStartupChoice::FromTemplate, "active_create_mind_map_from_template", "pressed_create_mind_map_from_template"},
    {EKQStartupChoice::Open, "active_explore_existing_mind_map", "pressed_explore_existing_mind_map"},
    {EKQStartupChoice::LastEdited, "active_open_last_edited_mind_map", "pressed_open_last_edited_mind_map"},
    {EKQStartupChoice::Outline, "active_outline_new_idea", "pressed_outline_new_idea"},
    {EKQStartupChoice::Brainstorming, "active_brainstorming", "pressed_brainstorming"},
    {EKQStartupChoice::Close, "close_active", "close_pressed"},
};

constexpr char kResources[] = "/org/ventomap/Ventomap/ui/";

// An area that takes clicks, at the point.
std::optional<SKQStartupArea> EnabledAreaAt(double x, double y)
{
    std::optional<SKQStartupArea> area = StartupAreaAt(x, y);
    // A disabled area counts as no area, so it neither lights up nor takes a press.
    if (area && !area->enabled)
        return std::nullopt;
    return area;
}

std::string Utf8(wchar_t const* text)
{
    return platform::text::WideToUtf8(text);
}

}  // namespace kq_dlg_startup

KQDlgStartup::KQDlgStartup(CQKDialogFactory& factory) : KQDialogWindow("startup.ui")
{
    set_title(kq_dlg_startup::Utf8(WindowString(EWindowString::AppTitle)));
    // Undecorated, where the toolkit puts it (GTK places no top-level
    // window); the theme's shadow stays.
    set_decorated(false);
    if (auto* overlay = Part<Gtk::Overlay>("areas")) {
        // Start alignment on both axes makes the margins set in Light act as coordinates from the
        // overlay's top left corner. The widget takes no pointer events, as it would otherwise
        // cover the area it lights and keep the events from the picture. It is added before the
        // labels, so they are drawn above it.
        m_light.set_can_shrink(false);
        m_light.set_can_target(false);
        m_light.set_halign(Gtk::Align::START);
        m_light.set_valign(Gtk::Align::START);
        m_light.set_visible(false);
        overlay->add_overlay(m_light);
    }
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
        click->signal_pressed().connect([this](int, double x, double y) { OnPress(x, y); });
        click->signal_released().connect([this](int, double x, double y) { OnRelease(x, y); });
        picture->add_controller(click);
        auto motion = Gtk::EventControllerMotion::create();
        // Entering is handled like motion, so an area lights at once even if the pointer then
        // rests.
        motion->signal_enter().connect([this](double x, double y) { OnMotion(x, y); });
        motion->signal_motion().connect([this](double x, double y) { OnMotion(x, y); });
        motion->signal_leave().connect([this] { Light(std::nullopt, false); });
        picture->add_controller(motion);
    }
    // Shows the mark for the initial m_dontShow; DoModal loads the stored value later.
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
        // Count as the label means that the area has no text.
        if (area.label == EDialogString::Count)
            continue;
        // The label lies inside its area and lets clicks through to the
        // picture, which decides by the click area's shape.
        auto* label = Gtk::make_managed<Gtk::Label>(kq_dlg_startup::Utf8(DialogString(area.label)));
        label->set_wrap(true);
        label->set_justify(Gtk::Justification::CENTER);
        label->set_halign(Gtk::Align::START);
        label->set_valign(Gtk::Align::START);
        // Leaves 8 pixels free on each side: an area 200 wide gets a label 184 wide. The tiny
        // maximum in characters keeps the natural width small, so the requested width decides
        // where the text wraps.
        label->set_size_request(area.width - 16, -1);
        label->set_max_width_chars(1);
        label->set_margin_start(area.originX + area.x + 8);
        // Puts the label's top 16 pixels above the area's middle. With a height of 80 it starts 24
        // below the area's top, which centres a text 32 high; a taller one reaches further down.
        label->set_margin_top(area.originY + area.y + area.height / 2 - 16);
        label->set_can_target(false);
        label->set_sensitive(area.enabled);
        label->add_css_class("startup-area");
        overlay->add_overlay(*label);
    }
}

void KQDlgStartup::OnMotion(double x, double y)
{
    // While pressed, the pressed picture stays.
    if (!m_pressed)
        Light(kq_dlg_startup::EnabledAreaAt(x, y), false);
}

void KQDlgStartup::OnPress(double x, double y)
{
    std::optional<SKQStartupArea> const area = kq_dlg_startup::EnabledAreaAt(x, y);
    // Cleared first, so a press outside the enabled areas also drops a choice left from a press
    // that had no release.
    m_pressed.reset();
    if (area)
        m_pressed = area->choice;
    Light(area, true);
}

void KQDlgStartup::OnRelease(double x, double y)
{
    std::optional<SKQStartupArea> const area = kq_dlg_startup::EnabledAreaAt(x, y);
    // Dragging out of the pressed area before letting go cancels the choice. This is worked out
    // before m_pressed is cleared, and clearing it lets OnMotion light areas again.
    bool const chosen = area && m_pressed && *m_pressed == area->choice;
    m_pressed.reset();
    Light(area, false);
    if (!chosen)
        return;
    m_choice = area->choice;
    close();
}

void KQDlgStartup::Light(std::optional<SKQStartupArea> const& area, bool pressed)
{
    char const* name = nullptr;
    if (area)
        for (auto const& pictures : kq_dlg_startup::kStatePictures)
            if (pictures.choice == area->choice)
                name = pressed ? pictures.pressed : pictures.lit;
    // Reached without an area or without a matching row; past this test the area is known to be
    // set.
    if (name == nullptr) {
        m_light.set_visible(false);
        return;
    }
    m_light.set_resource(std::string(kq_dlg_startup::kResources) + name + ".png");
    m_light.set_margin_start(area->originX + area->x);
    m_light.set_margin_top(area->originY + area->y);
    m_light.set_visible(true);
}

int KQDlgStartup::DoModal()
{
    // Only OnRelease sets another choice, so any other way of closing leaves Close, even if the
    // window ran before with a different result.
    m_choice = EKQStartupChoice::Close;
    // The target has to be set before DlgData2Controls, which reads nothing from data without one.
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
    // Written to the data at once, so the setting does not depend on how the window is closed.
    m_dontShow = !m_dontShow;
    ShowMark();
    Controls2DlgData();
}

void KQDlgStartup::ShowMark()
{
    if (m_mark != nullptr)
        m_mark->set_resource(m_dontShow ? kq_dlg_startup::kMarkOn : kq_dlg_startup::kMarkOff);
}
