/*
 * Holds a task's name, dates, costs and recalculation bases in a data record, and its schedule
 * results apart from it in m_schedule. Stored values are read straight from these two, while the
 * value setters hand the change to the task manager together with the task. Questions about the
 * tree go through the master tree item, so a task without one counts no subtasks and is not a
 * root. Serialize runs one fixed sequence of fields for both directions, with version gates around
 * two groups, and repairs the bases after a read.
 */
#include "KJTask.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "IVJMultiHyperLink.h"
#include "KJAssert.h"
#include "KJAssignment.h"
#include "KJAssignmentManager.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJProject.h"
#include "KJTaskManager.h"
#include "KJTolerance.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "QKKernelProperty.h"

#include <cmath>
#include <type_traits>

namespace {

// The tolerance is absolute and inclusive. A NaN is near nothing, itself included.
bool Near(double a, double b) { return std::fabs(a - b) <= kKJDoubleTolerance; }

bool IsBase(EKJTaskRecalcBase e) { return e == trtStart || e == trtFinish || e == trtDuration; }

// A damaged document must not leave a task whose bases the recalculation
// cannot work with: such a pair, or an unknown unit, reads as the default.
void RepairReadBases(CKJTaskProp& rData)
{
    CKJTaskProp const defaults;
    // Two durations would leave the task without a date to start from, and GetTaskBase needs a
    // start or a finish among the two. A pair that repeats a date, such as start and start,
    // passes; GetTaskRecalcValue then picks the finish.
    bool const bDated = rData.m_ePrevBase1 == trtStart || rData.m_ePrevBase1 == trtFinish ||
                        rData.m_ePrevBase2 == trtStart || rData.m_ePrevBase2 == trtFinish;
    if (!IsBase(rData.m_ePrevBase1) || !IsBase(rData.m_ePrevBase2) || !bDated) {
        // Both bases are replaced even when only one is bad, so a default never gets paired with a
        // leftover value.
        rData.m_ePrevBase1 = defaults.m_ePrevBase1;
        rData.m_ePrevBase2 = defaults.m_ePrevBase2;
    }
    // The unit is judged by its range, so minute and month have to stay the lowest and highest of
    // the accepted values.
    if (rData.m_eDurationStdTime < eVJStdTimeMinute || rData.m_eDurationStdTime > eVJStdTimeMonth)
        rData.m_eDurationStdTime = defaults.m_eDurationStdTime;
}

}  // namespace

// --- Record -----------------------------------------------------------------

bool CKJTaskProp::equal(CQKStateUndoObjectData const* pOther) const
{
    // A null pointer or a record of another type fails the cast and counts as different.
    auto const* p = dynamic_cast<CKJTaskProp const*>(pOther);
    if (p == nullptr)
        return false;
    // Dates, durations and completion are compared within the tolerance, but the two costs
    // exactly, so even a tiny change of cost makes the records differ. The version is not part of
    // the comparison. A field added to the record has to be added here as well, or a change to it
    // alone goes unnoticed.
    return m_strName == p->m_strName && m_strNote == p->m_strNote && m_strHyperlink == p->m_strHyperlink &&
           m_nHyperlinkToTaskID == p->m_nHyperlinkToTaskID && Near(m_dStartDate, p->m_dStartDate) &&
           Near(m_dFinishDate, p->m_dFinishDate) && Near(m_dDuration, p->m_dDuration) &&
           Near(m_dBaseStartDate, p->m_dBaseStartDate) && Near(m_dBaseFinishDate, p->m_dBaseFinishDate) &&
           Near(m_dBaseDuration, p->m_dBaseDuration) && Near(m_dComplete, p->m_dComplete) &&
           Near(m_dDeadlineDate, p->m_dDeadlineDate) && m_dBaseCost == p->m_dBaseCost && m_dCost == p->m_dCost &&
           m_bMilestone == p->m_bMilestone && m_bHaveDeadline == p->m_bHaveDeadline &&
           m_ePrevBase1 == p->m_ePrevBase1 && m_ePrevBase2 == p->m_ePrevBase2 &&
           m_eDurationStdTime == p->m_eDurationStdTime;
}

void CKJTaskProp::assign(CQKStateUndoObjectData const* pOther)
{
    auto const* p = dynamic_cast<CKJTaskProp const*>(pOther);
    if (p == nullptr)
        return;
    // The record takes over the other's values but keeps its own version, which is saved before
    // the whole-record copy and set again after it. A record of another type changes nothing.
    QKLong const nVersion = GetVersion();
    *this = *p;
    SetVersion(nVersion);
}

// --- Object -----------------------------------------------------------------

CKJTask::CKJTask(CQKKernelContext* pContext) : CKJTreeItemObject(pContext) {}

CKJTask::~CKJTask() = default;

CKJTreeItem* CKJTask::GetTreeItemMasterIn() { return m_pTreeItemMaster.Get(); }

// The static_cast in Data() relies on the record being of the type made here.
CQKStateUndoObjectData* CKJTask::CreateDataPrototype() const { return new CKJTaskProp; }

CKJTaskProp* CKJTask::Data() { return static_cast<CKJTaskProp*>(data_x()); }

CKJTaskProp const* CKJTask::Data() const { return data_t<CKJTaskProp>(); }

// Being const, this picks the const overload of Data(), so non-const methods can read the record
// without going through data_x().
CKJTaskProp const* CKJTask::ReadData() const { return Data(); }

CKJTaskManager* CKJTask::Manager() const
{
    // The value setters call through the result without testing it, so they need a task whose
    // object manager holds a CKJTaskManager.
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager())->GetManager<CKJTaskManager>();
}

int CKJTask::ReadVersion() const
{
    // Without an object manager the current write version stands in, so the version gates treat
    // the data as being in the newest layout.
    auto* pObjects = GetObjectManager();
    return pObjects != nullptr ? pObjects->GetReadVersion() : kKJKernelWriteVersion;
}

// A task made for a record of a read takes its name and dates from the
// record, which writes every one of them (a number past the end of the
// bytes reads as 0; a failed read drops the task), so the defaults of new
// tasks are not looked up for it.
void CKJTask::Init()
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects->IsCollecting())
        return;
    CQKKernelProperty* pStore = pObjects->GetManager<CQKKernelProperty>();
    CKJTaskProp* pData = Data();
    if (pStore == nullptr)
        return;
    // A property that is not there leaves the name the record was made with.
    if (CQKVariant* pName = pStore->GetProperty(KernelPropertyID::NewTaskName))
        pData->m_strName = pName->AsText();
    // Unlike the name, the dates are set in any case: without the property they all become 0.
    double dDate = 0.0;
    if (CQKVariant* pDate = pStore->GetProperty(KernelPropertyID::NewProjectDate))
        dDate = pDate->AsDouble();
    // Start and finish begin at the same moment, for the actual and the base dates alike. The
    // durations are not touched here.
    pData->m_dBaseStartDate = pData->m_dStartDate = pData->m_dBaseFinishDate = pData->m_dFinishDate = dDate;
}

// --- Tree -------------------------------------------------------------------

CKJTaskType CKJTask::GetTaskType()
{
    // Subtasks outrank the milestone flag: a milestone that gains a subtask reads as a phase, and
    // as a milestone again once the last one is gone, since the stored flag does not change here.
    if (GetSubTaskCount() > 0)
        return ttPhase;
    return ReadData()->m_bMilestone ? ttMilestone : ttTask;
}

int CKJTask::GetSubTaskCount()
{
    CKJTreeItem* pMaster = GetTreeItemMasterIn();
    return pMaster != nullptr ? pMaster->GetSubTreeItemCount() : 0;
}

CKJTask* CKJTask::GetSubTaskIn(int nIndex)
{
    // A valid index also proves that there is a master item, because the count is 0 without one;
    // that is why the next step uses it untested.
    KJ_ASSERT(nIndex >= 0 && nIndex < GetSubTaskCount());
    CKJTreeItem* pChild = GetTreeItemMasterIn()->GetSubTreeItemIn(nIndex);
    return pChild != nullptr ? pChild->AsTaskIn() : nullptr;
}

// There is no test for a missing master here. Callers have to keep the index below
// GetTreeItemSlaveCount(), which is 0 in that case.
CKJTreeItem* CKJTask::GetTreeItemSlaveIn(int nIndex) { return GetTreeItemMasterIn()->GetSlaveTreeItemIn(nIndex); }

int CKJTask::GetTreeItemSlaveCount()
{
    CKJTreeItem* pMaster = GetTreeItemMasterIn();
    return pMaster != nullptr ? pMaster->GetSlaveTreeItemCount() : 0;
}

IKJTreeItem* CKJTask::GetTreeItemMaster() { return GetTreeItemMasterIn(); }

bool CKJTask::IsRoot()
{
    CKJTreeItem* pMaster = GetTreeItemMasterIn();
    return pMaster != nullptr && pMaster->IsRoot();
}

CKJTreeItemObject* CKJTask::GetProjectTreeItemObject()
{
    // Only a root task stands for a project; any other gets null, even though its tree item can
    // name the project it lies in. Past this test the master item is known to exist.
    if (!IsRoot())
        return nullptr;
    CKJTreeItemManager* pTree = GetTreeItemMasterIn()->GetTreeItemManagerIn();
    return pTree != nullptr ? pTree->GetProjectIn() : nullptr;
}

CKJProject* CKJTask::AsProjectIn() { return static_cast<CKJProject*>(GetProjectTreeItemObject()); }

bool CKJTask::IsTreeItemProject()
{
    CKJTreeItemObject* pProject = GetProjectTreeItemObject();
    return pProject != nullptr && pProject->IsTreeItemProject();
}

IKJTreeItem* CKJTask::FindTreeItemForTaskByProjectIn(IKJProject* pProject)
{
    KJ_ASSERT(pProject != nullptr);
    CKJTreeItem* pMaster = GetTreeItemMasterIn();
    if (pMaster == nullptr)
        return nullptr;
    // The master item is tried first, then the slaves by index, and the first one lying in the
    // project wins. Null means the task has no item there.
    if (static_cast<IKJProject*>(pMaster->GetProjectIn()) == pProject)
        return pMaster;
    for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n) {
        CKJTreeItem* pSlave = pMaster->GetSlaveTreeItemIn(n);
        if (static_cast<IKJProject*>(pSlave->GetProjectIn()) == pProject)
            return pSlave;
    }
    return nullptr;
}

void CKJTask::SetTreeItemMaster(CKJTreeItem* pTreeItem)
{
    KJ_ASSERT(pTreeItem != nullptr);
    // The link is made in both directions: the task keeps the item, and the item gets the task as
    // its object. Setting one side alone would leave the tree and the task disagreeing.
    m_pTreeItemMaster = pTreeItem;
    pTreeItem->SetTreeItemObject_Wrap(this);
}

CKJTask* CKJTask::NewSubTaskIn(int nPos) { return Manager()->NewTask(this, nPos); }

int CKJTask::DeleteSubTask(int nIndex)
{
    // The return value is 0 whatever the manager does, so it says nothing about success.
    Manager()->DeleteTask(this, nIndex);
    return 0;
}

void CKJTask::DeleteSelf() { Manager()->DeleteTask(this); }

void CKJTask::InsertProject(int nPos, IKJProject* pProject)
{
    // A project of another implementation than CKJProject fails the cast and reaches the manager
    // as null.
    Manager()->InsertProject(this, nPos, dynamic_cast<CKJProject*>(pProject));
}

void CKJTask::Calculate(bool bKeepAssignments)
{
    if (!IsDelete())
        Manager()->CalculateTask(this, bKeepAssignments);
}

// Appends to the caller's list without clearing it and tells whether a worker was among the
// assignments. False can also mean that there is no assignment manager, in which case the list is
// left as it was.
bool CKJTask::GetTaskAssignments(std::vector<CKJAssignment*>& rAssignments)
{
    auto* pAssignments =
        static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager())->GetManager<CKJAssignmentManager>();
    if (pAssignments == nullptr)
        return false;
    bool bWorker = false;
    // The manager's per-task index, in list order: no walk over every assignment.
    for (CKJAssignment* pAssignment : pAssignments->GetTaskAssignmentsIn(this)) {
        if (pAssignment->IsWorker()) {
            // Workers go to the front one by one, which reverses their order, while the others
            // keep theirs. With worker A, material B and worker C in the index, an empty list ends
            // up as C, A, B.
            rAssignments.insert(rAssignments.begin(), pAssignment);
            bWorker = true;
        } else {
            rAssignments.push_back(pAssignment);
        }
    }
    return bWorker;
}

// --- Values -----------------------------------------------------------------

std::wstring CKJTask::GetName() { return NameText(); }
void CKJTask::SetName(std::wstring sName) { Manager()->SetTask_Name(this, std::move(sName)); }
std::wstring CKJTask::GetNote() { return NoteText(); }
void CKJTask::SetNote(std::wstring sNote) { Manager()->SetTask_Note(this, std::move(sNote)); }
std::wstring CKJTask::GetHyperlink() { return HyperlinkText(); }
int CKJTask::GetHyperlinkToTaskID() { return ReadData()->m_nHyperlinkToTaskID; }
void CKJTask::SetHyperlink(std::wstring sText, int nTaskID) { Manager()->SetTask_Hyperlink(this, std::move(sText), nTaskID); }
void CKJTask::SetBaseStartDate(double dDate) { Manager()->SetTask_BaseStartDate(this, dDate); }
void CKJTask::SetBaseDurationByMod(double dValue, EVJStdTime eUnit) { Manager()->SetTask_BaseDurationByMod(this, dValue, eUnit); }
void CKJTask::SetBaseFinishDate(double dDate) { Manager()->SetTask_BaseFinishDate(this, dDate); }
void CKJTask::SetBaseDuration(double dDuration, EVJStdTime eUnit) { Manager()->SetTask_BaseDuration(this, dDuration, eUnit); }
void CKJTask::SetBaseStartDuration(double dStart, double dDuration, EVJStdTime eUnit)
{
    Manager()->SetTask_BaseStartDuration(this, dStart, dDuration, eUnit);
}
void CKJTask::SetBaseStartFinish(double dStart, double dFinish) { Manager()->SetTask_BaseStartFinish(this, dStart, dFinish); }
void CKJTask::OffsetTask(double dOffset) { Manager()->OffsetTask(this, dOffset); }
bool CKJTask::SetMilestone(bool bMilestone) { return Manager()->SetTask_SetMilestone(this, bMilestone); }
void CKJTask::SetBaseCost(double dCost) { Manager()->SetTask_BaseCost(this, dCost); }
double CKJTask::GetCostByPeriod(double dFrom, double dTo) { return Manager()->GetCostByPeriod(this, dFrom, dTo); }
double CKJTask::GetBaseCostByPeriod(double dFrom, double dTo) { return Manager()->GetBaseCostByPeriod(this, dFrom, dTo); }
void CKJTask::SetComplete(double dComplete) { Manager()->SetTask_Complete(this, dComplete); }
void CKJTask::SetCompleteDate(double dDate) { Manager()->SetTask_CompleteDate(this, dDate); }
// Unlike the stored dates, this one is asked of the manager, as the record is not consulted here.
double CKJTask::GetCompleteDate() { return Manager()->GetTask_CompleteDate(this); }
void CKJTask::EnableDeadline(bool bEnable) { Manager()->SetTask_EnableDeadline(this, bEnable); }
void CKJTask::SetDeadlineDate(double dDate) { Manager()->SetTask_SetDeadlineDate(this, dDate); }
void CKJTask::SetStartDate(double dDate) { Manager()->SetTask_StartDate(this, dDate); }
void CKJTask::SetFinishDate(double dDate) { Manager()->SetTask_FinishDate(this, dDate); }
void CKJTask::SetDuration(double dDuration) { Manager()->SetTask_Duration(this, dDuration); }
void CKJTask::SetCost(double dCost) { Manager()->SetTask_Cost(this, dCost); }
// The schedule results are set through the manager too, although the getters below read them from
// m_schedule in the task itself.
void CKJTask::SetEarlyStart(double dDate) { Manager()->SetTask_EarlyStart(this, dDate); }
void CKJTask::SetEarlyFinish(double dDate) { Manager()->SetTask_EarlyFinish(this, dDate); }
void CKJTask::SetLateStart(double dDate) { Manager()->SetTask_LateStart(this, dDate); }
void CKJTask::SetLateFinish(double dDate) { Manager()->SetTask_LateFinish(this, dDate); }
void CKJTask::SetESEFSlack(double dSlack) { Manager()->SetTask_ESEFSlack(this, dSlack); }
void CKJTask::SetLSLFSlack(double dSlack) { Manager()->SetTask_LSLFSlack(this, dSlack); }
void CKJTask::SetIsCriticalPath(bool bCritical) { Manager()->SetTask_IsCriticalPath(this, bCritical); }
double CKJTask::GetBaseStartDate() { return ReadData()->m_dBaseStartDate; }
double CKJTask::GetBaseFinishDate() { return ReadData()->m_dBaseFinishDate; }
double CKJTask::GetBaseDuration() { return ReadData()->m_dBaseDuration; }
EVJStdTime CKJTask::GetDurationStdTime() { return ReadData()->m_eDurationStdTime; }
double CKJTask::GetStartDate() { return ReadData()->m_dStartDate; }
double CKJTask::GetFinishDate() { return ReadData()->m_dFinishDate; }
double CKJTask::GetDuration() { return ReadData()->m_dDuration; }
double CKJTask::GetBaseCost() { return ReadData()->m_dBaseCost; }
double CKJTask::GetCost() { return ReadData()->m_dCost; }
double CKJTask::GetComplete() { return ReadData()->m_dComplete; }
bool CKJTask::IsHaveDeadline() { return ReadData()->m_bHaveDeadline; }
double CKJTask::GetDeadlineDate() { return ReadData()->m_dDeadlineDate; }
// These values live outside the data record, so CKJTaskProp::equal and assign neither compare nor
// copy them.
double CKJTask::GetEarlyStart() { return m_schedule.m_dEarlyStart; }
double CKJTask::GetEarlyFinish() { return m_schedule.m_dEarlyFinish; }
double CKJTask::GetLateStart() { return m_schedule.m_dLateStart; }
double CKJTask::GetLateFinish() { return m_schedule.m_dLateFinish; }
double CKJTask::GetESEFSlack() { return m_schedule.m_dESEFSlack; }
double CKJTask::GetLSLFSlack() { return m_schedule.m_dLSLFSlack; }
bool CKJTask::GetIsCriticalPath() { return m_schedule.m_bIsCriticalPath; }
EKJTaskRecalcBase CKJTask::GetPrevBase1() { return ReadData()->m_ePrevBase1; }
EKJTaskRecalcBase CKJTask::GetPrevBase2() { return ReadData()->m_ePrevBase2; }

CKJCalendarManagerMS* CKJTask::Calendars() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager())->GetManager<CKJCalendarManagerMS>();
}

// Without a calendar manager there is no unit to convert to: the amount
// stays in time-period units.
double CKJTask::ToUnit(double dPeriod, EVJStdTime eUnit) const
{
    // Callers pass amounts in time-period units; passing one that is already converted would
    // convert it twice.
    CKJCalendarManagerMS* pCalendars = Calendars();
    return pCalendars != nullptr ? pCalendars->TimePeriod2TimePeriodByMod(dPeriod, eUnit) : dPeriod;
}

// Converts to the unit stored with the task, while the overloads below take theirs from the
// caller.
double CKJTask::GetBaseDurationByMod() { return ToUnit(ReadData()->m_dBaseDuration, ReadData()->m_eDurationStdTime); }
double CKJTask::GetESEFSlack(EVJStdTime eUnit) { return ToUnit(GetESEFSlack(), eUnit); }
double CKJTask::GetLSLFSlack(EVJStdTime eUnit) { return ToUnit(GetLSLFSlack(), eUnit); }

double CKJTask::GetDurationByMod(EVJStdTime eUnit)
{
    double dDuration = GetDuration();
    CKJTaskManager* pManager = Manager();
    CKJCalendarManagerMS* pCalendars = Calendars();
    // For a phase, while the manager recalculates tasks, the stored duration gives way to the
    // working time between its start and finish in the workspace calendar. If any of these
    // conditions fails, or there is no workspace calendar, the stored duration is converted
    // instead.
    if (IsPhase() && pManager != nullptr && pManager->GetIsRecalcTasks() && pCalendars != nullptr)
        if (CKJCalendarMS* pWorkspace = pCalendars->GetWorkspaceCalendarIn())
        {
            // Without working time the span is none, whatever the subtasks add up to.
            double dSpan = 0.0;
            dDuration = pWorkspace->GetDuration(GetStartDate(), GetFinishDate(), dSpan, nullptr) ? dSpan : 0.0;
        }
    return ToUnit(dDuration, eUnit);
}

// Gives the date the task is anchored to. The first base wins when it is a date: start and finish
// give the start, duration and finish give the finish. A pair without a date breaks the
// precondition; RepairReadBases keeps such pairs out of tasks that were read.
EKJTaskRecalcBase GetTaskBase(CKJTask* pTask)
{
    EKJTaskRecalcBase eBase = pTask->GetPrevBase1();
    if (eBase != trtStart && eBase != trtFinish)
        eBase = pTask->GetPrevBase2();
    KJ_ASSERT(eBase == trtStart || eBase == trtFinish);
    return eBase;
}

// Two of start, finish and duration are the bases, and the result is the third, which has to be
// worked out from them. Start with duration gives the finish, finish with duration gives the
// start, and start with finish gives the duration, in either order.
EKJTaskRecalcBase GetTaskRecalcValue(CKJTask* pTask)
{
    EKJTaskRecalcBase const b1 = pTask->GetPrevBase1();
    EKJTaskRecalcBase const b2 = pTask->GetPrevBase2();
    EKJTaskRecalcBase eRecalcValue = trtNone;
    switch (b1) {
    case trtStart:
        // The fallback also settles a repeated base: start with start gives the finish, just as
        // start with duration does.
        eRecalcValue = b2 == trtFinish ? trtDuration : trtFinish;
        break;
    case trtFinish:
        eRecalcValue = b2 == trtStart ? trtDuration : trtStart;
        break;
    case trtDuration:
        // A duration paired with anything but the finish is counted forward from the start, so the
        // finish is the value to work out.
        eRecalcValue = b2 == trtFinish ? trtStart : trtFinish;
        break;
    default:
        break;
    }
    KJ_ASSERT(eRecalcValue != trtNone);
    return eRecalcValue;
}

// --- Archive ----------------------------------------------------------------

void CKJTask::SerializeHyperlink(CQKArch* pArchive)
{
    CKJTaskProp* pData = Data();
    CKJTaskManager* pManager = Manager();
    IVJMultiHyperLink* pParser = pManager != nullptr ? pManager->GetHyperlinkSaveLoadParser() : nullptr;
    if (pArchive->IsStoring()) {
        // Without a parser the text is stored as it is held. It fills the same slot in the archive
        // either way, so the fields after it stay aligned.
        if (pParser == nullptr) {
            *pArchive << pData->m_strHyperlink;
            return;
        }
        // Storing turns the held text into its saved form; reading below goes the opposite way
        // with LoadFromSave and MakeString. The two paths have to stay mirror images.
        pParser->LoadString(pData->m_strHyperlink);
        *pArchive << pParser->MakeForSave();
        pParser->Delete(0);
        return;
    }
    std::wstring sText;
    *pArchive >> sText;
    if (pParser == nullptr) {
        pData->m_strHyperlink = sText;
        return;
    }
    pParser->LoadFromSave(sText);
    pData->m_strHyperlink = pParser->MakeString();
    pParser->Delete(0);
}

void CKJTask::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    CKJTaskProp* pData = Data();
    if (pObjects == nullptr || pData == nullptr)
        return;
    bool const bStoring = pArchive->IsStoring();
    // Storing always uses the current layout, while reading follows the version of the data being
    // read, so the gates below match what the archive holds.
    int const nVersion = bStoring ? kKJKernelWriteVersion : ReadVersion();
    if (bStoring)
        pObjects->_WriteObjectPtr(pArchive, m_pTreeItemMaster);
    else
        pObjects->_ReadObjectPtr(pArchive, m_pTreeItemMaster, true);

    // These helpers let one list of fields serve both directions, so the order of reading cannot
    // drift from the order of writing.
    auto Bool = [pArchive, bStoring](bool& b) {
        if (bStoring)
            *pArchive << b;
        else
            *pArchive >> b;
    };
    auto Double = [pArchive, bStoring](double& d) {
        if (bStoring)
            *pArchive << d;
        else
            *pArchive >> d;
    };
    auto Text = [pArchive, bStoring](std::wstring& s) {
        if (bStoring)
            *pArchive << s;
        else
            *pArchive >> s;
    };
    // Enums and integers travel as QKLong and are cast back without a range check, so a value that
    // matches no enumerator can arrive here. RepairReadBases deals with that for the bases and the
    // unit.
    auto Int = [pArchive, bStoring](auto& n) {
        QKLong nValue = static_cast<QKLong>(n);
        if (bStoring) {
            *pArchive << nValue;
        } else {
            *pArchive >> nValue;
            n = static_cast<std::remove_reference_t<decltype(n)>>(nValue);
        }
    };

    // The order from here on is the storage format. Swapping two fields, or adding one without a
    // version gate, would make existing data read into the wrong members.
    Bool(pData->m_bHaveDeadline);
    Bool(pData->m_bMilestone);
    for (double* p : {&pData->m_dBaseCost, &pData->m_dBaseDuration, &pData->m_dBaseFinishDate,
                      &pData->m_dBaseStartDate, &pData->m_dComplete, &pData->m_dCost, &pData->m_dDeadlineDate,
                      &pData->m_dDuration, &pData->m_dFinishDate, &pData->m_dStartDate})
        Double(*p);
    if (!bStoring)
        KJRefuseNonFinite(pArchive, {pData->m_dBaseCost, pData->m_dCost});
    // Data of that version or earlier has no such block: the name follows the dates directly, and
    // m_schedule keeps what it held.
    if (nVersion > kKJLastVersionWithoutCriticalPath) {
        for (double* p : {&m_schedule.m_dEarlyStart, &m_schedule.m_dEarlyFinish, &m_schedule.m_dLateStart,
                          &m_schedule.m_dLateFinish, &m_schedule.m_dESEFSlack, &m_schedule.m_dLSLFSlack})
            Double(*p);
        Bool(m_schedule.m_bIsCriticalPath);
    }
    Text(pData->m_strName);
    Text(pData->m_strNote);
    Int(pData->m_ePrevBase1);
    Int(pData->m_ePrevBase2);
    Int(pData->m_eDurationStdTime);
    // This has to wait until both bases and the unit are read, since the bases are judged as a
    // pair.
    if (!bStoring)
        RepairReadBases(*pData);
    // Older data ends before this group, so the link text and the task ID keep the values the
    // record already had.
    if (nVersion > kKJLastVersionWithoutHyperlink) {
        SerializeHyperlink(pArchive);
        Int(pData->m_nHyperlinkToTaskID);
    }
}
