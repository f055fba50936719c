#pragma once
// The kernel manager of topics and appearances (class 0x2003). It keeps the
// mind-map model in step with the project kernel (one topic per task, one
// appearance per tree item, created and deleted as the project kernel
// announces them), answers the look-ups between the two, creates and
// deletes topics on request, makes every change of a topic's own data
// undoable and announced, and after each event batch asks the views for the
// size of every topic whose text may have changed. The layout lives here
// too: its model and queries, moving and mirroring, collision resolution
// and stick-together, and sorting.
//
// Sources: KQBranchManager.cpp (look-ups, synchronisation, visibility,
// modes), KQBranchManagerListener.cpp (events and the batch bracket),
// KQBranchManagerAttributes.cpp (topic data, symbols, completion),
// KQBranchManagerLayout.cpp (the layout's model and queries),
// KQBranchManagerMoving.cpp (moves and mirrors), KQBranchManagerCollision.cpp
// (collisions and stick-together), KQBranchManagerPlacing.cpp (new topics),
// KQBranchManagerResize.cpp (room for a resized topic),
// KQBranchManagerArrange.cpp (the arrange commands),
// KQBranchSortRoutines.cpp (sorting),
// KQBranchManagerStore.cpp (archive, repair after loading, copy and paste).

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventHandlerMapT.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQBranchManager.h"
#include "KQBranch.h"
#include "KQBranchPos.h"
#include "KQClassID.h"
#include "KQObjectMap.h"
#include "KQPageBoxes.h"
#include "KQSubtreeLists.h"
#include "KQTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class CKJProject;
class CKJTask;
class CKJTaskManager;
class CKJTreeItem;
class CKQSingleHyperLink;
class CKQEventManager;
class CQKKernelProperty;

// The maps hold every topic and appearance of the document, and the undo
// manager copies a record three times per step that changes it: records
// share each map until one of them writes, which copies it once per step.
class CKQBranchManagerProp : public CQKStateUndoObjectDataT<CKQBranchManagerProp> {
public:
    using TaskBranchMap = CKQObjectMap<CKJTask, CKQBranch>;
    using TreeItemBranchPosMap = CKQObjectMap<CKJTreeItem, CKQBranchPos>;

    TaskBranchMap const& TaskBranch() const { return m_pTaskBranch ? *m_pTaskBranch : Empty<TaskBranchMap>(); }
    TreeItemBranchPosMap const& TreeItemBranchPos() const
    {
        return m_pTreeItemBranchPos ? *m_pTreeItemBranchPos : Empty<TreeItemBranchPosMap>();
    }
    TaskBranchMap& WritableTaskBranch() { return Unshared(m_pTaskBranch); }
    TreeItemBranchPosMap& WritableTreeItemBranchPos() { return Unshared(m_pTreeItemBranchPos); }

    auto Fields() const { return std::tie(TaskBranch(), TreeItemBranchPos()); }
    // Shared maps are equal without a look inside.
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = dynamic_cast<CKQBranchManagerProp const*>(other);
        return same != nullptr && (m_pTaskBranch == same->m_pTaskBranch || TaskBranch() == same->TaskBranch()) &&
               (m_pTreeItemBranchPos == same->m_pTreeItemBranchPos || TreeItemBranchPos() == same->TreeItemBranchPos());
    }

private:
    template <class TMap>
    static TMap const& Empty()
    {
        static TMap const empty;
        return empty;
    }
    template <class TMap>
    static TMap& Unshared(std::shared_ptr<TMap>& pMap)
    {
        if (!pMap)
            pMap = std::make_shared<TMap>();
        else if (pMap.use_count() > 1)
            pMap = std::make_shared<TMap>(*pMap);
        return *pMap;
    }

    std::shared_ptr<TaskBranchMap> m_pTaskBranch;
    std::shared_ptr<TreeItemBranchPosMap> m_pTreeItemBranchPos;
};

class CKQBranchManager : public IKQBranchManager, public CQKKernelManager, public CQKEventListenerT<CQKEventEnum> {
public:
    using BranchPosList = std::vector<CKQBranchPos*>;
    using PointList = std::vector<TQKPoint<double>>;

    explicit CKQBranchManager(CQKKernelContext* pContext);
    ~CKQBranchManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQBranchManager>(pContext);
    }

    // Kernel object and manager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    vj_ClassID GetClassID() const override { return KQClassID::BranchManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::BranchManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQBranchManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;
    // Gives the task manager the one-link hyperlink parser, kept here as
    // long as the kernel lives.
    void InstallHyperlinkParser(CKJTaskManager* pTasks);
    // The pasted appearances whose parents were not pasted, of the last paste.
    BranchPosList GetPastedRoots() const;
    // Places the roots of the last paste; key 0 of the parameters names the
    // tree item pasted under.
    void PlacePastedRoots(std::map<int, int> const& mapParams);

    // Events.
    bool PassesOver(CQKEventEnum code) const override;
    QKLong BeforeEventProcess(EventArray& events) override;
    QKLong OnEventHandler(Event* pEvent) override;
    QKLong AfterEventProcess(EventArray& events) override;
    QKLong OnEndFlushEvents() override;

    // IKQBranchManager: the interface forms convert and call the class forms.
    IKQBranch* CreateBranch(IKQBranch* pParent) override { return CreateBranch(pParent, -1); }
    IKQBranch* CreateBranch(IKQBranch* pParent, int nIndex) override;
    int DeleteBranch(IKQBranch* pParent, int nIndex) override;
    int DeleteBranchPos(IKQBranchPos* pPos) override;
    IKQBranch* GetBranch(IKJTask* pTask) override;
    IKQBranchPos* GetBranchPos(IKJTreeItem* pItem) override;
    IKQBranchPos* FindMainIdea(IKJProject* pPage) override;
    void GetOrientation(IKQBranchPos* pPos, int& nHorizontal, int& nVertical) override;
    void RepositionInitedByBranch(IKQBranchPos* pPos, bool bNoSort, IKQBranchPos* pParentRef, bool bForce) override;
    void MakeSort(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) override;
    void MakeSortWrapper(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) override;
    void SetBrainStormMode(bool bOn) override { m_bBrainStormMode = bOn; }
    bool IsBrainStormingMode() override { return m_bBrainStormMode; }
    void DoForResize(IKQBranchPos* pPos, TQKSize<double> const& szOld, TQKSize<double> const& szNew) override;
    void SetBranchSize(IKQBranch* pBranch, TQKSize<double> const& szSize) override;
    void DoForTaskComplete(IKQBranch* pBranch, double dFraction) override;
    void ProcessingSymbol(IKQBranch* pBranch, int nSymbol) override;
    void SetImageID(IKQBranch* pBranch, int nID) override;
    std::wstring GetAutoNumber(IKQBranchPos* pPos) override;
    int SetRepositionMode(int nMode) override;
    int GetRepositionMode() override { return m_nRepositionMode; }
    bool IsHandleReposition() override { return (m_nRepositionMode & KQRepositionMode::Manual) != 0; }
    bool IsAutomaticReposition() override { return (m_nRepositionMode & KQRepositionMode::Automatic) != 0; }
    void SetHandleReposition() override;
    void SetAutomaticReposition() override;
    void SetAdvancedIconsMode(bool bOn) override { m_bAdvancedIconsMode = bOn; }
    bool GetAdvancedIconsMode() override { return m_bAdvancedIconsMode; }
    void SetStickyMode(int nMode) override { m_nStickyMode = nMode; }
    int GetStickyMode() override { return m_nStickyMode; }
    void SetPut2BackgroundCreation(bool bOn) override { m_bPut2BackgroundCreation = bOn; }
    bool IsPut2BackgroundCreation() override { return m_bPut2BackgroundCreation; }
    IKQBranchPos* FindPreviosBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                       bool bBySubtree) override;
    IKQBranchPos* FindNextBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                    bool bBySubtree) override;
    std::vector<IKQBranchPos*> GetAllPageBranches(IKJProject* pPage) override;
    IKQBranchPos* CreateBranchPos(IKQBranchPos* pParent, double dX, double dY, bool bAutoPosition,
                                  IKQBranchPos* pAfter) override;
    IKQBranchPos* CreateBranchPosForCallout(IKQBranchPos* pParent, double dX, double dY, bool bAutoPosition,
                                            IKQBranchPos* pAfter) override;
    void RecalcPosForChangingParent(IKQBranchPos* pPos, IKQBranchPos* pNewParent, IKQBranchPos* pOldParent) override;
    void ArrangeBranches(IKQBranchPos* pCentral, int nGrowth, int nOrder) override;

    // Look-ups.
    CKQBranch* GetBranch(CKJTask* pTask);
    CKQBranchPos* GetBranchPos(CKJTreeItem* pItem);
    CKQBranchPos* FindMainIdea(CKJProject* pPage);
    BranchPosList GetAllPageBranches(CKJProject* pPage);
    std::wstring GetAutoNumber(CKQBranchPos* pPos);
    CKQBranchPos* FindNextBranchPos(CKQBranchPos* pStart, BranchPosList const& aExcluded, bool bBySubtree);
    CKQBranchPos* FindPreviosBranchPos(CKQBranchPos* pStart, BranchPosList const& aExcluded, bool bBySubtree);
    std::size_t GetBranchCount() const;
    std::size_t GetBranchPosCount() const;
    // The topic's appearances, one per page that shows it (the master tree
    // item's first).
    BranchPosList GetAppearances(CKQBranch* pBranch);

    // Creating and deleting on request, each in one kernel update.
    CKQBranch* CreateBranch(CKQBranch* pParent, int nIndex);
    int DeleteBranch(CKQBranch* pParent, int nIndex);
    int DeleteBranchPos(CKQBranchPos* pPos);

    // Synchronisation primitives: they post events but open no update.
    CKQBranch* DoCreateBranch(CKJTask* pTask);
    void DoDeleteBranch(CKJTask* pTask);
    void DoDeleteBranch(CKQBranch* pBranch);
    CKQBranchPos* DoCreateBranchPos(CKJTreeItem* pItem);
    void DoDeleteBranchPos(CKJTreeItem* pItem);
    void DoDeleteBranchPos(CKQBranchPos* pPos);

    // Visibility.
    void SetVisible(CKQBranchPos* pPos, bool bVisible);
    void ShowSubItems(CKQBranchPos* pPos, bool bShow);

    // Topic data (each change in its own update, announced; an equal value
    // does nothing).
    void SetSize(CKQBranch* pBranch, TQKSize<double> const& szSize);
    void SetBranchSize(CKQBranch* pBranch, TQKSize<double> const& szSize) { SetSize(pBranch, szSize); }
    void SetCallout(CKQBranch* pBranch, bool bOn);
    void SetPadding(CKQBranch* pBranch, double dValue);
    void SetSubtopicAlignment(CKQBranch* pBranch, int nValue);
    void SetSubtopicSpacingH(CKQBranch* pBranch, double dValue);
    void SetSubtopicSpacingV(CKQBranch* pBranch, double dValue);
    void SetGrowthDirection(CKQBranch* pBranch, int nValue);
    void SetSubtopicOrder(CKQBranch* pBranch, int nValue);
    void SetImageID(CKQBranch* pBranch, int nID);
    void SetImageSize(CKQBranch* pBranch, TQKSize<double> const& szSize);
    void SetDataContain(CKQBranch* pBranch, int nType, bool bOn);
    void InsertSymbol(CKQBranch* pBranch, int nSymbol, int nIndex);
    void DeleteSymbol(CKQBranch* pBranch, int nSymbol);
    void DeleteSymbolByIndex(CKQBranch* pBranch, int nIndex);
    void ProcessingSymbol(CKQBranch* pBranch, int nSymbol);
    void DoForTaskComplete(CKQBranch* pBranch, double dFraction);
    void SetIconsState(int nState, CKQBranch* pBranch);
    // The completion symbol of a fraction (0.0 to 1.0), and the fraction a
    // completion symbol stands for.
    static int CompletionSymbolFor(double dFraction);
    static double CompletionOf(int nSymbol);

    // The layout's model and queries.
    bool IsAdvancedRepositionMode() const { return (m_nRepositionMode & KQRepositionMode::Advanced) != 0; }
    bool SetAdvancedRepositionMode(bool bOn);
    void GetOrientation(CKQBranchPos* pPos, int& nHorizontal, int& nVertical);
    CKQBranchPos* FindCommonParent(CKQBranchPos* pA, CKQBranchPos* pB);
    CKQBranchPos* FindActualRepositionBranch(CKQBranchPos* pA, CKQBranchPos* pB);
    void CalcTreeVDim(CKQBranchPos* pPos, double& dTop, double& dBottom);
    void CalcTreeDims(CKQBranchPos* pPos, double& dTop, double& dBottom, double& dLeft, double& dRight);
    double CalcDefaultBranchesHeight(BranchPosList const& aList, double dGap);
    void GetSubBranchesByOrientation(CKQBranchPos* pParent, CKQBranchPos* pExcluded, int nOrientation,
                                     BranchPosList& rOut, bool bOnlyInLayout);
    static void InvertBranchPosArray(BranchPosList& rList);
    static void SumBranchPosArray(BranchPosList& rOut, BranchPosList const& aFirst, BranchPosList const& aSecond);
    static void DivideBranchPosArray(BranchPosList const& aList, BranchPosList& rFirst, BranchPosList& rSecond);
    static void DivideBranchPosArrayTo3(BranchPosList const& aList, BranchPosList& rFirst, BranchPosList& rMiddle,
                                        BranchPosList& rLast);
    static void OffsetPointsArray(PointList& rPoints, double dX, double dY);
    void UpdateChildTopics(CKQBranchPos* pPos);

    // Moving, offsetting and mirroring appearances (KQBranchManagerMoving.cpp).
    void SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos);
    void SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos, bool bNoSort);
    void SetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos, bool bNoSort,
                CKQBranchPos* pOldParent, CKQBranchPos* pNewParent, bool bUseCentralSide);
    void ASetPos(CKQBranchPos* pPos, TQKPoint<double> const& ptPos);
    void ASetPosWithOffset(CKQBranchPos* pPos, TQKPoint<double> const& ptPos, bool bNoSort);
    void DoOffset(CKQBranchPos* pPos, TQKPoint<double> const& ptOffset, bool bSilent);
    void OffsetBranchArray(BranchPosList const& aList, double dX, double dY, bool bSkipFirst, bool bSkipLast,
                           bool bOnlyInLayout);
    void DoMirror(CKQBranchPos* pPos, CKQBranchPos* pAxis);
    void DoMirrorGrowth(CKQBranchPos* pPos);
    void DoMirrorAttachedShapes(CKQBranchPos* pPos, TQKPoint<double> const& ptPoint, bool bUsePoint);

    // Collision resolution and stick-together (KQBranchManagerCollision.cpp).
    void RepositionInitedByBranch(CKQBranchPos* pPos, bool bNoSort, CKQBranchPos* pParentRef, bool bForce);
    void TreeRunOverBranches(CKQBranchPos* pPos, bool bNoSort, CKQBranchPos* pParentRef, bool bForce);
    bool IsBranchConflictsWithTree(CKQBranchPos* pPos);
    bool IsBranchAndChildrenConflictsWithTree(CKQBranchPos* pPos);
    bool CheckBranchesCollision(CKQBranchPos* pA, CKQBranchPos* pB, double& rShift);
    void DoStickTogether(CKQBranchPos* pPos, int nOccasion);

    // Making room when a topic changes size (KQBranchManagerResize.cpp).
    void DoForResize(CKQBranchPos* pPos, TQKSize<double> const& szOld, TQKSize<double> const& szNew);

    // Placing new topics (KQBranchManagerPlacing.cpp).
    CKQBranchPos* CreateBranchPos(CKQBranchPos* pParent, CKQBranchPos* pAfter, double dX, double dY,
                                  bool bAutoPosition);
    CKQBranchPos* CreateBranchPosForCallout(CKQBranchPos* pParent, CKQBranchPos* pAfter, double dX, double dY,
                                            bool bAutoPosition);
    void RecalcPosForChangingParent(CKQBranchPos* pPos, CKQBranchPos* pNewParent, CKQBranchPos* pOldParent);
    void CalcPosForCreatedBranch(CKQBranchPos* pCreated, CKQBranchPos* pAfter, CKQBranchPos* pOldParent,
                                 CKQBranchPos* pNewParent, int nCount, int nIndex);
    void CalcPosForCreatedBranchWithoutReposition(CKQBranchPos* pCreated, CKQBranchPos* pAfter,
                                                  CKQBranchPos* pOldParent, CKQBranchPos* pParent, int nCount,
                                                  int nIndex);
    void DoPositionBranch(CKQBranchPos* pCreated, CKQBranchPos* pRef, bool bBelow, bool bNudge, bool bDefaultPos,
                          CKQBranchPos* pOldParent);

    // Arranging the map on command (KQBranchManagerArrange.cpp).
    void ArrangeBranches(CKQBranchPos* pCentral, int nGrowth, int nOrder);
    void AArrangeArray(BranchPosList aList, bool bLeft, bool bReverse, double dYRef, double dXRef, double dSpacingV,
                       double dSpacingH, int nType);
    // Appends the subtree's appearances after their children, with their
    // targets and collapsed flags; the band runs from rBandTop to rBandBottom.
    void AArrange(CKQBranchPos* pPos, bool bLeft, double& rBandTop, double& rBandBottom, double& rX,
                  BranchPosList& rAppearances, PointList& rPoints, std::vector<bool>& rCollapsed);

    // Sorting (KQBranchSortRoutines.cpp). No update of their own: callers
    // hold one.
    void MakeSortWrapper(CKQBranchPos* pPos, int nType, int nDepth, int nDirection);
    void MakeSort(CKQBranchPos* pPos, int nType, int nDepth, int nDirection);
    void DoSortJob(CKQBranchPos* pPos, int nType, int nDirection);
    // The same, leaving the children in their new order in rChildren.
    void DoSortJob(CKQBranchPos* pPos, int nType, int nDirection, BranchPosList& rChildren);
    static void Sorting(BranchPosList& rList, int nType, int nDirection);

    void SetCreatingCallout(bool bOn) { m_bCreatingCallout = bOn; }
    bool IsCreatingCallout() const { return m_bCreatingCallout; }

    CKQEventManager* Events() const;
    CQKObjectManager_RTTITyped* Objects() const;

private:
    using Handler = CQKEventHandlerMapT<CKQBranchManager, CQKEventEnum>;
    using PosRef = CQKObjectPtrT<CKQBranchPos, vj_ClassID>;
    using PageRef = CQKObjectPtrT<CKJProject, vj_ClassID>;

    CKQBranchManagerProp const& Maps() const;
    CKQBranchManagerProp* WritableMaps();
    CQKKernelProperty* Properties() const;
    bool IsAutoNumbering() const;
    // A topic field changed with the common pattern: equal does nothing,
    // otherwise an update with the event posted before the write.
    template <class T, class Post>
    void ChangeField(CKQBranch* pBranch, T CKQBranchProp::*pField, T const& value, Post post);
    CKQBranchPos* StepToCandidate(CKQBranchPos* pCurrent, bool& rBackward, bool bForwardWalk);
    bool IsExcluded(CKQBranchPos* pCandidate, BranchPosList const& aExcluded, bool bBySubtree);
    CKQBranchPos* FindNeighbour(CKQBranchPos* pStart, BranchPosList const& aExcluded, bool bBySubtree,
                                bool bForwardWalk);
    // The subtree walk of the layout's measurements: expanded appearances,
    // children in the layout.
    template <class Visit>
    void WalkLayoutTree(CKQBranchPos* pPos, Visit visit);
    // The whole subtree, collapsed or not, in or out of the layout: the
    // appearance, then each child's subtree in index order.
    template <class Visit>
    void WalkSubtree(CKQBranchPos* pPos, Visit visit);
    // The appearances of the children's tree items in index order, looked up
    // in the map directly (the layout's walks visit whole pages).
    void CollectChildren(CKQBranchPos* pPos, BranchPosList& rOut) const;
    // Marks a placement: until its end both walks take each subtree from its
    // list, made on the first walk. Nothing in it may change the tree's
    // shape (parents, order, expansion, who is in the layout).
    class ShapeKept {
    public:
        explicit ShapeKept(CKQBranchManager* pManager);
        ShapeKept(ShapeKept const&) = delete;
        ShapeKept& operator=(ShapeKept const&) = delete;
        ~ShapeKept();

    private:
        CKQBranchManager* m_pManager;
    };
    // The subtree's list while a placement runs, null otherwise.
    std::vector<SKQSubtreeLists::SEntry> const* ListedSubtree(CKQBranchPos* pPos);

    // Sorts asked for while a layout operation runs wait for its end, so that
    // each parent is sorted once, with the order of the last request that
    // reached it. SortBatch marks such an operation.
    class SortBatch {
    public:
        explicit SortBatch(CKQBranchManager* pManager);
        SortBatch(SortBatch const&) = delete;
        SortBatch& operator=(SortBatch const&) = delete;
        ~SortBatch();

    private:
        CKQBranchManager* m_pManager;
        int m_nExceptions;
    };
    struct SSortRequest {
        CKQBranchPos* pos;
        int type;
    };
    // MakeSort(pos, type, -1, 0) now, or at the end of the batch.
    void RequestSort(CKQBranchPos* pPos, int nType);
    void RunDeferredSorts();
    // MakeSort that leaves out (with their subtrees) the appearances of the
    // set, and adds those it sorts.
    void MakeSortOnce(CKQBranchPos* pPos, int nType, int nDepth, int nDirection, std::set<CKQBranchPos*>* pDone);
    // The conflict test of one appearance against one other, with the
    // largest widening any of its ancestors could ask for.
    bool ConflictsWith(CKQBranchPos* pPos, CKQBranchPos* pOther, double dWidenH, double dWidenV);
    // Whether the appearance's own box meets a sibling's with their parent's
    // spacing: a conflict the page-wide test finds as well.
    bool MeetsSibling(CKQBranchPos* pPos);
    // The placing of a new main topic beside the central topic P.
    void PlaceMainTopic(CKQBranchPos* pCreated, CKQBranchPos* pRef, CKQBranchPos* pOldParent, CKQBranchPos* pCentral,
                        bool bFirst);
    void PlaceFloatingTopic(CKQBranchPos* pCreated, CKQBranchPos* pRef, CKQBranchPos* pOldParent,
                            CKQBranchPos* pNewParent);
    // Moves the in-layout main topics on one side of the central topic (and
    // the placed topic when it stands there) by dY.
    void OffsetColumn(CKQBranchPos* pCentral, bool bLeft, double dY, CKQBranchPos* pPlaced);

    // Event handlers.
    QKLong OnTaskAdd(Event* pEvent);
    QKLong OnTaskDel(Event* pEvent);
    QKLong OnTaskName(Event* pEvent);
    QKLong OnTaskNote(Event* pEvent);
    QKLong OnTaskHyperlink(Event* pEvent);
    QKLong OnTreeItemAdd(Event* pEvent);
    QKLong OnTreeItemDel(Event* pEvent);
    QKLong OnTreeItemChangeParent(Event* pEvent);
    QKLong OnBranchTaskFlags(Event* pEvent);
    QKLong OnBranchSize(Event* pEvent);
    QKLong OnBranchRemeasure(Event* pEvent);
    QKLong OnBranchPosMoved(Event* pEvent);
    QKLong OnKernelProperty(Event* pEvent);
    QKLong OnKnown(Event* pEvent);
    void QueueResize(CKQBranchPos* pPos);
    void QueueRenumber(CKJProject* pPage);
    void RememberOldSize(CKQBranchPos* pPos, TQKSize<double> const& szOld);
    void SetIconsBit(CKQBranch* pBranch, int nBit, bool bOn);
    void RestoreIconsStates();
    void RenumberQueuedPages();
    void MeasureQueued();

    Handler m_handlers;
    // Per batch, in object-ID order so that measuring and resizing do not
    // depend on where objects lie in memory.
    std::vector<PosRef> m_aResizeBranchPos;
    std::map<PosRef, TQKSize<double>> m_mapOldSizes;
    std::set<PageRef> m_setRenumberPages;

    // Making room posted moves at the end of this round; the next round
    // delivers them.
    bool m_bRoomMovesPosted = false;
    bool m_bRoundOfRoomMoves = false;
    bool m_bBrainStormMode = false;
    bool m_bCreatingCallout = false;
    bool m_bPut2BackgroundCreation = false;
    int m_nRepositionMode = KQRepositionMode::Initial;
    bool m_bAdvancedIconsMode = false;
    int m_nStickyMode = KQStickyMode::Initial;
    int m_nSortBatchDepth = 0;
    std::vector<SSortRequest> m_aDeferredSorts;
    std::unique_ptr<CKQSingleHyperLink> m_pHyperlinkParser;
    std::vector<PosRef> m_aPastedRoots;
    SKQPageBoxes m_pageBoxes;
    SKQSubtreeLists m_subtreeLists;
    // The stack of the layout's subtree walks, kept so that measuring a
    // sibling allocates nothing.
    std::vector<CKQBranchPos*> m_aLayoutWalkStack;
    // The auto-numbering property as last read, and the object state it was
    // read in.
    struct SAutoNumbering {
        bool known = false;
        bool on = false;
        std::uint64_t generation = 0;
    };
    mutable SAutoNumbering m_autoNumbering;
};

template <>
struct QKManagerClassID<CKQBranchManager> {
    static constexpr vj_ClassID value = KQClassID::BranchManager;
};
template <>
struct QKManagerClassID<IKQBranchManager> {
    static constexpr vj_ClassID value = KQClassID::BranchManager;
};
