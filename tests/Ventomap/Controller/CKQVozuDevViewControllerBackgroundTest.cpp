// The page background behind the map and the page bar's thumbnail: the
// area a thumbnail shows and the colours it paints where.

#include "CGYBrush.h"
#include "QKDContext.h"
#include "QKDDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IGYGraphics.h"
#include "PageDocumentFixture.h"
#include "QKKernelProperty.h"

#include <cmath>
#include <cstdlib>

namespace page_background_test {

using page_views_test::PageDocument;
using Controller = CKQVozuDevViewController;

struct Pixel {
    int red, green, blue;
    bool operator==(Pixel const&) const = default;
};

Pixel At(GYBMContext const& bitmap, int x, int y)
{
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0]};
}

Pixel const kPageColour{40, 160, 90};
Pixel const kBoxColour{200, 0, 0};

// A map drawing that is one solid box.
class SolidBox : public CQKDDrawing {
public:
    explicit SolidBox(Context* context) : CQKDDrawing(context) {}
    void DrawSelf(IGYGraphics* graphics) override
    {
        GY_COLOR colour;
        colour.SetColorRGB(GY_ARGB{0, 200, 0, 0});
        graphics->BeginPath();
        graphics->AddRectangle(0.0, 0.0, GetSize().Width(), GetSize().Height());
        graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
    }
};

class PageBackgroundTest : public ::testing::Test {
protected:
    PageBackgroundTest()
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        doc.Undo().BeginGroup(nullptr);
        controller->Data()->m_backgroundColor.SetColorRGB(GY_ARGB{0, 40, 160, 90});
        doc.Undo().EndGroup();
    }
    template <class V>
    void SetProperty(int id, V value)
    {
        doc.Edit([&] {
            doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>()->SetPropertyValue(id, value);
        });
    }

    PageDocument doc;
    int page = -1;
    Controller* controller = nullptr;
};

TEST(ThumbnailArea, SmallMapsAreWidenedAboutTheirCentre)
{
    struct Case {
        TQKRect<double> map, shown;
    };
    Case const cases[] = {
        {{0, 0, 100, 50}, {-82, -60, 182, 110}},
        {{-500, 20, -200, 60}, {-500, -45, -200, 125}},
        {{10, 10, 100, 400}, {-77, 10, 187, 400}},
        {{0, 0, 0, 0}, {-132, -85, 132, 85}},
        {{0, 0, 264, 170}, {0, 0, 264, 170}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Controller::ThumbnailArea(c.map), c.shown);
}

TEST_F(PageBackgroundTest, ThumbnailShowsTheMinimumAreaCentredOnASmallMap)
{
    CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
    doc.Undo().BeginGroup(nullptr);
    auto* box = new SolidBox(doc.Views().GetDrawKernel(page)->GetContext());
    drawManager->drAdd(box);
    box->SetSize(TQKSize<double>(100.0, 50.0));
    box->SetOrigin(TQKPoint<double>(300.0, -120.0));
    doc.Undo().EndGroup();
    TQKRect<double> const map = drawManager->GetAllDrawingsBoundRect(false);
    ASSERT_EQ(map, TQKRect<double>(300.0, -120.0, 400.0, -70.0));
    controller->UpdateThumbnail();
    GYBMContext const* thumbnail = controller->GetThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 132);
    EXPECT_EQ(thumbnail->GetHeight(), 85);

    // 264 x 170 map units into 112 x 65 pixels (less the margins): the
    // height decides the scale, and the map sits in the middle.
    double const scale = 65.0 / 170.0;
    int const halfWidth = static_cast<int>(std::round(map.Width() * scale / 2.0));
    int const halfHeight = static_cast<int>(std::round(map.Height() * scale / 2.0));
    EXPECT_EQ(At(*thumbnail, 66, 42), kBoxColour) << "the map, in the middle";
    for (int d : {-1, 1}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(At(*thumbnail, 66 + d * (halfWidth - 2), 42), kBoxColour);
        EXPECT_EQ(At(*thumbnail, 66 + d * (halfWidth + 2), 42), kPageColour) << "beside the map, the page";
        EXPECT_EQ(At(*thumbnail, 66, 42 + d * (halfHeight - 2)), kBoxColour);
        EXPECT_EQ(At(*thumbnail, 66, 42 + d * (halfHeight + 2)), kPageColour);
    }
    EXPECT_EQ(At(*thumbnail, 1, 1), kPageColour) << "margins are painted";
    EXPECT_EQ(At(*thumbnail, 130, 83), kPageColour);
    EXPECT_EQ(drawManager->GetBackgroundListener(), controller) << "the page's own listener is back";
}

TEST_F(PageBackgroundTest, BackgroundFollowsThePageColourAndTheDocumentSettings)
{
    GYBMContext bitmap;
    ASSERT_TRUE(bitmap.Create(40, 30, GYPF_ARGB_PREMULTIPLIED));
    controller->FillContextBackground(&bitmap);
    EXPECT_EQ(At(bitmap, 0, 0), kPageColour);
    EXPECT_EQ(At(bitmap, 39, 29), kPageColour);
    GY_ARGB const colour = controller->GetBackgroundColor().GetConvertedARGB();
    EXPECT_EQ((Pixel{colour.red, colour.green, colour.blue}), kPageColour);

    // A background picture that cannot be loaded paints nothing at all.
    SetProperty(306, 3);
    SetProperty(307, std::wstring(L"/nonexistent/background.png"));
    GYBMContext other;
    ASSERT_TRUE(other.Create(40, 30, GYPF_ARGB_PREMULTIPLIED));
    controller->FillContextBackground(&other);
    EXPECT_EQ(other.GetImagePixels()[3], 0) << "still transparent";
}

}  // namespace page_background_test
