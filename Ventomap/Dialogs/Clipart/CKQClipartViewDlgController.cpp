/*
 * Keeps the clipart browser in step with the map's selection and carries a chosen picture to the
 * map or the clipboard. A selection change stores the drawings and their page, puts the first
 * drawing's picture ID into the dialog data and refreshes the dialog. The insert actions work on
 * that stored page until ForgetPage or SetNoTarget drops it. Pictures are looked up by ID in the
 * clipart manager at the moment of use, and an ID without a picture ends the action.
 */
#include "CKQClipartViewDlgController.h"

#include <cstdint>

#include "CKQClipartManager.h"
#include "CKQClipartViewDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "ClipboardFormats.h"
#include "CQKDialog.h"
#include "CQKPreferencesArch.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKClipboardController.h"
#include "KQClipartBrowser.h"
#include "KQPictureCopy.h"

namespace {

constexpr const wchar_t* kPreferences = L"Preferences";
constexpr const wchar_t* kPreferredKey = L"CurrentClipartCollection";

// A deleted drawing does not count as a topic, so a selection that still holds one is passed over.
bool IsTopic(CQKDDrawing const* drawing)
{
    return drawing != nullptr && !drawing->IsDelete() && drawing->IsKindOf(&class_CKQTopicDrawing);
}

int ReadPreferredCollection()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    QKLong value = -1;
    if (!archive.OpenBlock(kPreferences))
        return -1;
    // A missing key means no choice, -1, like a missing block. Once opened, the block is closed on
    // both paths.
    if (!archive.ReadValue(kPreferredKey, value))
        value = -1;
    archive.CloseBlock();
    return static_cast<int>(value);
}

}  // namespace

CKQClipartViewDlgController::CKQClipartViewDlgController(CKQClipartManager& clipart)
    : m_pImageList(std::make_unique<CVJImageList>(false, 0)),
      m_nPreferredCollection(ReadPreferredCollection()),
      m_clipart(clipart)
{
}

CKQClipartViewDlgController::~CKQClipartViewDlgController() = default;

// The preferred collection is used only while it exists. With 6 collections, a preference of 2
// shows 2, while -1 or 7 falls back to index 4; with 3 collections and no preference, index 0
// shows.
CQKDlgData* CKQClipartViewDlgController::MakeDlgData() const
{
    auto* data = new CKQClipartViewDlgData;
    std::vector<std::wstring> folders;
    m_clipart.GetClipartNames(folders);
    const int count = static_cast<int>(folders.size());
    int shown = 0;
    if (m_nPreferredCollection != -1 && m_nPreferredCollection < count)
        shown = m_nPreferredCollection;
    else if (count > kPreferredWithoutChoice)
        shown = kPreferredWithoutChoice;
    data->m_CurrentClipart.Init(shown);
    data->SetListener(const_cast<CKQClipartViewDlgController*>(this));
    return data;
}

CKQClipartViewDlgData* CKQClipartViewDlgController::GetClipartData() const
{
    return static_cast<CKQClipartViewDlgData*>(GetDlgData());
}

void CKQClipartViewDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                         CKQVozuDevViewController* page)
{
    m_drawings = drawings;
    m_pPage = page;
    CKQClipartViewDlgData* data = GetClipartData();
    if (data == nullptr)
        return;
    // Only the first drawing decides the picture marked in the browser; -1, no picture, stands
    // when it is no topic or has no branch position.
    int picture = -1;
    if (!m_drawings.empty() && IsTopic(m_drawings.front()) && m_pPage != nullptr)
        if (IKQBranchPos* position = m_pPage->FindBranchPosByDrawing(m_drawings.front()))
            picture = position->GetBranch()->GetImageID();
    data->SetCurrentSelection(picture, eValueStateKeep);
    if (GetDialog() != nullptr)
        GetDialog()->DlgData2Controls();
}

void CKQClipartViewDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // Another page going away leaves the selection alone. The drawings go together with their
    // page, because they are plain pointers this controller does not own.
    if (page != nullptr && page == m_pPage) {
        m_drawings.clear();
        m_pPage = nullptr;
    }
}

void CKQClipartViewDlgController::SetNoTarget()
{
    // The call takes a non-const reference, which a temporary could not bind to, hence the named
    // empty list.
    std::vector<CQKDDrawing*> none;
    OnChangeTopicSelection(none, nullptr);
}

void CKQClipartViewDlgController::EraseImageList()
{
    // Emptied, not replaced: the grid keeps pointing at this list.
    m_pImageList->Clear();
}

bool CKQClipartViewDlgController::IsDrawingArrayHasTopics() const
{
    // One topic anywhere in the selection is enough, unlike the picture shown, which follows the
    // first drawing alone.
    for (CQKDDrawing const* drawing : m_drawings)
        if (IsTopic(drawing))
            return true;
    return false;
}

void CKQClipartViewDlgController::DoActionWithSelectedImage(int id)
{
    if (m_pPage == nullptr || id < 0)
        return;
    CQKStateUndoManager* undo = m_pPage->GetKQDoc() != nullptr ? m_pPage->GetKQDoc()->GetStateUndoManager() : nullptr;
    CKQVozuDevDrawManager* map = m_pPage->GetVozuDevDrawManager();
    if (undo == nullptr || map == nullptr)
        return;
    // The picture must be there to be measured; a collection still loading
    // answers with nothing.
    if (m_clipart.GetImageByID(id) == nullptr)
        return;
    // A copy, so the loop stays valid should a change below lead back to OnChangeTopicSelection
    // and replace m_drawings.
    const std::vector<CQKDDrawing*> drawings = m_drawings;
    // Every early return lies above this line, so the group is always closed by EndGroup; inside
    // the loop, drawings that cannot take a picture are skipped.
    undo->BeginGroup(nullptr);
    for (CQKDDrawing* drawing : drawings) {
        if (!IsTopic(drawing))
            continue;
        IKQBranchPos* position = m_pPage->FindBranchPosByDrawing(drawing);
        if (position == nullptr || position->GetBranch() == nullptr)
            continue;
        position->GetBranch()->SetImageID(id, false);
        // The size is worked out again for the new ID, or the topic would keep the measure of the
        // picture it had before.
        position->GetBranch()->SetImageSize(map->CalcEmbeddedImageDim(id), false);
    }
    undo->EndGroup();
}

void CKQClipartViewDlgController::InsertAsPicture(int id)
{
    GYBMContext* picture = m_clipart.GetImageByID(id);
    if (picture == nullptr || m_pPage == nullptr)
        return;
    // The map's picture is a copy of its own: the manager keeps its bitmap.
    std::unique_ptr<GYBMContext> copy = KQCopyPicture(*picture);
    if (copy == nullptr)
        return;
    // Ownership of the copy passes to the shared pointer, so the page can hold it without
    // depending on the manager's picture.
    m_pPage->PasteBitmap(std::shared_ptr<GYBMContext>(std::move(copy)), nullptr, nullptr, false, false);
}

void CKQClipartViewDlgController::CopyClipart(int id)
{
    GYBMContext* picture = m_clipart.GetImageByID(id);
    // A clipboard handed in through SetClipboardController goes before the process's own.
    IQKClipboardController* clipboard =
        m_pClipboard != nullptr ? m_pClipboard : IQKClipboardController::GetClipboardController();
    if (picture == nullptr || clipboard == nullptr)
        return;
    // Opening for writing empties the clipboard: what was there before
    // never travels with the picture.
    if (!clipboard->Open(IQKClipboardController::kOpenWrite))
        return;
    // A fixed four-byte word, so the stored ID's length does not follow the platform's int.
    const std::int32_t word = id;
    clipboard->PutData(cbdf_id_CBF_KQ_CLIPART, &word, sizeof word);
    clipboard->PutBitmap(*picture);
    clipboard->Close();
}

int CKQClipartViewDlgController::GetViewMode() const
{
    return GetClipartData() != nullptr ? GetClipartData()->GetViewMode() : -1;
}

int CKQClipartViewDlgController::GetCurrentClipart() const
{
    return GetClipartData() != nullptr ? GetClipartData()->GetCurrentClipart() : -1;
}

void CKQClipartViewDlgController::SetCurrentClipart(int index, EValueState state)
{
    if (CKQClipartViewDlgData* data = GetClipartData())
        data->SetCurrentClipart(index, state);
}

void CKQClipartViewDlgController::SetViewMode(int mode, EValueState state)
{
    if (CKQClipartViewDlgData* data = GetClipartData())
        data->SetViewMode(mode, state);
}

void CKQClipartViewDlgController::DoChangeMode(int mode)
{
    // The cast gives null both without a dialog and for a dialog that is no clipart browser; the
    // mode change is then dropped.
    if (auto* browser = dynamic_cast<KQClipartBrowser*>(GetDialog()))
        browser->DoChangeMode(mode);
}

void CKQClipartViewDlgController::DlgData2Controls()
{
    if (GetDialog() != nullptr)
        GetDialog()->DlgData2Controls();
}
