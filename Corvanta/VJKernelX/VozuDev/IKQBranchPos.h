#pragma once
// An appearance of a topic on one page: where the topic stands and whether
// it and its subtopics are shown. Navigation goes through the page's tree
// items and back through the branch manager.

#include "IQKObject.h"
#include "TQKPoint.h"

class IKJTreeItem;
class IKQBranch;

class IKQBranchPos : public virtual IQKObject {
public:
    virtual IKQBranch* GetBranch() = 0;
    virtual IKQBranchPos* GetParent() = 0;
    virtual IKJTreeItem* GetTreeItem() = 0;
    virtual void ChangeParent(IKQBranchPos* pNewParent, int nIndex) = 0;
    virtual IKQBranchPos* GetSubBranchPos(int nIndex) = 0;
    virtual int GetSubBranchPosCount() = 0;
    virtual void SetPos(TQKPoint<double> const& ptPos) = 0;
    virtual void SetPos(TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos, bool bNoSort) = 0;
    virtual TQKPoint<double> GetPos() = 0;
    virtual TQKPoint<double> GetModPos() = 0;
    virtual bool IsDefaultPos() = 0;
    virtual bool IsParent(IKQBranchPos* pOther) = 0;
    virtual bool IsVisible() = 0;
    virtual void ShowSubItems(bool bShow) = 0;
    virtual bool IsVisibleSubItems() = 0;
    virtual bool IsMainTopic() = 0;
    virtual bool IsFloat() = 0;
    virtual bool IsCalloutChild() = 0;
    virtual void ShakeUpChilds() = 0;
    virtual bool IsDisableApplyingProperties() = 0;
    virtual void SetDisableApplyingProperties(bool bDisable) = 0;
};
