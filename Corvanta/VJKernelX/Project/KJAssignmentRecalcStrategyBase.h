#pragma once
// The calculation every assignment type shares: a window from the enabled
// decorators, then the calendar's work periods inside it, each carrying
// its working time times the type's rate.

#include "KJAssignmentRecalcStrategy.h"

class IKJCalendarMS;

class CKJAssignmentRecalcStrategyBase : public CKJAssignmentRecalcStrategy {
public:
    using CKJAssignmentRecalcStrategy::CKJAssignmentRecalcStrategy;

    void Calculate() override;
    // The amount per unit of working time; 0.0 lays nothing.
    virtual double GetK() = 0;

    void PrepareCalculate();
    // A worker's resource calendar, else the workspace calendar.
    IKJCalendarMS* GetCalendar();
    void ClearPeriods();

    double GetCalcStart() const { return m_dCalcStart; }
    double GetCalcFinish() const { return m_dCalcFinish; }

protected:
    double m_dCalcStart = 0.0;
    double m_dCalcFinish = 0.0;
};
