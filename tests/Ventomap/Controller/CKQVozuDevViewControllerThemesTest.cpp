// The map-theme commands on a page and the view commands that open the
// application's dialogs: what they change, what they enable, and which
// dialog they reach.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "CKQFindDlgController.h"
#include "CKQSpellCheckDlgController.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDlgData.h"
#include "CQKRichTextService.h"
#include "IKQBranch.h"
#include "KQBranchManager.h"
#include "KQSelectedStyles.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"
#include "QKDSelectionManager.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "SKQStylePreset.h"

namespace page_themes_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

// A dialog that counts how often it was shown.
class ShownDialog : public CQKDialogController {
public:
    // Counts and opens nothing, so a test can tell that a command reached this dialog and how
    // often.
    void Show() override { ++shown; }
    // Each call allocates a new object and this class keeps no pointer to it, so releasing it is
    // up to the caller.
    CQKDlgData* MakeDlgData() const override { return new CQKDlgData; }
    int shown = 0;
};

// Keeps the arguments of the last PrepareFindReplace call and returns the answer a test has set,
// so both outcomes can be played. The default, false, stands for nothing prepared, and the page is
// then expected not to call Show.
class RecordingFind : public CKQFindDlgController {
public:
    bool PrepareFindReplace(CKQVozuDevViewController* page, IKQPageDocument*, IKJProject* project) override
    {
        preparedFor = page;
        // The parameter hides the member of the same name; without this-> it would be assigned to
        // itself and the member would stay null.
        this->project = project;
        return answer;
    }
    void Show() override { ++shown; }
    CKQVozuDevViewController* preparedFor = nullptr;
    IKJProject* project = nullptr;
    bool answer = false;
    int shown = 0;
};

// Replaces Show alone. The page, topics and zones that OnSpelling hands over are read back through
// the base class's own getters.
class RecordingSpelling : public CKQSpellCheckDlgController {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

class ThemesControllerTest : public page_views_test::RichTextPageTest {
protected:
    // Creation and naming share one edit, and the pointer captured by reference carries the new
    // task out of the lambda. The spelling test inserts at 0 itself where it needs a topic placed
    // first.
    CKJTask* Sub(CKJTask* parent)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] {
            task = doc.Tasks()->NewTask(parent, -1);
            task->SetName(L"topic");
        });
        return task;
    }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    // Null when the page's drawing at that position is not a topic drawing. Several callers
    // dereference the result unchecked, so pass only tasks the page has drawn as topics.
    CKQTopicDrawing* Drawing(CKJTask* task) { return dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(Pos(task))); }
    // Replaces the selection instead of adding to it, and selects in the order given, which
    // several tests depend on. An empty list just clears. The group makes the whole change one
    // undo step, so a test that undoes a command after a later Select has to undo that Select
    // first.
    void Select(std::vector<CKJTask*> const& tasks)
    {
        doc.Undo().BeginGroup(nullptr);
        controller->GetVozuDevDrawManager()->ClearSelection();
        for (CKJTask* task : tasks)
            controller->GetVozuDevDrawManager()->SelectDrawing(Drawing(task));
        doc.Undo().EndGroup();
    }
    // Gives a topic a fill of its own in two steps that belong together: the attribute goes into
    // the drawing's custom style, then its ID is mapped to the topic's position, where
    // IsBranchPosHasOwnStyleAttrib is asked for it later. One group keeps both in a single undo
    // step.
    void OwnFill(CKJTask* task, QKULong colour)
    {
        doc.Undo().BeginGroup(nullptr);
        GY_COLOR value;
        value = colour;
        CQKDStyle* own = Drawing(task)->GetCustomStyle();
        dynamic_cast<CQKDStyleAttribColor*>(own->AddAttribIn(kQKDAttrFillForeColor, &class_CQKDStyleAttribColor))
            ->SetValue(value);
        controller->MapBranchPosOwnStyleAttrib(Pos(task), kQKDAttrFillForeColor);
        doc.Undo().EndGroup();
    }
    // Accepts a null style. A missing style or fill attribute gives 0xDEAD, a value none of the
    // tests uses as a colour, so in an equality check it shows up as a failed comparison and not
    // as a crash.
    static QKULong Fill(CQKDStyle* style)
    {
        auto* attrib = style != nullptr ? dynamic_cast<CQKDStyleAttribColor*>(
                                              style->GetAttribIn(kQKDAttrFillForeColor, false, false))
                                        : nullptr;
        if (attrib == nullptr)
            return 0xDEADu;
        GY_ARGB const argb = attrib->Value().GetConvertedARGB();
        // Red goes into the low byte, then green, then blue, the order in which the tests write
        // their colours: 0x0000AA is red 0xAA, 0x00BB00 green 0xBB and 0xCC0000 blue 0xCC. The
        // shifts bind tighter than the | between them.
        return argb.red | argb.green << 8 | argb.blue << 16;
    }
    // Looks the style up in the document's preset manager by the page's current preset ID, while
    // GetPresetStyles asks the page itself. The tests use the two to see that the page and the
    // manager agree.
    CQKDStyle* CurrentPresetStyle(EKQPresetItem item)
    {
        return doc.GetStylePresetManager()->GetPresetItemStyle(controller->GetCurrentPresetID(), item);
    }
};

TEST_F(ThemesControllerTest, MakeNewThemeTakesEachLevelFromItsFirstSelectedTopic)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    CKJTask* third = Sub(central);
    OwnFill(second, 0x0000AA);
    OwnFill(first, 0x00BB00);
    OwnFill(third, 0xCC0000);
    // The selection order differs from the creation order on purpose. Taking the first topic
    // created would give 0x00BB00 and the last one selected 0xCC0000; only the first one selected
    // gives 0x0000AA.
    Select({second, first, third});
    controller->DoThemeMakeNew();
    EXPECT_EQ(Fill(CurrentPresetStyle(eKQPresetLevel1)), 0x0000AAu) << "the first selected speaks for its level";
    EXPECT_EQ(Fill(controller->GetPresetStyles().at(eKQPresetLevel1)), 0x0000AAu);
    // The own fills have to go as well, because they would hide the theme: a topic that kept its
    // 0x00BB00 or 0xCC0000 would not show the new level style.
    for (CKJTask* task : {first, second, third}) {
        EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(task), kQKDAttrFillForeColor));
        EXPECT_EQ(Fill(Drawing(task)->GetStyle(false)), 0x0000AAu) << "every main topic looks like the theme";
    }
    // The third topic is asked because its colour did not enter the theme: its own fill is back
    // only if the same step that made the theme also restores what was dropped from the topics.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(third), kQKDAttrFillForeColor)) << "one undo step";
}

TEST_F(ThemesControllerTest, EnablersOfTopicFormatApplyAndReset)
{
    CKJTask* topic = Sub(central);
    CKJTask* other = Sub(central);
    CKJTask* callout = Sub(topic);
    // A callout is made as an ordinary subtopic first; only the flag on its branch turns it into
    // one.
    doc.Edit([&] { Pos(callout)->GetBranch()->SetCallout(true); });
    struct Case {
        std::vector<CKJTask*> selected;
        bool topicFormat, applyToTheme;
    };
    // Formatting works on one kind at a time: topics alone or a callout alone, but not a callout
    // together with a topic. Applying to the theme is narrower still, since two plain topics can
    // be formatted but not applied.
    Case const cases[] = {
        {{}, false, false},
        {{topic}, true, true},
        {{topic, other}, true, false},
        {{callout}, true, true},
        {{callout, topic}, false, false},
    };
    for (Case const& c : cases) {
        // The trace gives only the number of topics selected, so a failure at 2 can mean the two
        // plain topics or the callout with its topic.
        SCOPED_TRACE(c.selected.size());
        Select(c.selected);
        EXPECT_EQ(controller->OnUpdateTopicFormat(), c.topicFormat);
        EXPECT_EQ(controller->CanApplyToCurrentPreset(), c.applyToTheme);
    }
    // The same topic stays selected for both checks, so only the fill it gets in between can
    // change the answer.
    Select({topic});
    EXPECT_FALSE(controller->OnUpdateResetToDefault()) << "nothing of its own";
    OwnFill(topic, 0x123456);
    EXPECT_TRUE(controller->OnUpdateResetToDefault());
}

// The callout commands read the first selected topic and set only
// callouts; a group the caller opened undoes them together.
TEST_F(ThemesControllerTest, CalloutCommandsSetTheSelectedCalloutsLineAndStyle)
{
    CKJTask* topic = Sub(central);
    CKJTask* callout = Sub(topic);
    CKJTask* another = Sub(topic);
    doc.Edit([&] {
        Pos(callout)->GetBranch()->SetCallout(true);
        Pos(another)->GetBranch()->SetCallout(true);
    });
    Select({});
    // 33113 is asked because it is the one line command that a new callout reports as set, as the
    // table below shows.
    EXPECT_FALSE(controller->OnUpdateCalloutLine(33113)) << "nothing selected";
    Select({callout});
    struct Case {
        unsigned id;
        bool line, style;
    };
    // A new callout: line 2, style 1.
    Case const fresh[] = {{33111, false, false}, {33113, true, false}, {33114, false, false},
                          {33115, false, true},  {33116, false, false}, {33119, false, false},
                          {33110, false, false}, {33120, false, false}};
    for (Case const& c : fresh) {
        EXPECT_EQ(controller->OnUpdateCalloutLine(c.id), c.line) << c.id;
        EXPECT_EQ(controller->OnUpdateCalloutStyle(c.id), c.style) << c.id;
    }

    Select({callout, topic, another});
    doc.Undo().BeginGroup(nullptr);
    controller->OnCalloutStyle(33112);
    controller->OnCalloutStyle(33119);
    controller->OnCalloutStyle(33120);
    doc.Undo().EndGroup();
    for (CKJTask* task : {callout, another}) {
        EXPECT_EQ(Drawing(task)->GetCalloutPointer(), 1);
        EXPECT_EQ(Drawing(task)->GetCalloutStyle(), 5);
    }
    EXPECT_EQ(Drawing(topic)->GetCalloutPointer(), 2) << "a topic that is no callout keeps its fields";
    EXPECT_EQ(Drawing(topic)->GetCalloutStyle(), 1);
    EXPECT_TRUE(controller->OnUpdateCalloutLine(33112));
    EXPECT_TRUE(controller->OnUpdateCalloutStyle(33119));
    Select({topic, callout});
    EXPECT_TRUE(controller->OnUpdateCalloutLine(33113)) << "the first selected topic answers";

    ASSERT_TRUE(doc.Undo().OnUndo());  // the selection
    // This step is the group around the three callout commands. Had each command made a step of
    // its own, the line would still be 1 here.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(Drawing(callout)->GetCalloutPointer(), 2) << "the caller's one group";
    EXPECT_EQ(Drawing(another)->GetCalloutStyle(), 1);
}

// The palettes are handed the selection in its order: each list only when
// asked for, a drawing without a topic in the drawings alone.
TEST_F(ThemesControllerTest, SelectedStylesListDrawingsPositionsAndTopicsInSelectionOrder)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    // The central topic stands in the middle, so neither tree order nor creation order matches the
    // expected lists.
    Select({second, central, first});
    CQKDSelectionManager* selection = controller->GetVozuDevDrawManager()->GetSelectionManager();
    std::vector<CQKDDrawing*> drawings;
    std::vector<IKQBranchPos*> positions;
    std::vector<IKQBranch*> branches;
    GetSelectedStyles(*controller, selection, &drawings, &positions, &branches);
    std::vector<CQKDDrawing*> const expectedDrawings{Drawing(second), Drawing(central), Drawing(first)};
    std::vector<IKQBranchPos*> const expectedPositions{Pos(second), Pos(central), Pos(first)};
    EXPECT_EQ(drawings, expectedDrawings);
    EXPECT_EQ(positions, expectedPositions);
    ASSERT_EQ(branches.size(), 3U);
    // Checked through the positions, so entry n of each list belongs to the same topic.
    for (std::size_t n = 0; n < branches.size(); ++n)
        EXPECT_EQ(branches[n], expectedPositions[n]->GetBranch());

    std::vector<IKQBranchPos*> only;
    // A null list is skipped, and leaving out the other two must not change the positions or their
    // order.
    GetSelectedStyles(*controller, selection, nullptr, &only, nullptr);
    EXPECT_EQ(only, expectedPositions);
    // The lists go in still filled from the first call, so a size of 3 also shows that they are
    // not cleared.
    GetSelectedStyles(*controller, nullptr, &drawings, &positions, &branches);
    EXPECT_EQ(drawings.size(), 3U) << "no selection: nothing appended";
}

TEST_F(ThemesControllerTest, ResetToDefaultDropsOwnAttributesAndStyleInOneStep)
{
    CKJTask* topic = Sub(central);
    OwnFill(topic, 0x123456);
    Select({topic});
    controller->DoResetToDefault();
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), kQKDAttrFillForeColor));
    // GetStyle(true) is null once the topic has no style of its own, while GetStyle(false) still
    // gives the style it is drawn with, now without the dropped colour.
    EXPECT_EQ(Drawing(topic)->GetStyle(true), nullptr);
    EXPECT_NE(Fill(Drawing(topic)->GetStyle(false)), 0x123456u);
    // A single undo must return both the mapped attribute and the custom style; with only one of
    // them back, one of the two checks below would fail.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(topic), kQKDAttrFillForeColor));
    EXPECT_EQ(Fill(Drawing(topic)->GetStyle(false)), 0x123456u);
}

TEST_F(ThemesControllerTest, ASavedThemeLoadedBackAppliesTheSameStyles)
{
    CKJTask* topic = Sub(central);
    OwnFill(topic, 0x345678);
    Select({topic});
    // Puts the topic's own fill into the current theme first, which gives the saved file a colour
    // it can be recognised by after loading.
    controller->DoApplyToCurrentPreset();
    ASSERT_EQ(Fill(controller->GetPresetStyles().at(eKQPresetLevel1)), 0x345678u);
    // The process ID in the name keeps test processes that run at the same time from using the
    // same file.
    std::filesystem::path const file =
        std::filesystem::path(::testing::TempDir()) / ("theme_" + std::to_string(::getpid()) + ".zvsp");
    ASSERT_TRUE(controller->DoSavePresetToFile(file.wstring()));
    int const before = controller->GetCurrentPresetID();
    int const loaded = controller->DoLoadPresetFromFile(file.wstring());
    // Removed before the checks, because a failing ASSERT_NE returns at once and would leave the
    // file behind.
    std::filesystem::remove(file);
    ASSERT_NE(loaded, CKQStylePresetManager::kNoPreset);
    // Loading adds a preset beside the current one and switches the page to it, so the colours
    // checked below are read from the loaded preset, not from the one that was saved.
    EXPECT_NE(loaded, before);
    EXPECT_EQ(controller->GetCurrentPresetID(), loaded);
    EXPECT_EQ(Fill(controller->GetPresetStyles().at(eKQPresetLevel1)), 0x345678u);
    EXPECT_EQ(Fill(Drawing(topic)->GetStyle(false)), 0x345678u);
}

TEST_F(ThemesControllerTest, OwnPresetFollowsTheCurrentPresetOrFallsBackToTheFirst)
{
    CKQStylePresetManager* presets = doc.GetStylePresetManager();
    doc.Undo().BeginGroup(nullptr);
    GY_COLOR value;
    value = QKULong{0x00FFEE};
    // The change is made to the manager's style directly; UpdateOwnPreset is the call that has to
    // bring it to the page.
    dynamic_cast<CQKDStyleAttribColor*>(CurrentPresetStyle(eKQPresetLevel1)->AddAttribIn(
                                            kQKDAttrFillForeColor, &class_CQKDStyleAttribColor))
        ->SetValue(value);
    EXPECT_TRUE(controller->UpdateOwnPreset());
    doc.Undo().EndGroup();
    EXPECT_EQ(Fill(controller->GetPresetStyles().at(eKQPresetLevel1)), 0x00FFEEu);

    doc.Undo().BeginGroup(nullptr);
    // Written straight into the page's data to leave it pointing at a preset the document does not
    // have. UpdateOwnPreset must then set both the page's and the manager's current ID to 0.
    controller->Data()->m_nPresetID = 4242;
    EXPECT_TRUE(controller->UpdateOwnPreset());
    doc.Undo().EndGroup();
    EXPECT_EQ(controller->GetCurrentPresetID(), 0) << "a preset that is gone: the first";
    EXPECT_EQ(presets->GetCurrentPresetID(), 0);
}

TEST_F(ThemesControllerTest, ViewCommandsReachTheirDialogs)
{
    // The pointers are kept to read the recorders after the commands have run; the test itself
    // deletes none of them.
    auto* format = new ShownDialog;
    auto* dictionary = new ShownDialog;
    auto* find = new RecordingFind;
    doc.Dialogs().AddDlgController(Controller::kFormatTopicDialog, format);
    doc.Dialogs().AddDlgController(CKQSpellCheckDlgController::kUserDictionaryDialogID, dictionary);
    doc.Dialogs().AddDlgController(CKQFindDlgController::kDialogID, find);
    controller->OnTopicFormat();
    controller->OnUserDictionary();
    EXPECT_EQ(format->shown, 1);
    EXPECT_EQ(dictionary->shown, 1);

    // The first call meets the default answer, false: the page still passes itself and its
    // project, but must stop before Show.
    controller->OnFindReplace();
    EXPECT_EQ(find->preparedFor, controller);
    EXPECT_EQ(find->project, doc.Page(page));
    EXPECT_EQ(find->shown, 0) << "nothing prepared, nothing shown";
    find->answer = true;
    controller->OnFindReplace();
    EXPECT_EQ(find->shown, 1);

    EXPECT_EQ(controller->GetMainIdeaTask(), central);
    // The mode is read, not assumed, so the test holds whichever mode a new page starts in.
    bool const sticky = controller->OnUpdateStickyMode();
    int const marks = doc.m_modifiedMarks;
    controller->OnChangeStickyMode();
    EXPECT_NE(controller->OnUpdateStickyMode(), sticky);
    // Only growth is asked for, so the command may mark the document more than once.
    EXPECT_GT(doc.m_modifiedMarks, marks) << "the mode is saved with the document, which now differs from its file";
    controller->OnChangeStickyMode();
    EXPECT_EQ(controller->OnUpdateStickyMode(), sticky) << "twice is as before";
}

TEST_F(ThemesControllerTest, SpellingListsEveryTopicTextInTreeOrder)
{
    controller->OnSpelling();  // no spelling dialog: nothing happens
    CKJTask* second = Sub(central);
    CKJTask* first = nullptr;
    doc.Edit([&] {
        // Index 0 makes tree order and creation order differ: by creation the list would be
        // central, second, first, deep, while the tree gives central, first, second, deep.
        first = doc.Tasks()->NewTask(central, 0);  // made later, placed first
        first->SetName(L"first");
    });
    CKJTask* deep = Sub(second);
    auto* spelling = new RecordingSpelling;
    doc.Dialogs().AddDlgController(CKQSpellCheckDlgController::kDialogID, spelling);
    controller->OnSpelling();
    EXPECT_EQ(spelling->shown, 1);
    EXPECT_EQ(spelling->GetPage(), controller);
    std::vector<IKQBranch*> want;
    for (CKJTask* task : {central, first, second, deep})
        want.push_back(Pos(task)->GetBranch());
    EXPECT_EQ(spelling->GetTopics(), want);
    // With nothing being edited there is one zone for each topic, so the sizes must match and no
    // entry may be null.
    ASSERT_EQ(spelling->GetZones().size(), want.size());
    for (CQKDActiveZone* zone : spelling->GetZones())
        EXPECT_NE(zone, nullptr);
}

TEST_F(ThemesControllerTest, SpellingTakesTheEditedZoneAloneWithItsEditCommitted)
{
    CKJTask* topic = Sub(central);
    auto* spelling = new RecordingSpelling;
    doc.Dialogs().AddDlgController(CKQSpellCheckDlgController::kDialogID, spelling);
    Select({topic});
    controller->OnEditText();
    ASSERT_TRUE(controller->IsTextEditing());
    // Taken while the edit is open, since OnSpelling ends it and the zone could not be asked for
    // as the active one afterwards.
    CQKDActiveZone* edited = controller->GetVozuDevDrawManager()->GetActiveTextZone();
    controller->OnSpelling();
    EXPECT_FALSE(controller->IsTextEditing()) << "the edit is committed first";
    // The page has two topics, yet only the edited text is listed. The topic list stays empty
    // here, so the two lists match in size only when the whole page is checked.
    ASSERT_EQ(spelling->GetZones().size(), 1U);
    EXPECT_EQ(spelling->GetZones().front(), edited);
    EXPECT_TRUE(spelling->GetTopics().empty());
    EXPECT_EQ(spelling->shown, 1);
}

}  // namespace page_themes_test
