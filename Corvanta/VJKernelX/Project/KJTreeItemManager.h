#pragma once
// The tree of one page (class 0x1009): creates, deletes and moves its
// items, inserts other pages as sub-projects and removes them, keeps the
// mirrors of its items on other pages in step with every edit, and
// renumbers its tree positions after each delivery of events that touched
// it. One manager per page; an edit that must change another page's items
// asks that page's manager.

#include "CQKKernelObjectFactory.h"
#include "CQKEventEnum.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJTreeItemManager.h"
#include "KJClassID.h"
#include "KJTreeItem.h"

#include <map>
#include <set>
#include <tuple>
#include <vector>

class CKJEventManager;
class CKJProject;
class CKJTask;
class CKJTreeItem;
class CKJTreeItemManagerProp;

class CKJTreeItemManager : public CQKKernelManager,
                           public IKJTreeItemManager,
                           public CQKEventListenerT<CQKEventEnum> {
public:
    using TaskSet = std::set<CKJTask*>;

    explicit CKJTreeItemManager(CQKKernelContext* pContext);
    ~CKJTreeItemManager() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJTreeItemManager>(pContext);
    }

    // Kernel object and manager.
    void Serialize(CQKArch* pArchive) override;
    void Init() override;
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::TreeItemManager; }
    vj_ClassID GetClassID() const override { return KJClassID::TreeItemManager; }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override;
    void AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams) override;

    // IKJTreeItemManager.
    IKJTreeItem* GetRoot() override;
    IKJProject* GetProject() override;
    IteratorT<IKJTreeItem*> CreateIterator(IKJTreeItem* pStart, bool bSubProjects) override;
    IteratorT<IKJTreeItem*> CreateRIterator(IKJTreeItem* pStart, bool bSubProjects) override;
    IteratorT<IKJTreeItem*> CreateIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects) override;
    IteratorT<IKJTreeItem*> CreateRIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects) override;

    // Events.
    QKLong OnBeginFlushEvents() override;
    QKLong OnEndFlushEvents() override;
    QKLong OnEventHandler(Event* pEvent) override;

    // Setup and access.
    CKJTreeItem* CreateRoot();
    void SetProject(CKJProject* pProject);
    CKJTreeItem* GetRootIn();
    CKJProject* GetProjectIn() const;
    IteratorT<CKJTreeItem*> CreateIteratorIn(CKJTreeItem* pStart, bool bSubProjects);
    IteratorT<CKJTreeItem*> CreateRIteratorIn(CKJTreeItem* pStart, bool bSubProjects);
    IteratorT<CKJTreeItem*> CreateIteratorTaskOnlyIn(CKJTreeItem* pStart, bool bSubProjects);
    IteratorT<CKJTreeItem*> CreateRIteratorTaskOnlyIn(CKJTreeItem* pStart, bool bSubProjects);

    // Edits.
    CKJTreeItem* TreeItem_New_Wrap(CKJTreeItem* pParent, int nPos);
    void TreeItem_Delete_Wrap(CKJTreeItem* pItem);
    void TreeItem_Delete_Wrap(CKJTreeItem* pParent, int nIndex);
    CKJTreeItem* TreeItem_SetParent_Wrap(CKJTreeItem* pItem, CKJTreeItem* pParent, int nPos);
    void TreeItem_ShiftRight(CKJTreeItem* pItem);
    void TreeItem_ShiftLeft(CKJTreeItem* pItem);
    void TreeItem_MoveUp_Wrap(CKJTreeItem* pItem);
    void TreeItem_MoveUp_Wrap(CKJTreeItem* pParent, int nIndex);
    void TreeItem_MoveDown_Wrap(CKJTreeItem* pItem);
    void TreeItem_MoveDown_Wrap(CKJTreeItem* pParent, int nIndex);
    CKJTreeItem* InsertTree(CKJTreeItem* pParent, int nPos, CKJTreeItem* pRoot);
    void RemoveTree(CKJTreeItem* pParent, int nIndex);

    // Building blocks.
    CKJTreeItem* TreeItem_New(CKJTreeItem* pParent, int nPos, CKJTreeItem* pMaster, TaskSet& rTasks);
    void CopyTree(CKJTreeItem* pDestination, CKJTreeItem* pSource, TaskSet& rTasks);
    void TreeItem_Delete(CKJTreeItem* pItem, TaskSet& rTasks);
    void TreeItem_Delete(CKJTreeItem* pParent, int nIndex, TaskSet& rTasks);
    void TreeItem_SetParent(CKJTreeItem* pItem, CKJTreeItem* pParent, int nPos);
    void TreeItem_MoveUp(CKJTreeItem* pItem);
    void TreeItem_MoveDown(CKJTreeItem* pItem);
    void BeforAddDelTree();
    void AfterAddDelTree();
    static CKJTreeItem* MirrorBelow(CKJTreeItem* pMirrorParent, CKJTreeItem* pChild, int nIndex);
    static CKJTreeItem* GetSlaveTreeItemForProject(CKJTreeItem* pItem, CKJProject* pProject);
    void UpdateTreePos();
    void DoCheckNeedUpdateTreePos(Event* pEvent);

    // The tasks of the items deleted or copied in the open add/delete bracket.
    TaskSet const& GetDelTasks() const { return m_setDelTasks; }
    TaskSet const& GetAddTasks() const { return m_setAddTasks; }

private:
    using Handler = QKLong (CKJTreeItemManager::*)(Event*);

    CKJTreeItemManagerProp* Data();
    CQKObjectManager_RTTITyped* Objects() const;
    CKJEventManager* Events() const;
    void BeginUpdate();
    void EndUpdate();
    QKLong OnTreeItemEvent(Event* pEvent);
    // The pages of the masters of two items; edits never join two pages.
    static bool SameMasterPage(CKJTreeItem* pItem1, CKJTreeItem* pItem2);
    // Whether showing the page of `pRoot` below `pParent` would make a page
    // contain itself.
    static bool WouldContainItself(CKJTreeItem* pParent, CKJTreeItem* pRoot);
    void PostShiftEvents(CKJTreeItem* pItem, bool bRight);
    // Moves the child at nIndex of a master one place with `pfnMove`, and
    // the same child of every mirror of it; a mirror hands the move to its
    // master.
    // An inserted page shown at nFromPos under pFrom is shown at nToPos
    // under pTo instead: its tree is removed and inserted again, so every
    // appearance follows.
    void MoveInsertedPage(CKJTreeItem* pItem, CKJTreeItem* pFrom, int nFromPos, CKJTreeItem* pTo, int nToPos);
    void MoveInEveryAppearance(CKJTreeItem* pParent, int nIndex, void (CKJTreeItemManager::*pfnMove)(CKJTreeItem*));

    CQKObjectPtrT<CKJProject, vj_ClassID> m_pProject;
    int m_nAddDelTreeCount = 0;
    TaskSet m_setDelTasks;
    TaskSet m_setAddTasks;
    std::map<CQKEventEnum, Handler> m_mapEventHandlers;
    bool m_bNeedUpdateTreePos = false;
    // The one item the batch's tree events were about, when the first of
    // them added it: only the items from it on need new numbers.
    IKJTreeItem* m_pOnlyAddedItem = nullptr;
    bool m_bOnlyOneAdded = false;
    // Numbers the items from the added one on; false when its place cannot
    // be read (then the whole tree is numbered).
    bool UpdateTreePosFrom(CKJTreeItem* pAdded);
    // Numbers the items on the stack (the next on top) on from nCount.
    void NumberInPreOrder(std::vector<CKJTreeItem*>& aStack, int nCount);
};

class CKJTreeItemManagerProp : public CQKStateUndoObjectDataT<CKJTreeItemManagerProp> {
public:
    CQKObjectPtrT<CKJTreeItem, vj_ClassID> m_pRoot;
    auto Fields() const { return std::tie(m_pRoot); }
};
