#pragma once
// A relation as the views see it: a curved link from one topic to another,
// drawn once on every page that shows both. Setters forward to the relation
// manager, which makes each change undoable and announces it.

#include "IQKObject.h"
#include "TQKPoint.h"

class IKJProject;
class IKQBranch;
class IKQRelationPos;

class IKQRelation : public virtual IQKObject {
public:
    virtual void SetBranchBegin(IKQBranch* pBranch) = 0;
    virtual IKQBranch* GetBranchBegin() = 0;
    virtual void SetBranchEnd(IKQBranch* pBranch) = 0;
    virtual IKQBranch* GetBranchEnd() = 0;
    virtual IKQRelationPos* FindRelationPosByPage(IKJProject* pPage) = 0;
};

// A relation's geometry on one page: where the curve leaves and reaches its
// topics, and the control vectors at both ends.
class IKQRelationPos : public virtual IQKObject {
public:
    virtual IKQRelation* GetRelation() = 0;
    virtual void SetPointBegin(TQKPoint<double> ptPoint) = 0;
    virtual TQKPoint<double> GetPointBegin() = 0;
    virtual void SetPointEnd(TQKPoint<double> ptPoint) = 0;
    virtual TQKPoint<double> GetPointEnd() = 0;
    virtual void SetVectorBegin(TQKPoint<double> ptVector) = 0;
    virtual TQKPoint<double> GetVectorBegin() = 0;
    virtual void SetVectorEnd(TQKPoint<double> ptVector) = 0;
    virtual TQKPoint<double> GetVectorEnd() = 0;
    virtual void SetMod(bool bMod) = 0;
    virtual bool GetMod() = 0;
};
