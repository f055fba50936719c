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
#include "IKQApplicationPictures.h"
#include "IKQBranch.h"
#include "IKJTask.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKClipboardController.h"
#include "KQPictureCopy.h"
#include "KQMapStyleAttribs.h"
#include "QKDStyle.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDSelectionManager.h"
#include "QKDVFRaster.h"
#include "QKDVectorDrawing.h"

namespace map_pictures {

// The picture's size within the largest side a free picture starts with.
TQKSize<double> FittedSize(double width, double height)
{
    // One scale serves both sides, so the proportions stay. A picture twice the limit wide and
    // exactly the limit high gets scale 0.5 and ends up at the limit by half the limit.
    double const side = std::max(width, height);
    // Smaller pictures keep their size, since nothing here enlarges. The test for zero keeps the
    // division below from ever seeing a side of 0.
    if (side <= CKQVozuDevViewController::kMaxFreePictureSide || side <= 0.0)
        return TQKSize<double>(width, height);
    double const scale = CKQVozuDevViewController::kMaxFreePictureSide / side;
    return TQKSize<double>(width * scale, height * scale);
}

// A value of the topic's own style, marked as its own so that a new theme
// leaves it.
template <class Record, class Value>
void SetOwnAttrib(CKQTopicDrawing* drawing, EQKDStyleAttribID id, ClassID const* record, Value const& value)
{
    // Without a custom style nothing is written and the caller isn't told.
    CQKDStyle* own = drawing->GetCustomStyle();
    if (own == nullptr)
        return;
    // An attribute that is already there is reused and only its value changes. Otherwise one is
    // added from the class ID, so the class ID passed in has to name the same class as Record.
    CQKDStyleAttrib* attrib = own->GetAttribIn(id, true, false);
    if (attrib == nullptr)
        attrib = own->AddAttribIn(id, record);
    // The cast guards against an attribute of another class under this ID: its value is then left
    // as it was.
    if (auto* typed = dynamic_cast<Record*>(attrib))
        typed->SetValue(value);
}

// Where a picture dropped on a topic goes, by the topic's drop area.
enum class EPictureTarget { TopicPicture, Background, SubTopic };

// Drop areas 3 to 6 put the picture left of, right of, above or below the
// text (attribute 289 takes 0 to 3).
constexpr int kFirstSideArea = 3;
constexpr int kLastSideArea = 6;
constexpr int kBackgroundArea = 2;
constexpr int kOuterBandArea = 1;

// Areas without a rule of their own, among them 0 for "no point given", fall through to the topic
// picture. The outer band makes a sub-topic only when the caller asks for one; otherwise it too
// means the topic picture.
EPictureTarget TargetOfArea(int area, bool asSubTopic)
{
    if (area == kBackgroundArea)
        return EPictureTarget::Background;
    if (area == kOuterBandArea && asSubTopic)
        return EPictureTarget::SubTopic;
    return EPictureTarget::TopicPicture;
}

// A picture sub-topic hugs its picture.
constexpr double kSubTopicMargin = 2.0;

}  // namespace map_pictures

// Builds the picture drawing but neither places nor selects it; PasteBitmap and
// CreateDrawingFromImage do that, each with an update scope already open. Null comes back for a
// missing map, for a null or invalid bitmap, or when the new drawing isn't a vector drawing.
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
    // The record is laid out at the bitmap's full size. Only the drawing's own size, set after
    // recording ends, is brought within the limit.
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

// Has two separate ways: with a topic the work goes to PasteBitmapIntoTopic, without one a free
// picture is made here. An invalid bitmap or a missing document or map leaves everything
// untouched.
void CKQVozuDevViewController::PasteBitmap(std::shared_ptr<GYBMContext> bitmap, TQKPoint<double> const* point,
                                           CKQTopicDrawing* topic, bool /*keep*/, bool asSubTopic)
{
    IKQPageDocument* document = GetKQDoc();
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (bitmap == nullptr || !bitmap->IsValid() || document == nullptr || map == nullptr)
        return;
    // This branch returns before the insert group below is opened, because PutPictureOnTopic opens
    // its own.
    if (topic != nullptr) {
        PasteBitmapIntoTopic(*bitmap, point, topic, asSubTopic);
        return;
    }
    // A free picture: the view's centre, cascading while the clipboard
    // holds the same content; the offset is this page's.
    BeginInsertGroup();
    {
        // The inner braces end the update scope before EndInsertGroup runs; keep that order when
        // adding steps.
        CQKDUpdateScope const update(map);
        if (CQKDDrawing* picture = AddFreePicture(bitmap)) {
            TQKPoint<double> centre = ViewCentre();
            std::int64_t const changeCount = ClipboardChangeCount();
            // The change count tells whether the clipboard is still the same. The first paste of
            // some content lands at offset 0, the second at one kPasteCascadeStep, the third at
            // two, and new content starts again at 0. A paste that makes no drawing doesn't move
            // the offset.
            if (changeCount != m_nLastPasteChangeCount) {
                m_nLastPasteChangeCount = changeCount;
                m_dLastPictureOffset = 0.0;
            } else {
                m_dLastPictureOffset += kPasteCascadeStep;
            }
            centre = TQKPoint<double>(centre.x + m_dLastPictureOffset, centre.y + m_dLastPictureOffset);
            TQKPoint<double> const at = point != nullptr ? *point : centre;
            TQKSize<double> const size = picture->GetSize();
            // The origin is a corner, so half the size is taken off to centre the picture. For a
            // target of (500, 300) and a size of 200 by 100 the origin becomes (400, 250).
            picture->SetOrigin(TQKPoint<double>(at.x - size.x / 2, at.y - size.y / 2));
            map->ClearSelection();
            map->SelectDrawing(picture);
        }
    }
    EndInsertGroup();
}

// Into a topic, by the drop area under the point (none without a point);
// the document's picture lists take copies they own.
void CKQVozuDevViewController::PasteBitmapIntoTopic(GYBMContext const& bitmap, TQKPoint<double> const* point,
                                                    CKQTopicDrawing* topic, bool asSubTopic)
{
    IKQPageDocument* document = GetKQDoc();
    if (document == nullptr)
        return;
    // The point arrives in map coordinates while the hit test wants them relative to the topic,
    // hence the subtraction of its global origin.
    int const area = point != nullptr
                         ? topic->GetHighlitedArea(TQKPoint<double>(point->x - topic->GetGlobalOrigin().x,
                                                                    point->y - topic->GetGlobalOrigin().y))
                         : 0;
    // The earlier state is kept and put back at the end, so a caller that had already suppressed
    // the thumbnail finds it still suppressed.
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    // The lambda holds its captures by reference, which is fine because PutPictureOnTopic calls it
    // before returning and doesn't store it. It runs only once the target is known, since
    // backgrounds and topic pictures live in different lists and an ID counts only in its own.
    PutPictureOnTopic(topic, area, asSubTopic, [&](bool background) {
        CVJImageList* list = background ? document->GetBackgroundPictures() : document->GetTopicPictures();
        std::unique_ptr<GYBMContext> owned = KQCopyPicture(bitmap);
        // An ID of 0 or more means the list now owns the copy, so the unique_ptr must let go or
        // the picture would be freed twice. On -1 the copy stays with the unique_ptr and is freed
        // here.
        int const id = list != nullptr && owned != nullptr ? list->AddNewImage(owned.get()) : -1;
        if (id >= 0)
            owned.release();
        return id;
    });
    RestoreThumbnail(wasSuppressed);
}

// Shared by callers that differ only in where the picture comes from: pictureFor supplies an ID
// for the chosen target, and a negative one means failure. All checks and that call come before
// BeginInsertGroup, so a refusal returns false without opening a group.
bool CKQVozuDevViewController::PutPictureOnTopic(CKQTopicDrawing* topic, int area, bool asSubTopic,
                                                 std::function<int(bool background)> const& pictureFor)
{
    using namespace map_pictures;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IKQBranchPos* position = topic != nullptr ? FindBranchPosByDrawing(topic) : nullptr;
    if (position == nullptr || map == nullptr || position->GetBranch() == nullptr)
        return false;
    // The target must be settled before pictureFor is called, as it decides which list the ID
    // refers to.
    EPictureTarget const target = TargetOfArea(area, asSubTopic);
    int const id = pictureFor(target == EPictureTarget::Background);
    if (id < 0)
        return false;
    BeginInsertGroup();
    switch (target) {
    case EPictureTarget::Background: {
        // A callout keeps a callout's shape: its picture one.
        bool const callout = position->GetBranch()->IsCallout();
        // The case needs its braces: the language forbids a jump to a later case past these
        // initialised locals.
        CQKDUpdateScope const update(map);
        SetOwnAttrib<CQKDStyleAttribVariant>(topic, KQAttrib(kKQAttrTopicShape), &class_CQKDStyleAttribVariant,
                                             static_cast<int>(callout ? eShapePictureCallout : eShapeImage));
        // Each own value set in these methods is followed by this call with the same attribute, so
        // a new SetOwnAttrib needs its partner too.
        MapBranchPosOwnStyleAttrib(position, KQAttrib(kKQAttrTopicShape));
        topic->iSetBGImageID(id);
        break;
    }
    case EPictureTarget::SubTopic:
        PasteImageAsSubTopic(position, id);
        break;
    case EPictureTarget::TopicPicture:
        // Only the side areas change the picture's position; for area 0 or the outer band the
        // topic keeps the one it has. Area 5, above the text, stores 5 - 3 = 2.
        if (area >= kFirstSideArea && area <= kLastSideArea) {
            CQKDUpdateScope const update(map);
            SetOwnAttrib<CQKDStyleAttribVariant>(topic, KQAttrib(kKQAttrImagePosition), &class_CQKDStyleAttribVariant,
                                                 area - kFirstSideArea);
            MapBranchPosOwnStyleAttrib(position, KQAttrib(kKQAttrImagePosition));
        }
        // Image ID and size belong together, so both are set within one kernel update, and the
        // size is worked out from the very ID being set.
        KernelBeginUpdate();
        position->GetBranch()->SetImageID(id, false);
        position->GetBranch()->SetImageSize(map->CalcEmbeddedImageDim(id), false);
        topic->SetImageSelected(true);
        KernelEndUpdate();
        break;
    }
    topic->iUpdate();
    // The palettes show what the selected topic now holds.
    if (target != EPictureTarget::SubTopic && topic->IsSelected())
        DoChangeSelection(false);
    EndInsertGroup();
    return true;
}

// Opens no insert group itself and relies on the one PutPictureOnTopic holds around the call. The
// result is null without a map or parent, or when no branch position could be created.
IKQBranchPos* CKQVozuDevViewController::PasteImageAsSubTopic(IKQBranchPos* parent, int imageID)
{
    using namespace map_pictures;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr || parent == nullptr)
        return nullptr;
    IKQBranchPos* created = CreateInsertedBranchPos(parent, TQKPoint<double>(0.0, 0.0), true, nullptr, false);
    if (created == nullptr || created->GetBranch() == nullptr)
        return created;
    KernelBeginUpdate();
    created->GetBranch()->SetImageID(imageID, false);
    created->GetBranch()->SetImageSize(map->CalcEmbeddedImageDim(imageID), false);
    // A picture sub-topic carries no text, so the name given on creation is emptied within the
    // same kernel update.
    if (IKJTask* task = created->GetBranch()->GetTask())
        task->SetName(std::wstring());
    KernelEndUpdate();
    // Padding 0 and a margin of 2 on each side are set on the topic itself, so they apply to this
    // one sub-topic and not to its siblings.
    if (auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(created))) {
        CQKDUpdateScope const update(map);
        SetOwnAttrib<CQKDStyleAttribVariant>(drawing, KQAttrib(kKQAttrTopicPadding), &class_CQKDStyleAttribVariant, 0);
        SetOwnAttrib<CQKDStyleAttribRect>(drawing, KQAttrib(kKQAttrTopicMargins), &class_CQKDStyleAttribRect,
                                          TQKRect<double>(kSubTopicMargin, kSubTopicMargin, kSubTopicMargin,
                                                          kSubTopicMargin));
        MapBranchPosOwnStyleAttrib(created, KQAttrib(kKQAttrTopicPadding));
        MapBranchPosOwnStyleAttrib(created, KQAttrib(kKQAttrTopicMargins));
    }
    // Comes last, when the image, the name and the margins are all in place.
    PostProcessInsertBranchPos(created);
    return created;
}

// Clipart pictures stay the application's: topics show them by ID, and a
// free picture holds a copy of its own, which outlives a clipart folder the
// user replaces.
bool CKQVozuDevViewController::PasteClipart(int imageID, TQKPoint<double> const* point)
{
    // Every step of this chain may be missing, and a negative ID is never looked up. The clipart
    // pointer is only borrowed and must not be freed here.
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IKQApplicationPictures* pictures = map != nullptr ? map->GetApplicationPictures() : nullptr;
    GYBMContext* clipart = pictures != nullptr && imageID >= 0 ? pictures->GetClipartImage(imageID) : nullptr;
    if (clipart == nullptr || !clipart->IsValid())
        return false;
    std::vector<IKQBranchPos*> topics;
    std::vector<CKQTopicDrawing*> drawings;
    // Selected drawings that aren't topics, or have no branch position, are passed over. If none
    // remain, the clipart becomes a free picture even though something is selected.
    for (CQKDDrawing* drawing : SelectedDrawings())
        if (auto* topic = drawing->IsKindOf(&class_CKQTopicDrawing) ? dynamic_cast<CKQTopicDrawing*>(drawing) : nullptr)
            if (IKQBranchPos* position = FindBranchPosByDrawing(topic)) {
                topics.push_back(position);
                drawings.push_back(topic);
            }
    if (topics.empty()) {
        std::unique_ptr<GYBMContext> copy = KQCopyPicture(*clipart);
        if (copy == nullptr)
            return false;
        PasteBitmap(std::shared_ptr<GYBMContext>(std::move(copy)), point, nullptr, false, false);
        return true;
    }
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    // One group and one kernel update span all the topics, so the clipart goes onto the whole
    // selection together. The drawings are refreshed only after the kernel update has closed.
    BeginInsertGroup();
    KernelBeginUpdate();
    for (IKQBranchPos* position : topics) {
        position->GetBranch()->SetImageID(imageID, false);
        position->GetBranch()->SetImageSize(map->CalcEmbeddedImageDim(imageID), false);
    }
    KernelEndUpdate();
    for (CKQTopicDrawing* drawing : drawings)
        drawing->iUpdate();
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
    return true;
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
    // A null or invalid bitmap is caught in there, so it needs no check of its own here.
    CQKDDrawing* picture = AddFreePicture(bitmap);
    if (picture == nullptr)
        return nullptr;
    // Unlike PasteBitmap there is no cascade: without a point, each picture is centred in the
    // view.
    TQKPoint<double> const at = point != nullptr ? *point : ViewCentre();
    TQKSize<double> const size = picture->GetSize();
    picture->SetOrigin(TQKPoint<double>(at.x - size.x / 2, at.y - size.y / 2));
    map->ClearSelection();
    map->SelectDrawing(picture);
    return picture;
}

// False means that nothing was inserted: an empty path, a file that can't be read as a picture, or
// a first selected drawing that isn't a topic.
bool CKQVozuDevViewController::DoInsertImage(std::wstring const& path, TQKPoint<double> const* point)
{
    if (path.empty())
        return false;
    std::unique_ptr<GYImage> image = GYImage::FromFile(path.c_str());
    std::unique_ptr<GYBMContext> read = image != nullptr ? GYBMContext::FromImage(image.get()) : nullptr;
    if (read == nullptr)
        return false;
    // Shared ownership is needed because a free picture goes on using this bitmap. A topic gets a
    // copy, and this one is freed on return.
    std::shared_ptr<GYBMContext> bitmap(std::move(read));
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    bool done = false;
    // Only the first selected drawing decides, however many are selected.
    if (selected.empty())
        done = CreateDrawingFromImage(bitmap, point) != nullptr;
    else if (auto* topic = selected.front()->IsKindOf(&class_CKQTopicDrawing)
                               ? dynamic_cast<CKQTopicDrawing*>(selected.front())
                               : nullptr) {
        // No point is passed, so the drop area is 0: the picture becomes the topic's picture and
        // its side stays unchanged.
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
    // Refused before the file is even opened, as DoInsertImage would turn down such a selection
    // only after reading it.
    if (!selected.front()->IsKindOf(&class_CKQTopicDrawing))
        return false;
    TQKRect<double> const bounds(selected.front()->GetGlobalOrigin(), selected.front()->GetSize());
    TQKPoint<double> const centre = bounds.Centre();
    return DoInsertImage(path, &centre);
}
