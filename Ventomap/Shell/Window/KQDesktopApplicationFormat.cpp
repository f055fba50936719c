// The Format menu's text commands, the font window and the text colour:
// on the text being edited while an editor is open (the map's or the
// outline's), else on the selected topics of the main window's page. Topic
// texts change through our rich text, never through a hidden editor; the
// edited text changes in its editor and a commit keeps it.

#include "KQDesktopApplication.h"

#include <algorithm>
#include <cmath>

#include "CKQGridControl.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextInplaceEdit.h"
#include "CVJMTopicData.h"
#include "ColourChooser.h"
#include "FontPanelStrings.h"
#include "KQCommandTable.h"
#include "KQDocumentWindow.h"
#include "KQFontPanel.h"
#include "KQFontPanelPlan.h"
#include "KQPageCommands.h"
#include "KQSelectionFont.h"
#include "KQTextViewRichTextService.h"
#include "RichTextFormatting.h"
#include "Utf16Text.h"

namespace kq_desktop_format {

using platform::text::AttributedText;
using platform::text::CharacterAttributes;
using platform::text::TextAlignment;

enum class EKind { Align, Toggle, Size, Change, CopyStyle, PasteStyle };

// A text command: what it does to the edited text, and to the selected
// topics when it has a meaning for them.
struct SRow {
    int id;
    EKind kind;
    // The alignment, or the topic style bit a toggle flips.
    int value;
    ERichTextChange change;
};

namespace c = kq_command;
using R = ERichTextChange;

constexpr SRow kRows[] = {
    {c::kTextAlignLeft, EKind::Align, 0, R::Bold},
    {c::kTextAlignRight, EKind::Align, 1, R::Bold},
    {c::kTextCenter, EKind::Align, 2, R::Bold},
    {c::kTextJustify, EKind::Align, 3, R::Bold},
    {c::kFontBold, EKind::Toggle, CKQVozuDevViewController::kFontBold, R::Bold},
    {c::kFontItalic, EKind::Toggle, CKQVozuDevViewController::kFontItalic, R::Italic},
    {c::kFontUnderline, EKind::Toggle, CKQVozuDevViewController::kFontUnderline, R::Underline},
    {c::kFontBigger, EKind::Size, 1, R::Bigger},
    {c::kFontSmaller, EKind::Size, 0, R::Smaller},
    {c::kFontCopyStyle, EKind::CopyStyle, 0, R::Bold},
    {c::kFontPasteStyle, EKind::PasteStyle, 0, R::Bold},
    {c::kLigatureNone, EKind::Change, 0, R::LigatureNone},
    {c::kLigatureDefault, EKind::Change, 0, R::LigatureDefault},
    {c::kLigatureAll, EKind::Change, 0, R::LigatureAll},
    {c::kKernNone, EKind::Change, 0, R::KernNone},
    {c::kKernDefault, EKind::Change, 0, R::KernDefault},
    {c::kKernTighten, EKind::Change, 0, R::KernTighten},
    {c::kKernLoosen, EKind::Change, 0, R::KernLoosen},
    {c::kBaselineDefault, EKind::Change, 0, R::BaselineDefault},
    {c::kBaselineSuperscript, EKind::Change, 0, R::Superscript},
    {c::kBaselineSubscript, EKind::Change, 0, R::Subscript},
    {c::kBaselineRaise, EKind::Change, 0, R::Raise},
    {c::kBaselineLower, EKind::Change, 0, R::Lower},
};

SRow const* FindRow(int id)
{
    for (SRow const& row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The plan of the font window on one character of the edited text.
void ApplyPlan(SKQFontPanelPlan const& plan, CharacterAttributes& a)
{
    if (plan.family)
        a.fontName = *plan.family;
    if (plan.height)
        a.halfPoints = std::clamp(*plan.height / 10, 2, CharacterAttributes::kMaxHalfPoints);
    auto set = [&plan](bool& field, int bit) {
        if ((plan.styleMask & bit) != 0)
            field = (plan.styleBits & bit) != 0;
    };
    set(a.bold, CKQVozuDevViewController::kFontBold);
    set(a.italic, CKQVozuDevViewController::kFontItalic);
    set(a.underline, CKQVozuDevViewController::kFontUnderline);
    set(a.strikethrough, CKQVozuDevViewController::kFontStrikeOut);
    if (plan.colour)
        a.foreground = *plan.colour & 0xFFFFFF;
    if (plan.backColour)
        a.background = *plan.backColour & 0xFFFFFF;
}

std::uint32_t ColourWord(Gdk::RGBA const& rgba)
{
    auto channel = [](double value) { return static_cast<std::uint32_t>(std::lround(value * 255.0)) & 0xFFu; };
    return channel(rgba.get_red()) | channel(rgba.get_green()) << 8 | channel(rgba.get_blue()) << 16;
}

}  // namespace kq_desktop_format

using platform::text::AttributedText;
using platform::text::CharacterAttributes;

KQTextViewRichTextService* KQDesktopApplication::ActiveTextEditor() const
{
    CKQVozuDevViewController* page = ActivePage();
    if (page == nullptr)
        return nullptr;
    CKQVozuDevDrawManager* map = page->GetVozuDevDrawManager();
    if (map != nullptr && map->GetActiveInplaceEdit() != nullptr)
        return dynamic_cast<KQTextViewRichTextService*>(page->GetTopicsRichTextService());
    CKQGridControl* grid = page->GetGridControl();
    if (grid != nullptr && grid->GetActiveInplaceEdit() != nullptr && page->GetGridTextEditor() != nullptr)
        return dynamic_cast<KQTextViewRichTextService*>(page->GetGridTextEditor()->GetService());
    return nullptr;
}

bool KQDesktopApplication::RunTextFormatCommand(int id)
{
    using namespace kq_desktop_format;
    SRow const* row = FindRow(id);
    if (row == nullptr)
        return false;
    CKQVozuDevViewController* page = ActivePage();
    if (page == nullptr)
        return true;
    if (page->IsTextEditing()) {
        KQTextViewRichTextService* editor = ActiveTextEditor();
        if (editor == nullptr)
            return true;
        switch (row->kind) {
        case EKind::Align:
            editor->FormatEditedText([row](AttributedText& text, std::size_t from, std::size_t to) {
                return RichTextFormatting::Align(text, from, to, static_cast<TextAlignment>(row->value));
            });
            break;
        case EKind::CopyStyle:
            if (auto edited = editor->EditedText())
                m_copiedStyle = RichTextFormatting::StyleAt(edited->first, edited->second.first, edited->second.second);
            break;
        case EKind::PasteStyle:
            if (m_copiedStyle)
                editor->FormatEditedText([this](AttributedText& text, std::size_t from, std::size_t to) {
                    return RichTextFormatting::PasteStyle(text, from, to, *m_copiedStyle);
                });
            break;
        default:
            editor->FormatEditedText([row](AttributedText& text, std::size_t from, std::size_t to) {
                return RichTextFormatting::Change(text, from, to, row->change);
            });
            break;
        }
        return true;
    }
    switch (row->kind) {
    case EKind::Align:
        page->SetSelectedTopicsAlignment(row->value);
        break;
    case EKind::Toggle:
        // The first selected topic's state flips; the others take it.
        page->SetSelectedTopicFontStyle(row->value);
        break;
    case EKind::Size:
        if (SKQPageCommand const* command = FindKQPageCommand(id); command != nullptr && command->enabled(*page))
            command->run(*page);
        break;
    default:
        // No meaning for whole topics.
        break;
    }
    RefreshFontPanel();
    return true;
}

void KQDesktopApplication::ToggleFontPanel()
{
    if (m_fontPanel && m_fontPanel->get_visible()) {
        m_fontPanel->hide();
        return;
    }
    if (!m_fontPanel) {
        // Not one of the application's windows: it never keeps the
        // application running once the last map is closed.
        m_fontPanel = std::make_unique<KQFontPanel>();
        m_fontPanel->SetApply([this](SKQFontPanelPlan const& plan) { ApplyFontPanel(plan); });
        m_fontPanel->signal_hide().connect([this] { ScheduleCommandUpdate(EKQCommandChange::Window); });
    }
    if (KQDocumentWindow* window = MainDocumentWindow())
        m_fontPanel->set_transient_for(*window);
    m_fontPanel->present();
    RefreshFontPanel();
    // The size takes the keys first: a size typed and Return apply it.
    m_fontPanel->FocusSize();
    ScheduleCommandUpdate(EKQCommandChange::Window);
}

void KQDesktopApplication::RefreshFontPanel()
{
    if (!m_fontPanel || !m_fontPanel->get_visible())
        return;
    CKQVozuDevViewController* page = ActivePage();
    if (page == nullptr || page->IsTextEditing())
        return;
    m_fontPanel->ShowSelectionFont(KQSelectionFont::OfSelection(*page));
}

void KQDesktopApplication::ApplyFontPanel(SKQFontPanelPlan const& plan)
{
    CKQVozuDevViewController* page = ActivePage();
    if (page == nullptr)
        return;
    if (page->IsTextEditing()) {
        if (KQTextViewRichTextService* editor = ActiveTextEditor())
            editor->FormatEditedText([&plan](AttributedText& text, std::size_t from, std::size_t to) {
                return RichTextFormatting::ChangeEach(
                    text, from, to, [&plan](CharacterAttributes& a) { kq_desktop_format::ApplyPlan(plan, a); });
            });
        return;
    }
    KQFontPanelPlan::Apply(*page, plan);
    // The selection keeps its topics, so no selection change tells the
    // window: it shows the font they have now (one where there were
    // several) from here.
    RefreshFontPanel();
    ScheduleCommandUpdate(EKQCommandChange::Document);
}

void KQDesktopApplication::ChooseTextColour()
{
    KQDocumentWindow* window = MainDocumentWindow();
    CKQVozuDevViewController* page = window != nullptr ? window->Page() : nullptr;
    if (page == nullptr)
        return;
    // The edited selection as the command found it: text selected in the
    // dialog takes the editor's away.
    KQTextViewRichTextService* const editor = page->IsTextEditing() ? ActiveTextEditor() : nullptr;
    std::optional<KQTextViewRichTextService::Range> selection;
    if (editor != nullptr)
        if (auto const edited = editor->EditedText())
            selection = edited->second;
    std::optional<Gdk::RGBA> current;
    if (QKULong word = 0; !page->IsTextEditing() && page->GetSelectedTopicFontColor(word) != 0) {
        current.emplace();
        current->set_rgba((word & 0xFF) / 255.0, ((word >> 8) & 0xFF) / 255.0, ((word >> 16) & 0xFF) / 255.0, 1.0);
    }
    std::optional<Gdk::RGBA> const chosen = platform::gtk::ChooseColour(
        *window, platform::text::WideToUtf8(FontPanelString(EFontPanelString::TextColourTitle)), current);
    // The page may have gone while the dialog was up.
    if (!chosen || window->Page() != page)
        return;
    std::uint32_t const colour = kq_desktop_format::ColourWord(*chosen);
    if (page->IsTextEditing()) {
        // The edited text's selection takes the colour; the topic's own
        // colour stays until the edit is committed. An editor other than
        // the one the command found gets its own selection.
        KQTextViewRichTextService* const now = ActiveTextEditor();
        if (now != nullptr)
            now->FormatEditedText(
                [colour](AttributedText& text, std::size_t from, std::size_t to) {
                    return RichTextFormatting::ChangeEach(text, from, to,
                                                          [colour](CharacterAttributes& a) { a.foreground = colour; });
                },
                now == editor ? selection : std::nullopt);
        return;
    }
    // Opaque: the colour word keeps no alpha.
    page->SetSelectedTopicFontColor(colour);
    ScheduleCommandUpdate(EKQCommandChange::Document);
}
