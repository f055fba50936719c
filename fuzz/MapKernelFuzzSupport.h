#pragma once
// The map document's kernel as its fuzz target and seed writer use it
// (CreateKQKernel), a map with something of every mind-map kind in it, and
// the promises a loaded or pasted map keeps.

#include "KernelFuzzSupport.h"

#include "KQAttachedObjectManager.h"
#include "KQBranchManager.h"
#include "KQKernel.h"
#include "KQRelationManager.h"

namespace fuzz {

class MapKernel : public Kernel {
public:
    MapKernel() : Kernel(&CreateKQKernel) {}

    CKQBranchManager* Branches() const { return Get<CKQBranchManager>(); }
    CKQBranch* Topic(CKJTask* task) const { return Branches()->GetBranch(task); }
    CKQBranchPos* Pos(CKJTask* task) const { return Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }

    CKJTask* NewTask(CKJTask* parent, wchar_t const* name)
    {
        CKJTask* task = nullptr;
        Edit([&] {
            task = Get<CKJTaskManager>()->NewTask(parent, -1);
            task->SetName(name);
        });
        return task;
    }
};

// Every task of the list has a topic and every tree item an appearance;
// every indexed relation joins two live topics, every indexed geometry and
// position belongs to an indexed relation or object.
inline void CheckMapKernel(MapKernel const& kernel)
{
    CKQBranchManager* branches = kernel.Branches();
    for (auto it = kernel.Get<CKJTaskManager>()->CreateIteratorIn(false); !it.IsEnd(); ++it)
        FUZZ_CHECK(branches->GetBranch(*it) != nullptr);
    kernel.Objects()->ForEachObject([&](CQKObjectT<vj_ClassID>* object) {
        auto* item = dynamic_cast<CKJTreeItem*>(object);
        if (item != nullptr && !item->IsDelete() && item->GetTreeItemManagerIn() != nullptr)
            FUZZ_CHECK(branches->GetBranchPos(item) != nullptr);
    });
    auto const& relations = kernel.Get<CKQRelationManager>()->Maps();
    for (auto const& [topic, relation] : relations.m_mapBranchRelation) {
        FUZZ_CHECK(topic.Get() != nullptr && relation.Get() != nullptr && !relation->IsDelete());
        FUZZ_CHECK(relation->GetBranchBeginIn() == topic.Get() || relation->GetBranchEndIn() == topic.Get());
    }
    for (auto const& [relation, geometry] : relations.m_mapRelationRelationPos)
        FUZZ_CHECK(geometry.Get() != nullptr && geometry->GetRelationIn() == relation.Get());
    auto const& attached = kernel.Get<CKQAttachedObjectManager>()->Maps();
    for (auto const& [topic, object] : attached.m_mapBranchAttachedObject)
        FUZZ_CHECK(object.Get() != nullptr && object->GetBranchIn() == topic.Get());
    for (auto const& [pos, place] : attached.m_mapBranchPosAttachedObjectPos)
        FUZZ_CHECK(place.Get() != nullptr && place->GetBranchPosIn() == pos.Get());
}

// Two pages, the second showing the first; topics with subtopics, a
// callout, symbols, notes and links; relations both ways; attached objects.
struct RichMap {
    RichMap()
    {
        auto* projects = kernel.Get<CKJProjectManager>();
        kernel.Edit([&] {
            page = projects->NewProjectIn();
            other = projects->NewProjectIn();
        });
        central = kernel.NewTask(page->AsTaskIn(), L"Central");
        a = kernel.NewTask(central, L"A");
        b = kernel.NewTask(central, L"B");
        a1 = kernel.NewTask(a, L"A1");
        CKJTask* callout = kernel.NewTask(b, L"Callout");
        CKJTask* otherCentral = kernel.NewTask(other->AsTaskIn(), L"Other");
        host = kernel.NewTask(otherCentral, L"Host");
        kernel.Edit([&] { kernel.Get<CKJTaskManager>()->InsertProject(host, 0, page); });
        kernel.Edit([&] {
            kernel.Topic(callout)->SetCallout(true);
            kernel.Topic(a)->InsertSymbol(4, -1);
            a->SetNote(L"note");
            b->SetHyperlink(L"C:\\maps\\b.map\r3\r2\r\n", -1);
            kernel.Pos(a)->Data()->m_ptPos = TQKPoint<double>(120.0, -40.0);
        });
        auto* relations = kernel.Get<CKQRelationManager>();
        auto* attached = kernel.Get<CKQAttachedObjectManager>();
        kernel.Edit([&] {
            CKQRelation* ab = relations->NewRelation(kernel.Topic(a), kernel.Topic(b));
            relations->NewRelation(kernel.Topic(b), kernel.Topic(a));
            relations->NewRelation(kernel.Topic(a1), kernel.Topic(b));
            CKQRelationPos* geometry = relations->FindRelationPosByPage(ab, page);
            geometry->SetVectorBegin(TQKPoint<double>(10.0, -1.0));
            geometry->SetPointEnd(TQKPoint<double>(30.0, 5.0));
            CKQAttachedObject* object = attached->NewAttachedObject(kernel.Topic(a1));
            object->SetSize(TQKSize<double>(20.0, 10.0));
            attached->NewAttachedObject(kernel.Pos(b), 5.0, 6.0);
        });
    }

    static int ItemID(CKJTask* task) { return static_cast<int>(task->GetTreeItemMasterIn()->GetID()); }

    MapKernel kernel;
    CKJProject* page = nullptr;
    CKJProject* other = nullptr;
    CKJTask* central = nullptr;
    CKJTask* a = nullptr;
    CKJTask* b = nullptr;
    CKJTask* a1 = nullptr;
    CKJTask* host = nullptr;
};

}  // namespace fuzz
