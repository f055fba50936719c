/*
 * Shows line and fill attributes as colour wells, picture pop-ups and sliders, and writes changes
 * to the CKQLineDlgData of the controller found through the bridge. A signal handler hands a small
 * write to Apply, which runs it between the controller's BeginApply and EndApply. SetData goes the
 * other way and fills the controls. Weight and transparency each have two controls that must
 * agree, so a change in one is copied to its partner. The shared m_bLoading flag marks values set
 * by code, and while it is up Apply writes nothing.
 */
#include "KQDlgLineStyleFloat.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cmath>

#include "CKQLineDlgController.h"
#include "CKQLineDlgData.h"
#include "CQKWindowDialog.h"
#include "ColorWords.h"
#include "FormatWindowStrings.h"
#include "GYBMContext.h"
#include "KQFormatPaneResources.h"
#include "KQStyleLists.h"
#include "Utf16Text.h"

namespace line_fill_pane {

// Width and height asked of kq_style_lists for the pictures in each pop-up; the begin and end
// arrow lists share one size.
constexpr int kStyleWidth = 70, kStyleHeight = 10;
constexpr int kArrowWidth = 53, kArrowHeight = 10;
constexpr int kPatternWidth = 90, kPatternHeight = 12;
constexpr int kWeightWidth = 90, kWeightHeight = 10;

std::vector<Glib::RefPtr<Gdk::Texture>> Textures(kq_style_lists::Pictures const& pictures)
{
    // One texture for each picture in the same order, so an item's number in the pop-up is the
    // picture's number in its list.
    std::vector<Glib::RefPtr<Gdk::Texture>> textures;
    for (auto const& picture : pictures)
        textures.push_back(KQPictureDropDown::TextureOf(picture.get()));
    return textures;
}

Gdk::RGBA RGBAOf(QKULong word)
{
    // Colour words written by this pane carry 0xFF in their top byte. The mask drops it before the
    // conversion, so 0xFF112233 is converted as 0x00112233, and the alpha is set to 1.0
    // separately.
    SQKColorRGBA const colour = COLORREF2RGBA(word & 0x00FFFFFFu);
    Gdk::RGBA rgba;
    rgba.set_rgba(colour.red, colour.green, colour.blue, 1.0);
    return rgba;
}

// A well's colour, opaque.
QKULong WordOf(Gtk::ColorButton const& well)
{
    Gdk::RGBA const rgba = well.get_rgba();
    return RGBA2COLORREF(SQKColorRGBA{rgba.get_red(), rgba.get_green(), rgba.get_blue(), 1.0});
}

// The label's underlined letter, with Alt, gives its control the keyboard.
void SetLabel(Glib::RefPtr<Gtk::Builder> const& builder, char const* id, EFormatString text,
              Gtk::Widget* control = nullptr)
{
    auto* label = builder->get_widget<Gtk::Label>(id);
    // An id the layout does not have is passed over, so a label can be left out of linefill.ui
    // without harm to the rest.
    if (label == nullptr)
        return;
    label->set_text_with_mnemonic(platform::text::WideToUtf8(FormatString(text)));
    if (control != nullptr)
        label->set_mnemonic_widget(*control);
}

}  // namespace line_fill_pane

KQDlgLineStyleFloat::KQDlgLineStyleFloat(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("linefill.ui"))
{
    using namespace line_fill_pane;
    m_content = m_builder->get_widget<Gtk::Widget>("content");
    m_lineColor = m_builder->get_widget<Gtk::ColorButton>("lineColor");
    m_fgColor = m_builder->get_widget<Gtk::ColorButton>("fgColor");
    m_bgColor = m_builder->get_widget<Gtk::ColorButton>("bgColor");
    m_weightSlider = m_builder->get_widget<Gtk::Scale>("weightSlider");
    m_transparency = m_builder->get_widget<Gtk::SpinButton>("transparency");
    m_transparencySlider = m_builder->get_widget<Gtk::Scale>("transparencySlider");
    struct Placed {
        char const* box;
        KQPictureDropDown* list;
        char const* name;
    };
    for (Placed const placed : {Placed{"lineStyleBox", &m_lineStyles, "lineStyles"},
                                Placed{"weightBox", &m_weights, "weights"},
                                Placed{"lineBeginBox", &m_begins, "arrowBegins"},
                                Placed{"lineEndBox", &m_ends, "arrowEnds"},
                                Placed{"patternBox", &m_patterns, "patterns"}}) {
        // A missing box leaves its list out of the pane, but the KQPictureDropDown is a member and
        // still exists, so the code below can go on using it.
        if (auto* box = m_builder->get_widget<Gtk::Box>(placed.box))
            box->append(placed.list->Widget());
        placed.list->Widget().set_name(placed.name);
    }
    m_lineColor->set_name("lineColor");
    m_fgColor->set_name("fillColor");
    m_bgColor->set_name("fillBackColor");
    m_weightSlider->set_name("weightSlider");
    SetLabel(m_builder, "lineColorLabel", EFormatString::LineColour, m_lineColor);
    SetLabel(m_builder, "fgColorLabel", EFormatString::FillColour, m_fgColor);
    SetLabel(m_builder, "bgColorLabel", EFormatString::FillBackColour, m_bgColor);
    SetLabel(m_builder, "lineStyleLabel", EFormatString::LineStyle, &m_lineStyles.Widget());
    // The underlined letter leads to the slider, not to the weight pop-up beside it.
    SetLabel(m_builder, "weightLabel", EFormatString::LineWeight, m_weightSlider);
    SetLabel(m_builder, "beginLabel", EFormatString::ArrowBegin, &m_begins.Widget());
    SetLabel(m_builder, "endLabel", EFormatString::ArrowEnd, &m_ends.Widget());
    SetLabel(m_builder, "patternLabel", EFormatString::Pattern, &m_patterns.Widget());
    SetLabel(m_builder, "transparencyLabel", EFormatString::Transparency, m_transparency);
    if (auto* apply = m_builder->get_widget<Gtk::Button>("applyLevel"))
        apply->set_label(platform::text::WideToUtf8(FormatString(EFormatString::ApplyToPreset)));
    if (auto* reset = m_builder->get_widget<Gtk::Button>("reset"))
        reset->set_label(platform::text::WideToUtf8(FormatString(EFormatString::ResetToPreset)));
    // Filled before the handlers are connected and with m_bLoading set, so building the lists
    // writes nothing to the data.
    BuildLists();
    // Starting colours until SetData brings real ones: black for line and fill, white for the
    // fill's background.
    m_lineColor->set_rgba(RGBAOf(0));
    m_fgColor->set_rgba(RGBAOf(0));
    m_bgColor->set_rgba(RGBAOf(0x00FFFFFFu));

    m_lineColor->signal_color_set().connect([this] { OnColour(m_lineColor, 0); });
    m_fgColor->signal_color_set().connect([this] { OnColour(m_fgColor, 1); });
    m_bgColor->signal_color_set().connect([this] { OnColour(m_bgColor, 2); });
    m_lineStyles.SignalChanged().connect([this](int item) {
        Apply([item](CKQLineDlgData& data) { data.m_LineStyle.Choose(item); });
    });
    m_begins.SignalChanged().connect([this](int item) {
        Apply([item](CKQLineDlgData& data) { data.m_ArrowBegin.Choose(item); });
    });
    m_ends.SignalChanged().connect([this](int item) {
        Apply([item](CKQLineDlgData& data) { data.m_ArrowEnd.Choose(item); });
    });
    m_patterns.SignalChanged().connect([this](int item) {
        Apply([item](CKQLineDlgData& data) { data.m_Pattern.Choose(item); });
    });
    m_weights.SignalChanged().connect([this](int item) {
        if (m_bLoading)
            return;
        // The flag is up while the slider moves, so that its handler does not write the weight
        // again, and down before Apply, which would otherwise drop the write. Items count from 0
        // and the slider from 1: item 2 puts the slider at 3.
        m_bLoading = true;
        m_weightSlider->set_value(item + 1);
        m_bLoading = false;
        Apply([item](CKQLineDlgData& data) { data.m_LineWeight.Choose(item); });
    });
    m_weightSlider->signal_value_changed().connect([this] {
        if (m_bLoading)
            return;
        // The slider may stop between whole values, so it is rounded first: 3.4 gives 3 and
        // selects item 2.
        int const item = static_cast<int>(std::lround(m_weightSlider->get_value())) - 1;
        m_bLoading = true;
        m_weights.Select(item);
        m_bLoading = false;
        Apply([item](CKQLineDlgData& data) { data.m_LineWeight.Choose(item); });
    });
    // Slider and spin button both end in SetTransparency, which keeps them equal and writes once.
    m_transparencySlider->signal_value_changed().connect(
        [this] { SetTransparency(static_cast<int>(std::lround(m_transparencySlider->get_value()))); });
    m_transparency->signal_value_changed().connect(
        [this] { SetTransparency(static_cast<int>(std::lround(m_transparency->get_value()))); });
    if (auto* apply = m_builder->get_widget<Gtk::Button>("applyLevel"))
        apply->signal_clicked().connect([this] {
            if (CKQLineDlgController* controller = Controller())
                controller->OnApplyToCurrentPreset();
        });
    if (auto* reset = m_builder->get_widget<Gtk::Button>("reset"))
        reset->signal_clicked().connect([this] {
            if (CKQLineDlgController* controller = Controller())
                controller->OnResetToDefault();
        });
    // Stored last, when the widgets, lists and handlers it can lead to are ready. Until then
    // Controller() is null and a change in a control is not written anywhere.
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
    m_bridge->DlgData2Controls();
}

KQDlgLineStyleFloat::~KQDlgLineStyleFloat()
{
    // Released while the controls still exist, since the bridge was given a reference to this
    // window. Controller() already returns null while the bridge is being destroyed.
    m_bridge.reset();
}

CKQLineDlgController* KQDlgLineStyleFloat::Controller() const
{
    // The cast gives null for a controller of another type, which callers treat the same as having
    // none.
    return m_bridge ? dynamic_cast<CKQLineDlgController*>(m_bridge->GetController()) : nullptr;
}

CKQLineDlgData* KQDlgLineStyleFloat::Data() const
{
    CKQLineDlgController* controller = Controller();
    return controller != nullptr ? controller->GetLineData() : nullptr;
}

void KQDlgLineStyleFloat::BuildLists()
{
    using namespace line_fill_pane;
    m_bLoading = true;
    m_lineStyles.SetItems(Textures(kq_style_lists::MakeLineStyleList(kStyleWidth, kStyleHeight)));
    m_begins.SetItems(Textures(kq_style_lists::MakeArrowsList(kArrowWidth, kArrowHeight, true)));
    m_ends.SetItems(Textures(kq_style_lists::MakeArrowsList(kArrowWidth, kArrowHeight, false)));
    m_weights.SetItems(Textures(kq_style_lists::MakeLineWeightList(kWeightWidth, kWeightHeight)));
    // The pattern pictures are drawn in the two remembered colours, so that RedrawPatterns can
    // tell later whether the pictures still match.
    m_patterns.SetItems(Textures(
        kq_style_lists::MakePatternList(kPatternWidth, kPatternHeight, m_currPatternFG, m_currPatternBG)));
    m_weights.Select(0);
    m_bLoading = false;
}

void KQDlgLineStyleFloat::RedrawPatterns(QKULong foreground, QKULong background)
{
    using namespace line_fill_pane;
    // Both words are cut to their colour bits before the comparison, because the remembered ones
    // have no top byte. With the starting values, 0xFFFFFFFF on 0xFF000000 becomes 0x00FFFFFF on 0
    // and needs no redrawing.
    foreground &= 0x00FFFFFFu;
    background &= 0x00FFFFFFu;
    if (foreground == m_currPatternFG && background == m_currPatternBG)
        return;
    m_currPatternFG = foreground;
    m_currPatternBG = background;
    // SetData calls this with the flag already up. Clearing it here instead of restoring it would
    // let the rest of that filling be written back as user input. Replacing the items can upset
    // the selection, so both callers select the pattern again afterwards.
    bool const loading = m_bLoading;
    m_bLoading = true;
    m_patterns.SetItems(
        Textures(kq_style_lists::MakePatternList(kPatternWidth, kPatternHeight, foreground, background)));
    m_bLoading = loading;
}

template <class F>
void KQDlgLineStyleFloat::Apply(F&& write)
{
    CKQLineDlgController* controller = Controller();
    CKQLineDlgData* data = Data();
    // Tested before BeginApply, so a write that is dropped never opens a bracket on the
    // controller.
    if (m_bLoading || controller == nullptr || data == nullptr)
        return;
    controller->BeginApply();
    write(*data);
    controller->EndApply();
}

void KQDlgLineStyleFloat::OnColour(Gtk::ColorButton* well, int which)
{
    // Adds the top byte that the data's colour words carry: 0x00112233 is stored as 0xFF112233.
    // The value of which is 0 for the line, 1 for the fill and 2 for the fill's background.
    QKULong const colour = line_fill_pane::WordOf(*well) | 0xFF000000u;
    Apply([which, colour](CKQLineDlgData& data) {
        if (which == 0)
            data.SetColor(colour, eValueStateKeep);
        else if (which == 1)
            data.SetFGColor(colour, eValueStateKeep);
        else
            data.SetBGColor(colour, eValueStateKeep);
    });
    // The pattern pictures use the two fill colours, so a new line colour leaves them as they are.
    if (CKQLineDlgData* data = Data(); data != nullptr && which != 0) {
        RedrawPatterns(data->m_FGColor, data->m_BGColor);
        m_bLoading = true;
        m_patterns.Select(data->m_Pattern);
        m_bLoading = false;
    }
}

void KQDlgLineStyleFloat::SetTransparency(int value)
{
    if (m_bLoading)
        return;
    // Setting either control can emit its own signal and lead back here. The flag ends that second
    // call at once, and it has to be down again before Apply.
    m_bLoading = true;
    m_transparency->set_value(value);
    m_transparencySlider->set_value(value);
    m_bLoading = false;
    Apply([value](CKQLineDlgData& data) { data.SetTransparency(value, eValueStateKeep); });
}

bool KQDlgLineStyleFloat::Controls2DlgData()
{
    if (Data() == nullptr)
        return false;
    using line_fill_pane::WordOf;
    // All fields go through a single Apply, so the controller sees one BeginApply and one EndApply
    // for the whole pane.
    Apply([this](CKQLineDlgData& data) {
        data.SetColor(WordOf(*m_lineColor) | 0xFF000000u, eValueStateKeep);
        data.SetFGColor(WordOf(*m_fgColor) | 0xFF000000u, eValueStateKeep);
        data.SetBGColor(WordOf(*m_bgColor) | 0xFF000000u, eValueStateKeep);
        // A pop-up showing no item (targets that disagree) writes nothing.
        auto write = [](KQPictureDropDown const& popUp, auto&& set) {
            if (popUp.Selected() >= 0)
                set(popUp.Selected());
        };
        write(m_begins, [&data](int item) { data.SetArrowBegin(item, eValueStateKeep); });
        write(m_ends, [&data](int item) { data.SetArrowEnd(item, eValueStateKeep); });
        write(m_lineStyles, [&data](int item) { data.SetLineStyle(item, eValueStateKeep); });
        write(m_patterns, [&data](int item) { data.SetPattern(item, eValueStateKeep); });
        // Taken from the pop-up rather than the slider: when the targets disagree the pop-up shows
        // no item, while the slider still stands at some weight.
        write(m_weights, [&data](int item) { data.SetLineWeight(item, eValueStateKeep); });
        // The slider is enough here, as SetTransparency and SetData keep the spin button at the
        // same value.
        data.SetTransparency(static_cast<int>(std::lround(m_transparencySlider->get_value())), eValueStateKeep);
    });
    return true;
}

void KQDlgLineStyleFloat::EnableControls(bool enable)
{
    m_content->set_sensitive(enable);
    // This button has a condition of its own: with the pane enabled it still stays grey unless
    // there is a controller that can apply to the current preset.
    if (auto* apply = m_builder->get_widget<Gtk::Button>("applyLevel")) {
        CKQLineDlgController* controller = Controller();
        apply->set_sensitive(enable && controller != nullptr && controller->CanApplyToCurrentPreset());
    }
}

void KQDlgLineStyleFloat::SetData(CQKDlgData* plain)
{
    using line_fill_pane::RGBAOf;
    auto* data = dynamic_cast<CKQLineDlgData*>(plain);
    // Data of another dialog's type is ignored and the controls keep what they show.
    if (data == nullptr)
        return;
    m_bLoading = true;
    // Comes before the pattern is selected, because a redraw replaces the list's items.
    RedrawPatterns(data->m_FGColor, data->m_BGColor);
    // A field the targets disagree on shows no item, so that any item
    // chosen reaches them all.
    auto shown = [](auto const& field) { return field.GetState() == eValueStateMixed ? -1 : field.GetValue(); };
    m_patterns.Select(shown(data->m_Pattern));
    m_lineColor->set_rgba(RGBAOf(data->m_Color));
    m_fgColor->set_rgba(RGBAOf(data->m_FGColor));
    m_bgColor->set_rgba(RGBAOf(data->m_BGColor));
    m_begins.Select(shown(data->m_ArrowBegin));
    m_ends.Select(shown(data->m_ArrowEnd));
    m_lineStyles.Select(shown(data->m_LineStyle));
    m_transparency->set_value(data->m_Transparency);
    m_transparencySlider->set_value(data->m_Transparency);
    m_weights.Select(shown(data->m_LineWeight));
    // The slider has no empty state, so it shows the stored weight even when the pop-up shows
    // none; item 0 stands at 1.
    m_weightSlider->set_value(data->m_LineWeight + 1);
    m_bLoading = false;
}
