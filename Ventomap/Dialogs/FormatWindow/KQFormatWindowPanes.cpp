/*
 * Builds the five panes, puts their widgets in one stack under the names "pane" plus number, and
 * gives each a toggle button in a shared group. A press on a button and a call from outside both
 * end in OnChange, which brings the number, the stack and the button into line and then emits the
 * signal. The pane objects stay owned by this class; the stack gets only their widgets.
 */
#include "KQFormatWindowPanes.h"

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
#include "KQFormatWindowState.h"
#include "KQFormatPaneResources.h"
#include "KQPictureDropDown.h"
#include "KQStylePictures.h"
#include "Utf16Text.h"

namespace format_window_panes {

// Both tables are indexed by pane number, so their order has to follow the pane constants, and a
// new pane needs an entry in each.
constexpr EFormatString kTitles[] = {EFormatString::PaneSymbols, EFormatString::PaneFillLine,
                                     EFormatString::PaneTaskInfo, EFormatString::PaneLink,
                                     EFormatString::PaneFormat};
constexpr char const* kImages[] = {"FI_Symbols", "FI_FillLine", "FI_TaskInfo", "FI_Link", "FI_Format"};

}  // namespace format_window_panes

KQFormatWindowPanes::KQFormatWindowPanes(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("formatwindow.ui")),
      m_format(std::make_unique<KQDlgFormatTopic>(factory)),
      m_fillLine(std::make_unique<KQDlgLineStyleFloat>(factory)),
      m_symbols(std::make_unique<KQDlgIconsView>(factory)),
      m_taskInfo(std::make_unique<KQDlgTaskInfoFloat>(factory)),
      m_link(std::make_unique<KQDlgInsertHyperlink>(factory))
{
    using namespace format_window_panes;
    using namespace kq_format_window;
    // Filled before the loop below, which dereferences each slot's content.
    m_panes[kSymbols] = {&m_symbols->widget(), &m_symbols->FirstControl()};
    m_panes[kFillLine] = {&m_fillLine->widget(), &m_fillLine->FirstControl()};
    m_panes[kTaskInfo] = {&m_taskInfo->widget(), &m_taskInfo->FirstControl()};
    m_panes[kLink] = {&m_link->widget(), &m_link->FirstControl()};
    m_panes[kFormat] = {&m_format->widget(), &m_format->FirstControl()};
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_stack = m_builder->get_widget<Gtk::Stack>("panes");
    auto* selector = m_builder->get_widget<Gtk::Box>("selector");
    for (int pane = 0; pane < kPaneCount; ++pane) {
        auto* button = Gtk::make_managed<Gtk::ToggleButton>();
        auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
        std::unique_ptr<GYBMContext> const picture = kq_style_pictures::Picture(kImages[pane]);
        auto* image = Gtk::make_managed<Gtk::Image>(KQPictureDropDown::TextureOf(picture.get()));
        image->set_pixel_size(24);
        face->append(*image);
        face->append(*Gtk::make_managed<Gtk::Label>(Title(pane)));
        button->set_child(*face);
        button->set_name("pane" + std::to_string(pane));
        // The group makes the buttons exclusive; button 0 is made first, so the later ones can
        // join it.
        if (pane > 0)
            button->set_group(*m_buttons[0]);
        // Going from pane 1 to pane 3 toggles both buttons; the get_active test drops the one
        // released, so only 3 reaches OnChange.
        button->signal_toggled().connect([this, pane, button] {
            if (!m_bSwitching && button->get_active())
                OnChange(pane);
        });
        m_buttons[pane] = button;
        selector->append(*button);
        m_stack->add(*m_panes[pane].content, "pane" + std::to_string(pane));
    }
    OnChange(0);
}

// Defined here because the header only declares the pane classes, and unique_ptr needs the full
// types to delete them.
KQFormatWindowPanes::~KQFormatWindowPanes() = default;

Glib::ustring KQFormatWindowPanes::Title(int pane) const
{
    int const shown = kq_format_window::ValidPane(pane);
    return platform::text::WideToUtf8(FormatString(format_window_panes::kTitles[shown]));
}

void KQFormatWindowPanes::OnChange(int pane)
{
    m_nSelected = kq_format_window::ValidPane(pane);
    m_stack->set_visible_child("pane" + std::to_string(m_nSelected));
    // set_active fires the toggled handler at once; the flag keeps it from entering OnChange again
    // and emitting the signal twice.
    m_bSwitching = true;
    m_buttons[m_nSelected]->set_active(true);
    m_bSwitching = false;
    // Comes last, so a handler already sees the new pane through GetSelected. It fires on every
    // call, even when the same pane is chosen again.
    m_changed.emit(m_nSelected);
}

void KQFormatWindowPanes::FocusFirstControl()
{
    m_panes[m_nSelected].firstControl->grab_focus();
}
