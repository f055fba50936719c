#pragma once
// A person or a material that tasks use. Setters are carried out by the
// kernel's resource manager, undoably, with a resource event.

#include "IQKObject.h"
#include "KJResourceLoadInfo.h"
#include "VJResType.h"
#include "VJStdTime.h"

#include <string>
#include <vector>

class IKJCalendarMS;
class IKJProject;
class IKJTask;

class IKJResource : public virtual IQKObject {
public:
    // Requires a calendar; one that is not a calendar of this kernel is ignored.
    virtual void SetCalendar(IKJCalendarMS* pCalendar) = 0;
    virtual IKJCalendarMS* GetCalendar() = 0;
    virtual void SetName(std::wstring sName) = 0;
    virtual std::wstring GetName() = 0;
    virtual void SetNote(std::wstring sNote) = 0;
    virtual std::wstring GetNote() = 0;
    virtual void SetGroup(std::wstring sGroup) = 0;
    virtual std::wstring GetGroup() = 0;
    virtual void SetEMail(std::wstring sEMail) = 0;
    virtual std::wstring GetEMail() = 0;
    virtual void SetType(EVJResType eType) = 0;
    virtual EVJResType GetType() = 0;
    virtual void SetStdCost(double dCost) = 0;
    virtual double GetStdCost() = 0;
    virtual void SetStdCostTimeUnit(EVJStdTime eUnit) = 0;
    virtual EVJStdTime GetStdCostTimeUnit() = 0;
    virtual void SetCostAccrual(EKJResCostAccrual eAccrual) = 0;
    virtual EKJResCostAccrual GetCostAccrual() = 0;
    // Position in the resource manager's list, -1 when not listed.
    virtual int GetIndex() = 0;
    virtual double GetCostByPeriod(double dFrom, double dTo) = 0;
    // Of the resource's assignment to the task; 0.0 for a null task.
    virtual double GetCostByPeriod(double dFrom, double dTo, IKJTask* pTask) = 0;
    // Of the resource's assignments to the page's tasks (with bWithSlaves also
    // those the page only shows); 0.0 for a null page.
    virtual double GetCostByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves) = 0;
    virtual double GetWorkingTimeByPeriod(double dFrom, double dTo) = 0;
    virtual double GetWorkingTimeByPeriod(double dFrom, double dTo, IKJTask* pTask) = 0;
    virtual double GetWorkingTimeByPeriod(double dFrom, double dTo, IKJProject* pProject, bool bWithSlaves) = 0;
    virtual bool IsOverloadByPeriod(double dFrom, double dTo) = 0;
    // The load profile over the whole schedule; answers whether an overload exists.
    virtual bool GetResourceLoadInfo(std::vector<SKJResourceLoadInfo>& rInfo) = 0;
    // The load profile over [dFrom, dTo] only (a view asks for what it
    // shows: an assignment over centuries has millions of intervals);
    // answers whether an overload exists there.
    virtual bool GetResourceLoadInfo(double dFrom, double dTo, std::vector<SKJResourceLoadInfo>& rInfo) = 0;
};
