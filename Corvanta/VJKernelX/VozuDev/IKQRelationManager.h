#pragma once
// The relation manager as the views see it (class 0x2006).

#include "IQKObject.h"
#include "IteratorT.h"

class IKJProject;
class IKQBranch;
class IKQRelation;
class IKQRelationPos;

class IKQRelationManager : public virtual IQKObject {
public:
    virtual IKQRelation* FindRelation(IKQBranch* pBegin, IKQBranch* pEnd) = 0;
    virtual IKQRelation* NewRelation(IKQBranch* pBegin, IKQBranch* pEnd) = 0;
    virtual void DeleteRelation(IKQRelation* pRelation) = 0;
    virtual void DeleteRelation(IKQBranch* pFirst, IKQBranch* pSecond) = 0;
    virtual void DeleteRelation(IKQBranch* pBranch) = 0;
    virtual void ChangeRelationBranch(IKQRelation* pRelation, IKQBranch* pNew, IKQBranch* pOld) = 0;
    virtual IKQRelationPos* FindRelationPosByPage(IKQRelation* pRelation, IKJProject* pPage) = 0;
    // Each relation is met once under each of its two topics.
    virtual IteratorT<IKQRelation*> CreateIterator() = 0;
    virtual IteratorT<IKQRelation*> CreateRIterator() = 0;
    virtual IteratorT<IKQRelationPos*> CreateIteratorPos() = 0;
    virtual IteratorT<IKQRelationPos*> CreateRIteratorPos() = 0;
};
