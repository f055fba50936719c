/*
 * Builds a complete small document in one constructor, so a caller can serialize the topic data
 * straight away. The manager reaches the map kernel and the picture lists through the interface
 * implemented here. It gets an undo manager of its own, apart from the one the draw kernel uses.
 * Callers then work on the public members directly.
 */
#pragma once
// The document the topic data item is read into by its fuzz target and
// written from by its seed writer: a map kernel with a page of topics, a
// page draw kernel with each topic's drawing linked, and the two picture
// lists.

#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "IKQTopicDataDocument.h"
#include "MapKernelFuzzSupport.h"
#include "QKDContext.h"

#include <memory>
#include <vector>

namespace fuzz {

class TopicDataDocument : public IKQTopicDataDocument {
public:
    TopicDataDocument() : draw(&drawUndo)
    {
        draw.InitDrawKernel();
        draw.GetVozuDevDrawManager()->SetEmbeddedImages(&topicPictures);
        draw.GetVozuDevDrawManager()->SetBackgroundImages(&backgrounds);
        CKJTask* root = nullptr;
        map.Edit([&] { root = map.Get<CKJProjectManager>()->NewProjectIn()->AsTaskIn(); });
        CKJTask* central = map.NewTask(root, L"Central");
        // Callers pick topics by index: 0 is Central, 1 and 2 are its children, 3 hangs directly
        // under the root. The root itself is left out.
        tasks = {central, map.NewTask(central, L"One"), map.NewTask(central, L"Two"), map.NewTask(root, L"Float")};
        manager = std::make_unique<CKQTopicDataManager>(this, &dataUndo);
        for (CKJTask* task : tasks) {
            CKQTopicDrawing* drawing = nullptr;
            draw.GetContext()->BeginUpdate();
            drawing = draw.GetVozuDevDrawManager()->CreateTopicDrawing();
            draw.GetContext()->EndUpdate();
            // Linked only once the update that created the drawing has ended; drawings[i] then
            // belongs to tasks[i].
            manager->SetBranchDrawingLink(map.Pos(task), drawing);
            drawings.push_back(drawing);
        }
    }
    // The manager goes while the kernels, lists and undo managers it was given still exist.
    ~TopicDataDocument() override { manager.reset(); }

    CQKKernel* GetTopicKernel() override { return map.Raw(); }
    CKQStylePresetManager* GetTopicStylePresets() override { return nullptr; }
    CVJImageList* GetBackgroundPictures() override { return &backgrounds; }
    CVJImageList* GetTopicPictures() override { return &topicPictures; }
    bool IsOldPictureSaveFmt() const override { return false; }

    static GYBMContext* Picture(int width, int height)
    {
        auto* picture = new GYBMContext;
        picture->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
        return picture;
    }

    MapKernel map;
    // Declared before draw, which takes its address on construction and must be destroyed first.
    CQKStateUndoManager drawUndo;
    CQKStateUndoManager dataUndo;
    CKQVozuDevDrawKernel draw;
    CVJImageList backgrounds{true, 0};
    CVJImageList topicPictures{true, 10000};
    std::vector<CKJTask*> tasks;
    std::vector<CKQTopicDrawing*> drawings;
    std::unique_ptr<CKQTopicDataManager> manager;
};

}  // namespace fuzz
