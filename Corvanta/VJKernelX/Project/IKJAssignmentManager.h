#pragma once
// The kernel's assignments of resources to tasks: creation, deletion and
// walks over the list, all of them, by task, by resource or by page.

#include "IQKObject.h"
#include "IteratorT.h"

class IKJAssignment;
class IKJProject;
class IKJResource;
class IKJTask;

class IKJAssignmentManager : public virtual IQKObject {
public:
    // The existing assignment when there is one; null for a null argument.
    virtual IKJAssignment* NewAssignment(IKJResource* pResource, IKJTask* pTask, double dUse) = 0;
    virtual void DeleteAssignment(IKJResource* pResource, IKJTask* pTask) = 0;
    virtual IKJAssignment* FindAssignment(IKJResource* pResource, IKJTask* pTask) = 0;
    virtual IteratorT<IKJAssignment*> CreateIterator() = 0;
    virtual IteratorT<IKJAssignment*> CreateRIterator() = 0;
    virtual IteratorT<IKJAssignment*> CreateIteratorByTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJAssignment*> CreateRIteratorByTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJAssignment*> CreateIteratorByResource(IKJResource* pResource) = 0;
    virtual IteratorT<IKJAssignment*> CreateRIteratorByResource(IKJResource* pResource) = 0;
    // With bWithSlaves also the tasks the page shows through a mirror item.
    virtual IteratorT<IKJAssignment*> CreateIteratorByProject(IKJProject* pProject, bool bWithSlaves) = 0;
    virtual IteratorT<IKJAssignment*> CreateRIteratorByProject(IKJProject* pProject, bool bWithSlaves) = 0;
};
