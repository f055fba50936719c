#pragma once
// Dialog 12, the icons palette: the hundred marker symbols of the current
// set as a grid whose selected items are the symbols every selected topic
// carries. A click puts the symbol on the selected topics that lack it, or
// takes it off all of them when every one has it: one undo step and one
// kernel update however many topics. The set chosen here is the
// application's, so every page's symbols follow it.

#include <memory>
#include <vector>

#include "CQKDialogController.h"
#include "CQKListener.h"
#include "CQKValueStateListener.h"
#include "IKQSelectionPalette.h"

class CKQIconViewDlgData;
class CKQSymbolManager;
class CKQVozuDevViewController;
class CVJImageList;
class IKQBranch;
class IKQPageDocument;

class CKQIconViewDlgController : public CQKDialogController,
                                 public CQKValueStateListener,
                                 public CQKListener,
                                 public IKQSelectionPalette {
public:
    static constexpr int kDialogID = 12;
    // The grid's notifications the palette answers: a click released on an
    // item, and a drag out of the grid starting.
    static constexpr int kGridClick = 1;
    static constexpr int kGridDragStart = 8;

    // symbols: the application's manager, not owned; the controller hears
    // its set changes while it lives.
    explicit CKQIconViewDlgController(CKQSymbolManager* symbols);
    ~CKQIconViewDlgController() override;

    CQKDlgData* MakeDlgData() const override;
    CKQIconViewDlgData* GetIconData() const;

    // The page controller's selection changed: the palette's targets, the
    // pictures of the set and the symbols shown selected.
    void OnChangeTopicSelection(std::vector<IKQBranch*> topics, IKQPageDocument* document,
                                CKQVozuDevViewController* page);
    // IKQSelectionPalette: the topics of the selected drawings are the
    // targets; a page that goes takes them along.
    void OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page) override;
    void ForgetPage(CKQVozuDevViewController const* page) override;
    void SetNoTarget() override;
    void UpdateTargetInfo();
    void LoadIconData(IKQPageDocument* document);
    void ResetIconsState(std::vector<IKQBranch*> const& topics);
    void DoActionWithSelectedSymbol(int symbol);
    // A click released on a grid item (negative: none): the symbol's
    // action, then the new states. Answers handled.
    bool OnGridClick(int item);

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    // The pictures of the set shown (image IDs are symbol numbers); null
    // before the first load.
    CVJImageList* GetImageList() const { return m_pCurrentList; }
    std::vector<IKQBranch*> const& GetTargets() const { return m_targets; }
    CKQVozuDevViewController* GetPageController() const { return m_pPage; }

private:
    void Refresh();
    void FollowSet(int set);

    std::vector<IKQBranch*> m_targets;
    CVJImageList* m_pCurrentList = nullptr;
    std::unique_ptr<CVJImageList> m_pClassicList;
    std::unique_ptr<CVJImageList> m_pModernList;
    IKQPageDocument* m_pDocument = nullptr;
    CKQVozuDevViewController* m_pPage = nullptr;
    CKQSymbolManager* m_pSymbols = nullptr;
    bool m_bChangingSet = false;
};
