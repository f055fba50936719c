/*
 * Joins the checker interface, the shared tests and a kernel object in one class. The two
 * CheckCycle overrides go through UpdateGraph, while GetProjectForLink passes straight to the base
 * and flushes nothing. The base reaches the kernel through GetKernelContext and the graph search
 * through FindCycle, both supplied here.
 */
#pragma once
// The kernel's link cycle checker (class 0x1021), created once by the link
// manager. It brings the dependency graph up to date before each test.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKStateUndoObjectData.h"
#include "IKJLinkCycleChecker.h"
#include "KJClassID.h"
#include "KJLinkCycleCheckerBase.h"

#include <tuple>

// The checker has no state to undo but still supplies a record as a kernel object, hence the empty
// tuple.
class CKJLinkCycleCheckerExProp : public CQKStateUndoObjectDataT<CKJLinkCycleCheckerExProp> {
public:
    auto Fields() const { return std::tuple<>(); }
};

class CKJLinkCycleCheckerEx : public IKJLinkCycleChecker, public CKJLinkCycleCheckerBase, public CQKKernelObject {
public:
    explicit CKJLinkCycleCheckerEx(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJLinkCycleCheckerEx>(pContext);
    }

    // IKJLinkCycleChecker.
    int CheckCycle(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink) override;
    int CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos) override;
    CKJProject* GetProjectForLink(CKJLink* pLink) override { return CKJLinkCycleCheckerBase::GetProjectForLink(pLink); }

    // Kernel object.
    void Serialize(CQKArch*) override {}
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJLinkCycleCheckerExProp; }
    vj_ClassID GetClassID() const override { return KJClassID::LinkCycleCheckerEx; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::LinkCycleCheckerEx; }

    // Checker base.
    CQKKernelContext* GetKernelContext() const override { return CQKKernelObject::GetKernelContext(); }
    // There is nothing to build here: FindCycle takes its graph from the dependency manager.
    bool MakeLinkGraph(CKJProject*, CKJLink*) override { return true; }
    int FindCycle(CKJTask* pA, CKJTask* pB, std::set<CKJTask*>& rVisited) override;

private:
    void UpdateGraph();
};
