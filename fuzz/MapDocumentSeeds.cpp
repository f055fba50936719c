// Writes seed documents for MapDocumentLoadFuzz into the folder given as
// the only argument, through the document object's own writer. They are
// kept small, so that the fuzzer's inputs stay near the size of a real
// small map: an empty document, one page, and one page with something for
// every item: renamed topics (one named in RTF), a note, a file link that
// follows the document, a symbol, a topic picture, a background picture, a
// relation, a free picture whose bitmap goes to the raster store, a
// currency symbol, a title and the sticky layout mode.

#include <cstdio>
#include <memory>
#include <string>

#include "CKQDocument.h"
#include "CKQTopicDataManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKKernel.h"
#include "CVJFormatManager.h"
#include "CVJImageList.h"
#include "FileSystemPath.h"
#include "GYBMContext.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQRelationManager.h"
#include "IKQTopicDrawing.h"
#include "IQKKernelProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"
#include "KQRelationManager.h"
#include "KQSingleHyperLink.h"
#include "QKDContext.h"
#include "QKDVectorDrawing.h"
#include "QKDVectorFormat.h"

namespace {

// A few pixels of one colour: pictures in seeds only need to decode.
std::unique_ptr<GYBMContext> Picture(int width, int height, double red)
{
    auto picture = std::make_unique<GYBMContext>();
    picture->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    cairo_set_source_rgba(picture->GetContext(), red, 0.4, 0.7, 0.9);
    cairo_paint(picture->GetContext());
    return picture;
}

template <class Change>
void Edit(CKQDocument& document, Change&& change)
{
    document.GetDocumentKernel()->BeginUpdate();
    change();
    document.GetDocumentKernel()->EndUpdate();
}

IKQBranchPos* Central(CKQDocument& document, int page)
{
    return KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(page));
}

IKQBranchPos* AddTopic(CKQDocument& document, IKQBranchPos* parent, wchar_t const* name)
{
    IKQBranchPos* topic = nullptr;
    Edit(document, [&] {
        topic = KQBranchManagerOf(document.GetKernel())->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        if (topic != nullptr)
            topic->GetBranch()->GetTask()->SetName(name);
    });
    return topic;
}

// The page's own drawings: a background picture behind one topic and a
// free picture holding a bitmap, which the document keeps in its raster
// store.
void DrawOnPage(CKQDocument& document, IKQBranchPos* backed)
{
    CKQVozuDevViewController* controller = document.GetPageController(document.GetPage(0));
    if (controller == nullptr)
        return;
    CQKDContext* context = controller->GetDrawKernel()->GetContext();
    int const background = document.GetBackgroundPictures()->AddNewImage(Picture(2, 2, 0.1).release());
    context->BeginUpdate();
    if (IKQTopicDrawing* drawing = controller->GetTopicDrawing(backed))
        drawing->iSetBGImageID(background);
    CQKDDrawManager* manager = controller->GetVozuDevDrawManager();
    if (auto* picture = dynamic_cast<CQKDVectorDrawing*>(manager->CreateDrawing(&class_CQKDVectorDrawing))) {
        picture->StartRecording();
        VF_RASTER raster;
        raster.m_target = TQKRect<double>(0, 0, 30, 20);
        raster.m_width = 3;
        raster.m_height = 2;
        raster.m_stretched = true;
        raster.SetBMContext(std::shared_ptr<GYBMContext>(Picture(3, 2, 0.9)));
        picture->AddRaster(raster);
        picture->EndRecording();
        picture->SetOrigin({120.0, 80.0});
    }
    context->EndUpdate();
}

void FillEveryItem(CKQDocument& document)
{
    document.AddPage({0.0, 0.0});
    document.GetFormatManager()->SetCurrencySymbol(L"\u20AC");
    Edit(document, [&] { KQPropertiesOf(document.GetKernel())->SetPropertyValue(288, std::wstring(L"Seed")); });
    IKQBranchPos* central = Central(document, 0);
    if (central == nullptr)
        return;
    Edit(document, [&] {
        IKJTask* task = central->GetBranch()->GetTask();
        task->SetName(L"Plan \u00e9t\u00e9 \U0001F600");
        task->SetNote(L"A note");
        CKQSingleHyperLink links;
        links.Add(CKQHyperLink(L"/tmp/seed/picture.png", eKQHyperLinkFile, eKQHyperLinkSaveRelative));
        task->SetHyperlink(links.MakeString(), -1);
    });
    IKQBranchPos* costs = AddTopic(document, central, L"Costs");
    IKQBranchPos* dates = AddTopic(document, central, L"{\\rtf1\\ansi Dates {\\b due}\\par}");
    if (costs == nullptr || dates == nullptr)
        return;
    int const picture = document.GetTopicPictures()->AddNewImage(Picture(4, 3, 0.6).release());
    auto* relations = document.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    Edit(document, [&] {
        costs->GetBranch()->InsertSymbol(3, 0);
        costs->GetBranch()->SetImageID(picture, true);
        costs->GetBranch()->SetImageSize(TQKSize<double>(8.0, 6.0), true);
        dates->GetBranch()->GetTask()->SetNote(L"Book the train");
        static_cast<IKQRelationManager*>(relations)->NewRelation(costs->GetBranch(), dates->GetBranch());
    });
    DrawOnPage(document, dates);
    KQBranchManagerOf(document.GetKernel())->SetAutomaticReposition();
}

struct Seed {
    char const* name;
    void (*fill)(CKQDocument&);
};

bool WriteSeed(std::string const& folder, Seed const& seed)
{
    CKQDocument document;
    document.Initialize();
    seed.fill(document);
    std::wstring const path = *platform::filesystem::FromFileSystem(folder + "/" + seed.name);
    return document.DoSaveDocument(path, L"") == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    Seed const seeds[] = {
        {"empty.wqzv", [](CKQDocument&) {}},
        {"one-page.wqzv", [](CKQDocument& document) { document.AddPage({0.0, 0.0}); }},
        {"every-item.wqzv", FillEveryItem},
    };
    for (Seed const& seed : seeds) {
        if (!WriteSeed(argv[1], seed)) {
            std::fprintf(stderr, "could not write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}
