/*
 * Keeps a project's dates and texts in its data record and reaches the rest through its tree,
 * where the root item leads to the root task that supplies the project name. Creation takes two
 * steps: Init enters the project in the page list and sets default dates, then
 * CreateTreeItemManager builds the root item and task from those dates. Setters go through the
 * project manager, while getters read the record or the root task directly. Serialize handles the
 * tree pointer and the five record fields in one fixed order.
 */
#include "KJProject.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJProjectManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "QKKernelProperty.h"

#include <typeinfo>

CKJProject::CKJProject(CQKKernelContext* pContext) : CKJTreeItemObject(pContext) {}

// Defined here because the header only forward-declares CKJTreeItemManager, the type its smart
// pointer member refers to.
CKJProject::~CKJProject() = default;

CKJTreeItemManager* CKJProject::GetTreeItemManagerIn() const { return m_pTreeItemManager.Get(); }

CQKStateUndoObjectData* CKJProject::CreateDataPrototype() const { return new CKJProjectProp; }

CKJProjectProp* CKJProject::Data() { return static_cast<CKJProjectProp*>(data_x()); }

CKJProjectManager* CKJProject::Manager() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager())->GetManager<CKJProjectManager>();
}

// The dates set here are read again by CreateTreeItemManager, so this has to run first.
void CKJProject::Init()
{
    // The project goes to the end of the page list; AddToList ignores one that is already there.
    if (CKJProjectManager* pManager = Manager())
        pManager->AddToList(this);
    double dDate = 0.0;
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (CQKKernelProperty* pStore = pObjects->GetManager<CQKKernelProperty>())
        if (CQKVariant* pValue = pStore->GetProperty(KernelPropertyID::NewProjectDate))
            dDate = pValue->AsDouble();
    // Start and finish begin equal, both 0.0 when the store or the property is missing.
    Data()->m_dStartDate = dDate;
    Data()->m_dFinishDate = dDate;
}

void CKJProject::CreateTreeItemManager()
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    auto* pTree = dynamic_cast<CKJTreeItemManager*>(pObjects->CreateObjectByClassID(KJClassID::TreeItemManager));
    // Stored before the null test, so a failed creation leaves the pointer empty and
    // GetTreeItemManagerIn returns null.
    m_pTreeItemManager = pTree;
    if (pTree == nullptr)
        return;
    CKJTreeItem* pRoot = pTree->CreateRoot();
    pTree->SetProject(this);
    CKJTaskManager* pTasks = pObjects->GetManager<CKJTaskManager>();
    if (pRoot == nullptr || pTasks == nullptr)
        return;
    // The task is made for the root item, which is how AsTaskIn finds it later.
    CKJTask* pTask = pTasks->NewTask(pRoot);
    pTask->SetBaseStartDate(Data()->m_dStartDate);
    std::wstring sName;
    if (CQKKernelProperty* pStore = pObjects->GetManager<CQKKernelProperty>())
        if (CQKVariant* pValue = pStore->GetProperty(KernelPropertyID::NewProjectName))
            sName = pValue->AsText();
    // The default name goes to the root task alone, since GetProjectName reads it there; m_strName
    // stays empty until SetProjectName is called or a file is read.
    pTask->SetName(sName);
}

void CKJProject::DoDelete()
{
    // The task is found through the tree's root item, so it must be deleted while the tree still
    // exists.
    if (CKJTask* pTask = AsTaskIn())
        pTask->DeleteSelf();
    if (CKJTreeItemManager* pTree = GetTreeItemManagerIn())
        pTree->Delete();
}

// --- Tree item object ---------------------------------------------------------

CKJTreeItem* CKJProject::GetTreeItemMasterIn()
{
    CKJTreeItemManager* pTree = GetTreeItemManagerIn();
    return pTree != nullptr ? pTree->GetRootIn() : nullptr;
}

// Returns null when there is no tree or root, when the root is deleted or shows nothing, and when
// it shows a project.
CKJTask* CKJProject::AsTaskIn()
{
    // A damaged file's root may name a page rather than a task, this one
    // among them: following it would lead back here.
    CKJTreeItem* pRoot = GetTreeItemMasterIn();
    // The root is nearly always a task, whose class answers at once: the
    // cast was asked for every topic a bracket makes.
    CKJTreeItemObject* pObject = pRoot != nullptr && !pRoot->IsDelete() ? pRoot->GetTreeItemObject() : nullptr;
    if (pObject == nullptr)
        return nullptr;
    // An exact CKJTask settles the typeid test and skips the slower dynamic_cast; any other class
    // is checked for being a project.
    bool const bPage = typeid(*pObject) != typeid(CKJTask) && dynamic_cast<CKJProject*>(pObject) != nullptr;
    return bPage ? nullptr : pObject->AsTaskIn();
}

CKJTreeItem* CKJProject::GetTreeItemSlaveIn(int nIndex) { return GetTreeItemMasterIn()->GetSlaveTreeItemIn(nIndex); }

int CKJProject::GetTreeItemSlaveCount()
{
    CKJTreeItem* pRoot = GetTreeItemMasterIn();
    return pRoot != nullptr ? pRoot->GetSlaveTreeItemCount() : 0;
}

// --- IKJProject -----------------------------------------------------------------

IKJTreeItemManager* CKJProject::GetTreeItemManager() { return GetTreeItemManagerIn(); }

void CKJProject::SetStartDate(double dDate) { Manager()->SetProjectStartDate(this, dDate); }

double CKJProject::GetStartDate() { return Data()->m_dStartDate; }

void CKJProject::SetFinishDate(double dDate) { Manager()->SetProjectFinishDate(this, dDate); }

double CKJProject::GetFinishDate() { return Data()->m_dFinishDate; }

void CKJProject::SetProjectName(std::wstring sName) { Manager()->SetProjectName(this, sName); }

// Reads the root task's name and not m_strName; without a root task the name is empty.
std::wstring CKJProject::GetProjectName()
{
    CKJTask* pTask = AsTaskIn();
    return pTask != nullptr ? pTask->GetName() : std::wstring();
}

void CKJProject::SetProjectAutor(std::wstring sAutor) { Manager()->SetProjectAutor(this, sAutor); }

std::wstring CKJProject::GetProjectAutor() { return Data()->m_strAutor; }

void CKJProject::SetProjectCompany(std::wstring sCompany) { Manager()->SetProjectCompany(this, sCompany); }

std::wstring CKJProject::GetProjectCompany() { return Data()->m_strCompany; }

IKJTask* CKJProject::AsTask() { return AsTaskIn(); }

// Gives the position in the page list, or the number of pages when this project is not in it.
int CKJProject::GetIndex() { return Manager()->GetIndex(this); }

// --- Archive --------------------------------------------------------------------

void CKJProject::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    CKJProjectProp* pData = Data();
    if (pObjects == nullptr || pData == nullptr)
        return;
    // Both branches must keep the same order: tree, finish date, start date, then the three texts.
    // The finish date comes before the start date, unlike in CKJProjectProp.
    if (pArchive->IsStoring()) {
        pObjects->_WriteObjectPtr(pArchive, m_pTreeItemManager);
        *pArchive << pData->m_dFinishDate << pData->m_dStartDate;
        *pArchive << pData->m_strAutor << pData->m_strCompany << pData->m_strName;
        return;
    }
    pObjects->_ReadObjectPtr(pArchive, m_pTreeItemManager, true);
    *pArchive >> pData->m_dFinishDate >> pData->m_dStartDate;
    *pArchive >> pData->m_strAutor >> pData->m_strCompany >> pData->m_strName;
}

template class CQKObjectPtrT<CKJProject, vj_ClassID>;
