// The slide export: every page's pictures for other programs written as a
// presentation by the presentation library, one picture at a time.

#include "CKQDocument.h"

#include <filesystem>
#include <optional>

#include "CKQApplication.h"
#include "CQKLibraryLoader.h"
#include "DeckformRecords.h"
#include "DocumentStrings.h"
#include "FileSystemPath.h"
#include "KQExportPath.h"

namespace kq_document_slides {

constexpr double kPictureWidth = 1040.0;
constexpr double kPictureHeight = 720.0;
// A small map is not blown up past the size it would have at this share
// of the picture.
constexpr double kMinimumFactor = 0.6;
constexpr int kTitleProperty = 288;
constexpr int kAuthorProperty = 290;

// The file the presentation goes to.
std::wstring TargetOf(std::wstring const& path)
{
    return KQExportPathWithExtension(path, L".pptx");
}

struct SKQDeckEntries {
    BeginPPointFileFunction begin = nullptr;
    AddPPointSlideFunction add = nullptr;
    FinishPPointFileFunction finish = nullptr;

    explicit SKQDeckEntries(IQKLibraryLoader* library)
    {
        if (library == nullptr || !library->IsLibraryLoaded())
            return;
        begin = reinterpret_cast<BeginPPointFileFunction>(library->GetAddress(kBeginPPointFileEntry));
        add = reinterpret_cast<AddPPointSlideFunction>(library->GetAddress(kAddPPointSlideEntry));
        finish = reinterpret_cast<FinishPPointFileFunction>(library->GetAddress(kFinishPPointFileEntry));
    }
    bool Complete() const { return begin != nullptr && add != nullptr && finish != nullptr; }
};

}  // namespace kq_document_slides

using kq_document_slides::SKQDeckEntries;

int CKQDocument::DoExportMSPowerPoint(std::wstring const& path)
{
    if (CKQApplication* application = GetKQApplication())
        return DoExportMSPowerPoint(path, application->GetPPExportLibrary());
    // A converter without the application object loads the library for
    // this export alone.
    CQKLibraryLoader loader;
    loader.LoadFrworkFromAppPkge(CKQApplication::kPowerPointExporter);
    return DoExportMSPowerPoint(path, &loader);
}

int CKQDocument::DoExportMSPowerPoint(std::wstring const& path, IQKLibraryLoader* library)
{
    // Looked up before anything is rendered: without the library the
    // rendering would be for nothing.
    SKQDeckEntries const deck(library);
    if (!deck.Complete())
        return -1;
    int const pages = GetPageCount();
    int pictures = 0;
    for (int index = 0; index < pages; ++index)
        if (CKQVozuDevViewController* controller = GetPageController(GetPage(index)))
            pictures += CKQPagePictures(controller).CountExportPictures();

    CreateProgressDialog(DocumentString(EDocumentString::ProcessingExport));
    SetRangeProgress(0, 100);
    // Rendering and writing alternate picture by picture, so they share one
    // sub-range: a step per page rendered, a step per picture written.
    SetSubRangeKoefProgress(1.0);
    BeginSubRangeProgress(pages + pictures);
    SKQPPointExportArgs const args{0, GetProgressIFace()};
    std::wstring const target = kq_document_slides::TargetOf(path);
    SKQPPointDeckInfo const info{GetTextProperty(kq_document_slides::kTitleProperty),
                                  GetTextProperty(kq_document_slides::kAuthorProperty)};
    int written = 0;
    if (CKQDeck* file = deck.begin(target.c_str(), &info, &args)) {
        bool const added = ForEachPageContextForExport(
            {0.0, 0.0, kq_document_slides::kPictureWidth, kq_document_slides::kPictureHeight},
            kq_document_slides::kMinimumFactor, true,
            [&](std::unique_ptr<GYBMContext> picture) { return deck.add(file, picture.get()) != 0; });
        written = deck.finish(file, added ? 1 : 0);
    }
    EndSubRangeProgress();
    EndProgressDialog();
    return written != 0 ? 0 : -1;
}
