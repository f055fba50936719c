/*
 * Builds the inspector's panes and a row of grouped toggle buttons, and shows one pane at a time
 * in a stack. The pane number ties everything together: it indexes the titles, pictures and
 * buttons and forms the stack's page name. Buttons and hosts both switch through OnChange, which
 * settles the state before it emits the signal. The constructor already shows pane 0, before a
 * host can connect, so a host has to ask for the first title itself or call OnChange again.
 */
#include "KQInspectorPanes.h"

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "FormatWindowStrings.h"
#include "GYBMContext.h"
#include "KQDlgFormatTopic.h"
#include "KQDlgIconsView.h"
#include "KQDlgInsertHyperlink.h"
#include "KQDlgTaskInfoFloat.h"
#include "KQDlgLineStyleFloat.h"
#include "KQFormatInspectorState.h"
#include "KQFormatPaneResources.h"
#include "KQPictureDropDown.h"
#include "KQStylePictures.h"
#include "Utf16Text.h"

namespace inspector_panes {

// Entries stand in pane number order, the same in both tables; Title and the constructor index
// them without a further check.
constexpr EFormatString kTitles[] = {EFormatString::InspectorSymbols, EFormatString::InspectorFillLine,
                                     EFormatString::InspectorTaskInfo, EFormatString::InspectorLink,
                                     EFormatString::InspectorFormat};
constexpr char const* kImages[] = {"FI_Symbols", "FI_FillLine", "FI_TaskInfo", "FI_Link", "FI_Format"};

// A pane without a controller yet: a disabled placeholder label.
Gtk::Widget& EmptyPane()
{
    // The label is managed, so the stack that takes it in becomes its owner and the reference
    // stays valid as long as the stack holds it.
    auto* label = Gtk::make_managed<Gtk::Label>(platform::text::WideToUtf8(FormatString(EFormatString::NotYetHere)));
    label->set_margin(24);
    label->set_sensitive(false);
    return *label;
}

}  // namespace inspector_panes

KQInspectorPanes::KQInspectorPanes(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("inspector.ui")),
      m_format(std::make_unique<KQDlgFormatTopic>(factory)),
      m_fillLine(std::make_unique<KQDlgLineStyleFloat>(factory)),
      m_symbols(std::make_unique<KQDlgIconsView>(factory)),
      m_taskInfo(std::make_unique<KQDlgTaskInfoFloat>(factory)),
      m_link(std::make_unique<KQDlgInsertHyperlink>(factory))
{
    using namespace inspector_panes;
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_stack = m_builder->get_widget<Gtk::Stack>("panes");
    auto* selector = m_builder->get_widget<Gtk::Box>("selector");
    for (int pane = 0; pane < kq_format_inspector::kPaneCount; ++pane) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>();
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        // The picture is needed only until TextureOf has made the image's texture; it is freed at
        // the end of each pass.
        std::unique_ptr<GYBMContext> const picture = kq_style_pictures::Picture(kImages[pane]);
        auto* image = Gtk::make_managed<Gtk::Image>(KQPictureDropDown::TextureOf(picture.get()));
        image->set_pixel_size(24);
        face->append(*image);
        face->append(*Gtk::make_managed<Gtk::Label>(Title(pane)));
        button->set_child(*face);
        button->set_name("pane" + std::to_string(pane));
        if (pane > 0)
            button->set_group(*m_buttons[0]);
        // Runs for the button that goes up as well as the one that goes down; only the active one
        // may switch. Changes made by OnChange itself are held off by m_bSwitching.
        button->signal_toggled().connect([this, pane, button] {
            if (!m_bSwitching && button->get_active())
                OnChange(pane);
        });
        m_buttons[pane] = button;
        selector->append(*button);
        Gtk::Widget* child = nullptr;
        // Chosen by constant rather than by position; a pane number without a branch here gets the
        // placeholder instead of a null child.
        if (pane == kq_format_inspector::kFillLine)
            child = &m_fillLine->widget();
        else if (pane == kq_format_inspector::kFormat)
            child = &m_format->widget();
        else if (pane == kq_format_inspector::kSymbols)
            child = &m_symbols->widget();
        else if (pane == kq_format_inspector::kTaskInfo)
            child = &m_taskInfo->widget();
        else if (pane == kq_format_inspector::kLink)
            child = &m_link->widget();
        else
            child = &EmptyPane();
        m_stack->add(*child, "pane" + std::to_string(pane));
    }
    OnChange(0);
}

// Placed in the source file, where the pane classes held by unique_ptr are complete.
KQInspectorPanes::~KQInspectorPanes() = default;

Glib::ustring KQInspectorPanes::Title(int pane) const
{
    // Passes through the same ValidPane as OnChange, so an out-of-range number gives the title of
    // the pane that would be shown for it.
    int const shown = kq_format_inspector::ValidPane(pane);
    return platform::text::WideToUtf8(FormatString(inspector_panes::kTitles[shown]));
}

void KQInspectorPanes::OnChange(int pane)
{
    // The checked number is stored first, because the page name, the button index and the signal
    // below all use it.
    m_nSelected = kq_format_inspector::ValidPane(pane);
    m_stack->set_visible_child("pane" + std::to_string(m_nSelected));
    // Without the flag, a call from a host would activate the button, whose handler would call
    // OnChange a second time.
    m_bSwitching = true;
    m_buttons[m_nSelected]->set_active(true);
    m_bSwitching = false;
    m_changed.emit(m_nSelected);
}

void KQInspectorPanes::FocusFirstControl()
{
    // Has to cover the same constants as the chain in the constructor. A placeholder is
    // insensitive and cannot take the focus, so for such a pane the keyboard goes to its button.
    if (m_nSelected == kq_format_inspector::kFormat)
        m_format->FirstControl().grab_focus();
    else if (m_nSelected == kq_format_inspector::kFillLine)
        m_fillLine->FirstControl().grab_focus();
    else if (m_nSelected == kq_format_inspector::kSymbols)
        m_symbols->FirstControl().grab_focus();
    else if (m_nSelected == kq_format_inspector::kTaskInfo)
        m_taskInfo->FirstControl().grab_focus();
    else if (m_nSelected == kq_format_inspector::kLink)
        m_link->FirstControl().grab_focus();
    else
        m_buttons[m_nSelected]->grab_focus();
}
