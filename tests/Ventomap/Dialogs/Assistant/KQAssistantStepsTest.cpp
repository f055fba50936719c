/*
 * Checks the assistant's step logic without opening a window: the look of each step, which step a
 * click on the strip selects, and what the Next button leads to. It also registers both dialog
 * controllers with a factory and runs them, and fills the templates outline. Steps are counted
 * from 0 in the code but from 1 in the titles.
 */
#include <gtest/gtest.h>

#include "CKQAssistantDlgController.h"
#include "CKQAssistantDlgData.h"
#include "CQKDialogFactory.h"
#include "KQAssistantSteps.h"
#include "KQTreeItem.h"

namespace {

TEST(Assistant, TheFirstStepHasNoBackAndTheThirdFinishesWithoutADocument)
{
    // Index 0 is the step titled "Step 1", so the third and last step is index 2, where Next turns
    // into Finish and closes.
    const kq_assistant::SStepLook first = kq_assistant::LookOf(0);
    EXPECT_FALSE(first.backEnabled);
    EXPECT_EQ(first.nextTitle, L"Next");
    EXPECT_EQ(first.picture, "AssistantStep1");
    EXPECT_EQ(first.title, L"Ventomap Assistant: Step 1");
    const kq_assistant::SStepLook third = kq_assistant::LookOf(2);
    EXPECT_TRUE(third.backEnabled);
    EXPECT_EQ(third.nextTitle, L"Finish");
    EXPECT_EQ(kq_assistant::NextFrom(1), kq_assistant::ENext::NextStep);
    EXPECT_EQ(kq_assistant::NextFrom(2), kq_assistant::ENext::Close);
}

TEST(Assistant, TheStepStripsCellsChooseTheirSteps)
{
    struct Case {
        double x, y;
        std::optional<int> step;
    };
    // The cells run against the y axis: the smallest y selects the last step. Points at 116.5 and
    // 233.5 fall between cells, while x 160 and y 360 lie outside the strip; these give no step
    // rather than the nearest one.
    const Case cases[] = {
        {75, 50, 2}, {75, 150, 1}, {75, 300, 0}, {75, 116.5, std::nullopt}, {75, 233.5, std::nullopt},
        {160, 150, std::nullopt}, {75, 360, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kq_assistant::StripStepAt(c.x, c.y), c.step) << c.x << "," << c.y;
    // Dereferencing is fine because the table above expects step 1 at this point.
    EXPECT_EQ(kq_assistant::LookOf(*kq_assistant::StripStepAt(75, 150)).title, L"Ventomap Assistant: Step 2");
    EXPECT_EQ(kq_assistant::TopicFormPicture(3), "preview3");
}

TEST(Assistant, BothControllersAnswerSuccessAtOnceWithTheirDefaults)
{
    CQKDialogFactory factory;
    factory.AddDlgController(CKQAssistantDlgController::kDialogID, new CKQAssistantDlgController);
    factory.AddDlgController(CKQTemplateDlgController::kDialogID, new CKQTemplateDlgController);
    // The plain numbers 9 and 8 pin the dialog IDs, so changing either kDialogID makes this test
    // fail.
    auto* assistant = dynamic_cast<CKQAssistantDlgController*>(factory.GetDlgController(9));
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->DoModal(), 1);
    const CKQAssistantDlgData& data = *assistant->GetAssistantData();
    EXPECT_EQ(data.m_TopicForm.GetValue(), 0);
    EXPECT_EQ(data.m_ImageID.GetValue(), -1);
    EXPECT_TRUE(data.m_IsClipartImage.GetValue());
    EXPECT_TRUE(data.m_MainTopics.empty());
    ASSERT_NE(factory.GetDlgController(8), nullptr);
    EXPECT_EQ(factory.GetDlgController(8)->DoModal(), 1);
}

TEST(TemplatesOutline, RunningTwiceShowsTheEntriesTwice)
{
    KQTreeItem root(L"Templates", nullptr);
    // Each call appends its two entries without looking for existing ones, so two calls give four
    // in the order test1, test2, test1, test2.
    kq_assistant::AddTemplateEntries(root);
    kq_assistant::AddTemplateEntries(root);
    // Stops the test here if the count is wrong, since the lines below index up to 3.
    ASSERT_EQ(root.NumberOfChildren(), 4u);
    EXPECT_EQ(root.ChildAt(0).GetName(), L"test1");
    EXPECT_EQ(root.ChildAt(1).GetName(), L"test2");
    EXPECT_EQ(root.ChildAt(2).GetName(), L"test1");
    EXPECT_EQ(root.ChildAt(3).GetName(), L"test2");
    EXPECT_EQ(root.ChildAt(0).ChildAt(0).GetName(), L"test12");
    // Compares addresses: the child must point to the item held in the tree, not to a copy of it.
    EXPECT_EQ(root.ChildAt(0).ChildAt(0).GetParent(), &root.ChildAt(0));
    EXPECT_FALSE(root.ChildAt(1).IsExpandable());
}

}  // namespace
