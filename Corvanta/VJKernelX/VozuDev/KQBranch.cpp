#include "KQBranch.h"

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "KQBranchPos.h"
#include "KQEventManager.h"
#include "KQTypes.h"
#include "KQUpdateBracket.h"
#include "QKUsualCast.h"

#include <algorithm>
#include <vector>

CKQBranchProp const& CKQBranch::Fields() const
{
    static CKQBranchProp const kDeleted;
    // Every look at a topic passes here.
    auto const* pData = data_t<CKQBranchProp>();
    return pData != nullptr ? *pData : kDeleted;
}

CKQBranchManager* CKQBranch::Manager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKQBranchManager>() : nullptr;
}

IKJTask* CKQBranch::GetTask() { return GetTaskIn(); }

CKQBranchPos* CKQBranch::GetMasterBranchPos() const
{
    CKJTask* pTask = GetTaskIn();
    CKQBranchManager* pManager = Manager();
    if (pTask == nullptr || pManager == nullptr)
        return nullptr;
    return pManager->GetBranchPos(pTask->GetTreeItemMasterIn());
}

IKQBranchPos* CKQBranch::FindBranchPosByPage(IKJProject* pPage)
{
    CKJTask* pTask = GetTaskIn();
    CKQBranchManager* pManager = Manager();
    if (pTask == nullptr || pManager == nullptr)
        return nullptr;
    // Asked for every topic event a page's views take.
    return pManager->GetBranchPos(QKUsualCast<CKJTreeItem, CKJTreeItem>(pTask->FindTreeItemForTaskByProjectIn(pPage)));
}

// --- Setters of the branch manager -------------------------------------------------

void CKQBranch::SetDataContain(int nType, bool bOn)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetDataContain(this, nType, bOn);
}

void CKQBranch::SetCallout(bool bOn)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetCallout(this, bOn);
}

void CKQBranch::SetSize(TQKSize<double> const& szSize)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetSize(this, szSize);
}

void CKQBranch::SetPadding(double dValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetPadding(this, dValue);
}

void CKQBranch::SetSubtopicAlignment(int nValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetSubtopicAlignment(this, nValue);
}

void CKQBranch::SetSubtopicSpacingH(double dValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetSubtopicSpacingH(this, dValue);
}

void CKQBranch::SetSubtopicSpacingV(double dValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetSubtopicSpacingV(this, dValue);
}

void CKQBranch::SetGrowthDirection(int nValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetGrowthDirection(this, nValue);
}

void CKQBranch::SetSubtopicOrder(int nValue)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetSubtopicOrder(this, nValue);
}

void CKQBranch::DeleteSymbol(int nSymbol)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->DeleteSymbol(this, nSymbol);
}

void CKQBranch::DeleteSymbolByIndex(int nIndex)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->DeleteSymbolByIndex(this, nIndex);
}

void CKQBranch::DoForTaskComplete(double dFraction)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->DoForTaskComplete(this, dFraction);
}

// Placing a completion symbol completes the task to that degree.
void CKQBranch::InsertSymbol(int nSymbol, int nIndex)
{
    CKQBranchManager* pManager = Manager();
    if (pManager == nullptr)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    pManager->ProcessingSymbol(this, nSymbol);
    pManager->InsertSymbol(this, nSymbol, nIndex);
}

// Direct writes serve a picture being set up: no bracket, no event.
void CKQBranch::SetImageID(int nID, bool bDirect)
{
    if (!bDirect) {
        if (CKQBranchManager* pManager = Manager())
            pManager->SetImageID(this, nID);
    } else if (ReadData() != nullptr && ReadData()->m_nImageID != nID) {
        Data()->m_nImageID = nID;
    }
}

void CKQBranch::SetImageSize(TQKSize<double> const& szSize, bool bDirect)
{
    if (!bDirect) {
        if (CKQBranchManager* pManager = Manager())
            pManager->SetImageSize(this, szSize);
    } else if (ReadData() != nullptr && !(ReadData()->m_szImageSize == szSize)) {
        Data()->m_szImageSize = szSize;
    }
}

void CKQBranch::SetIconsState(int nState)
{
    if (ReadData() != nullptr && ReadData()->m_nIconsState != nState)
        Data()->m_nIconsState = nState;
}

// A topic without a task changes silently; an unchanged value posts nothing.
void CKQBranch::SetTaskFlags(int nFlag, bool bOn)
{
    if (ReadData() == nullptr)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    if (nFlag == 0)
        EmptyComplete();
    int const nOld = Fields().m_nTaskFlags;
    int const nNew = nFlag == 0 ? 0 : bOn ? (nOld | nFlag) : (nOld & ~nFlag);
    if (nNew == nOld)
        return;
    CKQBranchManager* pManager = Manager();
    if (GetTaskIn() != nullptr && pManager != nullptr)
        pManager->Events()->AddEventBranchUpdateTaskFlags(this);
    Data()->m_nTaskFlags = nNew;
}

void CKQBranch::EmptyComplete()
{
    std::vector<int> const& aSymbols = Fields().m_vecSymbols;
    auto const found = std::find_if(aSymbols.begin(), aSymbols.end(), [](int nSymbol) {
        return nSymbol >= KQCompletionSymbol::First && nSymbol <= KQCompletionSymbol::Last;
    });
    if (found == aSymbols.end())
        return;
    DeleteSymbol(*found);
    SetTaskFlags(KQTaskFlags::Complete, false);
}

// --- Outline numbers -------------------------------------------------------------

namespace {

// Written backwards, as the walk up the tree meets the places.
void AppendReversed(std::wstring& sText, long nValue)
{
    unsigned long nMagnitude = nValue < 0 ? 0UL - static_cast<unsigned long>(nValue) : static_cast<unsigned long>(nValue);
    do {
        sText += static_cast<wchar_t>(L'0' + nMagnitude % 10);
        nMagnitude /= 10;
    } while (nMagnitude != 0);
    if (nValue < 0)
        sText += L'-';
}

}  // namespace

// Every topic a view measures asks for its number, so the number is built
// in one string on the way up: the root (level -1) and the level-0 item
// at its top carry no number.
std::wstring KQOutlineNumber(CKJTreeItem* pItem)
{
    std::wstring sNumber;
    CKJTreeItem* pParent = pItem != nullptr ? pItem->GetParentIn() : nullptr;
    for (CKJTreeItem* p = pItem; p != nullptr && pParent != nullptr;) {
        CKJTreeItem* pGrandParent = pParent->GetParentIn();
        if (pGrandParent == nullptr)
            break;
        if (!sNumber.empty())
            sNumber += L'.';
        AppendReversed(sNumber, static_cast<long>(p->GetPos()) + 1);
        p = pParent;
        pParent = pGrandParent;
    }
    std::reverse(sNumber.begin(), sNumber.end());
    return sNumber;
}

// Computed from the tree each time and never written while the map is in
// use: the views ask for every topic they measure, and a write would put
// every renumbered topic into the undo step. The archive gets it fresh.
std::wstring CKQBranch::OutlineNumber(bool bCallout) const
{
    CKJTask* pTask = GetTaskIn();
    if (bCallout || pTask == nullptr)
        return std::wstring();
    return KQOutlineNumber(pTask->GetTreeItemMasterIn());
}

std::wstring CKQBranch::GetAutoNumber() { return OutlineNumber(false); }

// --- Archive ---------------------------------------------------------------------

namespace {

// A count read from the archive: negative counts are invalid, and no more
// 32-bit items can follow than the bytes left hold.
bool ReadCount(CQKArch* pArchive, CQKObjectManager_RTTITyped* pObjects, QKLong& nCount)
{
    *pArchive >> nCount;
    if (pArchive->HasError())
        return false;
    if (nCount < 0) {
        pArchive->SetError(EQKArchError::InvalidValue);
        return false;
    }
    return pObjects->CheckReadCount(pArchive, nCount, sizeof(QKLong));
}

// The fixed parts of the record: sizes, task, flags and the two counts
// before the lists; picture, layout settings, callout and the text's count
// after them. A record cut short fails instead of reading zeros.
constexpr QKULong kHeadBytes = 4 * 8 + 4 + 4 + 4;
constexpr QKULong kTailBytes = 4 + 8 + 4 + 8 + 8 + 4 + 4 + 1 + 4;

}  // namespace

void CKQBranch::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || ReadData() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        CKQBranchProp const& data = *ReadData();
        TQKSize<double> szSize = data.m_szSize;
        TQKSize<double> szImageSize = data.m_szImageSize;
        szSize.Serialize(*pArchive);
        szImageSize.Serialize(*pArchive);
        pObjects->_WriteObjectPtr(pArchive, data.m_pTask);
        *pArchive << static_cast<QKLong>(data.m_nTaskFlags) << static_cast<QKLong>(data.m_setDataContain.size());
        for (int nType : data.m_setDataContain)
            *pArchive << static_cast<QKLong>(nType);
        *pArchive << static_cast<QKLong>(data.m_vecSymbols.size());
        for (int nSymbol : data.m_vecSymbols)
            *pArchive << static_cast<QKLong>(nSymbol);
        *pArchive << static_cast<QKLong>(data.m_nImageID) << data.m_dPadding
                  << static_cast<QKLong>(data.m_nSubtopicAlignment) << data.m_dSubtopicSpacingH
                  << data.m_dSubtopicSpacingV << static_cast<QKLong>(data.m_nGrowthDirection)
                  << static_cast<QKLong>(data.m_nSubtopicOrder) << data.m_bCallout << OutlineNumber(data.m_bCallout);
        return;
    }

    if (!pObjects->CheckReadCount(pArchive, 1, kHeadBytes))
        return;
    CKQBranchProp& data = *Data();
    data.m_szSize.Serialize(*pArchive);
    data.m_szImageSize.Serialize(*pArchive);
    pObjects->_ReadObjectPtr(pArchive, data.m_pTask, true);
    QKLong nValue = 0;
    *pArchive >> nValue;
    data.m_nTaskFlags = nValue;
    data.m_setDataContain.clear();
    data.m_vecSymbols.clear();
    QKLong nCount = 0;
    if (!ReadCount(pArchive, pObjects, nCount))
        return;
    for (; nCount > 0; --nCount) {
        *pArchive >> nValue;
        data.m_setDataContain.insert(nValue);
    }
    if (!ReadCount(pArchive, pObjects, nCount))
        return;
    data.m_vecSymbols.reserve(static_cast<std::size_t>(nCount));
    for (; nCount > 0; --nCount) {
        *pArchive >> nValue;
        data.m_vecSymbols.push_back(nValue);
    }
    if (!pObjects->CheckReadCount(pArchive, 1, kTailBytes))
        return;
    *pArchive >> nValue;
    data.m_nImageID = nValue;
    *pArchive >> data.m_dPadding >> nValue;
    data.m_nSubtopicAlignment = nValue;
    *pArchive >> data.m_dSubtopicSpacingH >> data.m_dSubtopicSpacingV >> nValue;
    data.m_nGrowthDirection = nValue;
    *pArchive >> nValue;
    data.m_nSubtopicOrder = nValue;
    *pArchive >> data.m_bCallout >> data.m_strAutoNumber;
}
