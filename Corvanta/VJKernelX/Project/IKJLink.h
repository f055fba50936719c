#pragma once
// A link between two tasks as the other subsystems see it.

#include "IQKObject.h"
#include "KJLinkType.h"
#include "VJStdTime.h"

class IKJTask;

class IKJLink : public virtual IQKObject {
public:
    ~IKJLink() override = default;

    virtual int SetTaskFrom(IKJTask* pTask) = 0;
    virtual IKJTask* GetTaskFrom() = 0;
    virtual int SetTaskTo(IKJTask* pTask) = 0;
    virtual IKJTask* GetTaskTo() = 0;
    virtual int SetLinkType(EVJLinkType eType) = 0;
    virtual EVJLinkType GetLinkType() = 0;
    // The lag in time-period units (days of 24 working hours).
    virtual void SetLag(double dLag, EVJStdTime eUnit) = 0;
    // The lag as a number of units.
    virtual void SetLagByMod(double dValue, EVJStdTime eUnit) = 0;
    virtual double GetLag() = 0;
    virtual double GetLagByMod() = 0;
    virtual EVJStdTime GetLagUnit() = 0;
};
