#pragma once
// Pictures of one page rendered into new bitmaps: the fixed-size page and
// branch pictures handed to other programs (slides, players), and the
// zoomed page picture with its framed thumbnail for the image-map pages.
//
// Pictures for other programs go to a consumer one at a time, as each is
// made: a page with many parent topics never holds more than one bitmap.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GYBMContext.h"
#include "TQKRect.h"

class CKQVozuDevDrawManager;
class CKQVozuDevViewController;
class IKQBranchPos;
class IQKDDrawing;

class CKQPagePictures {
public:
    // Every picture for other programs: its size in pixels and how little
    // of a map it may show.
    struct SKQPictureFormat {
        double m_dWidth = 0.0;
        double m_dHeight = 0.0;
        // Above 0, a picture shows at least width x factor by height x
        // factor page units, so a small map is not blown up; 0 or less
        // lets a map fill the picture.
        double m_dMinimumFactor = 0.0;
        // Set: the picture is upright. Unset: it is drawn turned over, for
        // consumers that read bitmaps bottom row first.
        bool m_bFlip = true;
    };
    // Takes each picture as it is made; false stops the walk.
    using Consumer = std::function<bool(std::unique_ptr<GYBMContext>)>;

    static constexpr double kMargin = 20.0;
    static constexpr int kFrameWidth = 127;
    static constexpr int kFrameHeight = 88;
    static constexpr int kThumbnailLeft = 12;
    static constexpr int kThumbnailTop = 12;
    static constexpr int kThumbnailWidth = 103;
    static constexpr int kThumbnailHeight = 64;
    static constexpr double kThumbnailMargin = 3.0;

    explicit CKQPagePictures(CKQVozuDevViewController* page) : m_page(page) {}

    // The page picture, then one branch picture per shown topic with
    // subtopics and per lone floating topic, in tree order. False when a
    // bitmap could not be made or the consumer stopped the walk.
    bool MakeExportPictures(SKQPictureFormat const& format, Consumer const& consumer) const;
    // What one branch picture shows: the focus topic, its direct
    // subtopics and the lines from them up to it; the bounds are the
    // topics' before widening.
    struct SKQBranchPicture {
        TQKRect<double> m_bounds;
        std::vector<IQKDDrawing*> m_drawings;
    };
    // Walks the branch pictures of the page in tree order, drawing none;
    // false when the visitor stopped the walk.
    bool ForEachBranchPicture(std::function<bool(SKQBranchPicture const&)> const& visit) const;
    // How many pictures MakeExportPictures hands over, without drawing any.
    int CountExportPictures() const;
    // The bounds grown about their centre to the format's minimum.
    static TQKRect<double> Widened(TQKRect<double> bounds, SKQPictureFormat const& format);

    // The whole page at the zoom with kMargin pixels around it; drawn (when
    // given) receives the drawings drawn, in drawing order. Null when the
    // zoom is not positive or the picture is beyond the bitmap limits.
    std::unique_ptr<GYBMContext> ZoomedPagePicture(int zoomPercent, std::vector<IQKDDrawing*>* drawn) const;
    // Width and height of that picture: the bounds times the zoom plus the
    // margins, truncated to whole pixels.
    static TQKRect<double> ZoomedPictureSize(TQKRect<double> const& bounds, int zoomPercent);
    // The page in the thumbnail window of a kFrameWidth x kFrameHeight
    // picture, over the frame picture (nothing under it when null).
    std::unique_ptr<GYBMContext> FramedThumbnail(GYBMContext const* frame) const;
    // basePath without "(" and ")" in its last component, plus "-thumb.png".
    static std::wstring ThumbnailPath(std::wstring const& basePath);

private:
    IKQBranchPos* RootPosition() const;
    bool HasShownDeepTopic(IKQBranchPos* root) const;
    // False for a topic that gets no picture of its own.
    bool BranchPicture(IKQBranchPos* position, IKQBranchPos* root, SKQBranchPicture& picture) const;
    std::unique_ptr<GYBMContext> Render(SKQPictureFormat const& format, TQKRect<double> const& bounds,
                                        std::vector<IQKDDrawing*> const* only) const;
    // Paints the page background and the map into the bitmap, the page's
    // own background painter silenced for the map.
    void PaintPage(GYBMContext* bitmap, double margin, TQKRect<double> const& bounds, std::vector<IQKDDrawing*>* drawn,
                   std::vector<IQKDDrawing*> const* only) const;

    CKQVozuDevViewController* m_page;
};
