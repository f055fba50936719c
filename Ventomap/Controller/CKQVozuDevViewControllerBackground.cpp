// The page background behind the map (on screen, on paper and in bitmaps)
// and the page bar's thumbnail of the page.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "CGYBrush.h"
#include "CKQVozuDevDrawManager.h"
#include "GYImage.h"
#include "IGYGraphics.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "IQKRichTextService.h"
#include "KQSilentBackground.h"
#include "QKKernelProperty.h"

namespace page_background {

// Document settings of the background.
constexpr int kBackgroundPictureIDProperty = 306;
constexpr int kBackgroundPicturePathProperty = 307;
constexpr int kPrintBackgroundProperty = 309;
constexpr int kNoPicture = -1;

// The smallest map area a thumbnail shows, so a small map stays small.
constexpr double kThumbnailMinWidth = 264.0;
constexpr double kThumbnailMinHeight = 170.0;
constexpr double kThumbnailMargin = 10.0;

CQKVariant* DocumentProperty(IKQPageDocument* document, int id)
{
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    auto* store = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CQKKernelProperty>() : nullptr;
    return store != nullptr ? store->GetProperty(id) : nullptr;
}

// Widens a length equally on both sides to at least the minimum.
void WidenTo(double& low, double& high, double minimum)
{
    double const missing = minimum - (high - low);
    if (missing <= 0.0)
        return;
    low -= missing / 2.0;
    high += missing / 2.0;
}

}  // namespace page_background

// A page deleted (its map closing, say, under a colour chooser it opened)
// has no colour of its own.
GY_COLOR CKQVozuDevViewController::GetBackgroundColor() const
{
    if (CKQVozuDevViewControllerProp const* const record = Data())
        return record->m_backgroundColor;
    GY_COLOR none;
    none.SetValue(0);
    return none;
}

// Recorded like any other edit: a change kept out of the undo history
// would be taken back for good by undoing an earlier step, whose record of
// the page still holds the old colour.
void CKQVozuDevViewController::SetBackgroundColor(GY_COLOR colour)
{
    if (Data() == nullptr || GetBackgroundColor() == colour)
        return;
    BeginInsertGroup();
    Data()->m_backgroundColor = colour;
    EndInsertGroup();
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
        drawManager->InvalidateRect(nullptr, false);
    UpdateThumbnail();
    // No kernel event tells the document: the page's record alone changed.
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
}

bool CKQVozuDevViewController::HasBackgroundColor() const
{
    std::uint8_t const kind = GetBackgroundColor().GetKind();
    return kind == GY_COLOR::kRGB || kind == GY_COLOR::kARGB || kind == GY_COLOR::kCMYK;
}

void CKQVozuDevViewController::OnDKDrawBackground(IGYGraphics* graphics, TQKRect<double> const& area,
                                                  TQKRect<double>& /*frame*/)
{
    using namespace page_background;
    if (graphics == nullptr)
        return;
    IKQPageDocument* document = GetKQDoc();
    CQKVariant* printBackground = DocumentProperty(document, kPrintBackgroundProperty);
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    bool const printing = graphics->IsPrinting() || (drawManager != nullptr && drawManager->IsPrinting());
    if (printing && printBackground != nullptr && !printBackground->AsBoolean())
        return;
    CQKVariant* pictureID = DocumentProperty(document, kBackgroundPictureIDProperty);
    if (pictureID != nullptr && pictureID->AsLong() != kNoPicture) {
        // A picture that does not load leaves the background unpainted:
        // the page never shows a colour the user replaced with a picture.
        CQKVariant* path = DocumentProperty(document, kBackgroundPicturePathProperty);
        wchar_t const* file = path != nullptr ? path->AsText() : nullptr;
        GYImage* picture = file != nullptr ? BackgroundPicture(pictureID->AsInteger(), file) : nullptr;
        if (picture != nullptr) {
            graphics->DrawImage(0.0, 0.0, picture, nullptr);
            graphics->StretchImage(0.0, 0.0, area.Width(), area.Height(), picture, nullptr);
        }
        return;
    }
    if (!HasBackgroundColor())
        return;
    GY_COLOR const colour = GetBackgroundColor();
    graphics->BeginPath();
    graphics->AddRectangle(area.left, area.top, area.Width(), area.Height());
    graphics->EndPath(true);
    graphics->FillPath(CGYBrush(CGYBrush::kSolid, colour, colour));
}

// A picture that failed to load is tried again at the next paint: the
// file may be there by then.
GYImage* CKQVozuDevViewController::BackgroundPicture(int id, std::wstring const& path)
{
    if (m_pBackgroundPicture != nullptr && id == m_nBackgroundPictureID && path == m_sBackgroundPicturePath)
        return m_pBackgroundPicture.get();
    m_pBackgroundPicture = GYImage::FromFile(path.c_str());
    m_nBackgroundPictureID = id;
    m_sBackgroundPicturePath = path;
    return m_pBackgroundPicture.get();
}

void CKQVozuDevViewController::FillContextBackground(GYBMContext* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid())
        return;
    double width = bitmap->GetWidth();
    double height = bitmap->GetHeight();
    if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager()) {
        TQKRect<double> const content = drawManager->GetContentFrame();
        width = std::max(width, content.Width());
        height = std::max(height, content.Height());
    }
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap);
    if (graphics == nullptr)
        return;
    TQKRect<double> area(0.0, 0.0, width, height);
    OnDKDrawBackground(graphics.get(), area, area);
}

TQKRect<double> CKQVozuDevViewController::ThumbnailArea(TQKRect<double> bounds)
{
    using namespace page_background;
    WidenTo(bounds.left, bounds.right, kThumbnailMinWidth);
    WidenTo(bounds.top, bounds.bottom, kThumbnailMinHeight);
    return bounds;
}

// Every edit of the page ends here; rendering the whole map each time made
// a rename on a large page cost a hundred times more. The page bar draws
// the picture when it shows it.
void CKQVozuDevViewController::UpdateThumbnail()
{
    m_bThumbnailStale = true;
}

GYBMContext* CKQVozuDevViewController::GetThumbnail()
{
    if (m_bThumbnailStale || m_pThumbnail == nullptr)
        RenderThumbnail();
    return m_pThumbnail.get();
}

void CKQVozuDevViewController::RenderThumbnail()
{
    using namespace page_background;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (drawManager == nullptr)
        return;
    TQKRect<double> const area = ThumbnailArea(drawManager->GetAllDrawingsBoundRect(false));
    if (m_pThumbnail == nullptr) {
        auto thumbnail = std::make_unique<GYBMContext>();
        if (!thumbnail->Create(kThumbnailWidth, kThumbnailHeight, GYPF_ARGB_PREMULTIPLIED))
            return;
        m_pThumbnail = std::move(thumbnail);
    }
    m_bThumbnailStale = false;
    FillContextBackground(m_pThumbnail.get());
    {
        KQSilentBackground silent(drawManager);
        // Text is laid out at map size; the bitmap's scale shrinks it.
        IQKRichTextService* text = GetTopicsRichTextService();
        bool const zooming = text != nullptr && text->ToZoomOrNotToZoom(false);
        TQKRect<double> const margins(kThumbnailMargin, kThumbnailMargin, kThumbnailMargin, kThumbnailMargin);
        drawManager->FillBMContext(m_pThumbnail.get(), margins, false, &area, nullptr, nullptr);
        if (text != nullptr)
            text->ToZoomOrNotToZoom(zooming);
    }
}
