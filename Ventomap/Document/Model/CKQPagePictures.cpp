/*
 * Paints a map page into bitmaps for picture export, zoomed copies and framed thumbnails. An
 * export yields the whole page first and then, if a topic of level 2 or deeper is shown, one
 * picture for each shown topic that has subtopics or floats alone at the top level. Counting and
 * making share the same tree walk, so both meet the branches in the same order. The painting
 * itself goes through PaintPage, which needs a page with a draw manager; the public entry points
 * test for that before they reach it.
 */
#include "CKQPagePictures.h"

#include <algorithm>
#include <cmath>

#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "IKJProject.h"
#include "IKJTreeItemManager.h"
#include "IKQBranchPos.h"
#include "IQKRichTextService.h"
#include "KQBranchManager.h"
#include "KQSilentBackground.h"

namespace page_pictures {

TQKRect<double> DrawingRect(IQKDDrawing const* drawing)
{
    TQKPoint<double> const origin = drawing->iGetOrigin();
    TQKSize<double> const size = drawing->iGetSize();
    return TQKRect<double>(origin.x, origin.y, origin.x + size.Width(), origin.y + size.Height());
}

void Unite(TQKRect<double>& bounds, TQKRect<double> const& other)
{
    // Edges are compared one by one, so an empty rectangle still stretches the bounds to its
    // corner.
    bounds.left = std::min(bounds.left, other.left);
    bounds.top = std::min(bounds.top, other.top);
    bounds.right = std::max(bounds.right, other.right);
    bounds.bottom = std::max(bounds.bottom, other.bottom);
}

// Grows [low, high] about its centre to at least the length.
void WidenTo(double& low, double& high, double length)
{
    // For low 10, high 30 and length 50, 30 is missing and the range becomes -5 to 45. A range
    // already long enough is left alone.
    double const missing = length - (high - low);
    if (missing > 0.0) {
        low -= missing / 2.0;
        high += missing / 2.0;
    }
}

// A side of a zoomed picture: an empty or broken extent counts as none.
double ZoomedSide(double extent, double zoom)
{
    // The margin is added after zooming, so it keeps its size at each zoom: an extent of 200 at
    // 0.5 gives 100 plus two margins. An extent that counts as none still gives the two margins.
    // The cut to a whole number keeps the side a pixel count.
    double const side = std::isfinite(extent) && extent > 0.0 ? extent * zoom : 0.0;
    return std::trunc(side + 2.0 * CKQPagePictures::kMargin);
}

// Depth first, each position before its subtopics.
template <class Visit>
bool WalkTree(IKQBranchPos* position, int level, Visit const& visit)
{
    // The position passed in is not visited itself, only what lies below it. A visit that answers
    // false ends the whole walk, and that false is handed up through each level.
    for (int n = 0; n < position->GetSubBranchPosCount(); ++n) {
        IKQBranchPos* sub = position->GetSubBranchPos(n);
        if (!visit(sub, level) || !WalkTree(sub, level + 1, visit))
            return false;
    }
    return true;
}

}  // namespace page_pictures

TQKRect<double> CKQPagePictures::Widened(TQKRect<double> bounds, SKQPictureFormat const& format)
{
    // A factor of zero or less turns the widening off. With a picture width of 800 and a factor of
    // 0.5, bounds 100 wide grow to 400 about their centre, while bounds 600 wide stay as they are.
    if (format.m_dMinimumFactor > 0.0) {
        page_pictures::WidenTo(bounds.left, bounds.right, format.m_dWidth * format.m_dMinimumFactor);
        page_pictures::WidenTo(bounds.top, bounds.bottom, format.m_dHeight * format.m_dMinimumFactor);
    }
    return bounds;
}

IKQBranchPos* CKQPagePictures::RootPosition() const
{
    IKJProject* project = m_page != nullptr ? m_page->GetProject() : nullptr;
    CKQBranchManager* branches = m_page != nullptr ? m_page->GetBranchManager() : nullptr;
    IKJTreeItemManager* items = project != nullptr ? project->GetTreeItemManager() : nullptr;
    if (branches == nullptr || items == nullptr)
        return nullptr;
    // Called through the base class, so the name is looked up among the base's own overloads.
    return static_cast<IKQBranchManager*>(branches)->GetBranchPos(items->GetRoot());
}

// Levels count from the top-level topics (0): a shown topic of level 2 or
// deeper lies below a main topic.
bool CKQPagePictures::HasShownDeepTopic(IKQBranchPos* root) const
{
    bool found = false;
    page_pictures::WalkTree(root, 0, [&](IKQBranchPos* position, int level) {
        if (level > 1) {
            IKQTopicDrawing* drawing = m_page->FindDrawingByBranchPos(position);
            found = drawing != nullptr && drawing->iIsVisible();
        }
        // Answering false at the first hit stops the walk, which also keeps a later topic from
        // overwriting found.
        return !found;
    });
    return found;
}

bool CKQPagePictures::BranchPicture(IKQBranchPos* position, IKQBranchPos* root, SKQBranchPicture& picture) const
{
    IKQTopicDrawing* focus = m_page->FindDrawingByBranchPos(position);
    if (focus == nullptr || !focus->iIsVisible())
        return false;
    int const subtopics = position->GetSubBranchPosCount();
    // A lone topic has a picture only when it floats at the top level.
    if (subtopics == 0 && (position->GetParent() != root || position->IsMainTopic()))
        return false;
    // The caller reuses one picture for the whole walk, so the list and the bounds are reset here
    // rather than added to.
    picture.m_drawings.assign(1, focus);
    picture.m_bounds = page_pictures::DrawingRect(focus);
    // Only direct subtopics are taken. One that has subtopics of its own is the focus of a later
    // picture if it is shown.
    for (int n = 0; n < subtopics; ++n)
        if (IKQTopicDrawing* sub = m_page->FindDrawingByBranchPos(position->GetSubBranchPos(n))) {
            picture.m_drawings.push_back(sub);
            page_pictures::Unite(picture.m_bounds, page_pictures::DrawingRect(sub));
        }
    // The lines that end at a topic of the picture: those of the subtopics
    // up to the focus, never the focus's own line up to its parent.
    std::size_t const topics = picture.m_drawings.size();
    // The loop appends lines to the list it reads, so it runs to the count taken beforehand and
    // uses indexes, which survive a reallocation. With focus F and subtopics A and B the count is
    // 3: the lines of A and B end at F and are added, while F's own line ends outside the three
    // and is not. The lines do not enlarge the bounds.
    for (std::size_t n = 0; n < topics; ++n) {
        auto* topic = dynamic_cast<CKQTopicDrawing*>(picture.m_drawings[n]);
        CKQTopicTail* tail = topic != nullptr ? topic->GetTopicTail() : nullptr;
        if (tail == nullptr)
            continue;
        IQKDDrawing* destination = tail->GetDestination();
        auto const end = picture.m_drawings.begin() + static_cast<std::ptrdiff_t>(topics);
        if (destination != nullptr && std::find(picture.m_drawings.begin(), end, destination) != end)
            picture.m_drawings.push_back(tail);
    }
    return true;
}

bool CKQPagePictures::ForEachBranchPicture(std::function<bool(SKQBranchPicture const&)> const& visit) const
{
    IKQBranchPos* root = RootPosition();
    // Having nothing to visit counts as success; false comes back only when a visit answered
    // false.
    if (root == nullptr || !HasShownDeepTopic(root))
        return true;
    SKQBranchPicture picture;
    return page_pictures::WalkTree(root, 0, [&](IKQBranchPos* position, int /*level*/) {
        // A topic without a picture is passed over and the walk goes on. The picture handed to
        // visit is overwritten at the next topic, so it must not be kept by reference.
        return !BranchPicture(position, root, picture) || visit(picture);
    });
}

int CKQPagePictures::CountExportPictures() const
{
    if (m_page == nullptr || m_page->GetVozuDevDrawManager() == nullptr)
        return 0;
    // Starts at 1 for the whole page. With all topics shown, a centre with three subtopics, one of
    // which has a child, gives 3: the page, the centre and that subtopic.
    int count = 1;
    // The comparison holds on each call, so the walk is not cut short.
    ForEachBranchPicture([&](SKQBranchPicture const&) { return ++count > 0; });
    return count;
}

bool CKQPagePictures::MakeExportPictures(SKQPictureFormat const& format, Consumer const& consumer) const
{
    CKQVozuDevDrawManager* drawManager = m_page != nullptr ? m_page->GetVozuDevDrawManager() : nullptr;
    if (drawManager == nullptr)
        return false;
    TQKRect<double> const bounds = Widened(drawManager->GetAllDrawingsBoundRect(false), format);
    std::unique_ptr<GYBMContext> page = Render(format, bounds, nullptr);
    if (page == nullptr || !consumer(std::move(page)))
        return false;
    // Each branch is rendered and handed over before the next is begun. A bitmap that cannot be
    // made or a consumer that answers false ends the export, so false may come after some pictures
    // were already delivered.
    return ForEachBranchPicture([&](SKQBranchPicture const& picture) {
        std::unique_ptr<GYBMContext> bitmap = Render(format, Widened(picture.m_bounds, format), &picture.m_drawings);
        return bitmap != nullptr && consumer(std::move(bitmap));
    });
}

void CKQPagePictures::PaintPage(GYBMContext* bitmap, double margin, TQKRect<double> const& bounds,
                                std::vector<IQKDDrawing*>* drawn, std::vector<IQKDDrawing*> const* only) const
{
    CKQVozuDevDrawManager* drawManager = m_page->GetVozuDevDrawManager();
    // The background goes in first, as it would cover drawings painted before it.
    m_page->FillContextBackground(bitmap);
    // Must stay a named object: it lives until the method returns and so spans the drawing call,
    // while a temporary would be gone before it.
    KQSilentBackground silent(drawManager);
    drawManager->FillBMContext(bitmap, TQKRect<double>(margin, margin, margin, margin), false, &bounds, drawn, only);
}

std::unique_ptr<GYBMContext> CKQPagePictures::Render(SKQPictureFormat const& format, TQKRect<double> const& bounds,
                                                     std::vector<IQKDDrawing*> const* only) const
{
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(format.m_dWidth, format.m_dHeight, GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    cairo_t* context = bitmap->GetContext();
    if (!format.m_bFlip) {
        // Maps y to height minus y: at a height of 100, y 30 lands on 70. The order matters, since
        // after the scale the shift would point the other way.
        cairo_translate(context, 0.0, bitmap->GetHeight());
        cairo_scale(context, 1.0, -1.0);
    }
    PaintPage(bitmap.get(), kMargin, bounds, nullptr, only);
    // The consumer gets a context without the mirroring, so what it draws next is not turned over.
    cairo_identity_matrix(context);
    return bitmap;
}

TQKRect<double> CKQPagePictures::ZoomedPictureSize(TQKRect<double> const& bounds, int zoomPercent)
{
    double const zoom = zoomPercent / 100.0;
    return TQKRect<double>(0.0, 0.0, page_pictures::ZoomedSide(bounds.Width(), zoom),
                           page_pictures::ZoomedSide(bounds.Height(), zoom));
}

std::unique_ptr<GYBMContext> CKQPagePictures::ZoomedPagePicture(int zoomPercent, std::vector<IQKDDrawing*>* drawn) const
{
    CKQVozuDevDrawManager* drawManager = m_page != nullptr ? m_page->GetVozuDevDrawManager() : nullptr;
    if (drawManager == nullptr || zoomPercent <= 0)
        return nullptr;
    // The zoom acts through the bitmap's size alone: the same bounds are painted into a larger or
    // smaller bitmap.
    TQKRect<double> const bounds = drawManager->GetAllDrawingsBoundRect(false);
    TQKRect<double> const size = ZoomedPictureSize(bounds, zoomPercent);
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(size.Width(), size.Height(), GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    PaintPage(bitmap.get(), kMargin, bounds, drawn, nullptr);
    return bitmap;
}

std::unique_ptr<GYBMContext> CKQPagePictures::FramedThumbnail(GYBMContext const* frame) const
{
    CKQVozuDevDrawManager* drawManager = m_page != nullptr ? m_page->GetVozuDevDrawManager() : nullptr;
    if (drawManager == nullptr)
        return nullptr;
    auto framed = std::make_unique<GYBMContext>();
    auto page = std::make_unique<GYBMContext>();
    if (!framed->Create(kFrameWidth, kFrameHeight, GYPF_ARGB_PREMULTIPLIED) ||
        !page->Create(kThumbnailWidth, kThumbnailHeight, GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    cairo_t* context = framed->GetContext();
    // The frame is optional and goes in first at its own size, so the page is painted over it.
    // Without a frame the page lies on the bare bitmap.
    if (frame != nullptr && frame->IsValid()) {
        cairo_save(context);
        cairo_set_source_surface(context, frame->GetSurface(), 0.0, 0.0);
        cairo_paint(context);
        cairo_restore(context);
    }
    {
        // Text is laid out at map size; the small scale shrinks it.
        IQKRichTextService* text = drawManager->GetRichTextService();
        // The service belongs to the draw manager and outlives this call, so its earlier setting
        // is kept and put back after painting.
        bool const zooming = text != nullptr && text->ToZoomOrNotToZoom(false);
        PaintPage(page.get(), kThumbnailMargin, drawManager->GetAllDrawingsBoundRect(false), nullptr, nullptr);
        if (text != nullptr)
            text->ToZoomOrNotToZoom(zooming);
    }
    // Finishes pending drawing on the page bitmap before its surface is read as a source.
    cairo_surface_flush(page->GetSurface());
    cairo_save(context);
    cairo_rectangle(context, kThumbnailLeft, kThumbnailTop, kThumbnailWidth, kThumbnailHeight);
    cairo_clip(context);
    cairo_translate(context, kThumbnailLeft, kThumbnailTop);
    // The shift comes before the scale, so left and top count in pixels of the framed bitmap. The
    // scale is 1 when the page bitmap has exactly the thumbnail's size.
    cairo_scale(context, static_cast<double>(kThumbnailWidth) / page->GetWidth(),
                static_cast<double>(kThumbnailHeight) / page->GetHeight());
    // Set after the shift and scale, because cairo ties a source to the transformation in force
    // when it is set.
    cairo_set_source_surface(context, page->GetSurface(), 0.0, 0.0);
    cairo_paint_with_alpha(context, 1.0);
    cairo_restore(context);
    return framed;
}

std::wstring CKQPagePictures::ThumbnailPath(std::wstring const& basePath)
{
    std::size_t const slash = basePath.find_last_of(L'/');
    std::size_t const nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    std::wstring path = basePath.substr(0, nameStart);
    // Only the file name loses its parentheses; the folder must keep its own to stay the same
    // folder. An extension is kept too: "/a(1)/plan(2).x" gives "/a(1)/plan2.x-thumb.png".
    for (std::size_t n = nameStart; n < basePath.size(); ++n)
        if (basePath[n] != L'(' && basePath[n] != L')')
            path += basePath[n];
    return path + L"-thumb.png";
}
