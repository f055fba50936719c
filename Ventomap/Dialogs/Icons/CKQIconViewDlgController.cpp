/*
 * Runs the icons palette: holds the topics it acts on, shows the symbols they share as selected
 * and turns a click into symbol changes on the page. A selection change stores targets, document
 * and page, loads the picture list, then recomputes the selected symbols and refreshes the window.
 * The symbol set changes from two sides: a choice in the palette passes through OnChangeValueState
 * to the symbol manager, a change made elsewhere arrives through OnNotify and FollowSet. Targets,
 * document and page are raw pointers, so a page that goes must be reported through ForgetPage.
 */
#include "CKQIconViewDlgController.h"

#include <algorithm>

#include "CKQIconViewDlgData.h"
#include "CKQSymbolManager.h"
#include "CKQUpdateQuickSymbolsStyle.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "QKDDrawing.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "IQKStringManager.h"
#include "NumberedStrings.h"

namespace {

bool Carries(IKQBranch& topic, int symbol)
{
    for (int i = 0, count = topic.GetSymbolCount(); i < count; ++i)
        if (topic.GetSymbol(i) == symbol)
            return true;
    return false;
}

}  // namespace

CKQIconViewDlgController::CKQIconViewDlgController(CKQSymbolManager* symbols) : m_pSymbols(symbols)
{
    if (m_pSymbols != nullptr)
        m_pSymbols->AddListener(this);
}

CKQIconViewDlgController::~CKQIconViewDlgController()
{
    // The manager is not owned and can outlive the palette; a listener left registered would be
    // called after its destruction.
    if (m_pSymbols != nullptr)
        m_pSymbols->RemoveListener(this);
}

CQKDlgData* CKQIconViewDlgController::MakeDlgData() const
{
    auto* data = new CKQIconViewDlgData;
    data->m_IconStyle.Init(m_pSymbols != nullptr ? m_pSymbols->GetSymbolSetStyle() : eSymbolSetClassic);
    // The index is the symbol number, so a missing name leaves an empty string instead of shifting
    // the later ones: with symbol 3 unnamed, symbol 4 is still found at index 4.
    std::vector<std::wstring> names;
    names.reserve(kSymbolCount);
    IQKStringManager& strings = IQKStringManager::GetInstance();
    for (int symbol = 0; symbol < kSymbolCount; ++symbol) {
        wchar_t const* name = strings.GetStringByID(kFirstSymbolNameString + symbol);
        names.emplace_back(name != nullptr ? name : L"");
    }
    data->SetIconsTextNotes(std::move(names));
    // Attached last, so filling the data above cannot reach OnChangeValueState.
    data->SetListener(const_cast<CKQIconViewDlgController*>(this));
    return data;
}

CKQIconViewDlgData* CKQIconViewDlgController::GetIconData() const
{
    // The static cast holds because MakeDlgData creates this very type; null stays null.
    return static_cast<CKQIconViewDlgData*>(GetDlgData());
}

void CKQIconViewDlgController::Refresh()
{
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

void CKQIconViewDlgController::OnChangeTopicSelection(std::vector<IKQBranch*> topics, IKQPageDocument* document,
                                                      CKQVozuDevViewController* page)
{
    m_targets = std::move(topics);
    m_pDocument = document;
    m_pPage = page;
    // ResetIconsState ends by refreshing the window, so the picture list has to be in place before
    // it.
    LoadIconData(document);
    ResetIconsState(m_targets);
}

void CKQIconViewDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                      CKQVozuDevViewController* page)
{
    std::vector<IKQBranch*> topics;
    if (page != nullptr)
        for (CQKDDrawing* drawing : drawings) {
            // A drawing without a topic position, or whose position has no topic, is left out of
            // the targets.
            IKQBranchPos* position = page->FindBranchPosByDrawing(drawing);
            if (IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr)
                topics.push_back(topic);
        }
    OnChangeTopicSelection(std::move(topics), page != nullptr ? page->GetKQDoc() : nullptr, page);
}

void CKQIconViewDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // Another page going leaves the targets alone. The null test keeps a null page from matching
    // an empty m_pPage.
    if (page != nullptr && page == m_pPage)
        SetNoTarget();
}

void CKQIconViewDlgController::SetNoTarget()
{
    OnChangeTopicSelection({}, nullptr, nullptr);
}

void CKQIconViewDlgController::UpdateTargetInfo()
{
    ResetIconsState(m_targets);
}

void CKQIconViewDlgController::LoadIconData(IKQPageDocument* document)
{
    m_pDocument = document;
    CKQIconViewDlgData* data = GetIconData();
    if (data == nullptr || m_pSymbols == nullptr)
        return;
    int const set = data->GetIconStyle();
    std::unique_ptr<CVJImageList>* list = set == eSymbolSetClassic  ? &m_pClassicList
                                          : set == eSymbolSetModern ? &m_pModernList
                                                                    : nullptr;
    if (list == nullptr)
        return;
    // A set's list is filled on its first use and kept, so switching back needs no second load. A
    // set that is neither classic nor modern has returned above, with the earlier list still
    // current.
    if (!*list) {
        // The pictures stay the symbol manager's.
        *list = std::make_unique<CVJImageList>(false, 0);
        m_pSymbols->GetActualSymbolImages(static_cast<ESymbolSetStyle>(set), list->get());
    }
    m_pCurrentList = list->get();
}

void CKQIconViewDlgController::ResetIconsState(std::vector<IKQBranch*> const& topics)
{
    CKQIconViewDlgData* data = GetIconData();
    if (data == nullptr)
        return;
    // Exactly the symbols every target carries: topics that share none show
    // none.
    data->SetSelectedIcons(m_pSymbols != nullptr ? m_pSymbols->GetTurnOnSymbolIndexes(topics) : std::vector<int>{});
    Refresh();
}

void CKQIconViewDlgController::DoActionWithSelectedSymbol(int symbol)
{
    CKQIconViewDlgData* data = GetIconData();
    IKQPageDocument* document = m_pPage != nullptr ? m_pPage->GetKQDoc() : nullptr;
    if (m_pPage == nullptr || m_targets.empty() || document == nullptr || m_pSymbols == nullptr) {
        // With nothing to act on, no symbol may stay shown as selected after the click.
        if (data != nullptr)
            data->SetSelectedIcons({});
        Refresh();
        return;
    }
    std::vector<IKQBranch*> topics;
    // The topics come from the page's selection at this moment, not from m_targets, which only had
    // to be non-empty.
    for (CQKDDrawing* drawing : m_pPage->SelectedDrawings()) {
        IKQBranchPos* position = m_pPage->FindBranchPosByDrawing(drawing);
        if (IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr)
            topics.push_back(topic);
    }
    // Decided once, before anything changes. If two of three topics carry symbol 7, allHave is
    // false and the loop below acts on the third alone; the next click finds it true and acts on
    // all three. An empty list also gives true, hence the tests for empty topics below.
    bool const allHave =
        std::all_of(topics.begin(), topics.end(), [symbol](IKQBranch* topic) { return Carries(*topic, symbol); });
    CQKStateUndoManager* undo = document->GetStateUndoManager();
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // The call hands back the earlier setting, which is restored afterwards. If a caller had
    // already suppressed the thumbnail, it stays suppressed and updating it is left to that
    // caller.
    bool const wasSuppressed = !topics.empty() && m_pPage->SetNotUpdateThumbnail(true);
    // Every topic changes in one kernel update: the views hear one batch.
    if (IQKKernel* kernel = document->GetKernel(); kernel != nullptr && !topics.empty()) {
        kernel->BeginUpdate();
        for (IKQBranch* topic : topics)
            if (allHave || !Carries(*topic, symbol))
                m_pSymbols->DoActionWithSymbol(topic, symbol);
        kernel->EndUpdate();
    }
    if (!topics.empty()) {
        m_pPage->SetNotUpdateThumbnail(wasSuppressed);
        if (!wasSuppressed)
            m_pPage->UpdateThumbnail();
    }
    if (undo != nullptr)
        undo->EndGroup();
}

bool CKQIconViewDlgController::OnGridClick(int item)
{
    // A click beside the items changes nothing but still counts as handled.
    if (item < 0)
        return true;
    DoActionWithSelectedSymbol(item);
    if (m_pPage != nullptr)
        m_pPage->DoChangeSelection(false);
    ResetIconsState(m_targets);
    return true;
}

void CKQIconViewDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQIconViewDlgData* data = GetIconData();
    if (fieldID != CKQIconViewDlgData::kIconStyle || data == nullptr)
        return;
    int const set = data->GetIconStyle();
    if (m_pPage != nullptr && m_pSymbols != nullptr) {
        // Setting the style makes the manager notify its listeners, this controller among them;
        // the flag keeps OnNotify from running FollowSet for a change that began here.
        m_bChangingSet = true;
        m_pSymbols->SetSymbolSetStyle(static_cast<ESymbolSetStyle>(set));
        m_bChangingSet = false;
        m_pPage->LoadAdequateIcons();
        m_pPage->DoChangeSelection(false);
    }
    LoadIconData(m_pDocument);
    Refresh();
}

void CKQIconViewDlgController::FollowSet(int set)
{
    CKQIconViewDlgData* data = GetIconData();
    if (data == nullptr)
        return;
    // The earlier listening state is put back at the end rather than plain true, so a caller that
    // had switched listening off finds it still off.
    bool const hearing = CQKValueStateListener::IsEnabled();
    CQKValueStateListener::SetEnabled(false);
    data->SetIconStyle(set, eValueStateKeep);
    LoadIconData(m_pDocument);
    Refresh();
    if (m_pPage != nullptr) {
        m_pPage->LoadAdequateIcons();
        m_pPage->DoChangeSelection(false);
    }
    CQKValueStateListener::SetEnabled(hearing);
}

QKLong CKQIconViewDlgController::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    auto* changed = dynamic_cast<CKQUpdateQuickSymbolsStyle*>(n);
    if (changed == nullptr)
        return 0;
    // The palette's own change is not followed again, yet it is answered with 1 like a foreign
    // one; 0 means the notification was of another kind.
    if (!m_bChangingSet)
        FollowSet(changed->GetSymbolSetStyle());
    return 1;
}
