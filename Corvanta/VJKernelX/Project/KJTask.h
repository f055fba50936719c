#pragma once
// A task (class 0x1005): the scheduling side of one node of a page tree.
// Its texts, dates, completion, costs and critical-path results live in
// its undo record; every setter forwards to the task manager.

#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "IKJTask.h"
#include "KJTreeItemObject.h"

#include <string>
#include <vector>

class CKJAssignment;
class CKJCalendarManagerMS;
class CKJTaskManager;
class CKJTaskProp;

// What the critical path derives for a task. Kept beside the undo record,
// not in it: undo and redo restore what the user did, and the schedule is
// computed again from it.
struct SKJTaskSchedule {
    double m_dEarlyStart = 0.0;
    double m_dEarlyFinish = 0.0;
    double m_dLateStart = 0.0;
    double m_dLateFinish = 0.0;
    double m_dESEFSlack = -1.0;
    double m_dLSLFSlack = -1.0;
    bool m_bIsCriticalPath = false;
};

class CKJTask : public IKJTask, public CKJTreeItemObject {
public:
    explicit CKJTask(CQKKernelContext* pContext);
    ~CKJTask() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJTask>(pContext);
    }

    // IKJTask.
    QKLong GetID() const override { return CKJTreeItemObject::GetID(); }
    bool IsDelete() const override { return CKJTreeItemObject::IsDelete(); }
    std::wstring GetName() override;
    void SetName(std::wstring sName) override;
    std::wstring GetNote() override;
    void SetNote(std::wstring sNote) override;
    std::wstring GetHyperlink() override;
    int GetHyperlinkToTaskID() override;
    void SetHyperlink(std::wstring sText, int nTaskID) override;
    void SetBaseStartDate(double dDate) override;
    void SetBaseFinishDate(double dDate) override;
    void SetBaseDuration(double dDuration, EVJStdTime eUnit) override;
    void SetBaseDurationByMod(double dValue, EVJStdTime eUnit) override;
    double GetBaseStartDate() override;
    double GetBaseFinishDate() override;
    double GetBaseDuration() override;
    double GetBaseDurationByMod() override;
    void SetBaseStartDuration(double dStart, double dDuration, EVJStdTime eUnit) override;
    void SetBaseStartFinish(double dStart, double dFinish) override;
    void OffsetTask(double dOffset) override;
    EVJStdTime GetDurationStdTime() override;
    double GetStartDate() override;
    double GetFinishDate() override;
    double GetDuration() override;
    double GetDurationByMod() override { return GetDurationByMod(GetDurationStdTime()); }
    int GetSubTaskCount() override;
    IKJTask* GetSubTask(int nIndex) override { return GetSubTaskIn(nIndex); }
    IKJTask* NewSubTask(int nPos) override { return NewSubTaskIn(nPos); }
    int DeleteSubTask(int nIndex) override;
    void InsertProject(int nPos, IKJProject* pProject) override;
    IKJTreeItem* FindTreeItemForTaskByProjectIn(IKJProject* pProject) override;
    bool SetMilestone(bool bMilestone) override;
    IKJTreeItem* GetTreeItemMaster() override;
    bool IsTask() override { return GetTaskType() == ttTask; }
    bool IsMilstone() override { return GetTaskType() == ttMilestone; }
    bool IsPhase() override { return GetTaskType() == ttPhase; }
    double GetBaseCost() override;
    void SetBaseCost(double dCost) override;
    double GetCost() override;
    double GetCostByPeriod(double dFrom, double dTo) override;
    double GetBaseCostByPeriod(double dFrom, double dTo) override;
    void SetComplete(double dComplete) override;
    double GetComplete() override;
    void SetCompleteDate(double dDate) override;
    double GetCompleteDate() override;
    bool IsHaveDeadline() override;
    void EnableDeadline(bool bEnable) override;
    void SetDeadlineDate(double dDate) override;
    double GetDeadlineDate() override;
    double GetEarlyStart() override;
    double GetEarlyFinish() override;
    double GetLateStart() override;
    double GetLateFinish() override;
    double GetESEFSlack() override;
    double GetLSLFSlack() override;
    double GetESEFSlack(EVJStdTime eUnit) override;
    double GetLSLFSlack(EVJStdTime eUnit) override;
    bool GetIsCriticalPath() override;
    EKJTaskRecalcBase GetPrevBase1() override;
    EKJTaskRecalcBase GetPrevBase2() override;

    // Kernel object.
    vj_ClassID GetClassID() const override { return KJClassID::Task; }
    bool IsKindOf(vj_ClassID nClassID) const override
    {
        return nClassID == KJClassID::Task || nClassID == KJClassID::TreeItemObject;
    }
    CQKStateUndoObjectData* CreateDataPrototype() const override;
    void Init() override;
    void DoDelete() override {}
    void Serialize(CQKArch* pArchive) override;

    // Tree item object.
    CKJTreeItem* GetTreeItemMasterIn() override;
    CKJTreeItem* GetTreeItemSlaveIn(int nIndex) override;
    int GetTreeItemSlaveCount() override;
    bool IsTreeItemTask() override { return true; }
    bool IsTreeItemProject() override;
    CKJTask* AsTaskIn() override { return this; }
    CKJProject* AsProjectIn() override;
    virtual CKJTaskType GetTaskType();

    CKJTaskProp* Data();
    CKJTaskProp const* Data() const;
    // For getters: a read must not join the task to the open transaction.
    CKJTaskProp const* ReadData() const;
    // The texts read in place, for readers that only look: the interface's
    // getters hand out copies. Valid until the task next changes.
    std::wstring const& NameText() const;
    std::wstring const& NoteText() const;
    std::wstring const& HyperlinkText() const;

    CKJTask* NewSubTaskIn(int nPos);
    CKJTask* GetSubTaskIn(int nIndex);
    void DeleteSelf();
    bool IsRoot();
    CKJTreeItemObject* GetProjectTreeItemObject();
    void SetTreeItemMaster(CKJTreeItem* pTreeItem);
    void Calculate(bool bKeepAssignments);
    // The task's assignments appended: workers first (in reverse order of
    // the assignment list), then the others; true when a worker was found.
    bool GetTaskAssignments(std::vector<CKJAssignment*>& rAssignments);

    // The duration in a unit; a phase measures its span on the workspace
    // calendar while tasks are recalculated.
    double GetDurationByMod(EVJStdTime eUnit);

    // Computed values, written by the recalculation and the critical path.
    void SetStartDate(double dDate);
    void SetFinishDate(double dDate);
    void SetDuration(double dDuration);
    void SetCost(double dCost);
    void SetEarlyStart(double dDate);
    void SetEarlyFinish(double dDate);
    void SetLateStart(double dDate);
    void SetLateFinish(double dDate);
    void SetESEFSlack(double dSlack);
    void SetLSLFSlack(double dSlack);
    void SetIsCriticalPath(bool bCritical);

    // Written only by the task manager's critical path.
    SKJTaskSchedule& ScheduleValues() { return m_schedule; }
    SKJTaskSchedule const& ScheduleValues() const { return m_schedule; }

    // Marks of the critical path's passes: neither undone nor saved.
    void SetForwardCheck(bool bCheck) { m_bForwardCheck = bCheck; }
    bool GetForwardCheck() const { return m_bForwardCheck; }
    void SetBackwardCheck(bool bCheck) { m_bBackwardCheck = bCheck; }
    bool GetBackwardCheck() const { return m_bBackwardCheck; }
    void SetPhaseDuration(double dDuration) { m_dPhaseDuration = dDuration; }
    double GetPhaseDuration() const { return m_dPhaseDuration; }
    // The task's place in the last complete critical-path run's order.
    void SetScheduleRank(int nRank) { m_nScheduleRank = nRank; }
    int GetScheduleRank() const { return m_nScheduleRank; }

private:
    CKJTaskManager* Manager() const;
    CKJCalendarManagerMS* Calendars() const;
    double ToUnit(double dPeriod, EVJStdTime eUnit) const;
    int ReadVersion() const;
    void SerializeHyperlink(CQKArch* pArchive);

    CQKObjectPtrT<CKJTreeItem, vj_ClassID> m_pTreeItemMaster;
    SKJTaskSchedule m_schedule;
    bool m_bForwardCheck = false;
    bool m_bBackwardCheck = false;
    double m_dPhaseDuration = 0.0;
    int m_nScheduleRank = -1;
};

// The kernel's task behind its interface: every IKJTask of a kernel is one.
inline CKJTask* TaskOf(IKJTask* pTask) { return static_cast<CKJTask*>(pTask); }

// The fixed end of a task: the first of its two previous bases that is a date.
EKJTaskRecalcBase GetTaskBase(CKJTask* pTask);
// The value a recalculation computes from the two previous bases.
EKJTaskRecalcBase GetTaskRecalcValue(CKJTask* pTask);

class CKJTaskProp : public CKJTreeItemObjectProp {
public:
    std::wstring m_strName;
    std::wstring m_strNote;
    std::wstring m_strHyperlink;
    int m_nHyperlinkToTaskID = -1;
    double m_dBaseStartDate = 0.0;
    double m_dBaseFinishDate = 0.0;
    double m_dBaseDuration = 0.0;
    EVJStdTime m_eDurationStdTime = eVJStdTimeDay;
    EKJTaskRecalcBase m_ePrevBase1 = trtStart;
    EKJTaskRecalcBase m_ePrevBase2 = trtDuration;
    double m_dStartDate = 0.0;
    double m_dFinishDate = 0.0;
    double m_dDuration = 0.0;
    double m_dComplete = 0.0;
    double m_dBaseCost = 0.0;
    double m_dCost = 0.0;
    bool m_bMilestone = false;
    bool m_bHaveDeadline = false;
    double m_dDeadlineDate = 0.0;

    bool equal(CQKStateUndoObjectData const* pOther) const override;
    void assign(CQKStateUndoObjectData const* pOther) override;
};

inline std::wstring const& CKJTask::NameText() const { return ReadData()->m_strName; }
inline std::wstring const& CKJTask::NoteText() const { return ReadData()->m_strNote; }
inline std::wstring const& CKJTask::HyperlinkText() const { return ReadData()->m_strHyperlink; }
