// The page hides the draw manager's tip through the process-wide tip
// controller when the draw manager says so, and lets other listeners hear
// it too.

#include <gtest/gtest.h>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "FixedMetricRichTextService.h"
#include "IQKToolTipController.h"
#include "PageDocumentFixture.h"
#include "ViewTestSupport.h"

namespace {

// Counts the hide request by its ID and lets other notifications pass uncounted, so the result
// does not depend on what else the draw manager sends.
class CountingListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        heard += n->GetID() == CQKDDrawManager::kHideToolTip ? 1 : 0;
        return 0;
    }
    int heard = 0;
};

}  // namespace

TEST(PageToolTipTest, TheDrawManagersHideRequestHidesItsTipAndGoesOn)
{
    // Declared before the document, so it is destroyed after it.
    FixedMetricServiceFactory services{7.0, 14.0};
    page_views_test::PageDocument doc;
    int const page = doc.NewPage();
    doc.NewTopic(page);
    CKQVozuDevViewController* controller = doc.Views().GetController(page);
    viewtest::StandInHost host;
    CQKView root{&host};
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    root.AddListener(drawManager);
    CountingListener other;
    drawManager->AddListener(&other);

    IQKToolTipController::GetToolTipController()->SetToolTip(L"Task: 3 days", drawManager);
    ASSERT_EQ(host.tips.size(), 1U);
    EXPECT_EQ(host.tips.back(), L"Task: 3 days");
    // One call must have two effects: the host gets an empty optional, which stands for no tip,
    // and the listener still hears the request.
    drawManager->HideToolTip();
    ASSERT_EQ(host.tips.size(), 2U);
    EXPECT_EQ(host.tips.back(), std::nullopt);
    EXPECT_EQ(other.heard, 1);

    IQKToolTipController::GetToolTipController()->SetToolTip(L"", drawManager);
    EXPECT_EQ(host.tips.back(), std::nullopt) << "an empty text hides";
    // The draw manager comes from the document, which was declared earlier and so outlives the
    // listener and the root view. Both links are cut by hand before those two go.
    drawManager->RemoveListener(&other);
    root.RemoveListener(drawManager);
}
