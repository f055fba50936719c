/*
 * Builds the export sheet and carries values between its widgets and a KQExportWizard, which holds
 * the settings and runs the export. The constructor makes a button and a stack page for each kind
 * once, and DoModal fills them anew at each showing. The image, iPod and calendar controls report
 * changes as they happen, and a reload then shows what the presenter made of them; the HTML,
 * outline and RTF pages are read when Next is pressed. Two flags tie this together: m_loading
 * keeps handlers from taking a programmatic change for the user's, and m_exporting tells Ended
 * whether Next or something else closed the sheet.
 */
#include "KQDlgExport.h"

#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/grid.h>
#include <gtkmm/picture.h>
#include <gtkmm/separator.h>

#include <cstdlib>
#include <cwchar>

#include "CKQImExportDlgData.h"
#include "ExportWindowStrings.h"
#include "KQCalendarChooserMenu.h"
#include "KQDialogPictures.h"
#include "KQExportIpodPresenter.h"
#include "KQExportWizard.h"
#include "KQFilePanel.h"
#include "KQImExportPresenter.h"
#include "ModalWindow.h"
#include "Utf16Text.h"

namespace kq_dlg_export {

using S = EExportWindowString;
// The page stack, the kind buttons and the Alt+digit keys all index by kind, so the constructor's
// page list has to change together with this count.
constexpr int kKindCount = KQExportWizard::eKindCount;
constexpr int kMargin = 12;
// Items of the calendar chooser shown where a menu has its separators.
constexpr char const* kSeparatorText = "\u2014\u2014\u2014\u2014\u2014";

std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

// Text that cannot be converted comes back as an empty string, so callers cannot tell it from an
// empty field.
std::wstring Wide(Glib::ustring const& text)
{
    return platform::text::Utf8ToWide(text.raw()).value_or(L"");
}

// The second argument makes an underscore in the caption mark its mnemonic. The button is managed,
// so the container it is appended to owns it.
Gtk::CheckButton* Check(S text)
{
    return Gtk::make_managed<Gtk::CheckButton>(ExportWindowText(text), true);
}

// A row of radio buttons of one group.
template <std::size_t N>
void Group(std::array<Gtk::CheckButton*, N>& buttons, std::array<S, N> const& texts)
{
    // The first button leads the group and the others join it, so turning one on turns the rest
    // off. No button is on until SetRow or the user picks one.
    for (std::size_t n = 0; n < N; ++n) {
        buttons[n] = Check(texts[n]);
        if (n > 0)
            buttons[n]->set_group(*buttons[0]);
    }
}

// The index of the button that is on; a group with none on counts as row 0, so the result is a
// valid index in every case.
template <std::size_t N>
int Row(std::array<Gtk::CheckButton*, N> const& buttons)
{
    for (std::size_t n = 0; n < N; ++n)
        if (buttons[n]->get_active())
            return static_cast<int>(n);
    return 0;
}

// A row outside the group, such as -1 or 3 for three buttons, leaves the choice as it is. A real
// change makes both the button going off and the one going on emit toggled, which is why loaders
// raise m_loading first.
template <std::size_t N>
void SetRow(std::array<Gtk::CheckButton*, N> const& buttons, int row)
{
    if (row >= 0 && static_cast<std::size_t>(row) < N)
        buttons[static_cast<std::size_t>(row)]->set_active(true);
}

Gtk::Box* Column()
{
    auto* box = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    box->set_margin(kMargin);
    return box;
}

// A mnemonic label before its field.
Gtk::Box* Labelled(S text, Gtk::Widget& field)
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* label = Gtk::make_managed<Gtk::Label>(ExportWindowText(text), true);
    // The label's Alt+letter goes to the field. For combo boxes StepWithKeys replaces what that
    // mnemonic does.
    label->set_mnemonic_widget(field);
    row->append(*label);
    row->append(field);
    return row;
}

Gtk::Entry* Field(int width)
{
    auto* entry = Gtk::make_managed<Gtk::Entry>();
    entry->set_width_chars(width);
    return entry;
}

// Reads leading digits and ignores what follows: "640px" gives 640, and text with no leading
// number gives 0.
int IntegerOf(Glib::ustring const& text)
{
    return static_cast<int>(std::wcstol(Wide(text).c_str(), nullptr, 10));
}

// Up, Down, Home and End step through a choice's items in place, as a
// pop-up button does, without opening its list.
void StepWithKeys(Gtk::ComboBoxText& choice)
{
    auto keys = Gtk::EventControllerKey::create();
    // In the capture phase the controller sees the key before the widgets inside the combo box,
    // which would otherwise handle it themselves.
    keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
    keys->signal_key_pressed().connect(
        [&choice](guint key, guint, Gdk::ModifierType state) {
            // Alt and Ctrl combinations are passed on, so that shortcuts keep working while a
            // choice has the keyboard.
            if ((state & (Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::CONTROL_MASK)) != Gdk::ModifierType{})
                return false;
            // A null parent makes the C call count the top-level rows, which for this flat list is
            // the number of items.
            int const count = gtk_tree_model_iter_n_children(choice.get_model()->gobj(), nullptr);
            // This is -1 when nothing is chosen; Down then goes to item 0, while Up gives -2 and
            // is dropped by the range check below.
            int const row = choice.get_active_row_number();
            int next = row;
            switch (key) {
            case GDK_KEY_Up:
                next = row - 1;
                break;
            case GDK_KEY_Down:
                next = row + 1;
                break;
            case GDK_KEY_Home:
                next = 0;
                break;
            case GDK_KEY_End:
                next = count - 1;
                break;
            default:
                return false;
            }
            // There is no wrapping: with 5 items, Down on row 4 gives 5 and nothing changes. The
            // key is consumed all the same. A step that does change the row emits changed, so it
            // reaches the same handler as a choice from the list.
            if (next >= 0 && next < count && next != row)
                choice.set_active(next);
            return true;
        },
        false);
    choice.add_controller(keys);
    // Its label's mnemonic gives it the keyboard without opening the list.
    choice.signal_mnemonic_activate().connect(
        [&choice](bool) {
            choice.grab_focus();
            return true;
        },
        false);
}

// Writes only when the text differs, because setting an entry emits changed and loses the cursor
// position even if the new text is equal.
void SetText(Gtk::Entry& entry, std::wstring const& text)
{
    std::string const utf8 = Utf8(text);
    if (entry.get_text().raw() != utf8)
        entry.set_text(utf8);
}

}  // namespace kq_dlg_export

// Builds and wires the widgets but loads no settings; that is left to DoModal, so one sheet can be
// shown many times. The kind buttons, the stack pages and the digit keys made here share one
// numbering.
KQDlgExport::KQDlgExport(Gtk::Window& owner, KQExportWizard& wizard, KQCalendarChooserMenu& calendars, SHooks hooks)
    : m_owner(owner), m_wizard(wizard), m_calendars(calendars), m_hooks(std::move(hooks))
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    set_title(ExportWindowText(S::Title));
    set_resizable(false);
    m_content.set_margin(k::kMargin);
    m_content.append(MakeKinds());
    m_content.append(*Gtk::make_managed<Gtk::Separator>());
    // Position is the kind's number: 2 is HTML, 3 image, 4 outline, 5 RTF, 8 calendar and 9 iPod,
    // and the remaining four have no options. A missing entry would be a null pointer, which the
    // loop below dereferences.
    std::array<Gtk::Widget*, k::kKindCount> const pages = {
        &MakeEmptyPage(),   &MakeEmptyPage(), &MakeHtmlPage(),     &MakeImagePage(),  &MakeOutlinePage(),
        &MakeRtfPage(),     &MakeEmptyPage(), &MakeEmptyPage(),    &MakeCalendarPage(), &MakeIpodPage(),
    };
    // The decimal kind number is the page's name, and ShowKind looks the page up by that same
    // string.
    for (int kind = 0; kind < k::kKindCount; ++kind)
        m_pages.add(*pages[static_cast<std::size_t>(kind)], std::to_string(kind));
    // The stack takes the height of the visible page instead of the tallest one, so the sheet's
    // height follows the chosen kind.
    m_pages.set_vhomogeneous(false);
    m_content.append(m_pages);
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    auto* help = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::Help), true);
    auto* cancel = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::Cancel), true);
    m_next = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::Next), true);
    // The anchor is asked for at the click, not when the sheet is built, so it follows the
    // wizard's state at that moment.
    help->signal_clicked().connect([this] {
        if (m_hooks.help)
            m_hooks.help(m_wizard.HelpAnchor());
    });
    cancel->signal_clicked().connect([this] { OnCancel(); });
    m_next->signal_clicked().connect([this] { OnNext(); });
    // Cancel takes the spare width and sits at its end, which leaves Help at the left and puts
    // Cancel and Next together at the right.
    cancel->set_hexpand(true);
    cancel->set_halign(Gtk::Align::END);
    buttons->append(*help);
    buttons->append(*cancel);
    buttons->append(*m_next);
    m_content.append(*buttons);
    set_child(m_content);
    set_default_widget(*m_next);
    // Alt+1 to Alt+0 choose the kinds in their order.
    auto keys = Gtk::EventControllerKey::create();
    keys->signal_key_pressed().connect(
        [this](guint key, guint, Gdk::ModifierType state) {
            if ((state & Gdk::ModifierType::ALT_MASK) != Gdk::ModifierType::ALT_MASK || key < GDK_KEY_0 ||
                key > GDK_KEY_9)
                return false;
            // The digit key values are consecutive, so Alt+1 gives 0 and Alt+9 gives 8; 0 comes
            // first in key order but stands for the tenth kind, 9. Activating the button emits
            // toggled, and that handler calls ShowKind.
            int const kind = key == GDK_KEY_0 ? 9 : static_cast<int>(key - GDK_KEY_1);
            m_kinds[static_cast<std::size_t>(kind)]->set_active(true);
            return true;
        },
        false);
    add_controller(keys);
}

// Makes the kind buttons as one toggle group, each with its picture above its label. Their order
// is the wizard's, and m_kinds keeps them by kind for ShowKind and the digit keys.
Gtk::Box& KQDlgExport::MakeKinds()
{
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    row->set_homogeneous(true);
    for (int kind = 0; kind < kq_dlg_export::kKindCount; ++kind) {
        KQExportWizard::KindRow const& at = KQExportWizard::KindAt(kind);
        auto* button = Gtk::make_managed<Gtk::ToggleButton>();
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        auto* picture = Gtk::make_managed<Gtk::Picture>();
        picture->set_resource(kq_dialog_pictures::PathOf(kq_dlg_export::Utf8(at.identifier)));
        picture->set_can_shrink(false);
        face->append(*picture);
        face->append(*Gtk::make_managed<Gtk::Label>(kq_dlg_export::Utf8(KQExportWizard::LabelOf(kind))));
        button->set_child(*face);
        button->set_has_frame(false);
        button->set_tooltip_text(kq_dlg_export::Utf8(KQExportWizard::ToolTipOf(kind)));
        button->set_name(kq_dlg_export::Utf8(at.identifier));
        // The first pass has already stored m_kinds[0], so each later button can join its group.
        if (kind > 0)
            button->set_group(*m_kinds[0]);
        // A switch emits toggled twice, for the button going off and the one going on; only the
        // latter acts. The m_loading test stops ShowKind from calling itself when it presses the
        // button for the wizard's current kind.
        button->signal_toggled().connect([this, kind, button] {
            if (button->get_active() && !m_loading)
                ShowKind(kind);
        });
        m_kinds[static_cast<std::size_t>(kind)] = button;
        row->append(*button);
    }
    return *row;
}

// Makes a new page at each call, because a widget can have one parent and several kinds need such
// a page.
Gtk::Widget& KQDlgExport::MakeEmptyPage()
{
    auto* box = kq_dlg_export::Column();
    box->append(*Gtk::make_managed<Gtk::Label>(ExportWindowText(EExportWindowString::NoOptions)));
    return *box;
}

// Nothing here reports to the wizard: StorePages reads these controls when Next is pressed. The
// handlers added below only enable or disable the two text fields.
Gtk::Widget& KQDlgExport::MakeHtmlPage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    m_html.map = k::Check(S::HtmlMap);
    m_html.outline = k::Check(S::HtmlOutline);
    // The two choices are one radio pair although the zoom field and the preview bar box stand
    // between them on the page.
    m_html.outline->set_group(*m_html.map);
    m_html.zoom = k::Field(6);
    m_html.previewBar = k::Check(S::HtmlPreviewBar);
    box->append(*m_html.map);
    box->append(*k::Labelled(S::HtmlZoom, *m_html.zoom));
    box->append(*m_html.previewBar);
    box->append(*m_html.outline);
    m_html.symbols = k::Check(S::HtmlSymbols);
    m_html.textNotes = k::Check(S::HtmlTextNotes);
    m_html.taskInfo = k::Check(S::HtmlTaskInfo);
    m_html.hyperlinks = k::Check(S::HtmlHyperlinks);
    m_html.formatting = k::Check(S::HtmlFormatting);
    m_html.numbering = k::Check(S::HtmlNumbering);
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    grid->set_column_spacing(12);
    Gtk::CheckButton* const checks[] = {m_html.symbols,   m_html.textNotes,  m_html.taskInfo,
                                        m_html.hyperlinks, m_html.formatting, m_html.numbering};
    // Fills rows of three from the left: n = 4, the formatting box, goes to column 1 of row 1.
    for (int n = 0; n < 6; ++n)
        grid->attach(*checks[n], n % 3, n / 3);
    box->append(*grid);
    m_html.author = k::Check(S::HtmlAuthor);
    m_html.email = k::Check(S::HtmlEmail);
    m_html.authorText = k::Field(24);
    m_html.emailText = k::Field(24);
    for (auto const& pair : {std::pair{m_html.author, m_html.authorText}, std::pair{m_html.email, m_html.emailText}}) {
        Gtk::CheckButton* const check = pair.first;
        Gtk::Entry* const text = pair.second;
        auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
        row->append(*check);
        row->append(*text);
        box->append(*row);
        // The text counts, and can be edited, while its box is checked.
        check->signal_toggled().connect([check, text] { text->set_sensitive(check->get_active()); });
    }
    return *box;
}

// Each handler passes the user's change to the image presenter. Where one change can affect other
// controls, LoadImage then shows the presenter's new state; the lock, format and show-after-export
// handlers need no such reload.
Gtk::Widget& KQDlgExport::MakeImagePage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    k::Group<3>(m_image.objects, {S::ImageSelected, S::ImageAll, S::ImageFolder});
    for (int row = 0; row < 3; ++row) {
        box->append(*m_image.objects[static_cast<std::size_t>(row)]);
        // The button going off also emits toggled; testing that this row is active makes one click
        // report one choice.
        m_image.objects[static_cast<std::size_t>(row)]->signal_toggled().connect([this, row] {
            if (!m_loading && m_image.objects[static_cast<std::size_t>(row)]->get_active()) {
                m_wizard.Image().ObjectsClicked(row);
                LoadImage();
            }
        });
    }
    k::Group<2>(m_image.size, {S::ImageBySize, S::ImageByZoom});
    m_image.preset = Gtk::make_managed<Gtk::ComboBoxText>();
    // Items are appended in the presenter's order, so the row number can be handed to PresetChosen
    // and set from controls.preset without translation. The format list below relies on the same
    // match.
    for (int n = 0; n < KQImExportPresenter::kPresetCount; ++n)
        m_image.preset->append(k::Utf8(KQImExportPresenter::PresetText(n)));
    k::StepWithKeys(*m_image.preset);
    m_image.width = k::Field(7);
    m_image.height = k::Field(7);
    m_image.lock = k::Check(S::ImageLock);
    m_image.zoom = k::Field(6);
    box->append(*m_image.size[0]);
    box->append(*k::Labelled(S::ImagePreset, *m_image.preset));
    auto* sides = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    sides->append(*k::Labelled(S::ImageWidth, *m_image.width));
    sides->append(*k::Labelled(S::ImageHeight, *m_image.height));
    sides->append(*m_image.lock);
    box->append(*sides);
    box->append(*m_image.size[1]);
    box->append(*k::Labelled(S::ImageZoom, *m_image.zoom));
    m_image.format = Gtk::make_managed<Gtk::ComboBoxText>();
    for (int n = 0; n < 5; ++n)
        m_image.format->append(k::Utf8(CKQImExportDlgData::ImageExtensionName(n)));
    k::StepWithKeys(*m_image.format);
    box->append(*k::Labelled(S::ImageFormat, *m_image.format));
    m_image.currentPage = k::Check(S::ImageCurrentPage);
    // Made without a caption, since LoadImage sets one from controls.showTitle at each load.
    m_image.show = Gtk::make_managed<Gtk::CheckButton>();
    box->append(*m_image.currentPage);
    box->append(*m_image.show);

    KQExportWizard& wizard = m_wizard;
    for (int row = 0; row < 2; ++row)
        m_image.size[static_cast<std::size_t>(row)]->signal_toggled().connect([this, row] {
            if (!m_loading && m_image.size[static_cast<std::size_t>(row)]->get_active()) {
                m_wizard.Image().SizeModeClicked(row);
                LoadImage();
            }
        });
    // The combo box passes itself to LoadImage, so its choice is not set again from inside its own
    // changed handler.
    m_image.preset->signal_changed().connect([this] {
        if (!m_loading) {
            m_wizard.Image().PresetChosen(m_image.preset->get_active_row_number());
            LoadImage(m_image.preset);
        }
    });
    m_image.lock->signal_toggled().connect([this, &wizard] {
        if (!m_loading)
            wizard.Image().LockSizeClicked(m_image.lock->get_active());
    });
    // The field being typed into keeps its text; the others follow.
    m_image.width->signal_changed().connect([this] {
        // An emptied field is not reported, since IntegerOf would turn it into 0. Replacing 640 by
        // 800 by clearing and typing thus reports 8, 80 and 800, and never a 0 in between.
        if (!m_loading && !m_image.width->get_text().empty()) {
            m_wizard.Image().WidthEdited(k::IntegerOf(m_image.width->get_text()));
            LoadImage(m_image.width);
        }
    });
    m_image.height->signal_changed().connect([this] {
        if (!m_loading && !m_image.height->get_text().empty()) {
            m_wizard.Image().HeightEdited(k::IntegerOf(m_image.height->get_text()));
            LoadImage(m_image.height);
        }
    });
    // Zoom goes over as typed text, even when empty, unlike width and height: reading it is the
    // presenter's work.
    m_image.zoom->signal_changed().connect([this] {
        if (!m_loading) {
            m_wizard.Image().ZoomTyped(k::Wide(m_image.zoom->get_text()));
            LoadImage(m_image.zoom);
        }
    });
    m_image.format->signal_changed().connect([this] {
        if (!m_loading)
            m_wizard.Image().FormatChosen(m_image.format->get_active_row_number());
    });
    m_image.currentPage->signal_toggled().connect([this] {
        if (!m_loading) {
            m_wizard.Image().CurrentPageClicked(m_image.currentPage->get_active());
            LoadImage();
        }
    });
    m_image.show->signal_toggled().connect([this] {
        if (!m_loading)
            m_wizard.Image().ShowAfterExportClicked(m_image.show->get_active());
    });
    return *box;
}

// The page's one handler just greys the tab-or-blank pair; the values themselves wait for
// StorePages, which reads the pair even while it is greyed.
Gtk::Widget& KQDlgExport::MakeOutlinePage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    m_outline.indents = k::Check(S::OutlineIndents);
    m_outline.tab = k::Check(S::OutlineTab);
    m_outline.blank = k::Check(S::OutlineBlank);
    m_outline.blank->set_group(*m_outline.tab);
    m_outline.hyperlinks = k::Check(S::OutlineHyperlinks);
    m_outline.textNotes = k::Check(S::OutlineTextNotes);
    m_outline.numbering = k::Check(S::OutlineNumbering);
    auto* indent = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    indent->set_margin_start(24);
    indent->append(*m_outline.tab);
    indent->append(*m_outline.blank);
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{m_outline.indents, indent, m_outline.hyperlinks,
                                                                     m_outline.textNotes, m_outline.numbering})
        box->append(*widget);
    // The tab-or-blank choice keeps its row while indenting is off.
    m_outline.indents->signal_toggled().connect([this] {
        m_outline.tab->set_sensitive(m_outline.indents->get_active());
        m_outline.blank->set_sensitive(m_outline.indents->get_active());
    });
    return *box;
}

// Plain check boxes with no handlers, loaded by LoadPages and read by StorePages. Three of them
// share their captions with the outline page, so a change to those texts shows in both places.
Gtk::Widget& KQDlgExport::MakeRtfPage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    m_rtf.formatting = k::Check(S::RtfFormatting);
    m_rtf.hyperlinks = k::Check(S::OutlineHyperlinks);
    m_rtf.textNotes = k::Check(S::OutlineTextNotes);
    m_rtf.numbering = k::Check(S::OutlineNumbering);
    for (Gtk::CheckButton* check : {m_rtf.formatting, m_rtf.hyperlinks, m_rtf.textNotes, m_rtf.numbering})
        box->append(*check);
    return *box;
}

// The list starts empty and is filled by LoadCalendars when the calendar kind is shown.
Gtk::Widget& KQDlgExport::MakeCalendarPage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    m_calendar.calendars = Gtk::make_managed<Gtk::ComboBoxText>();
    k::StepWithKeys(*m_calendar.calendars);
    m_calendar.overwrite = k::Check(S::CalendarOverwrite);
    box->append(*k::Labelled(S::CalendarLabel, *m_calendar.calendars));
    box->append(*m_calendar.overwrite);
    m_calendar.calendars->signal_changed().connect([this] {
        if (!m_loading)
            OnCalendarChosen();
    });
    // This also runs during a load, where it writes back the value that was just read from
    // m_calendars.
    m_calendar.overwrite->signal_toggled().connect(
        [this] { m_calendars.SetOverWriteMode(m_calendar.overwrite->get_active()); });
    return *box;
}

// The top choice decides whether the picture options below it can be used. Changes go to the
// wizard and its iPod presenter at once, and a new sync choice or folder reloads the page.
Gtk::Widget& KQDlgExport::MakeIpodPage()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    auto* box = k::Column();
    k::Group<3>(m_ipod.format, {S::IpodPictures, S::IpodTopics, S::IpodNotes});
    for (auto* check : m_ipod.format)
        box->append(*check);
    auto* options = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    options->set_margin_start(24);
    k::Group<2>(m_ipod.sync, {S::IpodLibrary, S::IpodFolder});
    m_ipod.path = Gtk::make_managed<Gtk::Label>();
    m_ipod.path->set_selectable(false);
    m_ipod.choose = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::IpodChoose), true);
    auto* road = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    road->append(*m_ipod.sync[0]);
    road->append(*m_ipod.sync[1]);
    road->append(*m_ipod.path);
    road->append(*m_ipod.choose);
    options->append(*road);
    m_ipod.folder = k::Field(24);
    options->append(*k::Labelled(S::IpodFolderName, *m_ipod.folder));
    m_ipod.size = Gtk::make_managed<Gtk::ComboBoxText>();
    for (wchar_t const* item : KQExportIpodPresenter::kSizeItems)
        m_ipod.size->append(k::Utf8(item));
    k::StepWithKeys(*m_ipod.size);
    k::Group<2>(m_ipod.pictureFormat, {S::IpodJpeg, S::IpodPng});
    auto* look = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    look->append(*k::Labelled(S::IpodSize, *m_ipod.size));
    look->append(*m_ipod.pictureFormat[0]);
    look->append(*m_ipod.pictureFormat[1]);
    options->append(*look);
    box->append(*options);

    for (int row = 0; row < 3; ++row)
        m_ipod.format[static_cast<std::size_t>(row)]->signal_toggled().connect([this, row, options] {
            // The two tests are separate on purpose: the options must follow the choice during a
            // load as well, but only a change by the user is stored. Row 0, the pictures, is the
            // one row that has options.
            if (m_ipod.format[static_cast<std::size_t>(row)]->get_active()) {
                if (!m_loading)
                    m_wizard.Ipod().formatRow = row;
                options->set_sensitive(row == 0);
            }
        });
    for (int row = 0; row < 2; ++row)
        m_ipod.sync[static_cast<std::size_t>(row)]->signal_toggled().connect([this, row] {
            if (!m_loading && m_ipod.sync[static_cast<std::size_t>(row)]->get_active()) {
                m_wizard.IpodOptions().SyncClicked(row);
                // The path text and the Choose button depend on the sync choice, so they are
                // fetched again.
                LoadIpod();
            }
        });
    for (int row = 0; row < 2; ++row)
        m_ipod.pictureFormat[static_cast<std::size_t>(row)]->signal_toggled().connect([this, row] {
            if (!m_loading && m_ipod.pictureFormat[static_cast<std::size_t>(row)]->get_active())
                m_wizard.IpodOptions().FormatClicked(row);
        });
    m_ipod.size->signal_changed().connect([this] {
        if (!m_loading)
            m_wizard.IpodOptions().SizeClicked(m_ipod.size->get_active_row_number());
    });
    m_ipod.folder->signal_changed().connect([this] {
        if (!m_loading)
            m_wizard.IpodOptions().FolderEdited(k::Wide(m_ipod.folder->get_text()));
    });
    m_ipod.choose->signal_clicked().connect([this] { ChooseIpodFolder(); });
    return *box;
}

// Begins a showing. The wizard goes first because LoadPages and ShowKind read the state it has
// after that call. m_exporting is cleared because an earlier showing that ended with Next leaves
// it true, and Ended would then skip the cancel.
void KQDlgExport::DoModal()
{
    m_wizard.DoModal();
    m_exporting = false;
    LoadPages();
    ShowKind(m_wizard.CurrentKind());
    platform::gtk::BeginSheet(*this, m_owner, [this] { Ended(); });
    m_next->grab_focus();
}

// Hands the kind to the wizard, then presses the button and shows the page for whatever the wizard
// reports as current, so the two cannot disagree. Kind buttons, digit keys and DoModal all come
// through here.
void KQDlgExport::ShowKind(int kind)
{
    m_wizard.ShowKind(kind);
    // Without the guard, set_active would emit toggled and enter ShowKind again.
    m_loading = true;
    m_kinds[static_cast<std::size_t>(m_wizard.CurrentKind())]->set_active(true);
    m_loading = false;
    m_pages.set_visible_child(std::to_string(m_wizard.CurrentKind()));
    if (kind == KQExportWizard::eImage)
        LoadImage();
    if (kind == KQExportWizard::eCalendar) {
        // The hook has to run before LoadCalendars, which copies m_calendars into the list. It is
        // optional, and without it the list shows what m_calendars already holds.
        if (m_hooks.fillCalendars)
            m_hooks.fillCalendars();
        LoadCalendars();
    }
    m_next->set_sensitive(true);
}

// Copies the wizard's settings into the pages; StorePages is its counterpart, so an option added
// to the HTML, outline or RTF page needs a line in both.
void KQDlgExport::LoadPages()
{
    namespace k = kq_dlg_export;
    m_loading = true;
    KQExportWizard::HtmlPage const& html = m_wizard.Html();
    (html.row == 0 ? m_html.map : m_html.outline)->set_active(true);
    k::SetText(*m_html.zoom, html.zoom);
    m_html.previewBar->set_active(html.previewBar);
    m_html.previewBar->set_sensitive(html.previewBarEnabled);
    m_html.symbols->set_active(html.symbols);
    m_html.textNotes->set_active(html.textNotes);
    m_html.taskInfo->set_active(html.taskInfo);
    m_html.hyperlinks->set_active(html.hyperlinks);
    m_html.formatting->set_active(html.formatting);
    m_html.numbering->set_active(html.numbering);
    m_html.author->set_active(html.authorChecked);
    m_html.email->set_active(html.emailChecked);
    // Set here as well as in the toggled handler, because a box that already has the loaded value
    // emits no signal.
    m_html.authorText->set_sensitive(html.authorChecked);
    m_html.emailText->set_sensitive(html.emailChecked);
    k::SetText(*m_html.authorText, html.author);
    k::SetText(*m_html.emailText, html.email);
    KQExportWizard::OutlinePage const& outline = m_wizard.Outline();
    m_outline.indents->set_active(outline.indents.Indents());
    (outline.indents.IndentRow() == 0 ? m_outline.tab : m_outline.blank)->set_active(true);
    m_outline.tab->set_sensitive(outline.indents.IndentRowEnabled());
    m_outline.blank->set_sensitive(outline.indents.IndentRowEnabled());
    m_outline.hyperlinks->set_active(outline.hyperlinks);
    m_outline.textNotes->set_active(outline.textNotes);
    m_outline.numbering->set_active(outline.numbering);
    KQExportWizard::RtfPage const& rtf = m_wizard.Rtf();
    m_rtf.formatting->set_active(rtf.formatting);
    m_rtf.hyperlinks->set_active(rtf.hyperlinks);
    m_rtf.textNotes->set_active(rtf.textNotes);
    m_rtf.numbering->set_active(rtf.numbering);
    k::SetRow(m_ipod.format, m_wizard.Ipod().formatRow);
    // The guard comes down before the two calls below, since each raises and clears it by itself.
    // Nested inside a load, they would leave it cleared for the rest of that load.
    m_loading = false;
    LoadImage();
    LoadIpod();
}

// Shows the presenter's whole state. The widget passed as typing keeps its content: rewriting a
// field from its own handler would replace a number the user is still typing.
void KQDlgExport::LoadImage(Gtk::Widget const* typing)
{
    namespace k = kq_dlg_export;
    KQImExportPresenter::Controls const& controls = m_wizard.Image().GetControls();
    m_loading = true;
    k::SetRow(m_image.objects, controls.objectsRow);
    k::SetRow(m_image.size, controls.sizeRow);
    if (typing != m_image.preset)
        m_image.preset->set_active(controls.preset);
    if (typing != m_image.width)
        k::SetText(*m_image.width, std::to_wstring(controls.width));
    if (typing != m_image.height)
        k::SetText(*m_image.height, std::to_wstring(controls.height));
    if (typing != m_image.zoom)
        k::SetText(*m_image.zoom, controls.zoom);
    m_image.lock->set_active(controls.lockSize);
    // These four belong to sizing by width and height, so they are enabled together, while zoom
    // has a flag of its own.
    for (Gtk::Widget* widget : std::initializer_list<Gtk::Widget*>{m_image.preset, m_image.width, m_image.height,
                                                                     m_image.lock})
        widget->set_sensitive(controls.sizeEnabled);
    m_image.zoom->set_sensitive(controls.zoomEnabled);
    m_image.format->set_active(controls.format);
    m_image.currentPage->set_active(controls.currentPage);
    m_image.currentPage->set_sensitive(controls.currentPageEnabled);
    m_image.show->set_label(k::Utf8(controls.showTitle));
    m_image.show->set_active(controls.showAfterExport);
    m_loading = false;
}

// Shows the iPod presenter's state, except for the pictures, topics or notes row, which LoadPages
// sets from the wizard.
void KQDlgExport::LoadIpod()
{
    namespace k = kq_dlg_export;
    KQExportIpodPresenter::Controls const& controls = m_wizard.IpodOptions().GetControls();
    m_loading = true;
    k::SetRow(m_ipod.sync, controls.syncRow);
    m_ipod.path->set_text(k::Utf8(controls.path));
    m_ipod.choose->set_sensitive(controls.chooseEnabled);
    k::SetText(*m_ipod.folder, controls.folder);
    m_ipod.size->set_active(controls.sizeIndex);
    // This formatRow is the JPEG or PNG choice; the field of the same name in m_wizard.Ipod() is
    // the pictures, topics or notes choice.
    k::SetRow(m_ipod.pictureFormat, controls.formatRow);
    m_loading = false;
}

// Rebuilds the list with one row per item, so that row n is Items()[n]. Separators get a row too:
// if they were skipped, each row after one would point at the wrong item.
void KQDlgExport::LoadCalendars()
{
    // Emptying and refilling the list emits changed, which without the guard would reach
    // OnCalendarChosen with rows the user did not pick.
    m_loading = true;
    m_calendar.calendars->remove_all();
    for (KQCalendarChooserMenu::Item const& item : m_calendars.Items()) {
        switch (item.kind) {
        case KQCalendarChooserMenu::Kind::Separator:
            m_calendar.calendars->append(kq_dlg_export::kSeparatorText);
            break;
        default:
            m_calendar.calendars->append(item.title);
            break;
        }
    }
    m_calendar.calendars->set_active(m_calendars.Selected());
    m_calendar.overwrite->set_active(m_calendars.isOverWriteMode());
    m_loading = false;
}

void KQDlgExport::OnCalendarChosen()
{
    int const row = m_calendar.calendars->get_active_row_number();
    auto const& items = m_calendars.Items();
    // The row is -1 while nothing is chosen, and such a row must not be used as an index.
    if (row < 0 || static_cast<std::size_t>(row) >= items.size())
        return;
    // This item is a command rather than a calendar, so it is never passed to Select.
    // AskCalendarName reloads the list, which moves the choice off this row.
    if (items[static_cast<std::size_t>(row)].kind == KQCalendarChooserMenu::Kind::AddCalendar) {
        AskCalendarName();
        return;
    }
    // A separator cannot be chosen: the choice stays where it was.
    m_calendars.Select(row);
    // When the selection did not move to this row, the combo box still shows it; the reload puts
    // it back on the selected one.
    if (m_calendars.Selected() != row)
        LoadCalendars();
}

// Collects the pages whose edits are not reported as they happen, and must run before the wizard's
// Next. Image, calendar and the other iPod settings are absent because their handlers have already
// passed them on.
void KQDlgExport::StorePages()
{
    namespace k = kq_dlg_export;
    KQExportWizard::HtmlPage& html = m_wizard.Html();
    html.row = m_html.map->get_active() ? 0 : 1;
    html.zoom = k::Wide(m_html.zoom->get_text());
    html.previewBar = m_html.previewBar->get_active();
    html.symbols = m_html.symbols->get_active();
    html.textNotes = m_html.textNotes->get_active();
    html.taskInfo = m_html.taskInfo->get_active();
    html.hyperlinks = m_html.hyperlinks->get_active();
    html.formatting = m_html.formatting->get_active();
    html.numbering = m_html.numbering->get_active();
    html.authorChecked = m_html.author->get_active();
    html.emailChecked = m_html.email->get_active();
    html.author = k::Wide(m_html.authorText->get_text());
    html.email = k::Wide(m_html.emailText->get_text());
    KQExportWizard::OutlinePage& outline = m_wizard.Outline();
    outline.indents.IndentsClicked(m_outline.indents->get_active());
    // Row 1 is the blank choice and row 0 the tab, the same numbering LoadPages reads from
    // IndentRow.
    outline.indents.IndentRowClicked(m_outline.blank->get_active() ? 1 : 0);
    outline.hyperlinks = m_outline.hyperlinks->get_active();
    outline.textNotes = m_outline.textNotes->get_active();
    outline.numbering = m_outline.numbering->get_active();
    KQExportWizard::RtfPage& rtf = m_wizard.Rtf();
    rtf.formatting = m_rtf.formatting->get_active();
    rtf.hyperlinks = m_rtf.hyperlinks->get_active();
    rtf.textNotes = m_rtf.textNotes->get_active();
    rtf.numbering = m_rtf.numbering->get_active();
    m_wizard.Ipod().formatRow = k::Row(m_ipod.format);
}

// Stores the pages and lets the wizard decide: stay on the page, be done without a file, or ask
// for a file and export to it. In the last two cases the sheet is hidden first.
void KQDlgExport::OnNext()
{
    namespace k = kq_dlg_export;
    StorePages();
    KQExportWizard::NextStep const step = m_wizard.Next();
    if (step == KQExportWizard::NextStep::StayOnPage) {
        // A zoom put right shows; the user presses Next again.
        m_loading = true;
        k::SetText(*m_html.zoom, m_wizard.Html().zoom);
        m_loading = false;
        LoadImage();
        return;
    }
    // Set before hiding, because the sheet's end calls Ended, which would otherwise cancel the
    // wizard in the middle of the export.
    m_exporting = true;
    set_visible(false);
    if (step == KQExportWizard::NextStep::Done)
        return;
    SKQPanelRequest request;
    request.title = ExportWindowString(EExportWindowString::SavePanelTitle);
    request.accept = ExportWindowString(EExportWindowString::SavePanelAccept);
    request.name = m_wizard.ProposedName();
    request.save = true;
    // The panel is shown over the document window, since this sheet is already hidden.
    SKQPanelAnswer const answer = RunFilePanel(&m_owner, request);
    if (answer.files.empty()) {
        m_wizard.SavePanelCancelled();
        return;
    }
    // A file name that cannot be converted is treated like a cancelled panel, so the wizard is
    // told of the outcome on every way out.
    std::optional<std::wstring> const path = platform::text::Utf8ToWide(answer.files.front());
    if (!path) {
        m_wizard.SavePanelCancelled();
        return;
    }
    m_wizard.SaveExportToFile(*path);
}

void KQDlgExport::OnCancel()
{
    // Hiding is enough: the sheet's end callback runs Ended, and that tells the wizard.
    set_visible(false);
}

// However the sheet went away without Next (Cancel, Escape, the window's
// close), the showing ends with nothing exported.
void KQDlgExport::Ended()
{
    if (!m_exporting)
        m_wizard.Cancel();
}

// Asks for a new calendar's name in a small modal window over this sheet. The handlers hold
// references to this function's locals, so the window has to be finished before the function
// returns.
void KQDlgExport::AskCalendarName()
{
    namespace k = kq_dlg_export;
    using S = EExportWindowString;
    Gtk::Window sheet;
    sheet.set_title(ExportWindowText(S::AddCalendarTitle));
    sheet.set_resizable(false);
    auto* box = k::Column();
    auto* name = k::Field(28);
    box->append(*k::Labelled(S::AddCalendarName, *name));
    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
    buttons->set_halign(Gtk::Align::END);
    auto* cancel = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::Cancel), true);
    auto* add = Gtk::make_managed<Gtk::Button>(ExportWindowText(S::AddCalendarAdd), true);
    buttons->append(*cancel);
    buttons->append(*add);
    box->append(*buttons);
    sheet.set_child(*box);
    sheet.set_default_widget(*add);
    name->set_activates_default(true);
    // Stays false for every way of closing other than a successful Add, so the Cancel button and
    // the window's own close both lead to CancelAdd.
    bool added = false;
    cancel->signal_clicked().connect([&sheet] { sheet.set_visible(false); });
    // An empty name adds nothing and keeps the sheet.
    add->signal_clicked().connect([&] {
        if (m_calendars.AddTypedCalendar(platform::text::WideToUtf8(k::Wide(name->get_text())))) {
            added = true;
            sheet.set_visible(false);
        }
    });
    sheet.set_transient_for(*this);
    platform::gtk::RunModalWindow(sheet);
    if (!added)
        m_calendars.CancelAdd();
    // Needed after a cancel too: the combo box still stands on the add item and must return to the
    // selected calendar.
    LoadCalendars();
}

// Lets the user pick the export folder, over this sheet because it is still open. A cancelled
// panel or a folder name that cannot be converted leaves the presenter's folder as it was.
void KQDlgExport::ChooseIpodFolder()
{
    SKQPanelRequest request;
    request.title = ExportWindowString(EExportWindowString::ChooseFolderTitle);
    request.folder = KQExportIpodPresenter::kDocumentsText;
    // With HOME set to /home/user the panel starts in /home/user/Documents; without HOME it keeps
    // the presenter's kDocumentsText.
    if (char const* home = std::getenv("HOME"))
        request.folder = platform::text::Utf8ToWide(std::string(home) + "/Documents").value_or(L"");
    request.folders = true;
    SKQPanelAnswer const answer = RunFilePanel(this, request);
    if (!answer.files.empty())
        if (std::optional<std::wstring> const folder = platform::text::Utf8ToWide(answer.files.front()))
            m_wizard.IpodOptions().FolderChosen(*folder);
    LoadIpod();
}
