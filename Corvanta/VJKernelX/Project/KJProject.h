/*
 * Gives one object two faces: the IKJProject interface and a tree item object that the kernel
 * creates, stores and deletes. The plain fields live in CKJProjectProp, which Data() reaches and
 * which is compared and assigned as a whole, while the tree pointer sits in the object itself.
 * GetTreeItemManager and AsTask return the same objects as their counterparts ending in In, but as
 * interface pointers.
 */
#pragma once
// One page of the document as a project (class 0x1001): it owns the page's
// tree; its root item shows the root task, whose name is the page name.

#include "CQKKernelObjectFactory.h"
#include "CQKObjectPtrT.h"
#include "IKJProject.h"
#include "KJTreeItemObject.h"

#include <string>
#include <tuple>

// Pointers and references to these classes are enough here, which keeps their headers out of this
// one.
class CKJProjectManager;
class CKJTreeItemManager;
class CKJProjectProp;

class CKJProject : public IKJProject, public CKJTreeItemObject {
public:
    explicit CKJProject(CQKKernelContext* pContext);
    ~CKJProject() override;
    // CKJProjectManager registers this function under KJClassID::Project, so CreateObjectByClassID
    // can make a project.
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJProject>(pContext);
    }

    // IKJProject.
    QKLong GetID() const override { return CKJTreeItemObject::GetID(); }
    bool IsDelete() const override { return CKJTreeItemObject::IsDelete(); }
    IKJTreeItemManager* GetTreeItemManager() override;
    void SetStartDate(double dDate) override;
    double GetStartDate() override;
    void SetFinishDate(double dDate) override;
    double GetFinishDate() override;
    void SetProjectName(std::wstring sName) override;
    std::wstring GetProjectName() override;
    void SetProjectAutor(std::wstring sAutor) override;
    std::wstring GetProjectAutor() override;
    void SetProjectCompany(std::wstring sCompany) override;
    std::wstring GetProjectCompany() override;
    IKJTask* AsTask() override;
    int GetIndex() override;

    // Kernel object.
    CQKStateUndoObjectData* CreateDataPrototype() const override;
    vj_ClassID GetClassID() const override { return KJClassID::Project; }
    bool IsKindOf(vj_ClassID nClassID) const override
    {
        // Answers for the tree item object ID as well, so a query for the base kind also accepts a
        // project.
        return nClassID == KJClassID::Project || nClassID == KJClassID::TreeItemObject;
    }
    void Init() override;
    void Serialize(CQKArch* pArchive) override;
    void DoDelete() override;

    // Tree item object.
    bool IsTreeItemTask() override { return true; }
    bool IsTreeItemProject() override { return true; }
    CKJTask* AsTaskIn() override;
    CKJProject* AsProjectIn() override { return this; }
    CKJTreeItem* GetTreeItemMasterIn() override;
    CKJTreeItem* GetTreeItemSlaveIn(int nIndex) override;
    int GetTreeItemSlaveCount() override;

    CKJProjectProp* Data();
    CKJTreeItemManager* GetTreeItemManagerIn() const;
    // The page's tree with its root item and root task.
    void CreateTreeItemManager();

private:
    CKJProjectManager* Manager() const;

    // Lies outside CKJProjectProp, so its equal and assign do not cover it; Serialize handles it
    // apart from the fields.
    CQKObjectPtrT<CKJTreeItemManager, vj_ClassID> m_pTreeItemManager;
};

class CKJProjectProp : public CKJTreeItemObjectProp {
public:
    // A copy that the manager's SetProjectName and the archive fill in; GetProjectName takes the
    // root task's name instead.
    std::wstring m_strName;
    std::wstring m_strAutor;
    std::wstring m_strCompany;
    double m_dStartDate = 0.0;
    double m_dFinishDate = 0.0;

    // Serves comparison only. A new field has to be added here, in assign and in both branches of
    // CKJProject::Serialize.
    auto Fields() const { return std::tie(m_strName, m_strAutor, m_strCompany, m_dStartDate, m_dFinishDate); }
    bool equal(CQKStateUndoObjectData const* pOther) const override
    {
        auto const* p = dynamic_cast<CKJProjectProp const*>(pOther);
        // A null or a record of another class counts as different. Dates are compared exactly
        // here, without the 1e-6 tolerance of the date setters.
        return p != nullptr && Fields() == p->Fields();
    }
    void assign(CQKStateUndoObjectData const* pOther) override
    {
        // A record of another class leaves this one unchanged.
        if (auto const* p = dynamic_cast<CKJProjectProp const*>(pOther)) {
            m_strName = p->m_strName;
            m_strAutor = p->m_strAutor;
            m_strCompany = p->m_strCompany;
            m_dStartDate = p->m_dStartDate;
            m_dFinishDate = p->m_dFinishDate;
        }
    }
};
