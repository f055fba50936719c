#pragma once
// A page of the tests' document with the two format palettes registered
// in its dialog factory, as the application registers them: topics are
// made on the page, selected on its map, and the selection reaches the
// palettes through the page's selection report. The display is 72 dpi.

#include <gtest/gtest.h>

#include <vector>

#include "CKQFormatTopicDlgController.h"
#include "CKQFormatTopicDlgData.h"
#include "CKQLineDlgController.h"
#include "CKQLineDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKEventListenerT.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "KQDrawingStyleValues.h"
#include "KQMapStyleAttribs.h"
#include "PageDocumentFixture.h"
#include "RichTextPageFixture.h"

namespace format_palette_test {

// Counts the kernel's event batches: one per outermost kernel update.
class KernelBatches : public CQKEventListenerT<CQKEventEnum> {
public:
    QKLong BeforeEventProcess(EventArray& /*events*/) override
    {
        ++batches;
        return 0;
    }
    QKLong OnEventHandler(Event* /*event*/) override { return 0; }
    int batches = 0;
};

// A document that counts the topics re-mastered after the first of each
// walk (the progress steps a re-mastering walk reports).
class CountingDocument : public page_views_test::PageDocument {
public:
    void NextSubStepProgress() override { ++subSteps; }
    int subSteps = 0;
};

class FormatPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQKRichTextService::RegisterFactory();
        CKQTempRTS::ClearPool();
        page = doc.NewPage();
        controller = doc.Views().GetController(page);
        ASSERT_NE(controller, nullptr);
        central = doc.NewTopic(page);
        formatTopic = new CKQFormatTopicDlgController;
        formatTopic->SetDisplayResolution(72);
        doc.Dialogs().AddDlgController(CKQFormatTopicDlgController::kDialogID, formatTopic);
        lineFill = new CKQLineDlgController;
        doc.Dialogs().AddDlgController(CKQLineDlgController::kDialogID, lineFill);
        doc.GetKernel()->GetExternalEventManager()->AddListener(&kernelBatches);
    }
    void TearDown() override
    {
        doc.GetKernel()->GetExternalEventManager()->RemoveListener(&kernelBatches);
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }

    CKJTask* Sub(CKJTask* parent)
    {
        CKJTask* task = nullptr;
        doc.Edit([&] { task = doc.Tasks()->NewTask(parent, -1); });
        return task;
    }
    IKQBranchPos* Pos(CKJTask* task) { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    CKQTopicDrawing* Drawing(CKJTask* task)
    {
        return dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(Pos(task)));
    }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    void Select(std::vector<CQKDDrawing*> const& drawings)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (CQKDDrawing* drawing : drawings)
            Map()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
        controller->DoChangeSelection(false);
    }
    void SelectTopics(std::vector<CKJTask*> const& tasks)
    {
        std::vector<CQKDDrawing*> drawings;
        for (CKJTask* task : tasks)
            drawings.push_back(Drawing(task));
        Select(drawings);
    }
    void MakeCallout(CKJTask* task)
    {
        doc.Edit([&] { Pos(task)->GetBranch()->SetCallout(true); });
    }
    CKQFormatTopicDlgData& TopicData() { return *formatTopic->GetFormatData(); }
    CKQLineDlgData& LineData() { return *lineFill->GetLineData(); }
    std::size_t UndoSteps() { return doc.Undo().GetUndoCount(); }

    CountingDocument doc;
    int page = -1;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
    CKQFormatTopicDlgController* formatTopic = nullptr;
    CKQLineDlgController* lineFill = nullptr;
    KernelBatches kernelBatches;
};

}  // namespace format_palette_test
