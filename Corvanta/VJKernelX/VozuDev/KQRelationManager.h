#pragma once
// The kernel manager of relations (class 0x2006). It makes a relation
// between two topics with a geometry on every page that shows both, deletes
// relations (by pair, by relation, with a topic), re-keys a relation when
// an end moves to another topic, changes geometries undoably and keeps the
// end points on a moved topic's outline.

#include "CQKEventEnum.h"
#include "CQKEventHandlerMapT.h"
#include "CQKEventListenerT.h"
#include "CQKKernelManager.h"
#include "CQKKernelObjectFactory.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQRelationManager.h"
#include "IteratorAlgorithmBaseT.h"
#include "KQClassID.h"
#include "KQRelation.h"
#include "KQRelationPos.h"
#include "TQKPoint.h"
#include "TQKSize.h"

#include <map>
#include <tuple>
#include <vector>

class CKJProject;
class CKQEventManager;

class CKQRelationManagerProp : public CQKStateUndoObjectDataT<CKQRelationManagerProp> {
public:
    using BranchRef = CQKObjectPtrT<CKQBranch, vj_ClassID>;
    using RelationRef = CQKObjectPtrT<CKQRelation, vj_ClassID>;
    using RelationPosRef = CQKObjectPtrT<CKQRelationPos, vj_ClassID>;

    // Every relation under its begin topic and under its end topic.
    std::multimap<BranchRef, RelationRef> m_mapBranchRelation;
    // Every geometry under its relation.
    std::multimap<RelationRef, RelationPosRef> m_mapRelationRelationPos;

    auto Fields() const { return std::tie(m_mapBranchRelation, m_mapRelationRelationPos); }
};

class CKQRelationManager : public IKQRelationManager, public CQKKernelManager, public CQKEventListenerT<CQKEventEnum> {
public:
    using RelationList = std::vector<CKQRelation*>;

    explicit CKQRelationManager(CQKKernelContext* pContext);
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQRelationManager>(pContext);
    }

    // Kernel object and manager.
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    vj_ClassID GetClassID() const override { return KQClassID::RelationManager; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::RelationManager; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQRelationManagerProp; }
    void Init() override;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void Serialize(CQKArch* pArchive) override;
    void AfterLoading() override;

    QKLong OnEventHandler(Event* pEvent) override;
    bool PassesOver(CQKEventEnum code) const override;

    // IKQRelationManager: convert and call the class forms.
    IKQRelation* FindRelation(IKQBranch* pBegin, IKQBranch* pEnd) override;
    IKQRelation* NewRelation(IKQBranch* pBegin, IKQBranch* pEnd) override;
    void DeleteRelation(IKQRelation* pRelation) override;
    void DeleteRelation(IKQBranch* pFirst, IKQBranch* pSecond) override;
    void DeleteRelation(IKQBranch* pBranch) override;
    void ChangeRelationBranch(IKQRelation* pRelation, IKQBranch* pNew, IKQBranch* pOld) override;
    IKQRelationPos* FindRelationPosByPage(IKQRelation* pRelation, IKJProject* pPage) override;
    IteratorT<IKQRelation*> CreateIterator() override;
    IteratorT<IKQRelation*> CreateRIterator() override;
    IteratorT<IKQRelationPos*> CreateIteratorPos() override;
    IteratorT<IKQRelationPos*> CreateRIteratorPos() override;

    CKQRelation* FindRelation(CKQBranch* pBegin, CKQBranch* pEnd);
    CKQRelation* NewRelation(CKQBranch* pBegin, CKQBranch* pEnd);
    void DeleteRelation(CKQBranch* pFirst, CKQBranch* pSecond);
    void DeleteRelation(CKQBranch* pBranch);
    void ChangeRelationBranch(CKQRelation* pRelation, CKQBranch* pNew, CKQBranch* pOld);
    CKQRelationPos* FindRelationPosByPage(CKQRelation* pRelation, CKJProject* pPage);
    // The relations entered under a topic, in entry order.
    RelationList GetRelations(CKQBranch* pBranch) const;
    std::vector<CKQRelationPos*> GetRelationPoses(CKQRelation* pRelation) const;
    std::size_t GetRelationCount() const;

    // The record setters behind CKQRelation and CKQRelationPos: an equal
    // value does nothing, otherwise one update with its event.
    void SetBranchBegin(CKQRelation* pRelation, CKQBranch* pBranch);
    void SetBranchEnd(CKQRelation* pRelation, CKQBranch* pBranch);
    void SetPointBegin(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint);
    void SetPointEnd(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint);
    void SetVectorBegin(CKQRelationPos* pPos, TQKPoint<double> const& ptVector);
    void SetVectorEnd(CKQRelationPos* pPos, TQKPoint<double> const& ptVector);
    void SetMod(CKQRelationPos* pPos, bool bMod);

    // Where the ray from the box's centre along the vector leaves the box;
    // the centre itself when there is no direction or no box.
    static TQKPoint<double> GetPointOfIntersection(TQKPoint<double> const& ptPos, TQKSize<double> const& szSize,
                                                   TQKPoint<double> const& ptVector);

    CKQRelationManagerProp const& Maps() const;

private:
    using Handler = CQKEventHandlerMapT<CKQRelationManager, CQKEventEnum>;

    CQKObjectManager_RTTITyped* Objects() const;
    CKQEventManager* Events() const;
    CKQRelationManagerProp* WritableMaps();
    // Marks the relation and its geometries deleted and takes them out of
    // both indexes, announcing each.
    void DoDeleteRelation(CKQRelation* pRelation);
    void SetBranchEnd(CKQRelation* pRelation, CKQBranch* pBranch, bool bBegin);
    void SetPoint(CKQRelationPos* pPos, TQKPoint<double> const& ptPoint, bool bBegin, bool bVector);
    // Rebuilds both indexes from the relations and geometries themselves.
    void RebuildIndexes();

    QKLong OnKQEventBranchPosUpdatePos(Event* pEvent);
    QKLong OnKQEventBranchDelete(Event* pEvent);

    Handler m_handlers;
};

template <>
struct QKManagerClassID<CKQRelationManager> {
    static constexpr vj_ClassID value = KQClassID::RelationManager;
};
