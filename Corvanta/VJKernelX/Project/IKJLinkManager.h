#pragma once
// The kernel's links as the other subsystems see them.

#include "IQKObject.h"
#include "IteratorT.h"
#include "KJLinkType.h"
#include "VJStdTime.h"

class IKJLink;
class IKJTask;

class IKJLinkManager : public virtual IQKObject {
public:
    ~IKJLinkManager() override = default;

    // A result code of KJLinkResult; with bByMod the lag is a number of units.
    virtual int NewLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit,
                        bool bByMod) = 0;
    virtual void DeleteLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType) = 0;
    // The link from one task to the other, whatever its type.
    virtual IKJLink* FindLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType) = 0;
    virtual IteratorT<IKJLink*> CreateIterator() = 0;
    virtual IteratorT<IKJLink*> CreateRIterator() = 0;
    virtual IteratorT<IKJLink*> CreateIteratorByMasterTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJLink*> CreateRIteratorByMasterTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJLink*> CreateIteratorBySlaveTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJLink*> CreateRIteratorBySlaveTask(IKJTask* pTask) = 0;
    virtual IteratorT<IKJLink*> CreateIteratorByBothTasks(IKJTask* pTask) = 0;
    virtual IteratorT<IKJLink*> CreateRIteratorByBothTasks(IKJTask* pTask) = 0;
};
