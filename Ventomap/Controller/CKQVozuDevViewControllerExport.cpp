// Pictures of a page, a selection or all pages written to picture files:
// the sizes, margins, drawings and file names of an export run.

#include "CKQVozuDevViewController.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

#include "CKQImExportDlgController.h"
#include "CKQImExportDlgData.h"
#include "CQKDialogFactory.h"
#include "ControllerStrings.h"
#include "IKQAppFunctions.h"
#include "IKQPageDocument.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQViewManager.h"
#include "FileSystemPath.h"
#include "CKQVozuDevDrawManager.h"
#include "GYGraphicFileUtils.h"
#include "IKQBranchPos.h"
#include "KJProject.h"
#include "KQSilentBackground.h"
#include "KJProjectManager.h"
#include "QKDSelectionManager.h"

namespace page_export {

// What a set of pictures stopped by the user's Cancel answers: nothing is
// left written, and there is no failure to tell (the export wizard's host
// passes it on as its kExportStopped).
constexpr int kCancelled = 2;

// Bitmaps beyond these fail the export instead of allocating gigabytes.
constexpr double kMaxSide = 32767.0;
// The pixel cap matters beside the side cap: a square of 32767 by 32767 keeps both sides in range
// but holds about 2^30 pixels, four times this limit. A square of 16384 by 16384 is exactly 2^28
// and still passes.
constexpr double kMaxPixels = 268435456.0;  // 2^28

// The folder of a run of several pictures; one that exists already is used.
bool MakeExportFolder(std::wstring const& path)
{
    std::optional<std::string> const narrow = platform::filesystem::ToFileSystem(path);
    if (!narrow)
        return false;
    // Mode 0700 leaves the folder to its owner alone. mkdir makes just the last level, so a
    // missing parent folder ends in false.
    if (::mkdir(narrow->c_str(), 0700) == 0)
        return true;
    struct stat info {};
    // errno is tested before stat runs, since stat may overwrite it. A plain file of the same name
    // is refused, while a link that leads to a folder is accepted.
    return errno == EEXIST && ::stat(narrow->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The progress of an export of several pictures: a unit a picture.
constexpr int kProgressRange = 100;

void RemoveFile(std::wstring const& path)
{
    if (std::optional<std::string> const narrow = platform::filesystem::ToFileSystem(path))
        ::unlink(narrow->c_str());
}

// Only an empty folder goes (rmdir refuses any other).
void RemoveEmptyFolder(std::wstring const& path)
{
    if (std::optional<std::string> const narrow = platform::filesystem::ToFileSystem(path))
        ::rmdir(narrow->c_str());
}

// "/tmp/Map" gives "Map", and a path without a slash comes back whole.
std::wstring LastComponent(std::wstring const& path)
{
    std::size_t const slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Sides are rounded before the test, so 0.4 counts as 0 and is refused while 0.5 counts as 1 and
// passes. The product is taken in doubles, where two sides within the limit cannot overflow.
bool WithinBitmapLimits(TQKRect<double> const& size)
{
    double const width = std::round(size.Width()), height = std::round(size.Height());
    return width >= 1.0 && height >= 1.0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Turns origin and size into edges, the form UnionizeWithRect needs when the area of a part
// picture grows.
TQKRect<double> DrawingRect(CQKDDrawing const* drawing)
{
    TQKPoint<double> const origin = drawing->GetOrigin();
    TQKSize<double> const size = drawing->GetSize();
    return TQKRect<double>(origin.x, origin.y, origin.x + size.Width(), origin.y + size.Height());
}

// Levels below the position: 0 for a topic without subtopics.
int LevelsBelow(IKQBranchPos* position)
{
    int deepest = 0;
    // Each subtopic counts one level plus whatever lies below it, so a chain of root, central
    // topic and main topic gives 2 for the root.
    for (int n = 0; n < position->GetSubBranchPosCount(); ++n)
        deepest = std::max(deepest, 1 + LevelsBelow(position->GetSubBranchPos(n)));
    return deepest;
}

// A parent goes in before its subtopics, and a whole branch before the next sibling. The starting
// position itself is not added, and the list is appended to, not cleared.
void TreeOrder(IKQBranchPos* position, std::vector<IKQBranchPos*>& order)
{
    for (int n = 0; n < position->GetSubBranchPosCount(); ++n) {
        IKQBranchPos* sub = position->GetSubBranchPos(n);
        order.push_back(sub);
        TreeOrder(sub, order);
    }
}

}  // namespace page_export

// The zoom applies to the drawings and not to the margins: an area of 200 by 100 at zoom 0.5 with
// margins of 10 gives 120 by 70. The margins must therefore be set in params before the call.
TQKRect<double> CKQVozuDevViewController::ZoomedPictureRect(TQKRect<double> const& area,
                                                            SKQImageExportParams const& params)
{
    double const zoom = params.m_dZoom == 1.0 ? 1.0 : params.m_dZoom;
    TQKRect<double> size(0.0, 0.0, area.Width() * zoom, area.Height() * zoom);
    size.right += params.m_rcMargins.left + params.m_rcMargins.right;
    size.bottom += params.m_rcMargins.top + params.m_rcMargins.bottom;
    return size;
}

// Number 1 gives "Map.png" and number 2 gives "Map (2).png". The cleanup after a cancel builds the
// names again from the numbers, so base path and extension must stay the same throughout a run.
std::wstring CKQVozuDevViewController::ExportFileName(SKQImageExportParams const& params, int number)
{
    if (number <= 1)
        return params.m_sBasePath + L"." + params.m_sExtension;
    return params.m_sBasePath + L" (" + std::to_wstring(number) + L")." + params.m_sExtension;
}

bool CKQVozuDevViewController::SaveGraphicFile(std::wstring const& path, GYBMContext* bitmap, bool /*upright*/)
{
    // Bitmaps lie top row first, so the upright picture is the bitmap itself.
    if (path.empty() || bitmap == nullptr || !bitmap->IsValid())
        return false;
    return bitmap->SaveToFile(path.c_str(), GYGFT_UNKNOWN, 1.0);
}

std::vector<IQKDDrawing*> CKQVozuDevViewController::SelectedDrawingsForExport() const
{
    std::vector<IQKDDrawing*> drawings;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr;
    if (selection == nullptr)
        return drawings;
    for (unsigned n = 0; n < selection->drSize(); ++n)
        drawings.push_back(selection->drGet(n));
    // Adds the tails that join two selected topics. With A and B selected, a tail from A to B is
    // drawn too; with B alone it is left out, as it would lead to a topic that is not in the
    // picture.
    for (unsigned n = 0; n < selection->drSize(); ++n) {
        CQKDDrawing* drawing = selection->drGet(n);
        if (drawing == nullptr || !drawing->IsKindOf(&class_CKQTopicDrawing))
            continue;
        CKQTopicTail* tail = static_cast<CKQTopicDrawing*>(drawing)->GetTopicTail();
        if (tail == nullptr)
            continue;
        CQKDDrawing* source = tail->GetSource();
        CQKDDrawing* destination = tail->GetDestination();
        // The topic may be either end of its tail, so the end that is not this topic is the one to
        // test.
        CQKDDrawing* other = source == drawing ? destination : source;
        if (other != nullptr && other->IsSelected())
            drawings.push_back(tail);
    }
    return drawings;
}

// The caller owns the bitmap. Null stands for a missing draw manager, a size beyond the limits or
// a failed Create, and WriteNextPicture turns it into a failure, so callers need no test of their
// own. A null list in the last parameter is what the whole-page callers pass.
std::unique_ptr<GYBMContext> CKQVozuDevViewController::RenderExportPicture(TQKRect<double> const& size,
                                                                           TQKRect<double> const& margins,
                                                                           TQKRect<double> const& area,
                                                                           std::vector<IQKDDrawing*> const* only)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    // The size is tested before Create, so an oversized picture fails without its memory being
    // asked for.
    if (drawManager == nullptr || !page_export::WithinBitmapLimits(size))
        return nullptr;
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Create(size.Width(), size.Height(), GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    // The background has to go in before the drawings, or it would paint over them.
    FillContextBackground(bitmap.get());
    // This must stay a named local: it then lives through FillBMContext and ends at the return,
    // where an unnamed temporary would be gone before the drawing starts.
    KQSilentBackground silent(drawManager);
    drawManager->FillBMContext(bitmap.get(), margins, false, &area, nullptr, only);
    return bitmap;
}

// False covers a cancel, a missing bitmap and a failed save alike. DoExportGraphicFile asks the
// document again to tell a cancel from a failure.
bool CKQVozuDevViewController::WriteNextPicture(SKQImageExportParams* params, GYBMContext* bitmap)
{
    IKQPageDocument* document = GetKQDoc();
    // Cancel stops the export before its next file.
    if (bitmap == nullptr || (document != nullptr && document->IsProgressCancelled()))
        return false;
    // The counter goes up before the save, so a file that was only partly written still has its
    // number within the range the cleanup removes.
    ++params->m_nCounter;
    bool const written = SaveGraphicFile(ExportFileName(*params, params->m_nCounter), bitmap, true);
    if (document != nullptr)
        document->NextSubStepProgress();
    return written;
}

// Writes the whole page first, then the part pictures if they are wanted. The answer is the
// counter, or 0 on failure; as the counter sits in params and runs on from page to page, it is a
// total for the run and not for this page.
int CKQVozuDevViewController::ExportProjectToImages(SKQImageExportParams* params)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (params == nullptr || drawManager == nullptr)
        return 0;
    TQKRect<double> const area = drawManager->GetAllDrawingsBoundRect(false);
    // With a zoom each picture takes its size from its own area; without one all pictures share
    // the fixed output size.
    TQKRect<double> const size = params->m_nZoomMode != 0 ? ZoomedPictureRect(area, *params) : params->m_rcOutput;
    std::unique_ptr<GYBMContext> bitmap = RenderExportPicture(size, params->m_rcMargins, area, nullptr);
    if (!WriteNextPicture(params, bitmap.get()))
        return 0;
    if (params->m_nSinglePicture != 0)
        return params->m_nCounter;
    return ExportPartPictures(params) ? params->m_nCounter : 0;
}

// One picture per topic with subtopics (the topic and its direct
// subtopics), and one per lone floating topic, in tree order; each is
// written before the next is drawn, so one picture is in memory at a time.
bool CKQVozuDevViewController::ExportPartPictures(SKQImageExportParams* params)
{
    using namespace page_export;
    IKQBranchPos* root = PageRootBranchPos();
    // Root, central topic, main topics: nothing deeper, no part pictures.
    if (root == nullptr || LevelsBelow(root) <= 2)
        return true;
    // Take a root over C, C over M1 and M2, and M1 over S1 and S2, all with drawings. The order is
    // C, M1, S1, S2, M2, and two pictures follow: C with M1 and M2, then M1 with S1 and S2.
    std::vector<IKQBranchPos*> order;
    TreeOrder(root, order);
    for (IKQBranchPos* position : order) {
        auto* topic = dynamic_cast<CQKDDrawing*>(FindDrawingByBranchPos(position));
        // A position without a drawing gets no picture, but its subtopics are still visited, as
        // they have their own entries in the list.
        if (topic == nullptr)
            continue;
        int const subtopics = position->GetSubBranchPosCount();
        // A topic without subtopics already appears in its parent's picture, so it is skipped
        // unless it hangs directly from the root and is no main topic.
        if (subtopics == 0 && (position->GetParent() != root || position->IsMainTopic()))
            continue;
        std::vector<CQKDDrawing*> topics{topic};
        TQKRect<double> area = DrawingRect(topic);
        for (int n = 0; n < subtopics; ++n)
            if (auto* sub = dynamic_cast<CQKDDrawing*>(FindDrawingByBranchPos(position->GetSubBranchPos(n)))) {
                topics.push_back(sub);
                area.UnionizeWithRect(DrawingRect(sub));
            }
        std::vector<IQKDDrawing*> drawings(topics.begin(), topics.end());
        // The loop runs over topics because drawings grows inside it, which could invalidate the
        // loop's iterators.
        for (CQKDDrawing* drawing : topics) {
            CKQTopicTail* tail = static_cast<CKQTopicDrawing*>(drawing)->GetTopicTail();
            if (tail == nullptr)
                continue;
            CQKDDrawing* other = tail->GetSource() == drawing ? tail->GetDestination() : tail->GetSource();
            // A tail is drawn only if both ends are in this picture. The tail from the topic up to
            // its own parent drops out here, as the parent is not among the topics.
            if (std::find(topics.begin(), topics.end(), other) != topics.end())
                drawings.push_back(tail);
        }
        TQKRect<double> const size = params->m_nZoomMode != 0 ? ZoomedPictureRect(area, *params) : params->m_rcOutput;
        std::unique_ptr<GYBMContext> bitmap = RenderExportPicture(size, params->m_rcMargins, area, &drawings);
        if (!WriteNextPicture(params, bitmap.get()))
            return false;
    }
    return true;
}

// Passes the same params to each page, so file numbers continue across pages and no page
// overwrites another's pictures. The first page that fails ends the run with 0.
int CKQVozuDevViewController::ExportAllProjectsToImages(SKQImageExportParams* params, CKQViewManager* views)
{
    CKJProjectManager* projects = GetProjectManager();
    if (params == nullptr || views == nullptr || projects == nullptr)
        return 0;
    int const count = projects->GetProjectsCount();
    for (int index = 0; index < count; ++index) {
        CKJProject* project = projects->GetProjectByIndex(static_cast<unsigned>(index));
        // Controllers are looked up by the project's ID, not by its index in the list.
        CKQVozuDevViewController* page =
            project != nullptr ? views->GetController(static_cast<int>(project->GetID())) : nullptr;
        if (page == nullptr || page->ExportProjectToImages(params) < 1)
            return 0;
    }
    return 1;
}

// Answers 0 for success, 1 for failure and kCancelled for a cancel, the reverse of the export
// methods it calls, where 0 is failure.
int CKQVozuDevViewController::DoExportGraphicFile(SKQImageExportOptions const& options, CKQViewManager* views)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (drawManager == nullptr || options.m_sPath.empty())
        return 1;
    // The object choice is 0 for the selection, 1 for the whole page and 2 for the page with its
    // part pictures.
    bool const selectedOnly = options.m_nObjects == 0;
    TQKRect<double> const area = drawManager->GetAllDrawingsBoundRect(selectedOnly);

    SKQImageExportParams params;
    params.m_sBasePath = options.m_sPath;
    params.m_sExtension = options.m_sFormat;
    // Here the rectangle holds four thicknesses, one for each side, and not the edges of an area.
    params.m_rcMargins = TQKRect<double>(kExportMargin, kExportMargin, kExportMargin, kExportMargin);
    if (options.m_nSizeMode == 1) {
        params.m_nZoomMode = 1;
        // 150 per cent becomes 1.5; dividing by 100.0 keeps the fraction that an integer division
        // would drop.
        params.m_dZoom = options.m_nZoomPercent / 100.0;
        // At 100 per cent the picture keeps the drawings' size: the output
        // rectangle is set at every zoom, never left empty.
        params.m_rcOutput = ZoomedPictureRect(area, params);
    } else {
        params.m_rcOutput = TQKRect<double>(0.0, 0.0, options.m_nWidth, options.m_nHeight);
    }

    bool const severalFiles = !options.m_bCurrentPageOnly || options.m_nObjects == 2;
    if (severalFiles) {
        if (!page_export::MakeExportFolder(options.m_sPath))
            return 1;
        // The files carry the folder's own name: the path "/tmp/Map" leads to "/tmp/Map/Map.png"
        // and "/tmp/Map/Map (2).png".
        params.m_sBasePath = options.m_sPath + L"/" + page_export::LastComponent(options.m_sPath);
        if (options.m_nObjects != 1)
            params.m_nSinglePicture = 0;
        // Several files take a while: the progress shows, a picture a step,
        // and Cancel may stop the export between two pictures.
        IKQPageDocument* document = GetKQDoc();
        if (document != nullptr) {
            document->CreateProgressDialog(ControllerString(EControllerString::Processing));
            document->AllowProgressCancel();
            document->SetRangeProgress(0, page_export::kProgressRange);
            document->SetSubRangeKoefProgress(1.0);
            document->BeginSubRangeProgress(0);
        }
        int const result =
            options.m_bCurrentPageOnly ? ExportProjectToImages(&params) : ExportAllProjectsToImages(&params, views);
        // Read before the dialog is ended, so the answer does not depend on what the document
        // keeps afterwards. A cancel that comes after the last picture still counts and removes
        // the whole set.
        bool const cancelled = document != nullptr && document->IsProgressCancelled();
        if (document != nullptr) {
            document->EndSubRangeProgress();
            document->EndProgressDialog();
        }
        // A cancelled export leaves nothing of itself: the pictures it wrote
        // go, and the folder when it holds nothing else.
        if (cancelled) {
            // Files go before the folder, because rmdir refuses a folder that still holds
            // something.
            for (int number = 1; number <= params.m_nCounter; ++number)
                page_export::RemoveFile(ExportFileName(params, number));
            page_export::RemoveEmptyFolder(options.m_sPath);
            return page_export::kCancelled;
        }
        return result == 0 ? 1 : 0;
    }

    // The list is handed on by address, so it has to outlive the RenderExportPicture call.
    std::vector<IQKDDrawing*> const selected = selectedOnly ? SelectedDrawingsForExport() : std::vector<IQKDDrawing*>();
    std::unique_ptr<GYBMContext> bitmap =
        RenderExportPicture(params.m_rcOutput, params.m_rcMargins, area, selectedOnly ? &selected : nullptr);
    return WriteNextPicture(&params, bitmap.get()) ? 0 : 1;
}

// Both the export and the opening of its result read the dialog through here, so they work from
// the same path and format. The format must come without a dot, as ExportFileName adds one.
CKQVozuDevViewController::SKQImageExportOptions CKQVozuDevViewController::ExportOptionsOf(
    CKQImExportDlgData const& data)
{
    SKQImageExportOptions options;
    options.m_nObjects = data.m_Objects;
    options.m_nSizeMode = data.m_ImageSizeType;
    options.m_nZoomPercent = data.m_Zoom;
    options.m_nWidth = data.m_Width;
    options.m_nHeight = data.m_Height;
    options.m_bCurrentPageOnly = data.m_CurrentPageOnly;
    options.m_sPath = data.m_ImagePath;
    options.m_sFormat = data.GetImageExtensionName();
    return options;
}

TQKRect<double> CKQVozuDevViewController::PrepareExportGraphicFileData(CKQImExportDlgData& data) const
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr;
    bool const anySelected = selection != nullptr && selection->drSize() > 0;
    // Set before the draw manager is tested, so a page without one also has the selection choice
    // switched off.
    data.SetEnableExportSelected(anySelected, eValueStateKeep);
    if (drawManager == nullptr)
        return TQKRect<double>(0.0, 0.0, 0.0, 0.0);
    // The selection's bounds are used only if that choice is set and something is selected;
    // otherwise the size is that of the whole page, which matches what DoExportMap2GraphicFile
    // then exports.
    return drawManager->GetAllDrawingsBoundRect(data.m_Objects.GetValue() == 0 && anySelected);
}

int CKQVozuDevViewController::DoExportGraphicFile(CKQImExportDlgData const& data, CKQViewManager* views)
{
    return DoExportGraphicFile(ExportOptionsOf(data), views);
}

CQKDialogFactory* CKQVozuDevViewController::GetDialogFactory() const
{
    IKQPageDocument* document = GetKQDoc();
    return document != nullptr ? document->GetDialogFactory() : nullptr;
}

// Fills the dialog with this page's state: the selection choice, the current size and the page
// count, which is 1 without a project manager.
void CKQVozuDevViewController::PrepareExportGraphicFileData(CKQImExportDlgController& dialog) const
{
    CKQImExportDlgData* data = dialog.GetImExportData();
    if (data == nullptr)
        return;
    TQKRect<double> const bounds = PrepareExportGraphicFileData(*data);
    dialog.SetCurrentSize(TQKSize<double>(bounds.Width(), bounds.Height()));
    CKJProjectManager* projects = GetProjectManager();
    dialog.SetPageCount(projects != nullptr ? projects->GetProjectsCount() : 1);
}

void CKQVozuDevViewController::PrepareExportGraphicFileData() const
{
    CQKDialogFactory* factory = GetDialogFactory();
    // dynamic_cast passes a null pointer through, so a missing dialog and one of another type both
    // end as null.
    auto* dialog = factory != nullptr ? dynamic_cast<CKQImExportDlgController*>(
                                            factory->GetDlgController(CKQImExportDlgController::kDialogID))
                                      : nullptr;
    if (dialog != nullptr)
        PrepareExportGraphicFileData(*dialog);
}

// Runs the whole dialog export: the page's state goes into the dialog before it is shown, the
// choices are read back after it closes, and the result is opened if the user asked for that. A
// dismissed dialog answers 1, just as a failure does.
int CKQVozuDevViewController::DoExportMap2GraphicFile()
{
    CQKDialogFactory* factory = GetDialogFactory();
    auto* dialog = factory != nullptr ? dynamic_cast<CKQImExportDlgController*>(
                                            factory->GetDlgController(CKQImExportDlgController::kDialogID))
                                      : nullptr;
    CKQImExportDlgData* data = dialog != nullptr ? dialog->GetImExportData() : nullptr;
    if (data == nullptr)
        return 1;
    PrepareExportGraphicFileData(*dialog);
    if (dialog->DoModal() == 0)
        return 1;
    // A selection choice the page cannot serve (the window kept it from an
    // earlier page) exports the whole page rather than an empty picture.
    if (data->m_Objects.GetValue() == 0 && !data->m_EnableExportSelected.GetValue())
        data->SetObjects(1, eValueStateKeep);
    IKQPageDocument* document = GetKQDoc();
    int const result = DoExportGraphicFile(*data, document != nullptr ? document->GetViewManager() : nullptr);
    // A cancelled export is nonzero too, so nothing is opened after its files have been removed.
    if (result != 0 || !data->m_ShowAfterExport.GetValue())
        return result;
    SKQImageExportOptions const options = ExportOptionsOf(*data);
    // Must stay the same test as severalFiles in DoExportGraphicFile, or the path opened here
    // would not be the one written.
    bool const folder = !options.m_bCurrentPageOnly || options.m_nObjects == 2;
    std::wstring const path = folder ? options.m_sPath : options.m_sPath + L"." + options.m_sFormat;
    // An opener that has been set takes the place of the application's functions; with neither,
    // the export still succeeds and nothing opens.
    if (m_exportOpener) {
        m_exportOpener(path, folder);
    } else if (IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions()) {
        folder ? functions->OpenFolder(path) : functions->OpenFile(path);
    }
    return result;
}
