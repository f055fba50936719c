/*
 * Runs the sort sheet for one page and, when the answer field turns to OK, sorts and rearranges
 * that page's central topic. RunSheet stores the target before the sheet runs, the data object
 * reports its changes to OnChangeValueState, and that calls Sort. The static helpers translate the
 * sheet's choices into the numbers the branch manager takes.
 */
#include "CKQSortDlgController.h"

#include <algorithm>

#include "CKQSortDlgData.h"
#include "CKQVozuDevViewController.h"
#include "CQKStateUndoManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "KQBranchManager.h"

CQKDlgData* CKQSortDlgController::MakeDlgData() const
{
    auto* data = new CKQSortDlgData;
    // MakeDlgData is const but the listener is not, hence the cast.
    data->SetListener(const_cast<CKQSortDlgController*>(this));
    return data;
}

CKQSortDlgData* CKQSortDlgController::GetSortData() const
{
    return static_cast<CKQSortDlgData*>(GetDlgData());
}

int CKQSortDlgController::RunSheet(CKQVozuDevViewController* page)
{
    // The data outlives the sheet, so the last kOK would still stand here. Resetting it cannot
    // sort, because the handler acts on kOK alone.
    if (CKQSortDlgData* data = GetSortData())
        data->SetDialogResult(CKQSortDlgData::kOpen, eValueStateKeep);
    m_pTarget = page;
    return DoModal();
}

void CKQSortDlgController::OnChangeValueState(CQKBaseValueState* state, QKLong fieldID)
{
    CKQSortDlgData* data = GetSortData();
    // Every field reports ID 0: only the answer itself sorts.
    if (fieldID != 0 || data == nullptr || state != &data->m_DialogResult ||
        data->GetDialogResult() != CKQSortDlgData::kOK)
        return;
    Sort();
}

int CKQSortDlgController::SortType(int sortBy)
{
    constexpr int kFirstType = 6;
    // The clamp keeps the result within 6 to 9: key 2 gives 8, and a stray 7 counts as 3 and gives
    // 9.
    return kFirstType + std::clamp(sortBy, 0, 3);
}

int CKQSortDlgController::SortDepth(int depth, int level)
{
    switch (depth) {
    case CKQSortDlgData::kOneLevel:
        return 1;
    case CKQSortDlgData::kAllLevels:
        return -1;
    default:
        // An unknown depth is treated like kLevels; a level of 3 gives 3, and 0 gives 1.
        return std::max(level, 1);
    }
}

void CKQSortDlgController::Sort()
{
    CKQSortDlgData* data = GetSortData();
    // Each step needs the one before it, so a non-null central also proves that target, document
    // and kernel exist.
    IKQPageDocument* document = m_pTarget != nullptr ? m_pTarget->GetKQDoc() : nullptr;
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    auto* branches = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKQBranchManager>() : nullptr;
    IKQBranchPos* central = branches != nullptr ? branches->FindMainIdea(m_pTarget->GetProject()) : nullptr;
    if (data == nullptr || central == nullptr || central->GetBranch() == nullptr)
        return;
    CQKStateUndoManager* undo = document->GetStateUndoManager();
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // The page draws no thumbnail while topics move; the earlier setting is kept and put back
    // before the redraw.
    bool const wasSuppressed = m_pTarget->SetNotUpdateThumbnail(true);
    IKQBranch* centralTopic = central->GetBranch();
    kernel->BeginUpdate();
    branches->MakeSortWrapper(central, SortType(data->GetSortBy()), SortDepth(data->GetDepth(), data->GetLevel()),
                              data->GetOrder());
    // The layout runs after the sort and inside the same kernel update and undo group, so one undo
    // takes back both.
    branches->ArrangeBranches(central, centralTopic->GetGrowthDirection(), centralTopic->GetSubtopicOrder());
    kernel->EndUpdate();
    m_pTarget->SetNotUpdateThumbnail(wasSuppressed);
    m_pTarget->UpdateThumbnail();
    if (undo != nullptr)
        undo->EndGroup();
}
