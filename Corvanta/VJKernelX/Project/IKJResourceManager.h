#pragma once
// The kernel's resources: creation, deletion and walks over the list.

#include "IQKObject.h"
#include "IteratorT.h"
#include "VJResType.h"

class IKJResource;

class IKJResourceManager : public virtual IQKObject {
public:
    // With bCalendar the resource also gets a calendar of its own.
    virtual IKJResource* NewResource(EVJResType eType, bool bCalendar) = 0;
    virtual void DeleteResource(IKJResource* pResource) = 0;
    virtual IteratorT<IKJResource*> CreateIterator() = 0;
    virtual IteratorT<IKJResource*> CreateRIterator() = 0;
};
