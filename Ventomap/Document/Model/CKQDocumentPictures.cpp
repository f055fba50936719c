// Pictures of the document's pages: the image-map pages' picture and
// thumbnail files, and the pictures handed to other programs.

#include "CKQDocument.h"

#include "CKQVozuDevViewController.h"
#include "EKQGlobalImages.h"
#include "IKJProject.h"

// Returns 1 only when every file asked for was written. The page picture is saved first, so a
// thumbnail that fails gives 0 with the .png already on disk.
int CKQDocument::ExportGraphicContent(std::wstring const& basePath, bool thumbnail, int zoomPercent,
                                      IKJProject* page, std::vector<IQKDDrawing*>& drawingList)
{
    CKQVozuDevViewController* controller = GetPageController(page);
    if (controller == nullptr || basePath.empty())
        return 0;
    CKQPagePictures const pictures(controller);
    std::unique_ptr<GYBMContext> picture = pictures.ZoomedPagePicture(zoomPercent, &drawingList);
    if (!CKQVozuDevViewController::SaveGraphicFile(basePath + L".png", picture.get(), true))
        return 0;
    if (!thumbnail)
        return 1;
    // Frees the full picture before the thumbnail is made, so the two are not held in memory
    // together.
    picture.reset();
    std::unique_ptr<GYBMContext> framed = pictures.FramedThumbnail(GetGlobalImage(eKQGlobalImageHtmlPagePreview));
    return CKQVozuDevViewController::SaveGraphicFile(CKQPagePictures::ThumbnailPath(basePath), framed.get(), true) ? 1
                                                                                                                  : 0;
}

// Stops at the first page that has no controller or whose pictures fail; the consumer keeps what
// it was given before that. A document without pages gives true. Only the target's width and
// height count, not its position.
bool CKQDocument::ForEachPageContextForExport(TQKRect<double> const& target, double minimumFactor, bool flip,
                                              CKQPagePictures::Consumer const& consumer)
{
    CKQPagePictures::SKQPictureFormat format;
    format.m_dWidth = target.Width();
    format.m_dHeight = target.Height();
    format.m_dMinimumFactor = minimumFactor;
    format.m_bFlip = flip;
    int const count = GetPageCount();
    for (int index = 0; index < count; ++index) {
        CKQVozuDevViewController* controller = GetPageController(GetPage(index));
        if (controller == nullptr || !CKQPagePictures(controller).MakeExportPictures(format, consumer))
            return false;
        // One step per finished page. The slide export sizes its range by this: 3 pages with 5
        // pictures make 8 steps, 3 of them from here.
        NextSubStepProgress();
    }
    return true;
}

// Adds to the vector without clearing it, and on false the pictures of earlier pages remain in it.
bool CKQDocument::GetPagesContextForExport(TQKRect<double> const& target,
                                           std::vector<std::unique_ptr<GYBMContext>>& pictures, double minimumFactor,
                                           bool flip)
{
    return ForEachPageContextForExport(target, minimumFactor, flip, [&](std::unique_ptr<GYBMContext> picture) {
        pictures.push_back(std::move(picture));
        return true;
    });
}
