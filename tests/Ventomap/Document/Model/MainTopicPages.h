#pragma once
// Documents whose pages hold a central topic and main topics, built as the
// user builds them, for the exports of every page's pictures.

#include "DocumentModelFixture.h"

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CKQVozuDevViewControllerProp.h"
#include "IKQTopicDrawing.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "QKDDrawing.h"

namespace document_model_test {

class MainTopicPagesTest : public MeasuredDocumentTest {
protected:
    // Pages of a central topic and three main topics, each page in its
    // own colour.
    static std::unique_ptr<CKQDocument> PagesOfMainTopics(int pages)
    {
        auto document = NewMap();
        for (int page = 1; page < pages; ++page)
            document->AddPage({0.0, 0.0});
        for (int page = 0; page < pages; ++page) {
            Colour(*document, page, static_cast<unsigned char>(60 * page + 40), 200, 150);
            for (int n = 0; n < 3; ++n)
                AddSubtopic(*document, page, Central(*document, page));
        }
        return document;
    }
    static IKQBranchPos* Central(CKQDocument& document, int page)
    {
        return KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(page));
    }
    // A subtopic as the user inserts it: of the selected topic.
    static IKQBranchPos* AddSubtopic(CKQDocument& document, int page, IKQBranchPos* parent)
    {
        CKQVozuDevViewController* controller = document.GetPageController(document.GetPage(page));
        CKQVozuDevDrawManager* drawManager = controller->GetVozuDevDrawManager();
        document.GetStateUndoManager()->BeginGroup(nullptr);
        drawManager->ClearSelection();
        drawManager->SelectDrawing(dynamic_cast<CQKDDrawing*>(controller->FindDrawingByBranchPos(parent)));
        document.GetStateUndoManager()->EndGroup();
        controller->OnInsertBranch(true, false);
        return parent->GetSubBranchPos(parent->GetSubBranchPosCount() - 1);
    }
    static void Colour(CKQDocument& document, int page, unsigned char red, unsigned char green, unsigned char blue)
    {
        document.GetStateUndoManager()->BeginGroup(nullptr);
        document.GetPageController(document.GetPage(page))->Data()->m_backgroundColor.SetColorRGB(
            GY_ARGB{0, red, green, blue});
        document.GetStateUndoManager()->EndGroup();
    }
};

}  // namespace document_model_test
