/*
 * Turns what the user changed in the font window into a plan and runs that plan on the selected
 * topics. Read gives the chooser's font in the terms the window was filled with, so that Make can
 * compare it with what was shown; Make keeps only the values that are to apply. Apply hands each
 * value the plan holds to the page inside one undo group. Nothing is kept between calls: the plan
 * alone carries the outcome from Make to Apply.
 */
#include "KQFontPanelPlan.h"

#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKQPageDocument.h"
#include "Utf16Text.h"

namespace kq_font_panel_plan {

constexpr int kBold = CKQVozuDevViewController::kFontBold;
constexpr int kItalic = CKQVozuDevViewController::kFontItalic;
constexpr int kUnderline = CKQVozuDevViewController::kFontUnderline;
constexpr int kStrike = CKQVozuDevViewController::kFontStrikeOut;

// The mask says which styles to touch and the bits say to what: bold off and italic on give mask 3
// and bits 2. Off does not clear a bit set earlier, so each style is set at most once per plan.
void SetBit(SKQFontPanelPlan& plan, int bit, bool on)
{
    plan.styleMask |= bit;
    if (on)
        plan.styleBits |= bit;
}

}  // namespace kq_font_panel_plan

SKQPanelFont KQFontPanelPlan::Read(SKQPanelFont const& shown, SKQPanelFont const& chooserShown,
                                   SKQPanelFont const& chooserNow)
{
    SKQPanelFont font = chooserNow;
    // Each part is judged alone: if only the height was changed, the family still comes from
    // shown, even where the chooser displays a substitute.
    if (chooserNow.family == chooserShown.family)
        font.family = shown.family;
    if (chooserNow.height == chooserShown.height)
        font.height = shown.height;
    if (chooserNow.bold == chooserShown.bold)
        font.bold = shown.bold;
    if (chooserNow.italic == chooserShown.italic)
        font.italic = shown.italic;
    return font;
}

SKQFontPanelPlan KQFontPanelPlan::Make(bool single, SKQFontPanelState const& shown, SKQFontPanelState const& now,
                                       std::optional<std::uint32_t> colour, std::optional<std::uint32_t> backColour)
{
    using namespace kq_font_panel_plan;
    SKQFontPanelPlan plan;
    bool const family = single || now.font.family != shown.font.family;
    bool const size = single || now.font.height != shown.font.height;
    // Bold and italic count as one part: a change to either puts both into the plan.
    bool const faces = single || now.font.bold != shown.font.bold || now.font.italic != shown.font.italic;
    // An empty family or a height of 0 is no value to apply, even when one font was shown.
    if (family && !now.font.family.empty())
        plan.family = now.font.family;
    if (size && now.font.height > 0)
        plan.height = now.font.height;
    if (faces) {
        SetBit(plan, kBold, now.font.bold);
        SetBit(plan, kItalic, now.font.italic);
    }
    // The marks start as the first topic has them: a mark left alone
    // changes nothing, on any topic.
    if (now.underline != shown.underline)
        SetBit(plan, kUnderline, now.underline);
    if (now.strikethrough != shown.strikethrough)
        SetBit(plan, kStrike, now.strikethrough);
    plan.colour = colour;
    plan.backColour = backColour;
    return plan;
}

int KQFontPanelPlan::Apply(CKQVozuDevViewController& page, SKQFontPanelPlan const& plan)
{
    // Returning before the group opens keeps an idle Apply from leaving an undo step.
    if (plan.Empty() || page.SelectedTopics().empty())
        return 0;
    IKQPageDocument* document = page.GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    int changed = 0;
    if (plan.family)
        changed |= page.SetSelectedTopicFontName(platform::text::Utf16ToWide(*plan.family));
    if (plan.height)
        changed |= page.SetSelectedTopicFontHeight(*plan.height);
    // The mask decides, not the bits: mask 3 with bits 0 still has work to do, taking bold and
    // italic off.
    if (plan.styleMask != 0)
        changed |= page.SetSelectedTopicFontTraits(plan.styleMask, plan.styleBits);
    // Colours are opaque, whatever the chooser's alpha.
    if (plan.colour)
        changed |= page.SetSelectedTopicFontColor(*plan.colour & 0xFFFFFF);
    if (plan.backColour)
        changed |= page.SetSelectedTopicFontBackColor(*plan.backColour & 0xFFFFFF);
    if (undo != nullptr)
        undo->EndGroup();
    return changed;
}
