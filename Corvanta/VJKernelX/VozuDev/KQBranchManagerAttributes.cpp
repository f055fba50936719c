// The branch manager's changes of a topic's own data: each in its own
// kernel update, announced by the event posted before the record is
// written; an equal value changes nothing and posts nothing.

#include "KJTask.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "KQUpdateBracket.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A completion symbol, the fraction it sets on the task and from which
// fraction it is chosen (up to the next row's).
struct SCompletionStep {
    int symbol;
    double fraction;
};

// Both columns rise from row to row, and CompletionSymbolFor depends on it: the last row that does
// not exceed the fraction wins, so a row out of order would shadow its neighbours.
constexpr SCompletionStep kCompletionSteps[] = {
    {81, 0.0}, {82, 0.1}, {83, 0.25}, {84, 0.35}, {85, 0.5}, {86, 0.65}, {87, 0.75}, {88, 0.9}, {89, 1.0},
};

bool IsCompletionSymbol(int nSymbol)
{
    return nSymbol >= KQCompletionSymbol::First && nSymbol <= KQCompletionSymbol::Last;
}

}  // namespace

int CKQBranchManager::CompletionSymbolFor(double dFraction)
{
    int nSymbol = kCompletionSteps[0].symbol;
    for (SCompletionStep const& step : kCompletionSteps)
        if (step.fraction <= dFraction)
            nSymbol = step.symbol;
    return nSymbol;
}

// An unknown symbol gives 0.0, the same answer as 81, so a caller that must tell them apart checks
// the symbol first, as ProcessingSymbol does.
double CKQBranchManager::CompletionOf(int nSymbol)
{
    auto const found = std::find_if(std::begin(kCompletionSteps), std::end(kCompletionSteps),
                                    [nSymbol](SCompletionStep const& step) { return step.symbol == nSymbol; });
    return found != std::end(kCompletionSteps) ? found->fraction : 0.0;
}

// The shared body of the plain setters: pField picks the member of the record, and post sends the
// event that fits it. Values are compared with ==, so doubles that differ in the last digit count
// as a change.
template <class T, class Post>
void CKQBranchManager::ChangeField(CKQBranch* pBranch, T CKQBranchProp::*pField, T const& value, Post post)
{
    // The comparison goes through ReadData, so Data is not asked for until a change is certain.
    // The null tests must stay in front of it.
    if (pBranch == nullptr || pBranch->ReadData() == nullptr || pBranch->ReadData()->*pField == value)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    post(Events());
    pBranch->Data()->*pField = value;
}

void CKQBranchManager::SetSize(CKQBranch* pBranch, TQKSize<double> const& szSize)
{
    // GetModSize is called inside the lambda, which runs before ChangeField writes the record, so
    // the event is given the size from before the change.
    ChangeField(pBranch, &CKQBranchProp::m_szSize, szSize, [pBranch](CKQEventManager* pEvents) {
        pEvents->AddEventBranchUpdateSize(pBranch, pBranch->GetModSize());
    });
}

void CKQBranchManager::SetCallout(CKQBranch* pBranch, bool bOn)
{
    ChangeField(pBranch, &CKQBranchProp::m_bCallout, bOn,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdate(pBranch); });
}

void CKQBranchManager::SetPadding(CKQBranch* pBranch, double dValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_dPadding, dValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateInnerSpacing(pBranch); });
}

void CKQBranchManager::SetSubtopicAlignment(CKQBranch* pBranch, int nValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_nSubtopicAlignment, nValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdate(pBranch); });
}

void CKQBranchManager::SetSubtopicSpacingH(CKQBranch* pBranch, double dValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_dSubtopicSpacingH, dValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateExternSpacing(pBranch); });
}

void CKQBranchManager::SetSubtopicSpacingV(CKQBranch* pBranch, double dValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_dSubtopicSpacingV, dValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateExternSpacing(pBranch); });
}

void CKQBranchManager::SetGrowthDirection(CKQBranch* pBranch, int nValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_nGrowthDirection, nValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateGrowingAndArrange(pBranch); });
}

void CKQBranchManager::SetSubtopicOrder(CKQBranch* pBranch, int nValue)
{
    ChangeField(pBranch, &CKQBranchProp::m_nSubtopicOrder, nValue,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateGrowingAndArrange(pBranch); });
}

void CKQBranchManager::SetImageID(CKQBranch* pBranch, int nID)
{
    ChangeField(pBranch, &CKQBranchProp::m_nImageID, nID,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateEmbImage(pBranch); });
}

void CKQBranchManager::SetImageSize(CKQBranch* pBranch, TQKSize<double> const& szSize)
{
    ChangeField(pBranch, &CKQBranchProp::m_szImageSize, szSize,
                [pBranch](CKQEventManager* pEvents) { pEvents->AddEventBranchUpdateEmbImage(pBranch); });
}

void CKQBranchManager::SetDataContain(CKQBranch* pBranch, int nType, bool bOn)
{
    // Membership in a set is no plain field, so ChangeField does not fit; the test against
    // IsDataContain keeps the same rule that a call without effect opens no update.
    if (pBranch == nullptr || pBranch->ReadData() == nullptr || pBranch->IsDataContain(nType) == bOn)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    Events()->AddEventBranchUpdateTaskFlags(pBranch);
    if (bOn)
        pBranch->Data()->m_setDataContain.insert(nType);
    else
        pBranch->Data()->m_setDataContain.erase(nType);
}

// --- Marker symbols --------------------------------------------------------------------

void CKQBranchManager::InsertSymbol(CKQBranch* pBranch, int nSymbol, int nIndex)
{
    // Keeps the list free of duplicates. A symbol already there stays at its place, even if nIndex
    // names another one.
    if (pBranch == nullptr || pBranch->ReadData() == nullptr)
        return;
    std::vector<int> const& aSymbols = pBranch->ReadData()->m_vecSymbols;
    if (std::find(aSymbols.begin(), aSymbols.end(), nSymbol) != aSymbols.end())
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    Events()->AddEventBranchUpdateSymbols(pBranch);
    std::vector<int>& aWritable = pBranch->Data()->m_vecSymbols;
    // In a list of two, index 1 inserts between them, while 2, -1 or anything larger appends.
    if (nIndex >= 0 && nIndex < static_cast<int>(aWritable.size()))
        aWritable.insert(aWritable.begin() + nIndex, nSymbol);
    else
        aWritable.push_back(nSymbol);
}

void CKQBranchManager::DeleteSymbol(CKQBranch* pBranch, int nSymbol)
{
    if (pBranch == nullptr || pBranch->ReadData() == nullptr)
        return;
    std::vector<int> const& aSymbols = pBranch->ReadData()->m_vecSymbols;
    auto const found = std::find(aSymbols.begin(), aSymbols.end(), nSymbol);
    // The position is handed on as an index, and DeleteSymbolByIndex opens the update and posts
    // the event; a symbol that is not in the list causes neither.
    if (found != aSymbols.end())
        DeleteSymbolByIndex(pBranch, static_cast<int>(found - aSymbols.begin()));
}

void CKQBranchManager::DeleteSymbolByIndex(CKQBranch* pBranch, int nIndex)
{
    if (pBranch == nullptr || nIndex < 0 || nIndex >= pBranch->GetSymbolCount())
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    Events()->AddEventBranchUpdateSymbols(pBranch);
    std::vector<int>& aSymbols = pBranch->Data()->m_vecSymbols;
    aSymbols.erase(aSymbols.begin() + nIndex);
}

// --- Completion ------------------------------------------------------------------------

void CKQBranchManager::ProcessingSymbol(CKQBranch* pBranch, int nSymbol)
{
    // The way from symbol to task, where DoForTaskComplete goes from fraction to symbol. The
    // symbol list itself is not touched here.
    if (pBranch == nullptr || !IsCompletionSymbol(nSymbol))
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    // The flag is set for 81 as well, whose fraction is 0.0, and also when the topic has no task.
    // Symbol 85 sets the flag and then 0.5 on the task.
    pBranch->SetTaskFlags(KQTaskFlags::Complete, true);
    if (CKJTask* pTask = pBranch->GetTaskIn())
        pTask->SetComplete(CompletionOf(nSymbol));
}

// Leaves the one completion symbol of the fraction; the task's own
// percentage is the caller's to set.
void CKQBranchManager::DoForTaskComplete(CKQBranch* pBranch, double dFraction)
{
    // Written as a negated range so that a NaN is turned away too; testing for below 0.0 or above
    // 1.0 would let it through.
    if (pBranch == nullptr || !(dFraction >= 0.0 && dFraction <= 1.0))
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    int const nChosen = CompletionSymbolFor(dFraction);
    // For 0.6 the chosen symbol is 85: it is appended if missing and keeps its place if present,
    // while the other completion symbols are removed. Symbols outside the range stay as they are.
    for (int nSymbol = KQCompletionSymbol::First; nSymbol <= KQCompletionSymbol::Last; ++nSymbol) {
        if (nSymbol == nChosen)
            InsertSymbol(pBranch, nSymbol, -1);
        else
            DeleteSymbol(pBranch, nSymbol);
    }
}

// --- Icons state --------------------------------------------------------------------------

void CKQBranchManager::SetIconsState(int nState, CKQBranch* pBranch)
{
    if (!m_bAdvancedIconsMode || pBranch == nullptr)
        return;
    // State and size are read before SetIconsState, since afterwards the old values could no
    // longer be told.
    bool const bHadNone = pBranch->GetIconsState() == 0;
    TQKSize<double> const szSize = pBranch->GetModSize();
    pBranch->SetIconsState(nState);
    // The old size is remembered for the topic's appearances just when the state crosses between
    // zero and non-zero: 0 to 2 or 2 to 0 does it, 1 to 2 does not.
    if (bHadNone != (nState == 0))
        for (CKQBranchPos* pPos : GetAppearances(pBranch))
            RememberOldSize(pPos, szSize);
}
