/*
 * Ties the widgets of formattopic.ui to the format data held by the dialog's controller, in both
 * directions. SetData copies the data into the controls with m_bLoading set, so the handlers these
 * writes set off return at once. A user's change runs a handler that ends in Apply, which writes
 * the data between the controller's BeginApply and EndApply. The two alignments, the image ID and
 * the last shape are kept in members, because later handlers need them. The bridge is made last,
 * and without it no controller is found and nothing is written.
 */
#include "KQDlgFormatTopic.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <algorithm>

#include "CKQFormatTopicDlgController.h"
#include "CKQFormatTopicDlgData.h"
#include "CQKWindowDialog.h"
#include "CVJImageList.h"
#include "FormatWindowStrings.h"
#include "GYBMContext.h"
#include "IVJLocaleManager.h"
#include "KQFormatPaneResources.h"
#include "KQFormatTopicChoices.h"
#include "KQStylePictures.h"
#include "Utf16Text.h"

namespace format_pane {

namespace choices = kq_format_topic_choices;

Glib::ustring Text(EFormatString text)
{
    return platform::text::WideToUtf8(FormatString(text));
}

Glib::ustring Numbered(int number, wchar_t const* english)
{
    return platform::text::WideToUtf8(NumberedString(number, english));
}

// The bitmap is owned only for the length of this call, so the texture must not depend on it
// afterwards.
Glib::RefPtr<Gdk::Texture> Named(std::string const& name)
{
    std::unique_ptr<GYBMContext> const bitmap = kq_style_pictures::Picture(name);
    return KQPictureDropDown::TextureOf(bitmap.get());
}

// The English defaults of the numbered texts the lists show.
wchar_t const* ShapeTip(int number)
{
    // The known numbers form two runs, 9 to 18 and 80 to 86. Any other number gives an empty text,
    // never null, so the result can be passed on as a default without a test.
    switch (number) {
    case 9: return L"Automatic";
    case 10: return L"None";
    case 11: return L"Line";
    case 12: return L"Rectangle";
    case 13: return L"Rounded rectangle";
    case 14: return L"Hexagon";
    case 15: return L"Octagon";
    case 16: return L"Circle";
    case 17: return L"Oval";
    case 18: return L"Custom image";
    case 80: return L"Callout line";
    case 81: return L"Rectangle balloon";
    case 82: return L"Rounded balloon";
    case 83: return L"Oval ballon";
    case 84: return L"Thought bubble";
    case 85: return L"Highlight";
    case 86: return L"Cloudy";
    default: return L"";
    }
}

wchar_t const* LineStyleName(int item)
{
    static wchar_t const* const names[] = {L"No Line", L"Straight", L"Arc", L"Curve", L"Elbow", L"Rounded Elbow",
                                           L"Sheared Elbow", L"Angle"};
    // The bounds match the eight names above: item 0 gives "No Line", item 7 "Angle", and an item
    // outside the table an empty text instead of a read past its end.
    return item >= 0 && item < 8 ? names[item] : L"";
}

// Gives null when the interface holds no widget of that id or one of another type, so callers test
// the result. The caller does not own the widget; m_builder has to stay alive with the pointers
// kept from it.
template <class Widget>
Widget* PartOf(Glib::RefPtr<Gtk::Builder> const& builder, char const* id)
{
    return builder->get_widget<Widget>(id);
}

// The label's underlined letter, with Alt, gives its control the keyboard.
void SetLabel(Glib::RefPtr<Gtk::Builder> const& builder, char const* id, EFormatString text,
              Gtk::Widget* control = nullptr)
{
    auto* label = PartOf<Gtk::Label>(builder, id);
    if (label == nullptr)
        return;
    // An underscore in the text marks the letter that is underlined, so translated texts may each
    // choose their own.
    label->set_text_with_mnemonic(Text(text));
    if (control != nullptr)
        label->set_mnemonic_widget(*control);
}

}  // namespace format_pane

// The order matters: widgets are looked up first, then given texts and lists, then connected, and
// only then is the bridge made. Filling the lists before connecting keeps their first selection
// from reaching the handlers.
KQDlgFormatTopic::KQDlgFormatTopic(CQKDialogFactory& factory)
    : m_builder(kq_format_pane_resources::Load("formattopic.ui"))
{
    using namespace format_pane;
    m_content = PartOf<Gtk::Widget>(m_builder, "content");
    m_shapeView = PartOf<Gtk::Picture>(m_builder, "shapeView");
    // The three picture drop-downs are members built in code, so the interface file only supplies
    // empty boxes for them.
    if (auto* box = PartOf<Gtk::Box>(m_builder, "shapeBox"))
        box->append(m_shapes.Widget());
    if (auto* box = PartOf<Gtk::Box>(m_builder, "lineStyleBox"))
        box->append(m_lineStyles.Widget());
    if (auto* box = PartOf<Gtk::Box>(m_builder, "lineAnchorBox"))
        box->append(m_anchors.Widget());
    m_shapes.Widget().set_name("shapes");
    m_lineStyles.Widget().set_name("branchLineStyles");
    m_anchors.Widget().set_name("lineAnchors");
    // The position in this list is the value stored as the picture alignment: a click on "top"
    // sets m_nImageAlign to 2. Reordering the ids would change the meaning of stored data.
    char const* const imageIDs[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i)
        m_imageButtons[i] = PartOf<Gtk::ToggleButton>(m_builder, imageIDs[i]);
    // The position is the stored text alignment. The three vertical ids must stay ahead of the
    // three horizontal ones, because SelectAlignment enables buttons 0 to 2 and 3 to 5 as separate
    // groups.
    char const* const alignIDs[] = {"vTop", "vCenter", "vBottom", "hLeft", "hCenter", "hRight"};
    for (int i = 0; i < 6; ++i)
        m_alignButtons[i] = PartOf<Gtk::ToggleButton>(m_builder, alignIDs[i]);
    // The order is that of the values given to SKQTopicMargins and of the sides in SetData. The
    // left margin must stay at index 0, as it is the one copied to the others.
    char const* const marginIDs[] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
    for (int i = 0; i < 4; ++i)
        m_margins[i] = PartOf<Gtk::SpinButton>(m_builder, marginIDs[i]);
    m_useLeftMargin = PartOf<Gtk::CheckButton>(m_builder, "useLeftMargin");
    m_padding = PartOf<Gtk::SpinButton>(m_builder, "padding");
    m_prefWidth = PartOf<Gtk::SpinButton>(m_builder, "prefWidth");
    m_fromParent = PartOf<Gtk::SpinButton>(m_builder, "fromParent");
    m_between = PartOf<Gtk::SpinButton>(m_builder, "between");
    SetTexts();

    BuildShapeList(false);
    BuildLineStyleList();
    // The anchors have no pictures, so three empty textures stand beside the three texts. The
    // index chosen is written to the data as the line anchor without conversion.
    m_anchors.SetItems({{}, {}, {}}, {Text(EFormatString::AnchorFacing), Text(EFormatString::AnchorCentre),
                                      Text(EFormatString::AnchorSpread)});
    m_shapes.SignalChanged().connect([this](int index) { OnShapeChosen(index); });
    m_lineStyles.SignalChanged().connect([this](int) { Controls2DlgData(); });
    m_anchors.SignalChanged().connect([this](int) { Controls2DlgData(); });
    // A click on a toggle button flips it by itself, even the one already pressed. SelectAlignment
    // therefore sets the whole group again from m_nImageAlign, so that one button stays down,
    // before the value is written.
    for (int i = 0; i < 4; ++i)
        if (m_imageButtons[i] != nullptr)
            m_imageButtons[i]->signal_clicked().connect([this, i] {
                if (m_bLoading)
                    return;
                m_nImageAlign = i;
                SelectAlignment();
                SetAlignment();
            });
    for (int i = 0; i < 6; ++i)
        if (m_alignButtons[i] != nullptr)
            m_alignButtons[i]->signal_clicked().connect([this, i] {
                if (m_bLoading)
                    return;
                m_nTextAlign = i;
                SelectAlignment();
                SetAlignment();
            });
    // OpenImage selects the custom image item with m_bLoading set, so OnShapeChosen does not run
    // and the write has to be made here. After a cancelled choice nothing is written.
    if (auto* select = PartOf<Gtk::Button>(m_builder, "select"))
        select->signal_clicked().connect([this] {
            if (OpenImage()) {
                UpdateImageView();
                Controls2DlgData();
            }
        });
    // The preset buttons call the controller directly and not through Apply, since they write no
    // field of their own.
    if (auto* apply = PartOf<Gtk::Button>(m_builder, "apply1"))
        apply->signal_clicked().connect([this] {
            if (CKQFormatTopicDlgController* controller = Controller())
                controller->OnApplyToCurrentPreset();
        });
    if (auto* reset = PartOf<Gtk::Button>(m_builder, "reset1"))
        reset->signal_clicked().connect([this] {
            if (CKQFormatTopicDlgController* controller = Controller())
                controller->OnResetToDefault();
        });
    WireLengths();
    // Controller() goes through m_bridge, so the first load is asked for only after the pointer is
    // assigned. Until then anything a control signals ends in Apply without effect.
    m_bridge = std::make_unique<CQKWindowDialog>(*this, factory);
    m_bridge->DlgData2Controls();
}

KQDlgFormatTopic::~KQDlgFormatTopic()
{
    // The binding ends while the widgets and members still exist. Since reset clears the pointer
    // before it deletes the object, Controller() already gives null to any call made meanwhile.
    m_bridge.reset();
}

void KQDlgFormatTopic::SetTexts()
{
    using namespace format_pane;
    SetLabel(m_builder, "shapeLabel", EFormatString::Shape, &m_shapes.Widget());
    SetLabel(m_builder, "lineLabel", EFormatString::Line, &m_lineStyles.Widget());
    SetLabel(m_builder, "anchorLabel", EFormatString::Anchor, &m_anchors.Widget());
    SetLabel(m_builder, "imageLabel", EFormatString::PicturePosition);
    SetLabel(m_builder, "alignLabel", EFormatString::TextAlignment);
    SetLabel(m_builder, "marginsLabel", EFormatString::Margins);
    SetLabel(m_builder, "marginLeftLabel", EFormatString::Left);
    SetLabel(m_builder, "marginTopLabel", EFormatString::Top);
    SetLabel(m_builder, "marginRightLabel", EFormatString::Right);
    SetLabel(m_builder, "marginBottomLabel", EFormatString::Bottom);
    SetLabel(m_builder, "paddingLabel", EFormatString::Padding);
    SetLabel(m_builder, "prefWidthLabel", EFormatString::TextWidth);
    SetLabel(m_builder, "fromParentLabel", EFormatString::FromParent);
    SetLabel(m_builder, "betweenLabel", EFormatString::Between);
    if (m_useLeftMargin != nullptr)
        m_useLeftMargin->set_label(Text(EFormatString::UseLeftMargin));
    if (auto* select = PartOf<Gtk::Button>(m_builder, "select"))
        select->set_label(Text(EFormatString::SelectPicture));
    if (auto* apply = PartOf<Gtk::Button>(m_builder, "apply1"))
        apply->set_label(Text(EFormatString::ApplyToPreset));
    if (auto* reset = PartOf<Gtk::Button>(m_builder, "reset1"))
        reset->set_label(Text(EFormatString::ResetToPreset));
    // The arrows follow the button order left, right, top, bottom.
    char const* const imageTexts[] = {"\u2190", "\u2192", "\u2191", "\u2193"};
    for (int i = 0; i < 4; ++i)
        if (m_imageButtons[i] != nullptr)
            m_imageButtons[i]->set_label(imageTexts[i]);
    char const* const alignTexts[] = {"\u22a4", "\u2261", "\u22a5", "\u21e4", "\u2194", "\u21e5"};
    for (int i = 0; i < 6; ++i)
        if (m_alignButtons[i] != nullptr)
            m_alignButtons[i]->set_label(alignTexts[i]);
}

// Gives null before the bridge exists, while it is being destroyed, and when the dialog's
// controller is of another type. Callers have to test for it.
CKQFormatTopicDlgController* KQDlgFormatTopic::Controller() const
{
    return m_bridge ? dynamic_cast<CKQFormatTopicDlgController*>(m_bridge->GetController()) : nullptr;
}

// The data is asked for anew on each call and not kept, so no handler holds on to a pointer from
// an earlier load.
CKQFormatTopicDlgData* KQDlgFormatTopic::Data() const
{
    CKQFormatTopicDlgController* controller = Controller();
    return controller != nullptr ? controller->GetFormatData() : nullptr;
}

// The list shows items 1 to 10; item 0, the pull-down's title, is the
// drop-down's own face.
void KQDlgFormatTopic::BuildShapeList(bool callout)
{
    using namespace format_pane;
    // An empty optional equals neither true nor false, so the first call always builds. Later
    // calls rebuild only when the topic kind changes between callout and plain.
    if (m_builtForCallout == callout)
        return;
    m_builtForCallout = callout;
    std::vector<Glib::RefPtr<Gdk::Texture>> pictures;
    std::vector<Glib::ustring> texts;
    for (choices::ShapeItem const& item : choices::ShapeItems(callout)) {
        // Entries with a negative tip are left out of the list. The handlers convert between index
        // and item by one, so index 0 is item 1; this holds only while item 0 is the sole entry
        // skipped.
        if (item.tip < 0)
            continue;
        pictures.push_back(Named(item.picture));
        texts.push_back(Numbered(item.tip, ShapeTip(item.tip)));
    }
    // The flag is cleared afterwards, not restored, so this must run before a caller sets it for
    // its own loading, as SetData does.
    m_bLoading = true;
    m_shapes.SetItems(std::move(pictures), std::move(texts));
    m_bLoading = false;
}

void KQDlgFormatTopic::BuildLineStyleList()
{
    using namespace format_pane;
    std::vector<Glib::RefPtr<Gdk::Texture>> pictures;
    std::vector<Glib::ustring> texts;
    for (int item = 0; item < choices::kLineStyleItemCount; ++item) {
        // Pictures are found by number, so item 3 uses "LineStyle3". Picture, text and item share
        // one index, which lets the selected index serve directly as the item.
        pictures.push_back(Named("LineStyle" + std::to_string(item)));
        texts.push_back(Numbered(choices::LineStyleText(item), LineStyleName(item)));
    }
    m_lineStyles.SetItems(std::move(pictures), std::move(texts));
    bool const german = IVJLocaleManager::GetInstance().GetLanguage() == eVJLanguageGerman;
    // The width depends on whether the interface is German; -1 leaves the height to the widget.
    m_lineStyles.Widget().set_size_request(choices::LineStyleItemWidth(german), -1);
}

// Every write to the data passes through here. It does nothing while controls are being loaded or
// when there is no controller or data; otherwise the callback runs at once between BeginApply and
// EndApply, so it may set several fields in one bracket.
template <class F>
void KQDlgFormatTopic::Apply(F&& write)
{
    CKQFormatTopicDlgController* controller = Controller();
    CKQFormatTopicDlgData* data = Data();
    if (m_bLoading || controller == nullptr || data == nullptr)
        return;
    controller->BeginApply();
    write(*data);
    controller->EndApply();
}

void KQDlgFormatTopic::OnShapeChosen(int index)
{
    if (m_bLoading || index < 0)
        return;
    int const item = index + 1;
    // The tests run from left to right, so the chooser opens only for the custom image item and
    // only when no picture is held yet. A picture chosen earlier is used again without asking.
    if (item == kq_format_topic_choices::kCustomImageItem && m_nImageID == -1 && !OpenImage()) {
        // A cancelled choice goes back to the shape shown before.
        m_bLoading = true;
        // m_nLastSelection holds an item, not an index: last item 4 selects index 3.
        m_shapes.Select(m_nLastSelection - 1);
        m_bLoading = false;
        return;
    }
    UpdateImageView();
    m_nLastSelection = item;
    Controls2DlgData();
}

bool KQDlgFormatTopic::OpenImage()
{
    CKQFormatTopicDlgController* controller = Controller();
    CVJImageList* pictures = controller != nullptr ? controller->GetPictureList() : nullptr;
    // Calling an empty std::function throws, so a pane without a chooser set is treated like a
    // cancelled choice.
    if (!m_chooser || pictures == nullptr)
        return false;
    std::optional<std::wstring> const path = m_chooser();
    if (!path || path->empty())
        return false;
    m_nImageID = pictures->AddNewImage(*path);
    // Any negative result becomes -1, the one value OnShapeChosen and UpdateImageView compare with
    // for "no picture".
    if (m_nImageID < 0) {
        m_nImageID = -1;
        return false;
    }
    m_bLoading = true;
    m_shapes.Select(kq_format_topic_choices::kCustomImageItem - 1);
    m_bLoading = false;
    return true;
}

// Skips the work when the picture shown is already the current one. m_nShownImageID starts at -2,
// which differs from the -1 of "no picture", so the first call still sets the view.
void KQDlgFormatTopic::UpdateImageView()
{
    if (m_shapeView == nullptr || m_nShownImageID == m_nImageID)
        return;
    CKQFormatTopicDlgController* controller = Controller();
    CVJImageList* pictures = controller != nullptr ? controller->GetPictureList() : nullptr;
    if (m_nImageID == -1) {
        m_shapeView->set_paintable({});
        m_nShownImageID = m_nImageID;
        return;
    }
    if (pictures == nullptr)
        return;
    // When the list or the picture is not available, the shown ID stays as it was, so the next
    // call tries again.
    GYBMContext const* picture = pictures->GetImageByID(m_nImageID);
    if (picture == nullptr)
        return;
    m_shapeView->set_paintable(KQPictureDropDown::TextureOf(picture));
    m_nShownImageID = m_nImageID;
}

// Presses the buttons that match the two alignment members and enables the text alignments the
// picture position allows. It clears m_bLoading at its end, so it must not be called in the middle
// of a load.
void KQDlgFormatTopic::SelectAlignment()
{
    m_bLoading = true;
    for (int i = 0; i < 4; ++i)
        if (m_imageButtons[i] != nullptr)
            m_imageButtons[i]->set_active(i == m_nImageAlign);
    bool const vertical = kq_format_topic_choices::VerticalAlignmentsEnabled(m_nImageAlign);
    bool const horizontal = kq_format_topic_choices::HorizontalAlignmentsEnabled(m_nImageAlign);
    for (int i = 0; i < 6; ++i) {
        if (m_alignButtons[i] == nullptr)
            continue;
        m_alignButtons[i]->set_active(i == m_nTextAlign);
        // A button can be pressed and disabled together: the stored text alignment stays visible
        // even where it cannot be chosen.
        m_alignButtons[i]->set_sensitive(i < 3 ? vertical : horizontal);
    }
    m_bLoading = false;
}

void KQDlgFormatTopic::SetAlignment()
{
    Apply([this](CKQFormatTopicDlgData& data) {
        data.SetImageAlignment(m_nImageAlign, eValueStateKeep);
        data.SetTextnImageAlignment(m_nTextAlign, eValueStateKeep);
    });
}

// The four sides go out together because the data takes them as one value, even when a single
// field changed.
void KQDlgFormatTopic::SetMargins()
{
    Apply([this](CKQFormatTopicDlgData& data) {
        data.SetMargins(SKQTopicMargins{m_margins[0]->get_value(), m_margins[1]->get_value(), m_margins[2]->get_value(),
                                        m_margins[3]->get_value()},
                        eValueStateKeep);
    });
}

void KQDlgFormatTopic::OnMarginChanged(int side)
{
    if (m_bLoading)
        return;
    // With the box ticked, the left margin drives the other three. The flag silences their own
    // handlers, so changing left to 5 sets four fields but leads to one SetMargins call, not four.
    if (side == 0 && m_useLeftMargin != nullptr && m_useLeftMargin->get_active()) {
        m_bLoading = true;
        for (int i = 1; i < 4; ++i)
            m_margins[i]->set_value(m_margins[0]->get_value());
        m_bLoading = false;
    }
    SetMargins();
}

void KQDlgFormatTopic::OnUseLeftMargin()
{
    if (m_bLoading)
        return;
    bool const on = m_useLeftMargin->get_active();
    for (int i = 1; i < 4; ++i)
        m_margins[i]->set_sensitive(!on);
    // Ticking the box writes the flag, copies the left margin and writes all four sides in one
    // bracket. Apply tests m_bLoading before it runs the callback, so setting the flag inside does
    // not stop the write. Unticking leaves the margins at their values.
    Apply([this, on](CKQFormatTopicDlgData& data) {
        data.SetUseLeftMargin(on);
        if (!on)
            return;
        m_bLoading = true;
        for (int i = 1; i < 4; ++i)
            m_margins[i]->set_value(m_margins[0]->get_value());
        m_bLoading = false;
        data.SetMargins(SKQTopicMargins{m_margins[0]->get_value(), m_margins[1]->get_value(), m_margins[2]->get_value(),
                                        m_margins[3]->get_value()},
                        eValueStateKeep);
    });
}

void KQDlgFormatTopic::WireLengths()
{
    for (int i = 0; i < 4; ++i)
        if (m_margins[i] != nullptr)
            m_margins[i]->signal_value_changed().connect([this, i] { OnMarginChanged(i); });
    if (m_useLeftMargin != nullptr)
        m_useLeftMargin->signal_toggled().connect([this] { OnUseLeftMargin(); });
    using Setter = void (CKQFormatTopicDlgData::*)(double, EValueState);
    // Connects a plain length field to its setter. The handler outlives this call, so it captures
    // the field and the member pointer by value; a padding changed to 3 ends as SetPadding(3,
    // eValueStateKeep).
    auto wire = [this](Gtk::SpinButton* field, Setter setter) {
        if (field == nullptr)
            return;
        field->signal_value_changed().connect([this, field, setter] {
            Apply([field, setter](CKQFormatTopicDlgData& data) { (data.*setter)(field->get_value(), eValueStateKeep); });
        });
    };
    wire(m_padding, &CKQFormatTopicDlgData::SetPadding);
    wire(m_prefWidth, &CKQFormatTopicDlgData::SetWidth);
    wire(m_fromParent, &CKQFormatTopicDlgData::SetFromParent);
    wire(m_between, &CKQFormatTopicDlgData::SetBetween);
}

// Reports false only when there is no data to write to; during a load it reports true without
// writing. Padding, the widths and the left margin box are not written here, as their own handlers
// do that.
bool KQDlgFormatTopic::Controls2DlgData()
{
    CKQFormatTopicDlgData* data = Data();
    if (data == nullptr)
        return false;
    if (m_bLoading)
        return true;
    Apply([this](CKQFormatTopicDlgData& fields) {
        namespace choices = kq_format_topic_choices;
        // A negative index, as for no selection, becomes the first entry.
        fields.SetLineStyle(choices::LineStyleOfItem(std::max(0, m_lineStyles.Selected())), eValueStateKeep);
        fields.SetLineAnchor(std::max(0, m_anchors.Selected()), eValueStateKeep);
        int const item = m_shapes.Selected() + 1;
        // An item without a shape of its own leaves the shape field untouched. The image ID is
        // written only for the custom image, so choosing another shape keeps the ID in the data.
        if (std::optional<int> const shape = choices::ShapeOfItem(item, m_bIsCallout))
            fields.SetShape(*shape, eValueStateKeep);
        if (item == choices::kCustomImageItem)
            fields.SetImageID(m_nImageID, eValueStateKeep);
        fields.SetImageAlignment(m_nImageAlign, eValueStateKeep);
        fields.SetTextnImageAlignment(m_nTextAlign, eValueStateKeep);
        fields.SetMargins(SKQTopicMargins{m_margins[0]->get_value(), m_margins[1]->get_value(),
                                          m_margins[2]->get_value(), m_margins[3]->get_value()},
                          eValueStateKeep);
    });
    return true;
}

void KQDlgFormatTopic::EnableControls(bool enable)
{
    m_content->set_sensitive(enable);
    CKQFormatTopicDlgData* data = Data();
    // The top, right and bottom margins open only when the left one does not stand for them.
    // SetData ticks the box with handlers silenced, so this is where their state follows the
    // loaded data.
    bool const sides = enable && data != nullptr && !data->m_UseLeftMargin.GetValue();
    for (int i = 1; i < 4; ++i)
        if (m_margins[i] != nullptr)
            m_margins[i]->set_sensitive(sides);
    if (auto* apply = m_builder->get_widget<Gtk::Button>("apply1")) {
        CKQFormatTopicDlgController* controller = Controller();
        apply->set_sensitive(enable && controller != nullptr && controller->CanApplyToCurrentPreset());
    }
}

void KQDlgFormatTopic::SetData(CQKDlgData* plain)
{
    namespace choices = kq_format_topic_choices;
    auto* data = dynamic_cast<CKQFormatTopicDlgData*>(plain);
    CKQFormatTopicDlgController* controller = Controller();
    // The callout state is needed first: both the list and the conversion from shape to item
    // depend on it.
    m_bIsCallout = controller != nullptr && controller->IsCallouts();
    BuildShapeList(m_bIsCallout);
    if (data == nullptr)
        return;
    m_bLoading = true;
    m_lineStyles.Select(choices::ItemOfLineStyle(data->m_LineStyle));
    m_anchors.Select(data->m_LineAnchor);
    m_nLastSelection = choices::ItemOfShape(data->m_Shape, m_bIsCallout);
    m_shapes.Select(m_nLastSelection - 1);
    m_nImageID = data->m_ImageID;
    m_nImageAlign = data->m_ImageAlignment;
    m_nTextAlign = data->m_TextnImageAlignment;
    SKQTopicMargins const& margins = data->m_Margins;
    double const sides[] = {margins.left, margins.top, margins.right, margins.bottom};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->set_value(sides[i]);
    m_padding->set_value(data->m_Padding);
    m_prefWidth->set_value(data->m_Width);
    m_fromParent->set_value(data->m_FromParent);
    m_between->set_value(data->m_Between);
    // Ticking the box under m_bLoading keeps OnUseLeftMargin from copying the left margin over the
    // sides just loaded.
    m_useLeftMargin->set_active(data->m_UseLeftMargin);
    // The flag is cleared before SelectAlignment, which sets and clears it itself.
    m_bLoading = false;
    UpdateImageView();
    SelectAlignment();
}
