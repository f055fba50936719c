#pragma once
// The kernel's tasks (manager class 0x1006): the list of live tasks in the
// order they were entered, creating and deleting tasks with their tree
// items, showing a page under a task, and the archive, copy and paste of
// tasks.
//
// Still to come here: the recalculation strategies and queue, the event
// handling that triggers them, the complete setters of task values (each
// setter below stores the entered value as the computed one, as the kernel
// does with recalculation switched off), costs and the critical path.

#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJTaskManager.h"
#include "KJClassID.h"
#include "KJTask.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CKJEventManager;
class CKJProject;
class IVJMultiHyperLink;

class CKJTaskManagerProp : public CQKStateUndoObjectDataT<CKJTaskManagerProp> {
public:
    std::vector<CQKObjectPtrT<CKJTask, vj_ClassID>> m_aTasks;
    auto Fields() const { return std::tie(m_aTasks); }
};

class CKJTaskManager : public IKJTaskManager, public CQKKernelManager {
public:
    explicit CKJTaskManager(CQKKernelContext* pContext);
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext);

    // IKJTaskManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    IteratorT<IKJTask*> CreateIterator(bool bTaskOnly) override;
    IteratorT<IKJTask*> CreateRIterator(bool bTaskOnly) override;

    // Kernel object and manager.
    vj_ClassID GetClassID() const override { return KJClassID::TaskManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::TaskManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJTaskManagerProp; }
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;

    IteratorT<CKJTask*> CreateIteratorIn(bool bTaskOnly);
    IteratorT<CKJTask*> CreateRIteratorIn(bool bTaskOnly);
    static IteratorAlgorithmT<CKJTask*>* CreateAlgorithm(CKJTaskManager* pManager, int nDirection, bool bTaskOnly);
    int GetTaskCount();
    CKJTask* GetTaskAt(int nIndex);

    bool GetIsRecalcTasks() const { return m_bIsRecalcTasks; }
    void SetIsRecalcTasks(bool bRecalc) { m_bIsRecalcTasks = bRecalc; }
    IVJMultiHyperLink* GetHyperlinkSaveLoadParser() const { return m_pHyperlinkSaveLoadParser; }
    void SetHyperlinkSaveLoadParser(IVJMultiHyperLink* pParser) { m_pHyperlinkSaveLoadParser = pParser; }

    // Creating and deleting.
    CKJTask* NewTask(CKJTreeItem* pItem);
    CKJTask* NewTask(CKJTask* pParent, int nPos);
    void DeleteTask(CKJTask* pTask);
    void DeleteTask(CKJTask* pParent, int nIndex);
    CKJTask* InsertProject(CKJTask* pTask, int nPos, CKJProject* pProject);
    void CalculateTask(CKJTask* pTask, bool bKeepAssignments);

    // Setters of task values.
    void SetTask_Name(CKJTask* pTask, std::wstring sName);
    void SetTask_Note(CKJTask* pTask, std::wstring sNote);
    void SetTask_Hyperlink(CKJTask* pTask, std::wstring sText, int nTaskID);
    void SetTask_BaseStartDate(CKJTask* pTask, double dDate);
    void SetTask_BaseDurationByMod(CKJTask* pTask, double dValue, EVJStdTime eUnit);
    bool SetTask_SetMilestone(CKJTask* pTask, bool bMilestone);

    CKJTaskManagerProp* Data();

private:
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    void EraseFromList(CKJTask* pTask);

    bool m_bIsRecalcTasks = true;
    IVJMultiHyperLink* m_pHyperlinkSaveLoadParser = nullptr;
};

template <>
struct QKManagerClassID<CKJTaskManager> {
    static constexpr vj_ClassID value = KJClassID::TaskManager;
};
template <>
struct QKManagerClassID<IKJTaskManager> {
    static constexpr vj_ClassID value = KJClassID::TaskManager;
};
