/*
 * Shows and edits the start and due dates, duration, resources and completion held in a
 * CKQTaskInfoFloatDlgData. Handlers write single fields through Apply, or directly for the
 * calendars, to the data that the bridge's controller hands out, and SetData fills the controls
 * from it. While code sets controls, m_bLoading is up and the handlers write nothing. The check
 * boxes decide whether the calendars and the duration field can be used, while the date and
 * duration values stay in the data when a box is off.
 */
#include "KQDlgTaskInfoFloat.h"

#include <gtkmm/box.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include <cmath>
#include <tuple>

#include "CKQTaskInfoFloatDlgController.h"
#include "CKQTaskInfoFloatDlgData.h"
#include "CQKDate.h"
#include "CQKWindowDialog.h"
#include "KQEditableRange.h"
#include "KQFormatPaneResources.h"
#include "TaskLinkWindowStrings.h"
#include "Utf16Text.h"

namespace task_info_pane {

Glib::ustring Text(ETaskLinkString text)
{
    return platform::text::WideToUtf8(TaskLinkString(text));
}

std::wstring Wide(Glib::ustring const& text)
{
    // Text that cannot be converted becomes an empty string instead of an error.
    return platform::text::Utf8ToWide(text.raw()).value_or(std::wstring());
}

// The pop-up's tag of a unit and back: months, weeks, days, hours.
constexpr int kUnitOfTag[] = {4, 3, 2, 1};

void ShowDay(Gtk::Calendar& calendar, double day)
{
    CQKDate date;
    date.LoadDouble(day);
    // An invalid date leaves the calendar on the day it already shows.
    if (!date.IsValid())
        return;
    // The calendar gets midnight of that day, so the time of day is lost in the control; DayOf
    // takes it from the stored date again.
    calendar.select_day(Glib::DateTime::create_local(static_cast<int>(date.m_Year), static_cast<int>(date.m_Month),
                                                     static_cast<int>(date.m_Day), 0, 0, 0.0));
}

// The calendar's day at the time of day of the date it replaces.
double DayOf(Gtk::Calendar const& calendar, double replaced)
{
    CQKDate date;
    // Loading the old date first brings in its time of day, and then just the year, month and day
    // are overwritten. A date of 5 March 14:30 with 9 March chosen becomes 9 March 14:30.
    date.LoadDouble(replaced);
    Glib::DateTime const chosen = calendar.get_date();
    date.m_Year = chosen.get_year();
    date.m_Month = chosen.get_month();
    date.m_Day = chosen.get_day_of_month();
    return date.CreateDouble();
}

}  // namespace task_info_pane

KQDlgTaskInfoFloat::KQDlgTaskInfoFloat(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("taskinfo.ui"))
{
    using namespace task_info_pane;
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_grid = m_builder->get_widget<Gtk::Widget>("grid");
    m_chkStart = m_builder->get_widget<Gtk::CheckButton>("chkStartDate");
    m_chkDue = m_builder->get_widget<Gtk::CheckButton>("chkDueDate");
    m_chkDuration = m_builder->get_widget<Gtk::CheckButton>("chkDuration");
    m_clndrStart = m_builder->get_widget<Gtk::Calendar>("clndrStart");
    m_clndrDue = m_builder->get_widget<Gtk::Calendar>("clndrDue");
    m_edDuration = m_builder->get_widget<Gtk::SpinButton>("edDuration");
    m_edResources = m_builder->get_widget<Gtk::Entry>("edResources");
    m_edComplete = m_builder->get_widget<Gtk::SpinButton>("edComplete");
    m_chkStart->set_label(Text(ETaskLinkString::StartDate));
    m_chkDue->set_label(Text(ETaskLinkString::DueDate));
    m_chkDuration->set_label(Text(ETaskLinkString::Duration));
    // The casts give both tuples the same type, which a braced list in a range-for needs; Entry
    // and SpinButton pointers would not match.
    for (auto const& [id, text, control] :
         {std::tuple{"resourcesLabel", ETaskLinkString::Resources, static_cast<Gtk::Widget*>(m_edResources)},
          std::tuple{"completeLabel", ETaskLinkString::Complete, static_cast<Gtk::Widget*>(m_edComplete)}}) {
        auto* label = m_builder->get_widget<Gtk::Label>(id);
        label->set_text_with_mnemonic(Text(text));
        label->set_mnemonic_widget(*control);
    }
    // The order has to match kUnitOfTag: months is tag 0 and unit 4, weeks 1 and 3, days 2 and 2,
    // hours 3 and 1.
    auto units = Gtk::StringList::create({Text(ETaskLinkString::Months), Text(ETaskLinkString::Weeks),
                                          Text(ETaskLinkString::Days), Text(ETaskLinkString::Hours)});
    m_cmbDurationMeasure = Gtk::make_managed<Gtk::DropDown>(units);
    // Starts on days. This stays selected if the data's unit has no tag, since SetData then leaves
    // the pop-up alone.
    m_cmbDurationMeasure->set_selected(2);
    m_builder->get_widget<Gtk::Box>("unitBox")->append(*m_cmbDurationMeasure);
    // Values outside a field's range are refused: the field shows its last
    // value again and nothing is applied.
    m_edDuration->set_update_policy(Gtk::SpinButton::UpdatePolicy::IF_VALID);
    m_edComplete->set_update_policy(Gtk::SpinButton::UpdatePolicy::IF_VALID);
    m_chkStart->set_name("chkStartDate");
    m_chkDue->set_name("chkDueDate");
    m_chkDuration->set_name("chkDuration");
    m_clndrStart->set_name("clndrStart");
    m_clndrDue->set_name("clndrDue");
    m_edResources->set_name("edResources");

    m_chkStart->signal_toggled().connect([this] { OnStartDate(); });
    m_chkDue->signal_toggled().connect([this] { OnDueDate(); });
    m_chkDuration->signal_toggled().connect([this] { OnDuration(); });
    m_clndrStart->signal_day_selected().connect([this] { OnDayChosen(true); });
    m_clndrDue->signal_day_selected().connect([this] { OnDayChosen(false); });
    m_edDuration->signal_value_changed().connect([this] { OnDurationChanged(); });
    m_edComplete->signal_value_changed().connect([this] { OnCompleteChanged(); });
    m_cmbDurationMeasure->property_selected().signal_changed().connect([this] { OnDurationMeasureChanged(); });
    // Resources are written on Enter and when the keyboard leaves the field, not at each keystroke
    // as the text is typed.
    m_edResources->signal_activate().connect([this] { OnResourcesChanged(); });
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect([this] { OnResourcesChanged(); });
    m_edResources->add_controller(focus);

    // Comes last, so that the controls and handlers exist before data can arrive. SetData needs
    // the stored pointer to find its controller, hence the separate call that fills the pane.
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
    m_bridge->DlgData2Controls();
}

KQDlgTaskInfoFloat::~KQDlgTaskInfoFloat()
{
    // The bridge refers to this window, so it is let go before the widgets are.
    m_bridge.reset();
}

int KQDlgTaskInfoFloat::TagOfUnit(int unit)
{
    // Searches the table from the unit's side: unit 3 is found at tag 1. A unit not in it, such as
    // 0 or 5, gives -1.
    for (int tag = 0; tag < 4; ++tag)
        if (task_info_pane::kUnitOfTag[tag] == unit)
            return tag;
    return -1;
}

int KQDlgTaskInfoFloat::UnitOfTag(int tag)
{
    // The bounds test also covers a pop-up with nothing selected, whose position becomes -1 in the
    // callers' cast to int.
    return tag >= 0 && tag < 4 ? task_info_pane::kUnitOfTag[tag] : -1;
}

CKQTaskInfoFloatDlgController* KQDlgTaskInfoFloat::Controller() const
{
    // Looked up at each call and null without a bridge or with a controller of another type, so
    // the result must be tested.
    return m_bridge ? dynamic_cast<CKQTaskInfoFloatDlgController*>(m_bridge->GetController()) : nullptr;
}

CKQTaskInfoFloatDlgData* KQDlgTaskInfoFloat::Data() const
{
    CKQTaskInfoFloatDlgController* controller = Controller();
    return controller != nullptr ? controller->GetTaskInfoData() : nullptr;
}

template <class F>
void KQDlgTaskInfoFloat::Apply(F&& write)
{
    CKQTaskInfoFloatDlgData* data = Data();
    // During filling the write is dropped; otherwise SetData would store its own truncated display
    // values back into the data.
    if (m_bLoading || data == nullptr)
        return;
    write(*data);
}

void KQDlgTaskInfoFloat::EnableDateControls()
{
    // The unit pop-up is not switched here: choosing a unit marks the duration as enabled by
    // itself.
    m_clndrStart->set_sensitive(m_chkStart->get_active());
    m_clndrDue->set_sensitive(m_chkDue->get_active());
    m_edDuration->set_sensitive(m_chkDuration->get_active());
}

void KQDlgTaskInfoFloat::OnStartDate()
{
    // Runs even while the pane is being filled, and before grab_focus, because an insensitive
    // calendar cannot take the keyboard.
    EnableDateControls();
    bool const on = m_chkStart->get_active();
    Apply([on](CKQTaskInfoFloatDlgData& data) { data.SetStartEnabled(on, eValueStateKeep); });
    // Focus moves only when the user ticks the box; data arriving from elsewhere must not pull the
    // keyboard away.
    if (on && !m_bLoading)
        m_clndrStart->grab_focus();
}

void KQDlgTaskInfoFloat::OnDueDate()
{
    EnableDateControls();
    bool const on = m_chkDue->get_active();
    Apply([on](CKQTaskInfoFloatDlgData& data) { data.SetDueEnabled(on, eValueStateKeep); });
    if (on && !m_bLoading)
        m_clndrDue->grab_focus();
}

// The duration's check box says whether the topics carry a duration: its
// flag follows the box both ways.
void KQDlgTaskInfoFloat::OnDuration()
{
    EnableDateControls();
    bool const on = m_chkDuration->get_active();
    // Unlike the two dates, ticking this box leaves the keyboard where it is.
    Apply([on](CKQTaskInfoFloatDlgData& data) { data.SetDurationEnabled(on, eValueStateKeep); });
}

// A due day before the start's is replaced by the start's.
void KQDlgTaskInfoFloat::OnDayChosen(bool start)
{
    CKQTaskInfoFloatDlgData* data = Data();
    if (m_bLoading || data == nullptr)
        return;
    // With the start on 7 May, choosing 3 May as due moves the due calendar to 7 May, and that day
    // is what gets stored.
    if (!start && m_clndrDue->get_date().compare(m_clndrStart->get_date()) < 0) {
        // Selecting the day from code can emit day_selected again; the flag makes that inner call
        // return without writing.
        m_bLoading = true;
        m_clndrDue->select_day(m_clndrStart->get_date());
        m_bLoading = false;
    }
    // The stored date is passed along before it is overwritten, because its time of day is kept.
    if (start)
        data->SetStartDate(task_info_pane::DayOf(*m_clndrStart, data->m_StartDate), eValueStateKeep);
    else
        data->SetDueDate(task_info_pane::DayOf(*m_clndrDue, data->m_DueDate), eValueStateKeep);
}

// A duration entered means the topics carry one.
void KQDlgTaskInfoFloat::OnDurationChanged()
{
    int const value = m_edDuration->get_value_as_int();
    Apply([value](CKQTaskInfoFloatDlgData& data) {
        data.SetDurationEnabled(true, eValueStateKeep);
        data.SetDuration(value, eValueStateKeep);
    });
    // The data has its flag by now, so the box is ticked under m_bLoading to keep OnDuration from
    // writing it again.
    if (!m_bLoading && !m_chkDuration->get_active()) {
        m_bLoading = true;
        m_chkDuration->set_active(true);
        EnableDateControls();
        m_bLoading = false;
    }
}

void KQDlgTaskInfoFloat::OnDurationMeasureChanged()
{
    // Without a valid selection there is no unit to store, and the duration is not enabled either.
    int const unit = UnitOfTag(static_cast<int>(m_cmbDurationMeasure->get_selected()));
    if (unit < 0)
        return;
    Apply([unit](CKQTaskInfoFloatDlgData& data) {
        data.SetDurationEnabled(true, eValueStateKeep);
        data.SetTimeUnits(static_cast<EVJStdTime>(unit), eValueStateKeep);
    });
}

void KQDlgTaskInfoFloat::OnResourcesChanged()
{
    std::wstring const text = task_info_pane::Wide(m_edResources->get_text());
    Apply([&text](CKQTaskInfoFloatDlgData& data) { data.SetResources(text, eValueStateKeep); });
}

void KQDlgTaskInfoFloat::OnCompleteChanged()
{
    int const percent = m_edComplete->get_value_as_int();
    // The data holds a fraction: 45 in the field is stored as 0.45. The divisor has to stay a
    // floating-point number, as integer division would give 0 for anything below 100.
    Apply([percent](CKQTaskInfoFloatDlgData& data) { data.SetComplete(percent / 100.0, eValueStateKeep); });
}

bool KQDlgTaskInfoFloat::Controls2DlgData()
{
    CKQTaskInfoFloatDlgData* data = Data();
    if (data == nullptr)
        return false;
    // Dates and duration are written whether or not their boxes are ticked; the three enabled
    // flags tell whether they count.
    Apply([this](CKQTaskInfoFloatDlgData& d) {
        d.SetStartEnabled(m_chkStart->get_active(), eValueStateKeep);
        d.SetDueEnabled(m_chkDue->get_active(), eValueStateKeep);
        d.SetDurationEnabled(m_chkDuration->get_active(), eValueStateKeep);
        d.SetStartDate(task_info_pane::DayOf(*m_clndrStart, d.m_StartDate), eValueStateKeep);
        d.SetDueDate(task_info_pane::DayOf(*m_clndrDue, d.m_DueDate), eValueStateKeep);
        d.SetDuration(m_edDuration->get_value_as_int(), eValueStateKeep);
        if (int const unit = UnitOfTag(static_cast<int>(m_cmbDurationMeasure->get_selected())); unit >= 0)
            d.SetTimeUnits(static_cast<EVJStdTime>(unit), eValueStateKeep);
        d.SetResources(task_info_pane::Wide(m_edResources->get_text()), eValueStateKeep);
        d.SetComplete(m_edComplete->get_value_as_int() / 100.0, eValueStateKeep);
    });
    // True means that there was data. While m_bLoading is set, Apply has written nothing and the
    // result is the same.
    return true;
}

void KQDlgTaskInfoFloat::EnableControls(bool enable)
{
    m_grid->set_sensitive(enable);
}

void KQDlgTaskInfoFloat::SetData(CQKDlgData* plain)
{
    auto* data = dynamic_cast<CKQTaskInfoFloatDlgData*>(plain);
    if (data == nullptr || Controller() == nullptr)
        return;
    m_bLoading = true;
    // In this method m_EditEnabled governs the completion field alone; the dates and the duration
    // follow their check boxes.
    m_edComplete->set_sensitive(data->m_EditEnabled);
    m_chkStart->set_active(data->m_StartEnabled);
    m_chkDue->set_active(data->m_DueEnabled);
    m_chkDuration->set_active(data->m_DurationEnabled);
    task_info_pane::ShowDay(*m_clndrStart, data->m_StartDate);
    task_info_pane::ShowDay(*m_clndrDue, data->m_DueDate);
    // The field works in whole units, so a stored duration of 2.75 is shown as 2. The stored value
    // keeps its fraction until a value is written from the field.
    m_edDuration->set_value(std::trunc(data->m_Duration.GetValue()));
    m_edComplete->set_value(std::trunc(data->m_Complete.GetValue() * 100.0));
    m_edResources->set_text(platform::text::WideToUtf8(data->m_Resources.GetValue()));
    if (int const tag = TagOfUnit(data->m_TimeUnits); tag >= 0)
        m_cmbDurationMeasure->set_selected(static_cast<guint>(tag));
    // Needed although the boxes' handlers call it too: a box that already had the right state
    // emits no signal.
    EnableDateControls();
    m_bLoading = false;
}

int KQDlgTaskInfoFloat::SelText(int start, int end)
{
    // Searches work on the resources text alone; the result is 1 when the range was selected and 0
    // when not.
    return kq_editable_range::Select(*m_edResources, start, end) ? 1 : 0;
}

void KQDlgTaskInfoFloat::ReplaceSelText(wchar_t const* text)
{
    kq_editable_range::Replace(*m_edResources, text != nullptr ? text : L"");
    // The field has no changed handler, so text replaced by code must be written here. A null text
    // is taken as empty.
    OnResourcesChanged();
}
