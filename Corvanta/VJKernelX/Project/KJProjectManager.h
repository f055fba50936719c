#pragma once
// The pages of the document in page order (manager class 0x1002): creates
// and deletes projects with their trees, and repairs projects and tree
// items after a paste. The page order is not saved here: the document
// layer restores it with GetProjectByIndex and Swap.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJProjectManager.h"
#include "KJClassID.h"
#include "KJProject.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CKJEventManager;

class CKJProjectManagerProp : public CQKStateUndoObjectDataT<CKJProjectManagerProp> {
public:
    std::vector<CQKObjectPtrT<CKJProject, vj_ClassID>> m_aProjects;
    auto Fields() const { return std::tie(m_aProjects); }
};

class CKJProjectManager : public IKJProjectManager, public CQKKernelManager {
public:
    explicit CKJProjectManager(CQKKernelContext* pContext);
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJProjectManager>(pContext);
    }

    // IKJProjectManager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    IKJProject* NewProject() override { return NewProjectIn(); }
    void DeleteProject(int nIndex) override;
    void DeleteProject(IKJProject* pProject) override;
    int GetProjectsCount() override;
    IteratorT<IKJProject*> CreateIterator() override;
    IteratorT<IKJProject*> CreateRIterator() override;

    // Kernel object and manager.
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJProjectManagerProp; }
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    vj_ClassID GetClassID() const override { return KJClassID::ProjectManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::ProjectManager; }
    void Serialize(CQKArch* pArchive) override;
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;
    void BeforeLoading() override { m_aLoadReport.clear(); }
    void AfterLoading() override;

    // What the last load or paste found damaged and repaired, one line each;
    // empty when the data was whole.
    std::vector<std::string> const& GetLoadReport() const { return m_aLoadReport; }
    void AddToLoadReport(std::vector<std::string> const& aLines);

    CKJProject* NewProjectIn();
    void DeleteProjectIn(CKJProject* pProject);
    void AddToList(CKJProject* pProject);
    void Swap(IKJProject* pProject1, IKJProject* pProject2);
    CKJProject* GetProjectByIndex(unsigned int nIndex);
    int GetIndex(CKJProject* pProject);
    void SetProjectName(CKJProject* pProject, std::wstring sName);
    void SetProjectAutor(CKJProject* pProject, std::wstring sAutor);
    void SetProjectCompany(CKJProject* pProject, std::wstring sCompany);
    void SetProjectStartDate(CKJProject* pProject, double dDate);
    void SetProjectFinishDate(CKJProject* pProject, double dDate);
    IteratorAlgorithmT<CKJProject*>* CreateAlgorithm(int nStep);
    IteratorT<CKJProject*> CreateIteratorIn();

    CKJProjectManagerProp* Data();

private:
    std::vector<std::string> m_aLoadReport;
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
};

template <>
struct QKManagerClassID<CKJProjectManager> {
    static constexpr vj_ClassID value = KJClassID::ProjectManager;
};
template <>
struct QKManagerClassID<IKJProjectManager> {
    static constexpr vj_ClassID value = KJClassID::ProjectManager;
};
