// Pictures into the map: into a topic (as its picture) or onto the map as
// a free picture, a picture drawing whose one raster record shows the
// bitmap, which the document's raster store shares. A bitmap that goes
// nowhere is freed with its last owner.

#include "CKQVozuDevViewController.h"

#include <algorithm>

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "GYImage.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKClipboardController.h"
#include "QKDSelectionManager.h"
#include "QKDVFRaster.h"
#include "QKDVectorDrawing.h"

namespace map_pictures {

// A copy the document's picture list can own on its own.
std::unique_ptr<GYBMContext> CopyOf(GYBMContext const& bitmap)
{
    auto copy = std::make_unique<GYBMContext>();
    if (!copy->Create(bitmap.GetWidth(), bitmap.GetHeight(), bitmap.GetBytesPerRow(), GYPF_ARGB_PREMULTIPLIED,
                      bitmap.GetImagePixels(), false))
        return nullptr;
    return copy;
}

// The picture's size within the largest side a free picture starts with.
TQKSize<double> FittedSize(double width, double height)
{
    double const side = std::max(width, height);
    if (side <= CKQVozuDevViewController::kMaxFreePictureSide || side <= 0.0)
        return TQKSize<double>(width, height);
    double const scale = CKQVozuDevViewController::kMaxFreePictureSide / side;
    return TQKSize<double>(width * scale, height * scale);
}

}  // namespace map_pictures

CQKDDrawing* CKQVozuDevViewController::AddFreePicture(std::shared_ptr<GYBMContext> const& bitmap)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr || bitmap == nullptr || !bitmap->IsValid())
        return nullptr;
    auto* picture = dynamic_cast<CQKDVectorDrawing*>(map->CreateDrawing(&class_CQKDVectorDrawing));
    if (picture == nullptr)
        return nullptr;
    double const width = bitmap->GetWidth();
    double const height = bitmap->GetHeight();
    picture->StartRecording();
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(0.0, 0.0, width, height);
    raster.m_width = width;
    raster.m_height = height;
    raster.m_stretched = true;
    raster.SetBMContext(bitmap);
    picture->AddRaster(raster);
    picture->EndRecording();
    picture->SetSize(map_pictures::FittedSize(width, height));
    return picture;
}

void CKQVozuDevViewController::PasteBitmap(std::shared_ptr<GYBMContext> bitmap, TQKPoint<double> const* point,
                                           CKQTopicDrawing* topic, bool /*keep*/, bool /*asSubTopic*/)
{
    IKQPageDocument* document = GetKQDoc();
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (bitmap == nullptr || !bitmap->IsValid() || document == nullptr || map == nullptr)
        return;
    if (topic != nullptr) {
        IKQBranchPos* position = FindBranchPosByDrawing(topic);
        CVJImageList* list = document->GetTopicPictures();
        std::unique_ptr<GYBMContext> owned = map_pictures::CopyOf(*bitmap);
        if (position == nullptr || list == nullptr || owned == nullptr)
            return;
        int const id = list->AddNewImage(owned.get());
        if (id < 0)
            return;
        owned.release();
        bool const wasSuppressed = SetNotUpdateThumbnail(true);
        BeginInsertGroup();
        KernelBeginUpdate();
        position->GetBranch()->SetImageID(id, false);
        position->GetBranch()->SetImageSize(map->CalcEmbeddedImageDim(id), false);
        topic->SetImageSelected(true);
        KernelEndUpdate();
        EndInsertGroup();
        RestoreThumbnail(wasSuppressed);
        return;
    }
    // A free picture: the view's centre, cascading while the clipboard
    // holds the same content; the offset is this page's.
    BeginInsertGroup();
    {
        CQKDUpdateScope const update(map);
        if (CQKDDrawing* picture = AddFreePicture(bitmap)) {
            TQKPoint<double> centre = ViewCentre();
            std::int64_t const changeCount = ClipboardChangeCount();
            if (changeCount != m_nLastPasteChangeCount) {
                m_nLastPasteChangeCount = changeCount;
                m_dLastPictureOffset = 0.0;
            } else {
                m_dLastPictureOffset += kPasteCascadeStep;
            }
            centre = TQKPoint<double>(centre.x + m_dLastPictureOffset, centre.y + m_dLastPictureOffset);
            TQKPoint<double> const at = point != nullptr ? *point : centre;
            TQKSize<double> const size = picture->GetSize();
            picture->SetOrigin(TQKPoint<double>(at.x - size.x / 2, at.y - size.y / 2));
            map->ClearSelection();
            map->SelectDrawing(picture);
        }
    }
    EndInsertGroup();
}

// Insert Picture with nothing selected is one step of its own: no group
// is opened around the drawing that the draw manager's bracket records.
CQKDDrawing* CKQVozuDevViewController::CreateDrawingFromImage(std::shared_ptr<GYBMContext> const& bitmap,
                                                              TQKPoint<double> const* point)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return nullptr;
    CQKDUpdateScope const update(map);
    CQKDDrawing* picture = AddFreePicture(bitmap);
    if (picture == nullptr)
        return nullptr;
    TQKPoint<double> const at = point != nullptr ? *point : ViewCentre();
    TQKSize<double> const size = picture->GetSize();
    picture->SetOrigin(TQKPoint<double>(at.x - size.x / 2, at.y - size.y / 2));
    map->ClearSelection();
    map->SelectDrawing(picture);
    return picture;
}

bool CKQVozuDevViewController::DoInsertImage(std::wstring const& path, TQKPoint<double> const* point)
{
    if (path.empty())
        return false;
    std::unique_ptr<GYImage> image = GYImage::FromFile(path.c_str());
    std::unique_ptr<GYBMContext> read = image != nullptr ? GYBMContext::FromImage(image.get()) : nullptr;
    if (read == nullptr)
        return false;
    std::shared_ptr<GYBMContext> bitmap(std::move(read));
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    bool done = false;
    if (selected.empty())
        done = CreateDrawingFromImage(bitmap, point) != nullptr;
    else if (auto* topic = selected.front()->IsKindOf(&class_CKQTopicDrawing)
                               ? dynamic_cast<CKQTopicDrawing*>(selected.front())
                               : nullptr) {
        PasteBitmap(bitmap, nullptr, topic, true, false);
        done = true;
    }
    if (done)
        UpdateThumbnail();
    return done;
}

bool CKQVozuDevViewController::DoImportGraphicFile(std::wstring const& path, bool atClickPoint)
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return DoInsertImage(path, atClickPoint ? &m_ptContextMenu : nullptr);
    if (!selected.front()->IsKindOf(&class_CKQTopicDrawing))
        return false;
    TQKRect<double> const bounds(selected.front()->GetGlobalOrigin(), selected.front()->GetSize());
    TQKPoint<double> const centre = bounds.Centre();
    return DoInsertImage(path, &centre);
}
