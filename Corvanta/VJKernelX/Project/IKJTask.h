/*
 * Declares a task as pure virtual calls that keep entered and computed values apart. The Base
 * calls set and read what was entered, while the start, finish and duration without that prefix
 * can only be read. Calls ending in ByMod deal in a number of units instead of a plain period.
 */
#pragma once
// A task as the views and the other kernels see it. Setters forward to
// the task manager. The order of the operations is the interface's slot
// order; keep it.

#include "IQKObject.h"
#include "KJTaskTypes.h"
#include "VJStdTime.h"

#include <string>

class IKJProject;
class IKJTreeItem;

// An operation inserted between others shifts the slot of those after it, and code built against
// the old order would then call the wrong one.
class IKJTask : public virtual IQKObject {
public:
    virtual std::wstring GetName() = 0;
    virtual void SetName(std::wstring sName) = 0;
    virtual std::wstring GetNote() = 0;
    virtual void SetNote(std::wstring sNote) = 0;
    virtual std::wstring GetHyperlink() = 0;
    virtual int GetHyperlinkToTaskID() = 0;
    // Text and target are set together but read through two getters.
    virtual void SetHyperlink(std::wstring sText, int nTaskID) = 0;
    virtual void SetBaseStartDate(double dDate) = 0;
    virtual void SetBaseFinishDate(double dDate) = 0;
    virtual void SetBaseDuration(double dDuration, EVJStdTime eUnit) = 0;
    virtual void SetBaseDurationByMod(double dValue, EVJStdTime eUnit) = 0;
    virtual double GetBaseStartDate() = 0;
    virtual double GetBaseFinishDate() = 0;
    virtual double GetBaseDuration() = 0;
    virtual double GetBaseDurationByMod() = 0;
    // Start and duration given together fix the finish; the next call gives start and finish,
    // which fix the duration.
    virtual void SetBaseStartDuration(double dStart, double dDuration, EVJStdTime eUnit) = 0;
    virtual void SetBaseStartFinish(double dStart, double dFinish) = 0;
    virtual void OffsetTask(double dOffset) = 0;
    virtual EVJStdTime GetDurationStdTime() = 0;
    // A material's assignment window is taken from these computed dates, a worker's from the Base
    // dates.
    virtual double GetStartDate() = 0;
    virtual double GetFinishDate() = 0;
    virtual double GetDuration() = 0;
    virtual double GetDurationByMod() = 0;
    virtual int GetSubTaskCount() = 0;
    virtual IKJTask* GetSubTask(int nIndex) = 0;
    virtual IKJTask* NewSubTask(int nPos) = 0;
    virtual int DeleteSubTask(int nIndex) = 0;
    virtual void InsertProject(int nPos, IKJProject* pProject) = 0;
    virtual IKJTreeItem* FindTreeItemForTaskByProjectIn(IKJProject* pProject) = 0;
    virtual bool SetMilestone(bool bMilestone) = 0;
    virtual IKJTreeItem* GetTreeItemMaster() = 0;
    virtual bool IsTask() = 0;
    virtual bool IsMilstone() = 0;
    virtual bool IsPhase() = 0;
    virtual double GetBaseCost() = 0;
    virtual void SetBaseCost(double dCost) = 0;
    virtual double GetCost() = 0;
    virtual double GetCostByPeriod(double dFrom, double dTo) = 0;
    virtual double GetBaseCostByPeriod(double dFrom, double dTo) = 0;
    virtual void SetComplete(double dComplete) = 0;
    virtual double GetComplete() = 0;
    virtual void SetCompleteDate(double dDate) = 0;
    virtual double GetCompleteDate() = 0;
    // The deadline date is a plain double and cannot itself say that none is set, so ask here
    // first.
    virtual bool IsHaveDeadline() = 0;
    virtual void EnableDeadline(bool bEnable) = 0;
    virtual void SetDeadlineDate(double dDate) = 0;
    virtual double GetDeadlineDate() = 0;
    virtual double GetEarlyStart() = 0;
    virtual double GetEarlyFinish() = 0;
    virtual double GetLateStart() = 0;
    virtual double GetLateFinish() = 0;
    virtual double GetESEFSlack() = 0;
    virtual double GetLSLFSlack() = 0;
    virtual double GetESEFSlack(EVJStdTime eUnit) = 0;
    virtual double GetLSLFSlack(EVJStdTime eUnit) = 0;
    virtual bool GetIsCriticalPath() = 0;
    // The answer names a quantity, such as trtStart or trtFinish, and is not a date.
    virtual EKJTaskRecalcBase GetPrevBase1() = 0;
    virtual EKJTaskRecalcBase GetPrevBase2() = 0;
};
