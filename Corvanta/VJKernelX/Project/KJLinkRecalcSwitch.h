#pragma once
// What the link cycle checker needs of the task manager while it forces the
// queued events through the dependency manager: a switch that keeps the
// schedule from being calculated during that delivery, and the critical-path
// request that a delivery raises. The checker puts both back as it found
// them, so a refused link neither turns calculation on nor drops a request,
// whether it was waiting or raised by the forced delivery.

class IKJRecalcSwitch {
public:
    virtual ~IKJRecalcSwitch() = default;
    virtual bool GetEnableRecalcPM() const = 0;
    virtual void SetEnableRecalcPM(bool bEnable) = 0;
    virtual bool IsCriticalPathPending() const = 0;
    virtual void SetCriticalPathPending(bool bPending) = 0;
};

class CQKKernel;

// Delivers every event queued on the kernel's internal event manager inside
// one update, with calculation switched off, then restores the switch and
// keeps every pending request. The switch may be null (a task manager without one).
void KJFlushEventsWithoutRecalc(CQKKernel* pKernel, IKJRecalcSwitch* pSwitch);
