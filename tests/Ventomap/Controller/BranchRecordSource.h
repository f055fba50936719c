/*
 * Builds a page with a rich selection and turns that selection into the bytes of a copied branch.
 * PictureDocument supplies the raster store, and RichPage makes the page and its central topic
 * when constructed. Fill must run before Record: it adds the topics, pictures, styles and shape,
 * and leaves the selection that Record passes to the controller. RichPage only refers to the
 * document, which must outlive it.
 */
#pragma once
// A page whose copy fills every section of the branch record: topics with
// and without styles of their own, a relation between two of them with its
// own style, a topic picture and a background picture, a shape with a style
// attached to a topic, and a free picture of the raster store. The tests'
// page document with a raster store, as the document object has.

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVFRasterImageManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKArch.h"
#include "CVJImageList.h"
#include "IKQBranch.h"
#include "IKQRelation.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDShapeDrawing.h"
#include "QKDVFRaster.h"
#include "QKDVectorDrawing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace branch_record_source {

class PictureDocument : public page_views_test::PageDocument {
public:
    IQKDVFRasterImagesManager* GetRasterImages() const override
    {
        // The interface hands out a store that can be changed from a const method, so the
        // constness of the member is cast away.
        return const_cast<CKQVFRasterImageManager*>(&m_rasters);
    }

private:
    CKQVFRasterImageManager m_rasters;
};

// If Create fails, the bitmap is returned without pixels and not as null.
inline std::unique_ptr<GYBMContext> Bitmap(int width, int height, unsigned char shade)
{
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(width, height, GYPF_ARGB_PREMULTIPLIED))
        return bitmap;
    // Every byte gets the same shade, alpha included, so colour never exceeds alpha and the pixels
    // are valid in premultiplied form.
    std::fill_n(bitmap->GetImagePixels(), static_cast<std::size_t>(bitmap->GetBytesPerRow()) * height, shade);
    bitmap->MarkPixelsChanged();
    return bitmap;
}

// One page of the document, its central topic and a main topic with two
// sub-topics, everything of the list above selected.
struct RichPage {
    explicit RichPage(PictureDocument& document) : doc(document)
    {
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        CKJTask* centralTask = doc.NewTopic(page);
        central = doc.Branches()->GetBranchPos(centralTask->GetTreeItemMasterIn());
    }

    // The new position is made and named in one edit; the pointer is carried out of the lambda for
    // the caller to build on.
    IKQBranchPos* Sub(IKQBranchPos* parent, std::wstring const& name)
    {
        IKQBranchPos* made = nullptr;
        doc.Edit([&] {
            made = doc.Branches()->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
            made->GetBranch()->GetTask()->SetName(name);
        });
        return made;
    }
    // Null if the position has no drawing or its drawing is of another class.
    CKQTopicDrawing* Drawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(position));
    }

    // Fills the page and selects what a full record copies.
    void Fill()
    {
        main = Sub(central, L"Main");
        first = Sub(main, L"First");
        second = Sub(main, L"Second");
        IKQRelation* relation = nullptr;
        auto* relations = doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
        doc.Edit([&] {
            relation = static_cast<IKQRelationManager*>(relations)->NewRelation(first->GetBranch(), second->GetBranch());
            // release gives up the caller's ownership, as the store takes a raw pointer.
            int const picture = doc.GetTopicPictures()->AddNewImage(Bitmap(6, 4, 0x30).release());
            first->GetBranch()->SetImageID(picture, false);
            first->GetBranch()->SetImageSize(TQKSize<double>(6.0, 4.0), false);
            first->GetBranch()->GetTask()->SetNote(L"A note");
        });
        CKQVozuDevDrawManager* map = controller->GetVozuDevDrawManager();
        int const background = doc.GetBackgroundPictures()->AddNewImage(Bitmap(5, 5, 0x60).release());
        doc.Undo().BeginGroup(nullptr);
        // Each drawing is looked up again from its position and checked, so a topic without a
        // drawing just goes without its style or picture.
        if (CKQTopicDrawing* drawing = Drawing(second))
            drawing->iSetBGImageID(background);
        // Called for its effect alone: the topic gets a style of its own, which the record must
        // then carry. The relation and the shape are treated the same way below.
        if (CKQTopicDrawing* drawing = Drawing(main))
            drawing->GetCustomStyle();
        if (IKQRelationPos* position = relation->FindRelationPosByPage(doc.Page(page)))
            if (CKQRelationDrawing* drawing = controller->GetRelationDrawing(position))
                drawing->GetCustomStyle();
        // The class object names the kind of drawing to make; the result can be null, and the
        // steps that use it are guarded.
        shape = map->CreateDrawing(&class_CQKDShapeDrawing);
        if (shape != nullptr) {
            shape->SetOrigin(TQKPoint<double>(400.0, 40.0));
            shape->SetSize(TQKSize<double>(30.0, 20.0));
            shape->GetCustomStyle();
        }
        picture = dynamic_cast<CQKDVectorDrawing*>(map->CreateDrawing(&class_CQKDVectorDrawing));
        if (picture != nullptr) {
            // The raster becomes content of the drawing only between StartRecording and
            // EndRecording.
            picture->StartRecording();
            VF_RASTER raster;
            raster.m_target = TQKRect<double>(0, 0, 30, 20);
            raster.m_width = 3;
            raster.m_height = 2;
            raster.m_stretched = true;
            raster.SetBMContext(std::shared_ptr<GYBMContext>(Bitmap(3, 2, 0x90)));
            picture->AddRaster(raster);
            picture->EndRecording();
            picture->SetOrigin(TQKPoint<double>(120.0, 80.0));
        }
        doc.Undo().EndGroup();
        // Attached after the group has ended, when the shape and the topic's drawing both exist.
        if (shape != nullptr)
            controller->AttachShapesToTopic(Drawing(second), {shape}, false);
        doc.Undo().BeginGroup(nullptr);
        // Whatever the steps above left selected is dropped. Only the main topic and the free
        // picture are selected here; the sub-topics, their relation and the attached shape have to
        // come along through the main topic.
        map->ClearSelection();
        map->SelectDrawing(Drawing(main));
        if (picture != nullptr)
            map->SelectDrawing(picture);
        doc.Undo().EndGroup();
    }

    std::vector<unsigned char> Record()
    {
        CQKArch out(nullptr, 0, CQKArch::smStore);
        std::wstring text;
        std::wstring rtf;
        controller->CollectAllCopyData(controller->SelectedDrawings(), &out, nullptr, text, rtf);
        // The buffer belongs to the archive, which goes at the return, so the bytes are copied.
        // Tell gives the number written, which is what bounds the copy.
        auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
        return std::vector<unsigned char>(bytes, bytes + out.Tell());
    }

    PictureDocument& doc;
    int page = 0;
    CKQVozuDevViewController* controller = nullptr;
    IKQBranchPos* central = nullptr;
    IKQBranchPos* main = nullptr;
    IKQBranchPos* first = nullptr;
    IKQBranchPos* second = nullptr;
    CQKDDrawing* shape = nullptr;
    CQKDVectorDrawing* picture = nullptr;
};

}  // namespace branch_record_source
