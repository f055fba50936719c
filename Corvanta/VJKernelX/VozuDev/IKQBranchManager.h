#pragma once
// The branch manager as the views see it: topics created and deleted on
// request, look-ups between tasks, tree items, topics and appearances, the
// layout's modes and queries, and the attribute changes that take the
// manager rather than the topic, the moving and sorting of appearances.

#include "IQKObject.h"
#include "TQKSize.h"

#include <string>
#include <vector>

class IKJProject;
class IKJTask;
class IKJTreeItem;
class IKQBranch;
class IKQBranchPos;

class IKQBranchManager : public virtual IQKObject {
public:
    virtual IKQBranch* CreateBranch(IKQBranch* pParent) = 0;
    virtual IKQBranch* CreateBranch(IKQBranch* pParent, int nIndex) = 0;
    virtual int DeleteBranch(IKQBranch* pParent, int nIndex) = 0;
    virtual int DeleteBranchPos(IKQBranchPos* pPos) = 0;
    virtual IKQBranch* GetBranch(IKJTask* pTask) = 0;
    virtual IKQBranchPos* GetBranchPos(IKJTreeItem* pItem) = 0;
    virtual IKQBranchPos* FindMainIdea(IKJProject* pPage) = 0;
    virtual void GetOrientation(IKQBranchPos* pPos, int& nHorizontal, int& nVertical) = 0;
    virtual void RepositionInitedByBranch(IKQBranchPos* pPos, bool bNoSort, IKQBranchPos* pParentRef,
                                          bool bForce) = 0;
    virtual void MakeSort(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) = 0;
    virtual void MakeSortWrapper(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) = 0;
    virtual void SetBrainStormMode(bool bOn) = 0;
    virtual bool IsBrainStormingMode() = 0;
    virtual void DoForResize(IKQBranchPos* pPos, TQKSize<double> const& szOld, TQKSize<double> const& szNew) = 0;
    virtual void SetBranchSize(IKQBranch* pBranch, TQKSize<double> const& szSize) = 0;
    virtual void DoForTaskComplete(IKQBranch* pBranch, double dFraction) = 0;
    virtual void ProcessingSymbol(IKQBranch* pBranch, int nSymbol) = 0;
    virtual void SetImageID(IKQBranch* pBranch, int nID) = 0;
    virtual std::wstring GetAutoNumber(IKQBranchPos* pPos) = 0;
    virtual int SetRepositionMode(int nMode) = 0;
    virtual int GetRepositionMode() = 0;
    virtual bool IsHandleReposition() = 0;
    virtual bool IsAutomaticReposition() = 0;
    virtual void SetHandleReposition() = 0;
    virtual void SetAutomaticReposition() = 0;
    virtual void SetAdvancedIconsMode(bool bOn) = 0;
    virtual bool GetAdvancedIconsMode() = 0;
    virtual void SetStickyMode(int nMode) = 0;
    virtual int GetStickyMode() = 0;
    virtual void SetPut2BackgroundCreation(bool bOn) = 0;
    virtual bool IsPut2BackgroundCreation() = 0;
    virtual IKQBranchPos* FindPreviosBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                               bool bBySubtree) = 0;
    virtual IKQBranchPos* FindNextBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                            bool bBySubtree) = 0;
    virtual std::vector<IKQBranchPos*> GetAllPageBranches(IKJProject* pPage) = 0;
    // Inserting topics: a topic under the parent after the sibling (or last),
    // at the layout's place or at the point; null when none was created.
    virtual IKQBranchPos* CreateBranchPos(IKQBranchPos* pParent, double dX, double dY, bool bAutoPosition,
                                          IKQBranchPos* pAfter) = 0;
    virtual IKQBranchPos* CreateBranchPosForCallout(IKQBranchPos* pParent, double dX, double dY,
                                                    bool bAutoPosition, IKQBranchPos* pAfter) = 0;
    virtual void RecalcPosForChangingParent(IKQBranchPos* pPos, IKQBranchPos* pNewParent,
                                            IKQBranchPos* pOldParent) = 0;
    // The arrange commands: the central topic's subtree laid out afresh.
    virtual void ArrangeBranches(IKQBranchPos* pCentral, int nGrowth, int nOrder) = 0;
};
