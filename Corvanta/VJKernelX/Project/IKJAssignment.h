#pragma once
// One resource joined to one task: how much of the resource the task uses,
// the amount of work (or material) that follows, and its spread over time
// as man-hour periods. Setters are carried out by the assignment manager.

#include "IQKObject.h"
#include "IteratorT.h"
#include "VJStdTime.h"

class IKJResource;
class IKJTask;

class IKJAssignment : public virtual IQKObject {
public:
    struct SKJManHourPeriod {
        double m_dBegin = 0.0;
        double m_dEnd = 0.0;
        double m_dManHour = 0.0;
    };

    virtual void SetUse(double dUse) = 0;
    virtual double GetUse() = 0;
    // Requires a resource of this kernel.
    virtual void SetResource(IKJResource* pResource) = 0;
    virtual IKJResource* GetResource() = 0;
    // Requires a task of this kernel.
    virtual void SetTask(IKJTask* pTask) = 0;
    virtual IKJTask* GetTask() = 0;
    // The amount in the unit: what SetManHour stored in a unit reads back
    // in that unit.
    virtual void SetManHour(double dValue, EVJStdTime eUnit) = 0;
    virtual double GetManHour(EVJStdTime eUnit) = 0;
    virtual bool GetStartDate(double& rDate) = 0;
    virtual bool GetFinishDate(double& rDate) = 0;
    // Earliest period first; the reverse one latest first.
    virtual IteratorT<SKJManHourPeriod> CreateIterator() = 0;
    virtual IteratorT<SKJManHourPeriod> CreateRIterator() = 0;
};
