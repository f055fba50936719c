// The geometry of a topic drawing: its text measured at its wrap width,
// resizing as re-wrapping, where branch lines meet it, the subtopics'
// extents the spread anchor uses, where its picture sits, the drop area
// under the pointer and how far its repaint reaches.

#include <algorithm>
#include <cmath>

#include "CKQTopicDrawing.h"
#include "CKQTopicImageDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "IKQTopicSizeCalculator.h"
#include "IQKRichTextService.h"
#include "QKDSelectionManager.h"

namespace {

// The record keeps the quadrants in the order 0, 2, 1, 3.
constexpr std::size_t kStorageOfQuadrant[4] = {0, 2, 1, 3};

// Sub-bounds closer than this count as unchanged.
constexpr double kSubBoundsTolerance = 1e-6;

// Exact comparison with no tolerance: the slightest difference counts as a new size, and equal
// values keep iUpdateImage from writing the picture's size again.
bool SameTopicSize(TQKSize<double> const& a, TQKSize<double> const& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

bool SameTopicPoint(TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    return a.x == b.x && a.y == b.y;
}

// Takes a quadrant as GetTopicRelativePos numbers it, 0 to 3, and reads its storage slot: quadrant
// 1 comes from slot 2 and quadrant 2 from slot 1. Indexing the record by quadrant directly would
// swap those two.
double StoredOf(KQSubBounds const& stored, int quadrant)
{
    return stored[kStorageOfQuadrant[quadrant]];
}

}  // namespace

// Right adds 1 and below adds 2, so from (0, 0) the point (5, 0) gives 1, (5, 5) gives 3 and the
// same point gives 0. RecalcSubBoundsNow and GetSpreadPosK both pass the topic's centre first;
// with the arguments swapped in one of them, extents would be read from another quadrant than they
// were stored in.
int GetTopicRelativePos(TQKPoint<double> const& a, TQKPoint<double> const& b)
{
    bool const right = a.x < b.x;
    bool const below = a.y < b.y;
    if (right)
        return below ? 3 : 1;
    return below ? 2 : 0;
}

// Built on the global origin, so it can be compared with other topics' centres and with the page
// end points of branch lines.
TQKPoint<double> CKQTopicDrawing::GetCentre() const
{
    TQKPoint<double> const origin = GetGlobalOrigin();
    TQKSize<double> const size = GetSize();
    return TQKPoint<double>(origin.x + size.Width() / 2.0, origin.y + size.Height() / 2.0);
}

// --- Text and size ------------------------------------------------------------------------

void CKQTopicDrawing::CalcTextDim(TQKSize<double>& size, double width)
{
    // Text is measured only while it is marked dirty; otherwise the size the caller passed in is
    // stored as it came.
    if ((m_nDirty & kDirtyText) != 0) {
        double wrap = width > 0.0 ? width : TopicProps().m_dPreferredTextWidth;
        // A pending width from mSetSize wins over the argument and is used once. With a width of
        // 100 and a pending 150 the text wraps at 150, and the next measuring with 100 wraps at
        // 100.
        if (TopicProps().m_dPendingTextWidth > 0.0)
            wrap = TopicProps().m_dPendingTextWidth;
        Change([](CKQTopicDrawingFields& data) { data.m_dPendingTextWidth = -1.0; });
        // The drawing's whole size is the starting value handed to the text service, and it stays
        // the result when there is no draw manager or service.
        size = GetSize();
        CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
        if (IQKRichTextService* text = manager != nullptr ? manager->GetRichTextService() : nullptr)
            text->GetTextDim(size, TopicProps().m_sText, wrap);
        m_nDirty &= ~kDirtyText;
    }
    SetTextSize(size);
}

TQKSize<double> CKQTopicDrawing::CalcTopicBounds()
{
    // Without a calculator bound by InitTopicDrawing the current size is the answer, so
    // ResizeToContent then finds no change.
    if (m_pSizeCalculator == nullptr)
        return GetSize();
    return m_pSizeCalculator->CalcTopicBounds(TopicProps().m_sText, GetStyle(false), this, nullptr);
}

void CKQTopicDrawing::ResizeToContent()
{
    TQKSize<double> const size = CalcTopicBounds();
    TQKSize<double> const current = GetSize();
    bool const changed = !SameTopicSize(size, current);
    // The event is queued before the new size is set, and only for a real change of a drawing
    // larger than 2 in both directions.
    if (changed && current.Width() > 2.0 && current.Height() > 2.0) {
        if (CQKDDrawManager* manager = GetDrawManager()) {
            auto* event = new CQKDDrawKernelEventResizeDrawing;
            event->m_drawing = this;
            event->m_size = size;
            event->m_bFitsContent = true;
            manager->AddEvent(event);
        }
    }
    // Must be asked before SetSize, because it compares with the current size: afterwards the
    // sizes would match and the zones would be placed twice.
    bool const placed = WillPlaceZones(size);
    CQKDDrawing::SetSize(size);
    if (!placed)
        ResetZones();
}

void CKQTopicDrawing::OnSetPreferredTextAZWidth(double width)
{
    Change([width](CKQTopicDrawingFields& data) { data.m_dPreferredTextWidth = width; });
    // The mark has to be set before CalcTextDim, which would otherwise keep the old text size
    // instead of wrapping at the new width.
    m_nDirty |= kDirtyText;
    TQKSize<double> text = TopicProps().m_szText;
    CalcTextDim(text, width);
    ResizeToContent();
}

void CKQTopicDrawing::OnResizeLeft(double dx, bool proportional)
{
    if (IsInWYSIWYGMode()) {
        CQKDDrawing::OnResizeLeft(dx, proportional);
        return;
    }
    if (dx == 0.0)
        return;
    CQKDActiveZone* text = GetZone(kTextZone);
    double const width = text != nullptr ? text->GetSize().Width() : TopicProps().m_szText.Width();
    // Moving the left side to the right (dx above 0) narrows the text: a width of 100 with dx 30
    // gives 70, and with dx 90 it stops at the minimum of 30. The height follows from wrapping the
    // text again.
    OnSetPreferredTextAZWidth(std::max(width - dx, kMinTextWidth));
}

void CKQTopicDrawing::OnResizeRight(double dx, bool proportional)
{
    if (IsInWYSIWYGMode()) {
        CQKDDrawing::OnResizeRight(dx, proportional);
        return;
    }
    if (dx == 0.0)
        return;
    CQKDActiveZone* text = GetZone(kTextZone);
    double const width = text != nullptr ? text->GetSize().Width() : TopicProps().m_szText.Width();
    // The sign is opposite to the left side's: a width of 100 with dx 30 gives 130, and with dx
    // -90 it stops at 30.
    OnSetPreferredTextAZWidth(std::max(width + dx, kMinTextWidth));
}

// The base places the zones after a change of size (its listeners move no
// zone of the topic), so they are placed again only when it kept the size:
// a new text or icon may still have moved the text zone.
void CKQTopicDrawing::SetSize(TQKSize<double> const& size)
{
    bool const placed = WillPlaceZones(size);
    CQKDDrawing::SetSize(size);
    if (!placed && !IsInWYSIWYGMode())
        ResetZones();
}

bool CKQTopicDrawing::WillPlaceZones(TQKSize<double> const& size) const
{
    return !(size == GetSize()) && !IsDelete();
}

void CKQTopicDrawing::mSetSize(TQKPoint<double> const& size)
{
    // The whole change of width goes to the text: with text 80 wide in a topic of 120, a new width
    // of 150 leaves 110 pending. It is worked out before the base call, while GetSize still gives
    // the old width. CalcTextDim ignores a result of 0 or less.
    double const pending = TopicProps().m_szText.Width() + (size.x - GetSize().Width());
    Change([pending](CKQTopicDrawingFields& data) { data.m_dPendingTextWidth = pending; });
    m_nDirty |= kDirtyText;
    CQKDDrawing::mSetSize(size);
}

// --- Connection points ---------------------------------------------------------------------

bool CKQTopicDrawing::GetSrcConnectPoint(TQKPoint<double>& point) const
{
    CKQTopicDrawing* parent = GetParentTopic();
    if (parent == nullptr || GetStyle(false) == nullptr)
        return false;
    TQKPoint<double> p = GetGlobalOrigin();
    TQKSize<double> const size = GetSize();
    // A line shape is met at its bottom edge, any other shape at half its height;
    // GetDstConnectPoint uses the same rule.
    p.y += StyleInteger(kKQAttrTopicShape, eShapeLine) == eShapeLine ? size.Height() : size.Height() / 2.0;
    // The line meets the side that faces the parent: a topic left of its parent uses its right
    // side, and one with its centre level in x uses its left.
    if (GetCentre().x < parent->GetCentre().x)
        p.x += size.Width();
    point = p;
    return true;
}

bool CKQTopicDrawing::GetDstConnectPoint(CKQTopicDrawing const* child, EConnectionStyle& style,
                                         TQKPoint<double>& point) const
{
    if (child == nullptr || GetStyle(false) == nullptr)
        return false;
    TQKPoint<double> p = GetGlobalOrigin();
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    style = child->IsCallout() ? eConnectionNoLine
                               : static_cast<EConnectionStyle>(StyleInteger(kKQAttrBranchLineStyle, 1));
    p.y += StyleInteger(kKQAttrTopicShape, eShapeLine) == eShapeLine ? h : h / 2.0;
    int const anchor = StyleInteger(kKQAttrLineAnchor, 1);
    // This anchor begins every line at the middle of the width, whichever side the child is on.
    if (anchor == 1) {
        p.x += w / 2.0;
        point = p;
        return true;
    }
    TQKPoint<double> const centre = GetCentre();
    // A topic with a parent sends its lines out on the side away from that parent, wherever the
    // child lies; one without a parent picks the side by the child's own position.
    bool left = true;
    if (CKQTopicDrawing* parent = GetParentTopic())
        left = centre.x <= parent->GetCentre().x;
    else
        left = !(centre.x < child->GetCentre().x);
    // Distance inward from the chosen side. With a width of 100 and a spread of 0.5 it is 25, so
    // the line begins at 25 on the left or 75 on the right; a spread of 1 reaches the centre.
    double offset = 0.0;
    if (anchor == 2) {
        CKQTopicTail* tail = child->GetTopicTail();
        TQKPoint<double> const end = tail != nullptr ? tail->GetPageEndPoint() : child->GetCentre();
        offset = w / 2.0 * GetSpreadPosK(centre, end);
    }
    p.x += left ? offset : w - offset;
    point = p;
    return true;
}

double CKQTopicDrawing::GetSpreadPosK(TQKPoint<double> const& from, TQKPoint<double> const& to) const
{
    int const q = GetTopicRelativePos(from, to);
    KQSubBounds const& extent = TopicProps().m_dSubExtent;
    KQSubBounds const& offsets = TopicProps().m_dSubOffset;
    double range = 0.0;
    double offset = 0.0;
    // A topic with a parent shares one range between the left and right quadrants of the same
    // vertical half and measures from its centre. Without a parent, each quadrant has its own
    // range starting at its nearest line: ends 20, 60 and 100 away give a range of 80, and the one
    // at 60 gets 0.5.
    if (GetParentTopic() != nullptr) {
        range = q <= 1 ? std::max(StoredOf(extent, 0), StoredOf(extent, 1))
                       : std::max(StoredOf(extent, 2), StoredOf(extent, 3));
    } else {
        range = StoredOf(extent, q) - StoredOf(offsets, q);
        offset = StoredOf(offsets, q);
    }
    // A single line in a quadrant has equal extent and offset, so the range is 0; it begins at the
    // side itself and nothing is divided by zero.
    if (!(range > 0.0))
        return 0.0;
    return std::fabs(std::fabs(to.y - from.y) - offset) / range;
}

void CKQTopicDrawing::RecalcSubBounds()
{
    // When the batch takes the request, the stored extents stay old on return; code that reads
    // them straight away needs RecalcSubBoundsNow.
    if (CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
        manager != nullptr && manager->GetBranchLineBatch().DeferSubBounds(this))
        return;
    RecalcSubBoundsNow();
}

bool CKQTopicDrawing::IsSpreadingLines() const
{
    return GetStyle(false) != nullptr && StyleInteger(kKQAttrLineAnchor, 1) == 2;
}

// Reads the lines' page end points as they stand, so those must be up to date before the call.
bool CKQTopicDrawing::RecalcSubBoundsNow()
{
    TQKPoint<double> const c = GetCentre();
    double highest[4] = {0.0, 0.0, 0.0, 0.0};
    // Distances are never negative, so -1 marks a quadrant without lines, and the first line found
    // there replaces it.
    double lowest[4] = {-1.0, -1.0, -1.0, -1.0};
    std::set<CKQTopicTailRef> const& tails = TopicProps().m_setChildTails;
    for (CKQTopicTailRef const& reference : tails) {
        CKQTopicTail* tail = reference.Get();
        if (tail == nullptr || tail->IsDelete())
            continue;
        TQKPoint<double> const e = tail->GetPageEndPoint();
        double const dy = std::fabs(e.y - c.y);
        int const q = GetTopicRelativePos(c, e);
        highest[q] = std::max(highest[q], dy);
        lowest[q] = lowest[q] < 0.0 ? dy : std::min(lowest[q], dy);
    }
    KQSubBounds extent{};
    KQSubBounds offset{};
    bool changed = false;
    for (int q = 0; q < 4; ++q) {
        std::size_t const at = kStorageOfQuadrant[q];
        extent[at] = highest[q];
        offset[at] = lowest[q];
        changed = changed || std::fabs(extent[at] - TopicProps().m_dSubExtent[at]) > kSubBoundsTolerance ||
                  std::fabs(offset[at] - TopicProps().m_dSubOffset[at]) > kSubBoundsTolerance;
    }
    // Leaving here keeps an unchanged result from writing the record or touching the lines.
    if (!changed)
        return false;
    Change([&](CKQTopicDrawingFields& data) {
        data.m_dSubExtent = extent;
        data.m_dSubOffset = offset;
    });
    std::vector<CKQTopicTailRef> const touched(tails.begin(), tails.end());
    for (CKQTopicTailRef const& reference : touched) {
        if (CKQTopicTail* tail = reference.Get(); tail != nullptr && !tail->IsDelete())
            tail->TouchForUndo();
    }
    return true;
}

// Returns a copy of the list, so a caller can go on walking it if the record's set changes; the
// pointers do not keep the lines alive.
std::vector<CKQTopicTail*> CKQTopicDrawing::GetLiveChildTails() const
{
    std::vector<CKQTopicTail*> tails;
    for (CKQTopicTailRef const& reference : TopicProps().m_setChildTails) {
        if (CKQTopicTail* tail = reference.Get(); tail != nullptr && !tail->IsDelete())
            tails.push_back(tail);
    }
    return tails;
}

void CKQTopicDrawing::UpdateChildTails()
{
    std::vector<CKQTopicTail*> const tails = GetLiveChildTails();
    CQKDUpdateScope const update(this);
    // Every end first, the extents once, then the begin points that read them.
    for (CKQTopicTail* tail : tails)
        tail->UpdateEnd();
    // The immediate form is needed here: a deferred one would let the begin points below be worked
    // out from the old extents.
    RecalcSubBoundsNow();
    for (CKQTopicTail* tail : tails)
        tail->UpdateBeginAndBound();
}

// --- The picture ----------------------------------------------------------------------------

void CKQTopicDrawing::iUpdateImage()
{
    // The selection flag is settled before the check for a picture, so a topic that is not
    // selected ends with it cleared even when it has no picture drawing.
    RecalcImageSelected();
    if (!IsSelected())
        m_bImageSelected = false;
    CKQTopicImageDrawing* image = GetImageDrawing();
    if (image == nullptr)
        return;
    int const id = static_cast<int>(TopicProps().m_nImageID);
    if (image->GetImageID() != id) {
        image->SetImageID(id);
        if (id == -1)
            image->SetSize(TQKSize<double>(0.0, 0.0));
    }
    image->SetActive(id != -1);
    if (id == -1)
        return;
    TQKSize<double> const size = TopicProps().m_szEmbImage;
    if (!SameTopicSize(image->GetSize(), size))
        image->SetSize(size);
    TQKRect<double> const& inner = TopicProps().m_rcInner;
    // The picture's place is kept relative to the inner bound: an x of 4 with an inner left of 8
    // puts it at 12 in the topic.
    TQKPoint<double> const origin(TopicProps().m_ptImage.x + inner.left, TopicProps().m_ptImage.y + inner.top);
    if (!SameTopicPoint(image->GetOrigin(), origin))
        image->SetOrigin(origin);
    image->UpdateGlobalOrigin();
    image->ResetZones();
}

// --- Drop areas and repaint ------------------------------------------------------------------

int CKQTopicDrawing::GetHighlitedArea(TQKPoint<double> const& point) const
{
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    // Borders count as inside, so neighbouring areas share them and the order of the tests below
    // decides.
    auto inside = [&point](double x, double y, double width, double height) {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    };
    if (!inside(0.0, 0.0, w, h))
        return 0;
    // The middle 70 percent of the box is cut into three columns. For 200 by 100 they run from x
    // 30 to 170, each about 46.7 wide, and from y 15 to 85: the left column gives 3, the right 4,
    // and the middle one 5 above y 50 and 6 from there down.
    double const m = 0.15 * w;
    double const n = 0.15 * h;
    double const c = 0.7 * w / 3.0;
    if (point.x <= w / 2.0 && inside(m, n, c, 0.7 * h))
        return 3;
    if (point.x > w / 2.0 && inside(m + 2.0 * c, n, c, 0.7 * h))
        return 4;
    if (point.y >= h / 2.0 && inside(m + c, n + 0.35 * h, c, 0.35 * h))
        return 6;
    if (point.y < h / 2.0 && inside(m + c, n, c, 0.35 * h))
        return 5;
    // What is left is the rim: in the same box (20, 50) gives 2, and (5, 50), beyond the half
    // margin of 15, gives 1.
    return inside(m / 2.0, n / 2.0, w - m, h - n) ? 2 : 1;
}

void CKQTopicDrawing::AdjustInvalidateRect(TQKRect<double>& rect)
{
    rect.left -= 16.0;
    rect.top -= 15.0;
    rect.right += 16.0;
    rect.bottom += 8.0;
    // A narrow rectangle grows to the left only: 20 wide becomes 52 with the margins, and its left
    // edge then moves another 23.
    if (rect.right - rect.left < 75.0)
        rect.left = rect.right - 75.0;
    CQKDStyle* style = GetStyle(false);
    if (style == nullptr || style->IsDelete() || IsInWYSIWYGMode() ||
        !IsCalloutShape(StyleInteger(kKQAttrTopicShape, eShapeLine)))
        return;
    // A callout's pointer reaches towards its parent, so the repaint must also cover the parent's
    // bounds, or parts of the pointer could stay behind.
    CKQTopicTail* tail = GetTopicTail();
    CQKDDrawing* parent = tail != nullptr && !tail->IsDelete() ? tail->GetDestination() : nullptr;
    if (parent == nullptr)
        return;
    TQKRect<double> const bound = parent->GetBoundRect();
    rect.left = std::min(rect.left, bound.left);
    rect.top = std::min(rect.top, bound.top);
    rect.right = std::max(rect.right, bound.right);
    rect.bottom = std::max(rect.bottom, bound.bottom);
}
