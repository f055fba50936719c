// How a page's topics take their look from its preset: the slot of each
// topic, what a topic owns, re-mastering a topic and its sub-tree (style,
// fonts of its text, shape picture, what a sub-topic takes from its
// parent) and applying a whole preset.

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQTopicDrawing.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "IKQTopicSizeCalculator.h"
#include "QKDActiveZone.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKRichTextService.h"
#include "IKQBranch.h"
#include "KQMapStyleAttribs.h"
#include "KQPresetItemType.h"
#include "KQTempRTS.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "SKQStylePreset.h"
#include "SmallStack.h"

#include <algorithm>
#include <string>
#include <vector>

namespace page_views_test {

// A document that counts what the progress display is told.
class ProgressCountingDocument : public PageDocument {
public:
    // Only counts and keeps the title, so no dialog appears while a test runs.
    void CreateProgressDialog(std::wstring const& title) override
    {
        ++m_dialogs;
        m_title = title;
    }
    void EndProgressDialog() override { ++m_dialogsClosed; }
    void NextSubStepProgress() override { ++m_subSteps; }

    int m_dialogs = 0;
    int m_dialogsClosed = 0;
    int m_subSteps = 0;
    std::wstring m_title;
};

// The font of a text's first character, and its runs' font names.
struct TextFonts {
    std::wstring name;
    // Packed with red in the lowest byte, as kRed and kBlue are; Fonts() clears the byte above
    // blue so that the values compare directly.
    QKULong colour = 0;
    std::vector<std::wstring> runNames;
};

// A test builds topics, gives them drawings with Drawing(), changes styles inside InGroup() and
// then calls the controller. Results are read back in two places, since a look is kept twice: in
// the drawing's style, through Colour(), and in the topic's rich-text name, through Fonts().
class StylesControllerTest : public page_views_test::RichTextPageTest {
protected:
    // Red sits in the lowest byte and blue in the third, the same packing that Colour() returns.
    static constexpr QKULong kRed = 0x0000FF;
    static constexpr QKULong kBlue = 0xFF0000;

    CKJTask* Sub(CKJTask* parent, std::wstring const& name = L"topic")
    {
        CKJTask* task = nullptr;
        doc.Edit([&] {
            task = doc.Tasks()->NewTask(parent, -1);
            task->SetName(name);
        });
        return task;
    }
    // The parent is the page's own root task instead of the central topic; that is what makes the
    // new topic a floating one.
    CKJTask* Floating() { return Sub(dynamic_cast<CKJProject*>(doc.Page(page))->AsTaskIn(), L"floating"); }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    void MakeCallout(CKJTask* task)
    {
        doc.Edit([&] { Pos(task)->GetBranch()->SetCallout(true); });
    }
    // The topic's drawing, made and linked here when the page has none yet.
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        // Asking again returns the same drawing, so tests may call this both to prepare a topic
        // and to inspect it later. Restyling tests call it for each topic first and often drop the
        // result.
        IKQBranchPos* position = Pos(task);
        if (auto* existing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(position)))
            return existing;
        doc.Undo().BeginGroup(nullptr);
        IKQTopicDrawing* drawing = DrawManager()->iCreateTopicDrawing();
        controller->SetTopicDrawing(position, drawing);
        doc.Undo().EndGroup();
        return dynamic_cast<CKQTopicDrawing*>(drawing);
    }
    CKQVozuDevDrawManager* DrawManager() const { return controller->GetDrawKernel()->GetVozuDevDrawManager(); }
    // The page's own style for the slot, which is a different object from the one the preset
    // manager returns for the same slot of the preset.
    CQKDStyle* PageStyle(EKQPresetItem item) const { return controller->GetPresetStyles().at(item); }

    template <class F>
    void InGroup(F&& change)
    {
        // Changes to styles, drawings and owned attributes made in one call form one group, so a
        // single undo takes them all back.
        doc.Undo().BeginGroup(nullptr);
        change();
        doc.Undo().EndGroup();
    }
    static void SetColour(CQKDStyle* style, EQKDStyleAttribID id, QKULong colour)
    {
        GY_COLOR value;
        value = colour;
        dynamic_cast<CQKDStyleAttribColor*>(style->AddAttribIn(id, &class_CQKDStyleAttribColor))->SetValue(value);
    }
    template <class T>
    static void SetVariant(CQKDStyle* style, EQKDStyleAttribID id, T value)
    {
        dynamic_cast<CQKDStyleAttribVariant*>(style->AddAttribIn(id, &class_CQKDStyleAttribVariant))->SetValue(value);
    }
    // With ownOnly the style must hold the colour itself; without it a value inherited from a
    // master style counts too.
    static QKULong Colour(CQKDStyle* style, EQKDStyleAttribID id, bool ownOnly)
    {
        auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(id, ownOnly, false));
        // A missing attribute gives a value that none of the tests use as a colour, so a
        // comparison fails instead of passing by chance.
        if (attrib == nullptr)
            return 0xDEADu;
        GY_ARGB const argb = attrib->Value().GetConvertedARGB();
        // For example red 0x56, green 0x34 and blue 0x12 pack to 0x123456, the form that
        // SetColour() takes.
        return argb.red | argb.green << 8 | argb.blue << 16;
    }

    // A rich text whose parts each have a font (empty: the service's own).
    static std::wstring Rtf(std::vector<std::pair<std::wstring, std::wstring>> const& parts, QKULong colour = 0)
    {
        CKQTempRTS service;
        // The parts are joined and set as one text before any formatting, because the selections
        // below are offsets into the whole text. "Alpha " and "Beta" become the ranges 0 to 6 and
        // 6 to 10.
        std::wstring plain;
        for (auto const& part : parts)
            plain += part.first;
        service->SetText(plain);
        int start = 0;
        for (auto const& [text, font] : parts) {
            int const end = start + static_cast<int>(text.size());
            service->SetSel(start, end);
            if (!font.empty())
                service->SetFontName(font);
            // The colour goes on every part, also those without a font of their own, so the whole
            // text shares one colour even where its fonts differ.
            service->SetFontColor(colour);
            start = end;
        }
        return service->GetText(true);
    }
    static TextFonts Fonts(std::wstring const& rtf)
    {
        CKQTempRTS service;
        service->SetText(rtf);
        TextFonts fonts;
        // Name and colour are read from the first character alone; a mixed text shows its other
        // fonts only through runNames.
        service->SetSel(0, 1);
        service->GetFontName(fonts.name);
        service->GetFontColor(fonts.colour);
        fonts.colour &= 0xFFFFFF;
        IQKRichTextService::FontInfoList runs;
        service->GetFontNameInfo(runs);
        // The names are copied into strings before the run list is handed back to the service to
        // be disposed of.
        for (QKRTFTextBlockFontInfo const* run : runs)
            fonts.runNames.push_back(run->m_FontName);
        service->KillFontAndColorInfo(runs);
        return fonts;
    }
};

TEST_F(StylesControllerTest, PresetSlotsByKindAndDepthAreTheTopicDataManagers)
{
    // The index in the chain is the depth: chain[0] is the central topic and chain[6] lies six
    // levels below it.
    std::vector<CKJTask*> chain{central};
    for (int level = 1; level <= 6; ++level)
        chain.push_back(Sub(chain.back()));
    CKJTask* floating = Floating();
    CKJTask* underFloating = Sub(Sub(floating));
    // By depth alone this topic would take the slot for level three; being a callout goes before
    // depth, and its sub-topics follow it.
    CKJTask* callout = Sub(chain[2]);
    MakeCallout(callout);
    CKJTask* underCallout = Sub(Sub(callout));
    // Levels five and six share a slot because the last level's slot serves everything deeper. The
    // sub-trees of floating topics and callouts have one slot for all depths tried here.
    struct {
        CKJTask* task;
        EKQPresetItem item;
        char const* what;
    } const cases[] = {
        {chain[0], eKQPresetMainTopic, "main topic"},
        {chain[1], eKQPresetLevel1, "one level down"},
        {chain[2], eKQPresetLevel2, "two levels down"},
        {chain[3], eKQPresetLevel3, "three levels down"},
        {chain[4], eKQPresetLevel4, "four levels down"},
        {chain[5], eKQPresetLevel5, "five levels down"},
        {chain[6], eKQPresetLevel5, "six levels down"},
        {floating, eKQPresetFloating, "floating topic"},
        {underFloating, eKQPresetFloatingSub, "two levels into a floating sub-tree"},
        {callout, eKQPresetCallout, "callout"},
        {underCallout, eKQPresetCalloutSub, "two levels into a callout sub-tree"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(controller->GetPresetItemType(Pos(c.task)), c.item) << c.what;
        EXPECT_EQ(KQPresetItemType::Of(Pos(c.task)), c.item) << c.what << ": the topic data manager agrees";
        // The main and the floating topic go through this as well, so OfSubTopic must give the
        // right slot for whatever parent they have, not only for a parent that is an ordinary
        // topic.
        IKQBranchPos* parent = Pos(c.task)->GetParent();
        EXPECT_EQ(KQPresetItemType::OfSubTopic(KQPresetItemType::Of(parent), Pos(c.task)), c.item)
            << c.what << ": from the parent's slot";
    }
}

TEST_F(StylesControllerTest, OwnAttributesListRepeatsAndFollowsUndo)
{
    IKQBranchPos* position = Pos(central);
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(position, kQKDAttrTextColor));
    // The list takes an attribute as often as it is mapped, hence two entries for one id, and all
    // the calls share a group so that one undo empties it.
    InGroup([&] {
        controller->MapBranchPosOwnStyleAttrib(position, kQKDAttrTextColor);
        controller->MapBranchPosOwnStyleAttrib(position, kQKDAttrTextColor);
        controller->MapBranchPosOwnStyleAttrib(nullptr, kQKDAttrTextColor);
    });
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(position, kQKDAttrTextColor));
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(position, kQKDAttrFontFace));
    EXPECT_EQ(controller->Data()->m_ownAttributes.at(position).size(), 2u);
    EXPECT_EQ(controller->Data()->m_ownAttributes.size(), 1u) << "a null topic lists nothing";
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_FALSE(controller->IsBranchPosHasOwnStyleAttrib(position, kQKDAttrTextColor));
}

// The user set the topic's text colour; the page's style for its slot then
// changes shape, fill and text colour.
TEST_F(StylesControllerTest, RemasteringKeepsWhatTheTopicOwnsAndTakesTheRest)
{
    CKJTask* task = Sub(central, Rtf({{L"Idea", L""}}, kRed));
    IKQBranchPos* position = Pos(task);
    CKQTopicDrawing* drawing = Drawing(task);
    // The drawing gets two colours of its own, but only the text colour is listed as owned by the
    // topic. The fill is the control: it must give way to the slot's.
    InGroup([&] {
        CQKDStyle* own = drawing->GetCustomStyle();
        SetColour(own, kQKDAttrTextColor, kRed);
        SetColour(own, kQKDAttrFillForeColor, 0x00FF00);
        controller->MapBranchPosOwnStyleAttrib(position, kQKDAttrTextColor);
        // The topic hangs directly under the central one, so the page's first-level slot is the
        // one that must reach it.
        CQKDStyle* slot = PageStyle(eKQPresetLevel1);
        SetColour(slot, kQKDAttrFillForeColor, 0x123456);
        SetColour(slot, kQKDAttrTextColor, kBlue);
        SetVariant(slot, KQAttrib(kKQAttrTopicShape), static_cast<int>(eShapeHexagon));
    });

    // The last argument counts levels including the topic itself, so 1 restyles this topic and
    // leaves any sub-topics alone.
    controller->UpdateBranchPosMasterStyle(position, false, 1);

    EXPECT_EQ(drawing->GetStyleID(), PageStyle(eKQPresetLevel1)->GetID());
    CQKDStyle* own = drawing->GetStyle(true);
    ASSERT_NE(own, nullptr) << "the owned colour needs an own style";
    EXPECT_EQ(Colour(own, kQKDAttrTextColor, true), kRed);
    // The lookup is limited to the own style and does not create what is missing, so null means
    // the attribute was really removed.
    EXPECT_EQ(own->GetAttribIn(kQKDAttrFillForeColor, true, false), nullptr) << "a fill the topic does not own goes";
    // The same fill read through the drawing's effective style now comes from the slot, 0x123456.
    EXPECT_EQ(Colour(drawing->GetStyle(false), kQKDAttrFillForeColor, false), 0x123456u);
    auto* shape = dynamic_cast<CQKDStyleAttribVariant*>(
        drawing->GetStyle(false)->GetAttribIn(KQAttrib(kKQAttrTopicShape), false, false));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Value().AsInteger(), eShapeHexagon);
    EXPECT_EQ(Fonts(task->GetName()).colour, kRed) << "the text keeps the colour the user set";
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(position, kQKDAttrTextColor));
}

TEST_F(StylesControllerTest, TextInTwoFontsKeepsBothAndTakesTheSingleColour)
{
    // Two texts mix fonts on two levels, while the third has one font throughout. The mixed
    // sub-topic sits under a mixed parent, so it is reached both by its own slot and by what it
    // takes from that parent.
    CKJTask* level1 = Sub(central, Rtf({{L"Alpha ", L"DejaVu Sans"}, {L"Beta", L"Liberation Serif"}}));
    CKJTask* level2 = Sub(level1, Rtf({{L"Gamma ", L"DejaVu Sans"}, {L"Delta", L"Liberation Serif"}}));
    CKJTask* plain = Sub(level1, Rtf({{L"Epsilon", L"DejaVu Sans"}}));
    for (CKJTask* task : {central, level1, level2, plain})
        Drawing(task);
    InGroup([&] {
        for (EKQPresetItem item : {eKQPresetLevel1, eKQPresetLevel2}) {
            SetVariant(PageStyle(item), kQKDAttrFontFace, L"Liberation Sans");
            SetColour(PageStyle(item), kQKDAttrTextColor, kBlue);
        }
    });

    // The depth is far beyond the tree's, which makes the call cover the central topic and
    // everything below it.
    controller->UpdateBranchPosMasterStyle(Pos(central), false, 100000);

    for (CKJTask* task : {level1, level2}) {
        // The mixed fonts survive because no single font stands for the text, but the colour was 0
        // throughout and is therefore replaced as a whole by the slot's blue.
        TextFonts const fonts = Fonts(task->GetName());
        std::vector<std::wstring> const expected = {L"DejaVu Sans", L"Liberation Serif"};
        EXPECT_EQ(fonts.runNames, expected) << "one font per part, also where the parent's preset pours in";
        EXPECT_EQ(fonts.colour, kBlue) << "a colour the whole text shares is the preset's";
    }
    EXPECT_EQ(Fonts(plain->GetName()).name, L"Liberation Sans") << "a text in one font takes the preset's";
    EXPECT_EQ(Drawing(plain)->GetText(), plain->GetName()) << "the drawing shows the restyled text at once";
}

TEST_F(StylesControllerTest, RestylingUnchangedFontsRenamesNothing)
{
    CKJTask* task = Sub(central, Rtf({{L"Idea", L""}}));
    Drawing(task);
    // A first pass brings the name into the form that restyling writes, so the second pass has
    // nothing left to change in the fonts.
    controller->UpdateBranchPosMasterStyle(Pos(task), false, 1);
    std::wstring const restyled = task->GetName();
    ASSERT_EQ(restyled.rfind(L"{\\rtf", 0), 0u);

    // The same text as another writer puts it: an ignorable group first.
    std::wstring other = restyled;
    // The search starts after the opening brace, so the new group lands in front of the first
    // nested one. Readers of rich text skip a group marked this way, which changes the string but
    // not how the text looks.
    other.insert(other.find(L'{', 1), L"{\\*\\generator Another writer;}");
    doc.Edit([&] { task->SetName(other); });
    // The test means something only if the altered string still reads with the same font, so that
    // is checked first.
    ASSERT_EQ(Fonts(other).name, Fonts(restyled).name);
    // Taken after the rename above, which is itself an edit; any mark from here on would come from
    // the restyling.
    int const before = doc.m_modifiedMarks;

    controller->UpdateBranchPosMasterStyle(Pos(task), false, 1);
    EXPECT_EQ(task->GetName(), other) << "same fonts, same name";
    EXPECT_EQ(doc.m_modifiedMarks, before) << "no kernel change, no batch";
}

TEST_F(StylesControllerTest, DepthBoundsTheSubTreeAndADeepChainNeedsNoDeepStack)
{
    constexpr int kLevels = 2000;
    std::vector<CKJTask*> chain{central};
    // One edit makes the whole chain, instead of the one edit per topic that Sub() would need.
    doc.Edit([&] {
        for (int level = 1; level <= kLevels; ++level)
            chain.push_back(doc.Tasks()->NewTask(chain.back(), -1));
    });
    InGroup([&] {
        // The 2001 drawings are made here and not through Drawing(), so that one undo group and
        // one update bracket serve them all.
        DrawManager()->CQKUpdaterBase::BeginUpdate();
        for (CKJTask* task : chain) {
            IKQTopicDrawing* drawing = DrawManager()->iCreateTopicDrawing();
            controller->SetTopicDrawing(Pos(task), drawing);
        }
        DrawManager()->CQKUpdaterBase::EndUpdate();
    });

    // Depth 2 covers the central topic and chain[1]; chain[2] is the first one past the limit and
    // must keep the style it had.
    controller->UpdateBranchPosMasterStyle(Pos(central), false, 2);
    EXPECT_EQ(Drawing(chain[1])->GetStyleID(), PageStyle(eKQPresetLevel1)->GetID());
    EXPECT_NE(Drawing(chain[2])->GetStyleID(), PageStyle(eKQPresetLevel2)->GetID()) << "depth 2: two levels only";

    // A walk that called itself once per level would need 2001 nested calls here; on a small stack
    // the chain has to be walked without that.
    RunOnSmallStack([&] { controller->UpdateBranchPosMasterStyle(Pos(central), false, 100000); });
    EXPECT_EQ(Drawing(chain.back())->GetStyleID(), PageStyle(eKQPresetLevel5)->GetID());
}

TEST_F(StylesControllerTest, PictureShapeTakesThePresetsPictureElseASameLevelTopics)
{
    // The two second-level topics have different parents, so a picture borrowed between them shows
    // that the search goes by level and not by common parent.
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    CKJTask* deep = Sub(first);
    CKJTask* deepSibling = Sub(second);
    for (CKJTask* task : {central, first, second, deep, deepSibling})
        Drawing(task);
    CKQStylePresetManager* presets = doc.GetStylePresetManager();
    // Both slots ask for a picture shape, but the preset has a picture, 7, only for the first
    // level. On the second level only deepSibling has one, 3, and second owns its shape.
    InGroup([&] {
        for (EKQPresetItem item : {eKQPresetLevel1, eKQPresetLevel2})
            SetVariant(PageStyle(item), KQAttrib(kKQAttrTopicShape), static_cast<int>(eShapeImage));
        presets->SetTopicShapeImageID(controller->GetCurrentPresetID(), eKQPresetLevel1, 7);
        Drawing(deepSibling)->iSetBGImageID(3);
        controller->MapBranchPosOwnStyleAttrib(Pos(second), KQAttrib(kKQAttrTopicShape));
    });

    controller->UpdateBranchPosMasterStyle(Pos(central), false, 100000);

    // first finds 7 in the preset; second is skipped and stays at -1, having no picture; deep
    // finds none in the preset and takes 3 from deepSibling.
    EXPECT_EQ(Drawing(first)->iGetBGImageID(), 7) << "the preset's picture for the slot";
    EXPECT_EQ(Drawing(second)->iGetBGImageID(), -1) << "a topic that owns its shape keeps its picture";
    EXPECT_EQ(Drawing(deep)->iGetBGImageID(), 3) << "no picture in the preset: a topic of the same level's";
}

TEST_F(StylesControllerTest, InheritanceTakesColoursPatternsAndTextAttributesOnly)
{
    CKJTask* task = Sub(central, Rtf({{L"Text", L"DejaVu Sans"}}));
    CKQTopicDrawing* drawing = Drawing(task);
    struct {
        EQKDStyleAttribID id;
        bool inherited;
    } const cases[] = {
        {kQKDAttrLineColor, true},  {kQKDAttrLineWidth, false},    {kQKDAttrLinePattern, true},
        {kQKDAttrFillForeColor, true}, {kQKDAttrFillBackColor, true}, {kQKDAttrFillPattern, true},
        {kQKDAttrShadowSize, false},  {kQKDAttrFontFace, true},     {kQKDAttrFontSize, false},
        {kQKDAttrFontStyle, false},   {kQKDAttrTextFlags, false},   {kQKDAttrTextColor, true},
        {kQKDAttrTextBackColor, true}, {kQKDAttrAlignment, false},
    };
    // The source gets a value for every attribute in the table, so one that is missing from the
    // topic's style afterwards was held back by the controller and not simply absent.
    CQKDStyle* source = nullptr;
    InGroup([&] {
        source = DrawManager()->GetStyleManager()->CreateNewStyle(true, true);
        for (auto const& c : cases) {
            // The last argument asks for a missing attribute to be created; the lookups further
            // down pass false, so that checking does not add what is being checked.
            CQKDStyleAttrib* attrib = source->GetAttribIn(c.id, true, true);
            if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(attrib)) {
                GY_COLOR value;
                value = kBlue;
                colour->SetValue(value);
            } else if (auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib)) {
                // The font face holds a name and the other variant attributes a number, so each
                // gets a value of its own type.
                if (c.id == kQKDAttrFontFace)
                    variant->SetValue(L"Liberation Mono");
                else
                    variant->SetValue(3);
            }
        }
    });
    // The inherited fonts are written into this separate text service, not into the topic's name,
    // so the result is read from the service at the end.
    CKQTempRTS text;
    text->SetText(task->GetName());
    InGroup([&] {
        CQKDStyle* own = drawing->GetCustomStyle();
        for (auto const& c : cases)
            controller->InheriteAttributes(text.GetService(), own, c.id, source->GetAttribIn(c.id, true, false), true);
    });
    // Each attribute is looked for in the own style only; a value found through a master style
    // would hide that nothing was inherited.
    CQKDStyle* own = drawing->GetStyle(true);
    for (auto const& c : cases)
        EXPECT_EQ(own->GetAttribIn(c.id, true, false) != nullptr, c.inherited) << "attribute " << c.id;
    TextFonts const fonts = Fonts(text->GetText(true));
    EXPECT_EQ(fonts.name, L"Liberation Mono");
    EXPECT_EQ(fonts.colour, kBlue);
}

TEST_F(StylesControllerTest, SetPresetDiscardsOwnFormattingAndUndoBringsItBack)
{
    CKJTask* first = Sub(central, Rtf({{L"One", L""}}, kRed));
    CKJTask* second = Sub(central);
    for (CKJTask* task : {central, first, second})
        Drawing(task);
    CKQStylePresetManager* presets = doc.GetStylePresetManager();
    int const before = controller->GetCurrentPresetID();
    int other = -1;
    // The new preset starts as a copy of the current one and differs only in the first level's
    // text colour and fill. Any other change after applying it would come from something else.
    InGroup([&] {
        CQKDStyle* own = Drawing(first)->GetCustomStyle();
        SetColour(own, kQKDAttrTextColor, kRed);
        controller->MapBranchPosOwnStyleAttrib(Pos(first), kQKDAttrTextColor);
        other = presets->CreateNewPreset(L"Other", 0, presets->GetCurrentPreset()->m_styles);
        SetColour(presets->GetPresetItemStyle(other, eKQPresetLevel1), kQKDAttrTextColor, kBlue);
        SetColour(presets->GetPresetItemStyle(other, eKQPresetLevel1), kQKDAttrFillForeColor, 0x345678);
    });
    // The id is set inside the group; -1 would mean that no preset was made, and the rest of the
    // test would have nothing to apply.
    ASSERT_NE(other, -1);

    EXPECT_TRUE(controller->SetPreset(other));

    EXPECT_EQ(controller->GetCurrentPresetID(), other);
    EXPECT_TRUE(controller->Data()->m_ownAttributes.empty());
    // first had a colour of its own and loses it: applying a preset discards owned formatting,
    // where remastering a topic keeps it.
    for (CKJTask* task : {central, first, second})
        EXPECT_EQ(Drawing(task)->GetStyle(true), nullptr) << "no topic keeps a style of its own";
    CQKDStyle* slot = PageStyle(eKQPresetLevel1);
    EXPECT_EQ(Colour(slot, kQKDAttrFillForeColor, true), 0x345678u) << "the page's style has the preset's values";
    // The values match but the object must differ: the page gets a copy, not the preset's own
    // style.
    EXPECT_NE(slot, presets->GetPresetItemStyle(other, eKQPresetLevel1));
    EXPECT_EQ(slot->GetMasterStyleIn(), DrawManager()->GetStyleManager()->GetDefaultStyle())
        << "the page's style inherits within the page's kernel";
    EXPECT_EQ(Drawing(first)->GetStyleID(), slot->GetID());
    EXPECT_EQ(Fonts(first->GetName()).colour, kBlue) << "the text takes the preset's colour too";

    // One undo brings back the preset id, the list of owned attributes and the text's colour
    // together, so applying a preset has to be a single step.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(controller->GetCurrentPresetID(), before);
    EXPECT_TRUE(controller->IsBranchPosHasOwnStyleAttrib(Pos(first), kQKDAttrTextColor));
    EXPECT_EQ(Fonts(first->GetName()).colour, kRed);

    // A failed call returns false and leaves the current preset in place.
    EXPECT_FALSE(controller->SetPreset(999)) << "an unknown preset";
    EXPECT_EQ(controller->GetCurrentPresetID(), before);
}

TEST(StylesControllerProgress, ShownForMoreThanTheCentralTopicOnly)
{
    // This test builds its own documents instead of using the fixture, so it also registers the
    // rich-text factory itself and removes it at the end.
    CQKRichTextService::RegisterFactory();
    // The number of sub-topics doubles as the expected count: a lone central topic shows no
    // dialog, and with one sub-topic a single dialog is opened and closed again.
    for (int subTopics : {0, 1}) {
        ProgressCountingDocument doc;
        int const page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        for (int i = 0; i < subTopics; ++i)
            doc.Edit([&] { doc.Tasks()->NewTask(central, -1); });
        CKQVozuDevViewController* controller = doc.Views().GetController(page);
        // Applying the preset that is already current still does the full work and reports
        // success, so no second preset is needed.
        EXPECT_TRUE(controller->SetPreset(controller->GetCurrentPresetID()));
        EXPECT_EQ(doc.m_dialogs, subTopics) << subTopics;
        EXPECT_EQ(doc.m_dialogsClosed, subTopics) << subTopics;
        if (subTopics > 0) {
            EXPECT_EQ(doc.m_title, L"Applying Theme...");
        }
    }
    // The pooled text services are dropped before the factory goes, and each document has already
    // been destroyed at the end of its turn of the loop.
    CKQTempRTS::ClearPool();
    IQKRichTextService::SetFactory(nullptr);
}

// Every topic measures 80 by 40.
class FixedTopicSize : public IKQTopicSizeCalculator {
public:
    // A constant answer makes the expected size independent of the fonts installed on the machine.
    TQKSize<double> CalcTopicBounds(std::wstring const&, CQKDStyle*, CKQTopicDrawing*, IKQBranchPos*) override
    {
        return {80.0, 40.0};
    }
};

TEST_F(StylesControllerTest, DrawingTakesWhatTheMaskNamesAndAnAddedTopicEverything)
{
    using C = CKQVozuDevViewController;
    CKJTask* task = Sub(central, L"Named");
    doc.Edit([&] {
        task->SetNote(L"a note");
        task->SetHyperlink(L"https://example.org", -1);
    });
    CKQTopicDrawing* drawing = Drawing(task);
    FixedTopicSize sizes;
    drawing->InitTopicDrawing(&sizes);
    // A zone that was never made and one that is switched off count the same: neither shows
    // anything on the topic.
    auto active = [&](int zone) {
        CQKDActiveZone* found = drawing->GetZone(zone);
        return found != nullptr && found->IsActive();
    };

    // A newly added topic has nothing on its drawing yet, so text, zones, size and place must all
    // arrive in this one call.
    InGroup([&] { controller->ApplyBranchProperty(drawing, Pos(task), C::kChangeAdded | C::kChangeAll); });
    EXPECT_EQ(drawing->GetText(), L"Named");
    EXPECT_TRUE(active(CKQTopicDrawing::kNoteZone));
    EXPECT_TRUE(active(CKQTopicDrawing::kHyperlinkZone));
    EXPECT_FALSE(active(CKQTopicDrawing::kTaskInfoZone));
    EXPECT_EQ(drawing->GetSize().Width(), 80.0);
    EXPECT_EQ(drawing->GetOrigin().x, Pos(task)->GetPos().x);

    // The batch refresh would carry the change itself: the page is deaf to
    // this one, so only the masks below apply it.
    controller->CQKEventListenerT<CQKEventEnum>::SetEnabled(false);
    doc.Edit([&] {
        task->SetNote(L"");
        task->SetName(L"Renamed");
    });
    controller->CQKEventListenerT<CQKEventEnum>::SetEnabled(true);
    // The topic already has its new name and no note, while the drawing still shows the old state.
    // A symbols mask must carry over neither, and the next call, which names both, must carry over
    // the two.
    InGroup([&] { controller->ApplyBranchProperty(drawing, Pos(task), C::kChangeSymbols); });
    EXPECT_EQ(drawing->GetText(), L"Named") << "a symbols change leaves the text";
    EXPECT_TRUE(active(CKQTopicDrawing::kNoteZone));
    InGroup([&] { controller->ApplyBranchProperty(drawing, Pos(task), C::kChangeNote | C::kChangeName); });
    EXPECT_EQ(drawing->GetText(), L"Renamed");
    EXPECT_FALSE(active(CKQTopicDrawing::kNoteZone));
}

// Each step sets the topic's symbols, then only the symbols mask applies
// them: lists of the same length but other symbols or order must still
// reach the drawing, and an unchanged list must leave its zones as they are.
TEST_F(StylesControllerTest, DrawingShowsExactlyTheTopicsSymbolsAfterEachChange)
{
    using C = CKQVozuDevViewController;
    CKJTask* task = Sub(central, L"Marked");
    CKQTopicDrawing* drawing = Drawing(task);
    FixedTopicSize sizes;
    drawing->InitTopicDrawing(&sizes);
    IKQBranch* branch = Pos(task)->GetBranch();
    // Steps 2 and 6 repeat the list before them. Step 3 swaps {3} for {7} at the same length, step
    // 5 only turns {3, 7} around, step 7 replaces one of two, and steps 8 and 9 empty the list and
    // fill it again.
    std::vector<std::vector<int>> const steps = {{}, {3}, {3}, {7}, {3, 7}, {7, 3}, {7, 3}, {5, 3}, {}, {3}};
    for (std::size_t step = 0; step < steps.size(); ++step) {
        controller->CQKEventListenerT<CQKEventEnum>::SetEnabled(false);
        doc.Edit([&] {
            // Removing index 0 until nothing is left and then inserting at the current count puts
            // the symbols in exactly the order of the step.
            while (branch->GetSymbolCount() > 0)
                branch->DeleteSymbolByIndex(0);
            for (int symbol : steps[step])
                branch->InsertSymbol(symbol, branch->GetSymbolCount());
        });
        controller->CQKEventListenerT<CQKEventEnum>::SetEnabled(true);
        std::vector<QKLong> symbols;
        for (int i = 0; i < branch->GetSymbolCount(); ++i)
            symbols.push_back(branch->GetSymbol(i));
        InGroup([&] { controller->ApplyBranchProperty(drawing, Pos(task), C::kChangeSymbols); });

        // This comparison minds the order, so turning the list around without passing it on would
        // fail here.
        EXPECT_EQ(drawing->TopicProps().m_vIcons, symbols) << "step " << step;
        std::vector<QKLong> shown;
        // Only active zones count as shown; a zone that remains from an earlier step does no harm
        // once it is switched off.
        for (auto const& [zoneID, icon] : drawing->GetIconZones())
            if (CQKDActiveZone* zone = drawing->GetAZByIconID(static_cast<int>(icon)); zone != nullptr && zone->IsActive())
                shown.push_back(icon);
        std::vector<QKLong> expected = symbols;
        // The zones are not listed in the order of display, so both sides are sorted and only
        // which symbols are shown is compared. The order was checked above.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << "step " << step;
    }
}

TEST_F(StylesControllerTest, RowGoesUnderItsParentsRowAndFollowsTheTopic)
{
    using C = CKQVozuDevViewController;
    CKJTask* first = Sub(central, L"First");
    CKJTask* second = Sub(central, L"Second");
    doc.Edit([&] { second->SetNote(L"note"); });
    CKQGridControl* grid = controller->GetGridKernel()->GetGrid();
    std::vector<CQKGridControlNode*> nodes;
    grid->BeginUpdate();
    // The rows are made in the reverse of the tree's order and all directly under the root, so the
    // right nesting can only come from applying the properties.
    for (CKJTask* task : {second, first, central}) {
        nodes.push_back(grid->AddSubItem(grid->GetRoot(), -1));
        controller->SetGridNode(Pos(task), nodes.back());
    }
    grid->EndUpdate();
    int const every = C::kChangeAdded | C::kChangeAll;
    // second is applied before first, yet first must end up above it: the place comes from the
    // topic's position among its siblings and not from the order of the calls.
    for (CKJTask* task : {central, second, first})
        controller->ApplyGridProperty(controller->GetGridNode(Pos(task)), Pos(task), every);

    CQKGridControlNode* centralRow = controller->GetGridNode(Pos(central));
    EXPECT_EQ(centralRow->GetParent(), grid->GetRoot());
    // An assertion, because the next lines take both sub-rows by index.
    ASSERT_EQ(centralRow->GetSubItemCount(), 2);
    EXPECT_EQ(centralRow->GetSubItem(0), controller->GetGridNode(Pos(first))) << "rows in tree order";
    EXPECT_EQ(centralRow->GetSubItem(1), controller->GetGridNode(Pos(second)));
    CQKGridControlRow* row = controller->GetGridNode(Pos(second))->GetRow();
    EXPECT_EQ(row->GetCell(0)->GetText(), L"Second");
    EXPECT_EQ(row->GetCell(C::kTaskInfoColumn)->GetIndicator(1), nullptr);
    // The mark that a row is being updated must be down again once the calls have returned.
    EXPECT_FALSE(controller->IsApplyingGridProperty());

    // The same row object is used after the move under its parent, and the note column now shows
    // the first special image.
    controller->ApplyGridProperty(controller->GetGridNode(Pos(second)), Pos(second), C::kChangeNote);
    EXPECT_EQ(row->GetCell(C::kNoteColumn)->GetIndicator(0), DrawManager()->GetSpecialImage(0));
    // The topic is closed in the document first and the row then told with only the mask for
    // visible sub-topics, which must be enough to close the row as well.
    doc.Edit([&] { Pos(central)->ShowSubItems(false); });
    controller->ApplyGridProperty(centralRow, Pos(central), C::kChangeVisibleSubTopics);
    EXPECT_FALSE(centralRow->IsSubItemsShown()) << "collapsed in the map, collapsed in the outline";
}

}  // namespace page_views_test
