/*
 * Keeps which attached objects belong to a topic, and which positions belong to an appearance, as
 * two multimaps in one undo record, and declares the calls and event handlers that work on them.
 * Callers come in through the interface or through overloads on the concrete classes, and a
 * position's own SetPos is passed on to the manager too. Events reach it singly through
 * OnEventHandler and as an array through AfterEventProcess. The starting points of pending moves
 * sit in a plain member map, outside the undo record.
 */
#pragma once
// The kernel manager of attached objects (class 0x2009): it makes an object
// with a position on every page that shows its topic, changes sizes and
// positions undoably, carries the positions along when the topic's
// appearance moves, and deletes them with their topic or appearance.

#include "CQKEventEnum.h"
#include "CQKEventHandlerMapT.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQAttachedObject.h"
#include "KQAttachedObject.h"
#include "KQAttachedObjectPos.h"
#include "KQClassID.h"

#include <map>
#include <tuple>
#include <vector>

// These two are used here through pointers alone, so their headers stay out; code that calls into
// them has to include them itself.
class CKJProject;
class CKQEventManager;

// Both maps live in one undo record, so a topic's objects and their positions are held in the same
// state. Keys and values are kernel references, not raw pointers.
class CKQAttachedObjectManagerProp : public CQKStateUndoObjectDataT<CKQAttachedObjectManagerProp> {
public:
    using BranchRef = CQKObjectPtrT<CKQBranch, vj_ClassID>;
    using BranchPosRef = CQKObjectPtrT<CKQBranchPos, vj_ClassID>;
    using ObjectRef = CQKObjectPtrT<CKQAttachedObject, vj_ClassID>;
    using PosRef = CQKObjectPtrT<CKQAttachedObjectPos, vj_ClassID>;

    // A multimap, since one topic may carry several objects: two objects on one topic are two
    // entries with the same key.
    std::multimap<BranchRef, ObjectRef> m_mapBranchAttachedObject;
    std::multimap<BranchPosRef, PosRef> m_mapBranchPosAttachedObjectPos;

    // A map added to this record has to be added to this tuple as well, or code that goes through
    // Fields() will not see it.
    auto Fields() const { return std::tie(m_mapBranchAttachedObject, m_mapBranchPosAttachedObjectPos); }
};

class CKQAttachedObjectManager : public IKQAttachedObjectManager,
                                 public CQKKernelManager,
                                 public CQKEventListenerT<CQKEventEnum> {
public:
    using ObjectList = std::vector<CKQAttachedObject*>;
    using PosList = std::vector<CKQAttachedObjectPos*>;

    explicit CKQAttachedObjectManager(CQKKernelContext* pContext);
    // Static and typed on the general object and context, so its address has the same type as that
    // of CKQAttachedObjectPos::Create.
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQAttachedObjectManager>(pContext);
    }

    // Kernel object and manager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    // The base is named explicitly: an unqualified call would come back to this override and
    // recurse without end.
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    vj_ClassID GetClassID() const override { return KQClassID::AttachedObjectManager; }
    // An exact match: asking with the ID of a base class answers false.
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::AttachedObjectManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQAttachedObjectManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;

    QKLong OnEventHandler(Event* pEvent) override;
    bool PassesOver(CQKEventEnum code) const override;
    QKLong AfterEventProcess(EventArray& events) override;

    // IKQAttachedObjectManager.
    IKQAttachedObject* NewAttachedObject(IKQBranch* pBranch) override;
    // The interface overloads take interface pointers and the ones below take concrete ones; the
    // static type of the argument decides which is called.
    IKQAttachedObject* NewAttachedObject(IKQBranchPos* pPos, double dX, double dY) override;
    void DeleteAttachedObject(IKQAttachedObject* pObject) override;

    CKQAttachedObject* NewAttachedObject(CKQBranch* pBranch);
    CKQAttachedObject* NewAttachedObject(CKQBranchPos* pPos, double dX, double dY);
    void DeleteAttachedObject(CKQAttachedObject* pObject);
    void DeleteAttachedObjectPos(CKQAttachedObjectPos* pPos);
    void DeleteAttachedObjectByBranch(CKQBranch* pBranch);
    void SetSize(CKQAttachedObject* pObject, TQKSize<double> const& szSize);
    void SetPos(CKQAttachedObjectPos* pPos, TQKPoint<double> const& ptPos);
    bool GetAttachedObject(CKQBranch* pBranch, ObjectList& aList) const;
    bool GetAttachedObjectPos(CKQBranchPos* pPos, PosList& aList) const;
    CKQAttachedObjectPos* FindAttachedObjectPosByPage(CKQAttachedObject* pObject, CKJProject* pPage) const;
    // Counts entries of the topic map, so an object shown on three pages still counts once for its
    // topic.
    std::size_t GetAttachedObjectCount() const { return Maps().m_mapBranchAttachedObject.size(); }

    CKQAttachedObjectManagerProp const& Maps() const;

private:
    using Handler = CQKEventHandlerMapT<CKQAttachedObjectManager, CQKEventEnum>;
    using BranchPosRef = CKQAttachedObjectManagerProp::BranchPosRef;

    CQKObjectManager_RTTITyped* Objects() const;
    CKQEventManager* Events() const;
    // Changes to the maps need this non-const access; const methods such as GetAttachedObjectCount
    // read through Maps() instead.
    CKQAttachedObjectManagerProp* WritableMaps();
    void DoDeleteAttachedObject(CKQAttachedObject* pObject);
    void DoDeleteAttachedObjectPos(CKQAttachedObjectPos* pPos);
    // The appearances of the topic's task, page by page, that the topic has.
    std::vector<CKQBranchPos*> PagesOf(CKQBranch* pBranch) const;

    QKLong OnKQEventBranchDel(Event* pEvent);
    QKLong OnKQEventBranchPosDel(Event* pEvent);
    // Works with m_mapMovedFrom, which has room for one point per appearance. With moves from x =
    // 0 to 10 and then to 25, the shift still owed to the positions is 25, measured from the first
    // start, not the 15 of the last move.
    QKLong OnKQEventBranchPosUpdatePos(Event* pEvent);

    Handler m_handlers;
    // Per moved appearance, where it stood before the first move the
    // positions have not followed yet (not undoable, not saved).
    std::map<BranchPosRef, TQKPoint<double>> m_mapMovedFrom;
};

// Lets GetManager<CKQAttachedObjectManager>() find the manager by its type. The value has to stay
// equal to what GetClassID answers.
template <>
struct QKManagerClassID<CKQAttachedObjectManager> {
    static constexpr vj_ClassID value = KQClassID::AttachedObjectManager;
};
