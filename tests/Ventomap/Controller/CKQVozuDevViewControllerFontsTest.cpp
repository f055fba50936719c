// The font of the selected topics: what they share, setting a name, size,
// style or colour in text, own style and owned attributes at once, and the
// Bigger and Smaller Font steps as one undo step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "IKQBranch.h"
#include "KQMapStyleAttribs.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "SKQStylePreset.h"

namespace page_fonts_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// The character format the tests write into a topic's text and read back. Heights are in
// twentieths of a point, so the default 220 is 11 points; colour 0 is black, and style 0 sets no
// flag.
struct Font {
    std::wstring name = L"DejaVu Sans";
    int height = 220;
    int style = 0;
    QKULong colour = 0;
};

// Formats the text through a temporary rich text service. The range is selected before the font
// calls, and runs one position past the last character: 0 to 4 for "One".
std::wstring Rtf(std::wstring const& text, Font const& font)
{
    CKQTempRTS service;
    service->SetText(text);
    service->SetSel(0, static_cast<int>(text.size()) + 1);
    service->SetFontName(font.name);
    service->SetFontHeight(font.height);
    service->SetFontStyle(font.style);
    service->SetFontColor(font.colour);
    return service->GetText(true);
}

// Looks at the first character only, so text in mixed formats reads as its first character does.
Font Read(std::wstring const& rtf)
{
    CKQTempRTS service;
    service->SetText(rtf);
    service->SetSel(0, 1);
    Font font;
    service->GetFontName(font.name);
    service->GetFontHeight(font.height);
    service->GetFontStyle(font.style);
    service->GetFontColor(font.colour);
    // Only the low 24 bits hold the colour, so whatever stands in the top byte must not make equal
    // colours compare as different.
    font.colour &= 0xFFFFFF;
    return font;
}

// Topics here are sub-topics of the fixture's central topic. The helpers give each one a drawing,
// select through the draw manager as the commands expect, and look up what a topic's own style
// holds.
class FontsControllerTest : public page_views_test::RichTextPageTest {
protected:
    // The topic is made and named inside one edit; the lambda hands the task out through the
    // captured local.
    CKJTask* Sub(std::wstring const& rtf)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] {
            task = doc.Tasks()->NewTask(central, -1);
            task->SetName(rtf);
        });
        return task;
    }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // Returns the topic's drawing, creating and attaching one when the controller has none of this
    // type. Creation opens an undo group of its own, so a test that counts steps or marks must
    // take its baseline after this has run.
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        IKQBranchPos* position = Pos(task);
        if (auto* existing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(position)))
            return existing;
        doc.Undo().BeginGroup(nullptr);
        IKQTopicDrawing* drawing = DrawManager()->iCreateTopicDrawing();
        controller->SetTopicDrawing(position, drawing);
        doc.Undo().EndGroup();
        return dynamic_cast<CKQTopicDrawing*>(drawing);
    }
    CKQVozuDevDrawManager* DrawManager() const { return controller->GetVozuDevDrawManager(); }
    void Select(std::vector<CKJTask*> const& tasks)
    {
        // The drawings are collected before the selection's undo group opens, because Drawing()
        // may open and close a group itself. An empty list leaves just the cleared selection.
        std::vector<CKQTopicDrawing*> drawings;
        for (CKJTask* task : tasks)
            drawings.push_back(Drawing(task));
        doc.Undo().BeginGroup(nullptr);
        DrawManager()->ClearSelection();
        for (CKQTopicDrawing* drawing : drawings)
            DrawManager()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    // Gives null when the drawing has no style to return, so callers have to check before they use
    // the attribute.
    CQKDStyleAttrib* Own(CKJTask* task, EQKDStyleAttribID id)
    {
        CQKDStyle* own = Drawing(task)->GetStyle(true);
        return own != nullptr ? own->GetAttribIn(id, true, false) : nullptr;
    }
    int OwnInteger(CKJTask* task, EQKDStyleAttribID id)
    {
        // A missing attribute or one of another class gives -999, which matches no size or flag
        // set expected here; the test then fails on a comparison instead of crashing on a null
        // pointer.
        auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(Own(task, id));
        return attrib != nullptr ? attrib->Value().AsInteger() : -999;
    }
};

TEST(FontSizeSteps, BiggerAndSmallerFollowTheStepsThenGoAPointAtATime)
{
    struct Case {
        int points;
        bool bigger;
        int want;  // twentieths
    };
    // From 11 points the next step is 12, so 240; from 28 it is 36, so 720. Past 72 and below 8 a
    // step is one point: 72 goes to 73 (1460), 5 to 6 (120). A size between steps moves to its
    // neighbour, 13 going up to 14 or down to 12. 8 does not shrink, and 1638 points stays at
    // 32760.
    Case const cases[] = {
        {11, true, 240}, {28, true, 720},  {72, true, 1460}, {9, false, 160},
        {8, false, 160}, {73, false, 1440}, {5, true, 120},  {13, true, 280},
        {13, false, 240}, {1638, true, 32780 - 20},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << (c.bigger ? " up" : " down"));
        EXPECT_EQ(Controller::NextFontHeight(c.points * 20, c.bigger), c.want);
    }
    EXPECT_EQ(Controller::NextFontHeight(32760, true), 32760) << "no text height beyond";
}

TEST_F(FontsControllerTest, BiggerFontChangesEverySelectedTopicInOneUndoStep)
{
    CKJTask* first = Sub(Rtf(L"One", {}));
    CKJTask* second = Sub(Rtf(L"Two", {}));
    Select({first, second});
    ASSERT_TRUE(controller->CanChangeTopicFont());
    // The baseline is taken after the topics are made and selected, so that only the command's own
    // batch is counted.
    int const batches = doc.m_modifiedMarks;
    ASSERT_EQ(controller->IncreaseDecreaseSelectedTopicsFontHeight(true), 1);
    EXPECT_EQ(doc.m_modifiedMarks - batches, 1) << "one batch of kernel events for the command, not one per topic";
    for (CKJTask* task : {first, second}) {
        EXPECT_EQ(Read(task->GetName()).height, 240);
        // The two stores use different units: the text holds 240 twentieths, the own style
        // attribute 12 points.
        EXPECT_EQ(OwnInteger(task, kQKDAttrFontSize), 12);
        EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(task), kQKDAttrFontSize));
    }
    // A single undo has to take back the text of both topics and also the record that they own a
    // font size.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(Read(first->GetName()).height, 220) << "one undo brings both back";
    EXPECT_EQ(Read(second->GetName()).height, 220);
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(first), kQKDAttrFontSize));

    Select({});
    EXPECT_EQ(controller->IncreaseDecreaseSelectedTopicsFontHeight(true), 0) << "nothing selected";
    Select({first});
    // The undo left the topic at 220, so three steps down go through 200 and 180 to 160, the point
    // where the fourth call has nothing left to change and returns 0.
    for (int n = 0; n < 3; ++n)
        controller->IncreaseDecreaseSelectedTopicsFontHeight(false);
    EXPECT_EQ(Read(first->GetName()).height, 160);
    EXPECT_EQ(controller->IncreaseDecreaseSelectedTopicsFontHeight(false), 0) << "8 points is the smallest step";
    // The own attributes are recorded per branch position. Three changes of the same attribute
    // must leave one entry, not three.
    EXPECT_EQ(controller->Data()->m_ownAttributes.at(Pos(first)).size(), 1U) << "owned once however often";
}

// The font rows are enabled while every selected topic can take the step:
// none above 32759 twentieths to grow, none at 160 or below to shrink.
TEST_F(FontsControllerTest, TheFontStepsAreEnabledWhileEverySelectedTopicCanTakeThem)
{
    // An empty selection enables neither direction.
    EXPECT_FALSE(controller->CanIncreaseDecreaseFontSize(true));
    EXPECT_FALSE(controller->CanIncreaseDecreaseFontSize(false));
    struct Case {
        int height;
        bool grow;
        bool shrink;
    } const cases[] = {{240, true, true}, {180, true, true}, {160, true, false}, {32750, true, true},
                       {32760, false, true}};
    // At 220 this topic can take both steps, so in the mixed selection the answer depends on the
    // other topic alone.
    CKJTask* ordinary = Sub(Rtf(L"Ordinary", Font{}));
    for (Case const& c : cases) {
        Font font;
        font.height = c.height;
        CKJTask* topic = Sub(Rtf(L"Topic", font));
        Select({topic});
        EXPECT_EQ(controller->CanIncreaseDecreaseFontSize(true), c.grow) << c.height;
        EXPECT_EQ(controller->CanIncreaseDecreaseFontSize(false), c.shrink) << c.height;
        // One topic that cannot take the step disables it for the selection.
        Select({ordinary, topic});
        EXPECT_EQ(controller->CanIncreaseDecreaseFontSize(true), c.grow) << c.height;
        EXPECT_EQ(controller->CanIncreaseDecreaseFontSize(false), c.shrink) << c.height;
    }
}

TEST_F(FontsControllerTest, NamesReadAsSharedOrEmptyAndSetOnAllWhole)
{
    Font arial;
    arial.name = L"Liberation Sans";
    Font helvetica;
    helvetica.name = L"DejaVu Serif";
    CKJTask* first = Sub(Rtf(L"One", arial));
    CKJTask* second = Sub(Rtf(L"Two", helvetica));
    Select({first, second});
    // The string starts non-empty to show that the getter really clears it when the names differ,
    // rather than leaving it as it was.
    std::wstring name = L"unchanged";
    EXPECT_EQ(controller->GetSelectedTopicFontName(name), 1);
    EXPECT_EQ(name, L"") << "two fonts read as none";
    int height = 0;
    // Each property is compared by itself: the names differ, yet both topics still share the
    // height 220.
    EXPECT_EQ(controller->GetSelectedTopicFontHeight(height), 1);
    EXPECT_EQ(height, 220);

    ASSERT_EQ(controller->SetSelectedTopicFontName(L"DejaVu Serif"), 1);
    EXPECT_EQ(controller->GetSelectedTopicFontName(name), 1);
    EXPECT_EQ(name, L"DejaVu Serif");
    for (CKJTask* task : {first, second})
        EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(task), kQKDAttrFontFace));

    // Forty characters, read back from the style attribute, so a name cut short on the way would
    // show.
    std::wstring const longName(40, L'N');
    ASSERT_EQ(controller->SetSelectedTopicFontName(longName), 1);
    auto* face = dynamic_cast<CQKDStyleAttribVariant*>(Own(first, kQKDAttrFontFace));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(std::wstring(face->Value().AsText()), longName) << "a long name is kept whole";

    Select({});
    // With nothing selected the getter returns 0 and leaves its argument alone. That differs from
    // two fonts in one selection, which returns 1 and an empty name.
    std::wstring kept = L"kept";
    EXPECT_EQ(controller->GetSelectedTopicFontName(kept), 0) << "nothing selected";
    EXPECT_EQ(kept, L"kept");
}

TEST_F(FontsControllerTest, StyleFlagsToggleAsTheFirstSelectedTopicHasThem)
{
    struct Case {
        int firstStyle, secondStyle, want;
    };
    // The first topic decides for all. If it lacks bold, both become bold, as in the first and
    // third cases; if it has bold, both lose it, even though the second topic never had it.
    Case const cases[] = {
        {0, Controller::kFontBold, Controller::kFontBold},
        {Controller::kFontBold, 0, 0},
        {Controller::kFontItalic, Controller::kFontBold, Controller::kFontItalic | Controller::kFontBold},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstStyle << " " << c.secondStyle);
        Font one, two;
        one.style = c.firstStyle;
        two.style = c.secondStyle;
        CKJTask* first = Sub(Rtf(L"One", one));
        CKJTask* second = Sub(Rtf(L"Two", two));
        Select({first, second});
        int shared = -1;
        EXPECT_EQ(controller->GetSelectedTopicFontStyle(shared), 1);
        // The shared style is the flags both topics have, so italic on one and bold on the other
        // share nothing and read as 0.
        EXPECT_EQ(shared, c.firstStyle & c.secondStyle);
        ASSERT_EQ(controller->SetSelectedTopicFontStyle(Controller::kFontBold), 1);
        EXPECT_EQ(Read(first->GetName()).style & Controller::kFontBold, c.want & Controller::kFontBold);
        EXPECT_EQ(Read(second->GetName()).style & Controller::kFontBold, c.want & Controller::kFontBold);
        EXPECT_EQ(Read(first->GetName()).style & Controller::kFontItalic, c.firstStyle & Controller::kFontItalic)
            << "flags not asked for stay";
        // The own attribute holds the topic's complete flag set after the change, not just the
        // flag that was toggled.
        EXPECT_EQ(OwnInteger(second, kQKDAttrFontStyle), Read(second->GetName()).style);
    }
}

TEST_F(FontsControllerTest, NameAndColourRemasterTheTopicASizeDoesNot)
{
    CKJTask* topic = Sub(Rtf(L"One", {}));
    Select({topic});
    // The preset style that belongs to this topic's place in the map. The checks below mean
    // something only while it differs from the one in "other".
    CQKDStyle* slot = controller->GetPresetStyles().at(controller->GetPresetItemType(Pos(topic)));
    CQKDStyle* other = controller->GetPresetStyles().at(eKQPresetMainTopic);
    // Puts the topic back under the foreign preset style. It runs before each setter, because the
    // previous one may have left a custom style; that is removed before the style ID is set.
    auto elsewhere = [&] {
        doc.Undo().BeginGroup(nullptr);
        Drawing(topic)->RemoveCustomStyle();
        Drawing(topic)->SetStyleID(other->GetID());
        doc.Undo().EndGroup();
    };
    elsewhere();
    controller->SetSelectedTopicFontHeight(300);
    EXPECT_EQ(Drawing(topic)->GetStyleID(), other->GetID()) << "a size leaves the master alone";
    EXPECT_EQ(Read(topic->GetName()).height, 300);

    elsewhere();
    controller->SetSelectedTopicFontName(L"DejaVu Serif");
    EXPECT_EQ(Drawing(topic)->GetStyle(false)->GetMasterStyleIn(), slot) << "a name re-masters";
    elsewhere();
    controller->SetSelectedTopicFontColor(0x0000FF);
    EXPECT_EQ(Drawing(topic)->GetStyle(false)->GetMasterStyleIn(), slot) << "a colour re-masters";
}

TEST_F(FontsControllerTest, ASetColourSurvivesAnotherThemeAndBlackIsAnAnswer)
{
    CKJTask* first = Sub(Rtf(L"One", {}));
    CKJTask* second = Sub(Rtf(L"Two", {}));
    Select({first, second});
    // A starting value other than 0 proves that the getter wrote the black it reports.
    QKULong colour = 0x123456;
    EXPECT_EQ(controller->GetSelectedTopicFontColor(colour), 1) << "both black: black is shared";
    EXPECT_EQ(colour, 0U);

    Select({first});
    ASSERT_EQ(controller->SetSelectedTopicFontColor(0x0000FF), 1);
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(first), kQKDAttrTextColor));
    Select({first, second});
    // Differing colours return 0, where differing names return 1 with an empty string. Colour 0 is
    // black, so the value could not also mean "no shared colour".
    EXPECT_EQ(controller->GetSelectedTopicFontColor(colour), 0) << "colours differ";

    // Another theme becomes the page's: blue text for main topics.
    CKQStylePresetManager* presets = doc.GetStylePresetManager();
    doc.Undo().BeginGroup(nullptr);
    int const other = presets->CreateNewPreset(L"Other", 0, presets->GetCurrentPreset()->m_styles);
    GY_COLOR blue;
    // The low byte is red and the third byte blue, so 0xFF0000 is blue, while the 0x0000FF set
    // above is red.
    blue = QKULong{0xFF0000};
    dynamic_cast<CQKDStyleAttribColor*>(presets->GetPresetItemStyle(other, eKQPresetLevel1)
                                            ->AddAttribIn(kQKDAttrTextColor, &class_CQKDStyleAttribColor))
        ->SetValue(blue);
    // The preset ID is set both in the preset manager and in the controller's data before
    // UpdateOwnPreset runs; the master styles are then updated from the central topic, which is
    // what brings the new colour to its sub-topics.
    presets->SetCurrentPresetID(other);
    controller->Data()->m_nPresetID = other;
    ASSERT_TRUE(controller->UpdateOwnPreset());
    controller->UpdateBranchPosMasterStyle(Pos(central), false, 100000);
    doc.Undo().EndGroup();
    EXPECT_EQ(Read(first->GetName()).colour, 0x0000FFu) << "the colour the topic owns stays";
    EXPECT_EQ(Read(second->GetName()).colour, 0xFF0000u) << "the other topic takes the theme's";
}

}  // namespace page_fonts_test
