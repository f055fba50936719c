/*
 * Checks how the two sheets' controllers move values between a store of numbered properties and
 * their dialog data. Binding a store loads the data; for the document properties, ControlsFromData
 * then turns it into what the controls show, and ReadControls takes the controls back, writing the
 * keys whose values changed. The counting store lists the keys written, which tells an untouched
 * sheet from an edited one. Where data is loaded, Init runs before the store or kernel is bound.
 * The last test takes the same path over a new map's kernel and also watches its undo manager.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CKQBackgroundDlgController.h"
#include "CKQBackgroundDlgData.h"
#include "CKQDocPropDlgController.h"
#include "CKQDocPropDlgData.h"
#include "CountingPropertyStore.h"

namespace {

// A document's kernel as a new document makes it: texts empty, print size
// 2, a 0.5 cm margin, preview type 1 and the background printed.
void SeedNewDocument(CountingPropertyStore& store)
{
    // The tests below use 290 as the author and 294 as the comments. Seeding does not count as a
    // write, or the checks for an empty Writes() would fail from the start.
    for (int key = 288; key <= 294; ++key) store.Seed(key, std::wstring());
    store.Seed(300, 2);
    store.Seed(301, 0);
    store.Seed(302, 0.5);
    store.Seed(303, false);
    store.Seed(297, 1);
    store.Seed(298, -1);
    store.Seed(309, true);
}

class DocProp : public ::testing::Test {
protected:
    DocProp()
    {
        m_controller.Init();
        // Seeded before the store is bound, because binding is what loads the data; a test that
        // seeds later binds again.
        SeedNewDocument(m_store);
        m_controller.SetPropertyStore(&m_store);
    }
    CKQDocPropDlgData& Data() { return *m_controller.GetDocPropData(); }

    // Declared before the controller, so it is destroyed after it: the controller is given this
    // store by address.
    CountingPropertyStore m_store;
    CKQDocPropDlgController m_controller;
};

TEST_F(DocProp, LoadingWritesNothingAndOkWithoutAnEditWritesNothingHalfACentimetreIncluded)
{
    EXPECT_TRUE(m_store.Writes().empty());
    const SKQDocPropControls shown = m_controller.ControlsFromData();
    EXPECT_EQ(shown.margins, L"0.5");
    // The margin makes the full round trip here: 0.5 is shown as "0.5", read back as 0.5 and found
    // unchanged, so key 302 is not written.
    ASSERT_TRUE(m_controller.ReadControls(shown));
    EXPECT_TRUE(m_store.Writes().empty());
    EXPECT_DOUBLE_EQ(m_store.GetProperty(302)->AsDouble(), 0.5);
}

TEST_F(DocProp, AnEditIsWrittenToItsKeyAloneAndCancelWritesNothing)
{
    SKQDocPropControls typed = m_controller.ControlsFromData();
    typed.author = L"Anna";
    // Cancel ends the sheet without reading the controls.
    EXPECT_TRUE(m_store.Writes().empty());
    ASSERT_TRUE(m_controller.ReadControls(typed));
    // The whole list is compared, so a second key, or 290 written twice, would fail too.
    EXPECT_EQ(m_store.Writes(), std::vector<int>{290});
    EXPECT_EQ(std::wstring(m_store.GetProperty(290)->AsText()), L"Anna");
}

TEST_F(DocProp, CommentsOfSeveralLinesComeBackWhole)
{
    const std::wstring comments = L"First line\nsecond line\n\n  indented\n";
    m_store.Seed(294, comments);
    // The same store is bound a second time to load the new text, so binding must reload even when
    // the pointer has not changed.
    m_controller.SetPropertyStore(&m_store);
    const SKQDocPropControls shown = m_controller.ControlsFromData();
    EXPECT_EQ(shown.comments, comments);
    ASSERT_TRUE(m_controller.ReadControls(shown));
    EXPECT_TRUE(m_store.Writes().empty());
    EXPECT_EQ(std::wstring(m_store.GetProperty(294)->AsText()), comments);
}

TEST_F(DocProp, ANegativeOrNonNumericMarginIsNotStored)
{
    // A refused margin does not make ReadControls fail: it returns true and the data keeps 0.5.
    // "7a" shows that a leading number is not enough.
    for (const wchar_t* typed : {L"-2", L"7a", L"abc", L"nan"}) {
        SKQDocPropControls controls = m_controller.ControlsFromData();
        controls.margins = typed;
        ASSERT_TRUE(m_controller.ReadControls(controls));
        EXPECT_TRUE(m_store.Writes().empty()) << typed;
        EXPECT_DOUBLE_EQ(Data().m_Margins, 0.5);
    }
    SKQDocPropControls controls = m_controller.ControlsFromData();
    controls.margins = L"1,25";
    ASSERT_TRUE(m_controller.ReadControls(controls));
    EXPECT_DOUBLE_EQ(m_store.GetProperty(302)->AsDouble(), 1.25);
}

TEST(DocPropMargins, ReadWithTheirDecimals)
{
    struct Case {
        const wchar_t* text;
        std::optional<double> value;
    };
    // Blanks around the number are ignored, a comma counts as the decimal point and an empty text
    // means 0, while infinity is refused.
    const Case cases[] = {
        {L"0.5", 0.5}, {L" 2.25 ", 2.25}, {L"1,5", 1.5}, {L"", 0.0}, {L"3", 3.0},
        {L"-0.5", std::nullopt}, {L"7a", std::nullopt}, {L"x", std::nullopt}, {L"inf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CKQDocPropDlgController::ParseMargins(c.text), c.value) << c.text;
    // Compared exactly, so the text needs enough digits: 2/3 shown as "0.67" would come back as
    // another value, and OK without an edit would then store it.
    for (double margin : {0.0, 0.5, 1.25, 0.1, 2.0 / 3.0})
        EXPECT_EQ(CKQDocPropDlgController::ParseMargins(CKQDocPropDlgController::FormatMargins(margin)), margin);
}

TEST(DocPropPageCount, OnlyRowTwoEnablesIt)
{
    EXPECT_FALSE(CKQDocPropDlgController::IsPageCountEnabled(0));
    EXPECT_FALSE(CKQDocPropDlgController::IsPageCountEnabled(1));
    EXPECT_TRUE(CKQDocPropDlgController::IsPageCountEnabled(2));
}

TEST(DocPropMissingKeys, KeepTheDataDefaultAndAreWrittenOnlyWhenChanged)
{
    CountingPropertyStore store;
    // The only key in the store; the other values checked below are the data's own defaults.
    store.Seed(290, std::wstring(L"Ben"));
    CKQDocPropDlgController controller;
    controller.Init();
    controller.SetPropertyStore(&store);
    const CKQDocPropDlgData& data = *controller.GetDocPropData();
    EXPECT_EQ(data.m_Author.GetValue(), L"Ben");
    EXPECT_EQ(data.m_PrintSize.GetValue(), 2);
    EXPECT_EQ(data.m_PreviewID.GetValue(), -1);
    EXPECT_TRUE(data.m_PrintBackground.GetValue());
    ASSERT_TRUE(controller.ReadControls(controller.ControlsFromData()));
    EXPECT_TRUE(store.Writes().empty());
    SKQDocPropControls controls = controller.ControlsFromData();
    // Differs from the default 2, so key 300 is written for the first time; the other missing keys
    // stay missing.
    controls.printSize = 0;
    ASSERT_TRUE(controller.ReadControls(controls));
    EXPECT_EQ(store.Writes(), std::vector<int>{300});
}

TEST(DocPropWithoutData, ReadingTheControlsFails)
{
    CKQDocPropDlgController controller;
    EXPECT_FALSE(controller.ReadControls({}));
}

TEST(Background, AnotherKernelReloadsTheThreeFieldsWritingToNeither)
{
    CountingPropertyStore first;
    // The colour is stored as a signed int, negative here because its top bit is set, and must
    // come back as the same unsigned value.
    first.Seed(305, static_cast<int>(0xFF336699u));
    first.Seed(306, 4);
    first.Seed(307, std::wstring(L"/pictures/sea.png"));
    CountingPropertyStore second;
    // Has no image keys, so the first store's 4 and path must give way to the defaults instead of
    // lingering.
    second.Seed(305, static_cast<int>(0xFF000000u));
    CKQBackgroundDlgController controller;
    controller.Init();
    const CKQBackgroundDlgData& data = *controller.GetBackgroundData();
    controller.SetPropertyStore(&first);
    EXPECT_EQ(data.m_Color.GetValue(), 0xFF336699u);
    EXPECT_EQ(data.m_ImageID.GetValue(), 4);
    EXPECT_EQ(data.m_ImagePath.GetValue(), L"/pictures/sea.png");
    controller.SetPropertyStore(&second);
    EXPECT_EQ(data.m_Color.GetValue(), 0xFF000000u);
    EXPECT_EQ(data.m_ImageID.GetValue(), CKQBackgroundDlgData::kNoImage);
    EXPECT_EQ(data.m_ImagePath.GetValue(), L"");
    EXPECT_TRUE(first.Writes().empty());
    EXPECT_TRUE(second.Writes().empty());

    // The setter writes to the bound store at once, without ReadControls; the first store must no
    // longer be reached.
    controller.GetBackgroundData()->SetImagePath(L"/pictures/hill.png", eValueStateKeep);
    EXPECT_EQ(second.Writes(), std::vector<int>{307});
    EXPECT_TRUE(first.Writes().empty());
}

}  // namespace

#include "../../Document/Model/DocumentModelFixture.h"

namespace {

class DocPropOfANewMap : public document_model_test::DocumentModelTest {};

// A new map's kernel as the sheet loads it: the document's defaults shown,
// OK without an edit no change at all, an author typed stored under 290.
TEST_F(DocPropOfANewMap, OkWithoutAnEditLeavesTheDocumentAsItWas)
{
    auto document = NewMap();
    CKQDocPropDlgController controller;
    controller.Init();
    controller.SetKernel(document->GetKernel());
    const CKQDocPropDlgData& data = *controller.GetDocPropData();
    EXPECT_DOUBLE_EQ(data.m_Margins.GetValue(), 0.5);
    EXPECT_EQ(data.m_PreviewType.GetValue(), 1);
    ASSERT_TRUE(controller.ReadControls(controller.ControlsFromData()));
    EXPECT_EQ(controller.GetWriteCount(), 0);
    // Also shows that a new map starts with nothing to undo, so a step found here would come from
    // loading or from OK.
    EXPECT_FALSE(document->GetStateUndoManager()->CanUndo());

    SKQDocPropControls typed = controller.ControlsFromData();
    typed.author = L"Anna";
    ASSERT_TRUE(controller.ReadControls(typed));
    EXPECT_EQ(controller.GetWriteCount(), 1);
    EXPECT_EQ(document->GetTextProperty(290), L"Anna");
}

}  // namespace
