#pragma once
// An object with a size that belongs to a topic, placed on every page that
// showed the topic when it was made; and its place on one page.

#include "IQKObject.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class IKJProject;
class IKQBranch;
class IKQBranchPos;
class IKQAttachedObjectPos;

class IKQAttachedObject : public virtual IQKObject {
public:
    virtual IKQBranch* GetBranch() = 0;
    virtual void SetSize(TQKSize<double> szSize) = 0;
    virtual TQKSize<double> GetSize() = 0;
    virtual IKQAttachedObjectPos* FindAttachedObjectPosByPage(IKJProject* pPage) = 0;
};

class IKQAttachedObjectPos : public virtual IQKObject {
public:
    virtual IKQAttachedObject* GetAttachedObject() = 0;
    virtual IKQBranchPos* GetBranchPos() = 0;
    virtual void SetPos(TQKPoint<double> ptPos) = 0;
    virtual TQKPoint<double> GetPos() = 0;
};

class IKQAttachedObjectManager : public virtual IQKObject {
public:
    virtual IKQAttachedObject* NewAttachedObject(IKQBranch* pBranch) = 0;
    virtual IKQAttachedObject* NewAttachedObject(IKQBranchPos* pPos, double dX, double dY) = 0;
    virtual void DeleteAttachedObject(IKQAttachedObject* pObject) = 0;
};
