// The font window without a display: the font the selection shares (the
// common-font walk), what one Apply plans from what the user changed, and
// the page's operations it runs (faces set, never toggled; the size alone
// keeps each family; alignment of a whole selection), each one undo step.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKQBranch.h"
#include "KQFontPanelPlan.h"
#include "KQSelectionFont.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace font_panel_test {

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;
using Kind = SKQSelectionFont::EKind;

// Follows a font change from the selection to the page. Walk reduces the stored texts to one
// shared font, several or none; Make compares the state shown with the state the user left and
// yields a plan; Apply carries the plan out on the selected topics. Face, Rtf and Read convert
// between attributes and the RTF strings that topics store as names. Runs count size in half
// points and the panel in twentieths of a point, so 12 points is 24 in a run and 240 in the panel.
CharacterAttributes Face(std::u16string family, int halfPoints, bool bold = false)
{
    CharacterAttributes a;
    a.fontName = std::move(family);
    a.halfPoints = halfPoints;
    a.bold = bold;
    return a;
}

// The run lengths have to add up to the length of the text, a line break included: "ab\ncd" takes
// 2 + 3. Alignments go by paragraph, and leaving them out passes an empty list.
std::wstring Rtf(std::u16string const& characters, std::vector<AttributeRun> runs,
                 std::vector<TextAlignment> alignments = {})
{
    return platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(
        AttributedText(PlatformString(characters), std::move(runs), std::move(alignments))));
}

// The way back from Rtf, so that tests compare runs and alignments instead of RTF source.
AttributedText Read(std::wstring const& stored)
{
    return platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(stored));
}

TEST(SelectionFont, TheWalkFindsTheSharedFontOrSeveral)
{
    // Has the same family, size and faces as the plain Helvetica run and differs in colour alone,
    // which the walk must ignore.
    CharacterAttributes red = Face(u"Helvetica", 24);
    red.foreground = 0x0000FF;
    struct Case {
        char const* what;
        // An empty string is a topic without text and has no say in the result, while nullopt is a
        // text that could not be read. The latter turns even a single known font into Multiple,
        // since its font cannot be vouched for.
        std::vector<std::optional<std::wstring>> texts;
        Kind kind;
    };
    Case const cases[] = {
        {"two topics in Helvetica 12",
         {Rtf(u"One", {{3, Face(u"Helvetica", 24)}}), Rtf(u"Two", {{3, Face(u"Helvetica", 24)}})},
         Kind::One},
        {"one of them in Times", {Rtf(u"One", {{3, Face(u"Helvetica", 24)}}), Rtf(u"Two", {{3, Face(u"Times", 24)}})},
         Kind::Multiple},
        {"one font in two colours counts once", {Rtf(u"ab", {{1, Face(u"Helvetica", 24)}, {1, red}})}, Kind::One},
        {"a two-character word in two fonts", {Rtf(u"ab", {{1, Face(u"Helvetica", 24)}, {1, Face(u"Times", 24)}})},
         Kind::Multiple},
        {"a size differs", {Rtf(u"ab", {{1, Face(u"Helvetica", 24)}, {1, Face(u"Helvetica", 28)}})}, Kind::Multiple},
        {"a face differs", {Rtf(u"ab", {{1, Face(u"Helvetica", 24)}, {1, Face(u"Helvetica", 24, true)}})},
         Kind::Multiple},
        {"topics without text say nothing", {std::wstring(), std::wstring()}, Kind::None},
        {"plain characters are the default font", {std::wstring(L"plain"), std::wstring()}, Kind::One},
        {"a text that does not read", {Rtf(u"One", {{3, Face(u"Helvetica", 24)}}), std::nullopt}, Kind::Multiple},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KQSelectionFont::Walk(c.texts).kind, c.kind);
    }
    // The kind alone does not show which font was found, so the first case is checked in full: 24
    // half points come back as 240.
    SKQSelectionFont const shared = KQSelectionFont::Walk(cases[0].texts);
    EXPECT_EQ(shared.font, (SKQPanelFont{u"Helvetica", 240, false, false}));
}

TEST(FontPanelPlan, WhatAppliesFromWhatTheUserChanged)
{
    // The state as the window was filled; the copies below each change one thing, and Make works
    // from the difference.
    SKQFontPanelState shown{{u"Helvetica", 240, false, false}, false, false};
    SKQFontPanelState sized = shown;
    sized.font.height = 360;
    // One font shown: everything applies, faces set.
    SKQFontPanelPlan single = KQFontPanelPlan::Make(true, shown, sized, std::nullopt, std::nullopt);
    EXPECT_EQ(single.family, u"Helvetica");
    EXPECT_EQ(single.height, 360);
    // The mask names the style bits the plan decides and styleBits gives their values. Mask 3 with
    // bits 0 therefore clears bold and italic outright, whereas a mask of 0 leaves the faces of
    // every topic as they are.
    EXPECT_EQ(single.styleMask, 3);
    EXPECT_EQ(single.styleBits, 0);
    // Several: the size alone.
    SKQFontPanelPlan several = KQFontPanelPlan::Make(false, shown, sized, std::nullopt, std::nullopt);
    // With several fonts shown, the family in the window does not speak for the whole selection,
    // so the plan must leave it unset.
    EXPECT_FALSE(several.family);
    EXPECT_EQ(several.height, 360);
    EXPECT_EQ(several.styleMask, 0);
    // Underline switched on: set on all; left alone: nothing.
    SKQFontPanelState underlined = shown;
    underlined.underline = true;
    SKQFontPanelPlan marks = KQFontPanelPlan::Make(false, shown, underlined, std::nullopt, std::nullopt);
    // Underline is bit 4. Bold and italic stay out of the mask, so switching underline on does not
    // disturb mixed faces.
    EXPECT_EQ(marks.styleMask, 4);
    EXPECT_EQ(marks.styleBits, 4);
    // Identical states with no colours give an empty plan, so applying without a change has
    // nothing to do.
    EXPECT_TRUE(KQFontPanelPlan::Make(false, shown, shown, std::nullopt, std::nullopt).Empty());
    // A colour arrives as an argument of its own and applies even when both states are equal.
    EXPECT_EQ(KQFontPanelPlan::Make(false, shown, shown, 0x00FF00u, std::nullopt).colour, 0x00FF00u);
}

// The chooser filled with a family that is not installed reads back as
// another family and face: what it still shows as it read back is what the
// window was filled with; what the user changed there is the chooser's.
TEST(FontPanelPlan, TheChooserIsReadAsFilledWhereTheUserLeftItAlone)
{
    SKQPanelFont const shown{u"Tahoma", 360, true, false};
    // Stands for what the chooser reports straight after being filled with the Tahoma font:
    // another family, and bold lost.
    SKQPanelFont const readBack{u"DejaVu Sans Mono", 360, false, false};
    struct Case {
        char const* what;
        SKQPanelFont now;
        SKQPanelFont read;
    } const cases[] = {
        {"left alone", readBack, shown},
        {"a size", {u"DejaVu Sans Mono", 240, false, false}, {u"Tahoma", 240, true, false}},
        {"a bold face of another family", {u"Liberation Serif", 360, true, false}, {u"Liberation Serif", 360, true, false}},
        {"an italic face", {u"DejaVu Sans Mono", 360, false, true}, {u"Tahoma", 360, true, true}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Read decides field by field: a value still equal to readBack is taken from shown, and a
        // differing one from now. In the italic case family, size and bold equal readBack, so
        // Tahoma, 360 and bold return from shown, and italic alone comes from the chooser.
        EXPECT_EQ(KQFontPanelPlan::Read(shown, readBack, c.now), c.read);
    }
    // Underline switched on over a bold topic shown as a plain face: the
    // plan keeps it bold.
    SKQFontPanelState const before{shown, false, false};
    // Passing readBack as the current value means the user left the chooser alone. Without Read,
    // the state would carry bold as false, and the plan for a single font would clear it.
    SKQFontPanelState const after{KQFontPanelPlan::Read(shown, readBack, readBack), true, false};
    SKQFontPanelPlan const plan = KQFontPanelPlan::Make(true, before, after, std::nullopt, std::nullopt);
    EXPECT_EQ(plan.styleBits & 1, 1);
}

// Adds real topics and their drawings to the rich text page, because the operations under test
// work on the selection held by the draw manager.
class FontPanelPageTest : public page_views_test::RichTextPageTest {
protected:
    // The name is set in the same edit that creates the topic below the central one. The lambda
    // captures task by reference and has run by the time Edit returns, so the pointer is ready to
    // hand back.
    CKJTask* Sub(std::wstring const& rtf)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] {
            task = doc.Tasks()->NewTask(central, -1);
            task->SetName(rtf);
        });
        return task;
    }
    // Selecting needs a drawing, and a topic made by Sub may not have one yet. The result is null
    // if the drawing is of another type.
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        IKQBranchPos* position = doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn());
        // Reusing a drawing already registered for the position keeps a second Select of the same
        // topic from replacing it.
        if (auto* existing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(position)))
            return existing;
        // Creating and registering the drawing are changes of the document, so they run inside an
        // undo group.
        doc.Undo().BeginGroup(nullptr);
        IKQTopicDrawing* drawing = controller->GetVozuDevDrawManager()->iCreateTopicDrawing();
        controller->SetTopicDrawing(position, drawing);
        doc.Undo().EndGroup();
        return dynamic_cast<CKQTopicDrawing*>(drawing);
    }
    // Replaces the selection with the given topics, selected in the order of the list.
    void Select(std::vector<CKJTask*> const& tasks)
    {
        std::vector<CKQTopicDrawing*> drawings;
        // All drawings are fetched before the group below opens, because Drawing may open an undo
        // group of its own.
        for (CKJTask* task : tasks)
            drawings.push_back(Drawing(task));
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->ClearSelection();
        for (CKQTopicDrawing* drawing : drawings)
            controller->GetVozuDevDrawManager()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    // Needs a topic whose name holds text, as front() is undefined without a run.
    static CharacterAttributes First(CKJTask* task) { return Read(task->GetName()).Runs().front().attributes; }
};

TEST_F(FontPanelPageTest, ASizeAloneKeepsEachFamilyAndIsOneUndo)
{
    CKJTask* helvetica = Sub(Rtf(u"One", {{3, Face(u"Helvetica", 24)}}));
    CKJTask* times = Sub(Rtf(u"Two", {{3, Face(u"Times", 20, true)}}));
    Select({helvetica, times});
    EXPECT_EQ(KQSelectionFont::OfSelection(*controller).kind, Kind::Multiple);
    // Only the height is filled in. The family stays unset, which is what lets Helvetica and Times
    // both survive.
    SKQFontPanelPlan plan;
    plan.height = 360;
    ASSERT_EQ(KQFontPanelPlan::Apply(*controller, plan), 1);
    // The panel's 360 is 18 points, stored in the run as 36 half points.
    EXPECT_EQ(First(helvetica).halfPoints, 36);
    EXPECT_EQ(First(times).halfPoints, 36);
    EXPECT_EQ(First(helvetica).fontName, u"Helvetica");
    EXPECT_EQ(First(times).fontName, u"Times");
    EXPECT_TRUE(First(times).bold);
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(First(helvetica).halfPoints, 24) << "one undo brings both back";
    EXPECT_EQ(First(times).halfPoints, 20);
}

TEST_F(FontPanelPageTest, FacesAreSetNotToggled)
{
    CKJTask* bold = Sub(Rtf(u"One", {{3, Face(u"Helvetica", 24, true)}}));
    CKJTask* plain = Sub(Rtf(u"Two", {{3, Face(u"Helvetica", 24)}}));
    // The mix of a bold and a plain topic is what tells setting from toggling: a toggle would take
    // bold away from the first.
    Select({bold, plain});
    ASSERT_EQ(controller->SetSelectedTopicFontTraits(CKQVozuDevViewController::kFontBold, CKQVozuDevViewController::kFontBold), 1);
    EXPECT_TRUE(First(bold).bold) << "a bold topic given a bold face stays bold";
    EXPECT_TRUE(First(plain).bold);
    // Underline on while the first is plain and the second underlined: both
    // underlined.
    Select({plain, bold});
    SKQFontPanelPlan underline;
    // Mask and bits are both the underline bit, so the bold set on both topics above lies outside
    // the plan and has to survive it.
    underline.styleMask = underline.styleBits = CKQVozuDevViewController::kFontUnderline;
    ASSERT_EQ(KQFontPanelPlan::Apply(*controller, underline), 1);
    EXPECT_TRUE(First(plain).underline);
    EXPECT_TRUE(First(bold).underline);
    EXPECT_TRUE(First(plain).bold) << "other bits stay";
}

TEST_F(FontPanelPageTest, AlignmentOfTheSelectionIsOneUndoAndKeepsEverythingElse)
{
    CharacterAttributes red = Face(u"Times", 28, true);
    red.foreground = 0x0000FF;
    // The first run covers "ab" and the second the line break with "cd", so the two paragraphs
    // also differ in font. That shows whether aligning rewrites attributes.
    std::wstring const twoParagraphs = Rtf(u"ab\ncd", {{2, red}, {3, Face(u"Helvetica", 24)}});
    CKJTask* first = Sub(twoParagraphs);
    // Starts aligned to the right, so the undo at the end has a value to restore that differs from
    // both centred and left.
    CKJTask* second = Sub(Rtf(u"Two", {{3, Face(u"Helvetica", 24)}}, {TextAlignment::Right}));
    Select({first, second});
    // The argument 2 means centred here, and the result 1 reports that something changed.
    ASSERT_EQ(controller->SetSelectedTopicsAlignment(2), 1);
    AttributedText const aligned = Read(first->GetName());
    // One entry for each paragraph: both paragraphs of the first topic are centred, not just the
    // one at its start.
    EXPECT_EQ(aligned.Alignments(), (std::vector<TextAlignment>{TextAlignment::Center, TextAlignment::Center}));
    EXPECT_EQ(aligned.Runs(), Read(twoParagraphs).Runs()) << "characters and their attributes stay";
    EXPECT_EQ(Read(second->GetName()).Alignments().front(), TextAlignment::Center);
    // The two refused calls must not leave undo steps, or the single OnUndo below would take back
    // one of those instead of the centring.
    EXPECT_EQ(controller->SetSelectedTopicsAlignment(2), 0) << "already centred: nothing changes";
    EXPECT_EQ(controller->SetSelectedTopicsAlignment(4), 0) << "no such alignment";
    ASSERT_TRUE(doc.Undo().OnUndo());
    // Compares the stored string itself, so undo has to restore the RTF exactly and not just an
    // equal look.
    EXPECT_EQ(first->GetName(), twoParagraphs);
    EXPECT_EQ(Read(second->GetName()).Alignments().front(), TextAlignment::Right);
}

}  // namespace font_panel_test
