#include <gtest/gtest.h>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "IKQTopicDrawing.h"
#include "KQBranchManager.h"
#include "PageDocumentFixture.h"
#include "ViewTestSupport.h"

namespace {

using page_views_test::PageDocument;

// A page with its central topic and one more, shown in a 400 x 300 view.
class CentreTest : public ::testing::Test {
protected:
    CentreTest()
    {
        page = doc.NewPage();
        CKJTask* central = doc.NewTopic(page);
        doc.Edit([&] { doc.Tasks()->NewTask(central, -1); });
        controller = doc.Views().GetController(page);
        host.frame = TQKRect<double>(0, 0, 400, 300);
        root.AddListener(controller->GetVozuDevDrawManager());
    }
    // Detaches the manager while root and doc both still exist, since members are destroyed only
    // after this body.
    ~CentreTest() override { root.RemoveListener(controller->GetVozuDevDrawManager()); }

    // The scroll that centres area: its middle less half the 400 x 300 view. An area from (100,
    // 50) to (300, 150) gives (0, -50), so negative scrolls are valid.
    TQKPoint<double> MiddleOfView(TQKRect<double> const& area) const
    {
        return TQKPoint<double>((area.left + area.right) / 2 - 200, (area.top + area.bottom) / 2 - 150);
    }
    IKQTopicDrawing* CentralDrawing() const
    {
        IKQBranchPos* central = controller->GetBranchManager()->FindMainIdea(controller->GetProject());
        return central != nullptr ? controller->GetTopicDrawing(central) : nullptr;
    }

    // Declared before doc, so it is built first and outlives it.
    FixedMetricServiceFactory services{7.0, 14.0};
    PageDocument doc;
    int page = 0;
    CKQVozuDevViewController* controller = nullptr;
    viewtest::StandInHost host;
    CQKView root{&host};
};

}  // namespace

TEST_F(CentreTest, TheCentralTopicOrAllDrawingsComeToTheMiddleOfTheView)
{
    IKQTopicDrawing* central = CentralDrawing();
    ASSERT_NE(central, nullptr);
    controller->CenterMapInFrame(false, true);
    EXPECT_EQ(host.scroll, MiddleOfView(TQKRect<double>(central->iGetOrigin(), central->iGetSize())));

    controller->CenterMapInFrame(false, false);
    TQKRect<double> const all = controller->GetVozuDevDrawManager()->GetAllDrawingsBoundRect(false);
    EXPECT_EQ(host.scroll, MiddleOfView(all));
    // With equal bounds, the check above would pass even if the second flag were ignored.
    EXPECT_NE(all, TQKRect<double>(central->iGetOrigin(), central->iGetSize())) << "two topics, wider bounds";
}

TEST_F(CentreTest, AMapWithoutACentralDrawingStaysWhereItIs)
{
    controller->ClearMap();
    host.scroll = TQKPoint<double>(7, 9);
    controller->CenterMapInFrame(false, true);
    EXPECT_EQ(host.scroll, TQKPoint<double>(7, 9));
}
