/*
 * Gives object-system tests a miniature kernel whose objects write and read references to each
 * other and log what happens to them. Kernel joins a context to an object manager and offers two
 * manager classes by factory; tasks and links are then made through the object manager by class
 * ID. Objects find the one shared journal through their context, so a context must be in place
 * before an object is made and must outlive it. Serialize writes and reads in a single fixed
 * order, because what is stored comes back in sequence.
 */
#pragma once
// A small kernel over vj_ClassID for the object-system tests: tasks that
// refer to each other, links between tasks, and two managers, one of which
// keeps ordered containers of references. The real kernels are built
// elsewhere; these classes follow the same contract (factories, logical
// deletion, references rebound after reading).

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CQKContext_RTTITyped.h"
#include "CQKManager_RTTITyped.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKObjectPtrT.h"
#include "CQKObject_RTTITyped.h"

namespace standin {

// No object reports this as its own class ID. Task and LinkManager both accept it in IsKindOf, so
// a test by kind can match where a comparison with GetClassID would not.
constexpr vj_ClassID kTaskFamily = vj_ClassID(0x1000);
constexpr vj_ClassID kLink = vj_ClassID(0x1003);
constexpr vj_ClassID kLinkManager = vj_ClassID(0x1004);
constexpr vj_ClassID kTask = vj_ClassID(0x1005);
constexpr vj_ClassID kTaskManager = vj_ClassID(0x1006);
// No class here answers to this ID, and neither the factory list nor Kernel registers it.
constexpr vj_ClassID kUnknown = vj_ClassID(0x1777);

// The reference aliases need these names before the classes exist; that is how a task can hold a
// reference to TaskManager, which is defined later and itself uses Task.
class Task;
class Link;
class TaskManager;
using TaskRef = CQKObjectPtrT<Task, vj_ClassID>;
using LinkRef = CQKObjectPtrT<Link, vj_ClassID>;
using ManagerRef = CQKObjectPtrT<TaskManager, vj_ClassID>;

// Records what the system did, in order, for the tests to compare.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    // Compares whole entries, so counting "destroy 3" does not also count "destroy 31".
    int Count(std::string const& entry) const
    {
        int n = 0;
        for (auto const& e : entries)
            n += e == entry ? 1 : 0;
        return n;
    }
};

class Context : public CQKContext_RTTITyped {
public:
    explicit Context(Journal& journal) : m_journal(journal) {}
    void BeginUpdate() override
    {
        ++m_depth;
        m_journal.Add("begin");
    }
    void EndUpdate() override
    {
        --m_depth;
        m_journal.Add("end");
    }
    void CancelUpdate() override
    {
        --m_depth;
        m_journal.Add("cancel");
    }
    // Updates nest: after two begins and one end the depth is 1 and this still answers true. A
    // cancel closes one level just as an end does.
    bool IsUpdating() const override { return m_depth > 0; }

    // Held by reference, so the journal must outlive the context.
    Journal& m_journal;
    int m_depth = 0;
};

inline Journal& JournalOf(CQKObjectT<vj_ClassID> const* object)
{
    // The cast is unchecked: the object must have a context, and that context must be this
    // header's Context.
    return static_cast<Context*>(object->GetContext())->m_journal;
}

// Logical deletion as the kernel objects do it: a deleted object stays
// registered but is not saved.
class KernelObject : public CQKObject_RTTITyped {
public:
    using CQKObject_RTTITyped::CQKObject_RTTITyped;
    // The ID and the context come from the base class, which is still whole while this body runs.
    // The context and its journal must therefore still exist when an object is destroyed.
    ~KernelObject() override { JournalOf(this).Add("destroy " + std::to_string(GetID())); }
    bool IsCanSerialize() override { return !m_deleted; }
    void Delete() { m_deleted = true; }

private:
    bool m_deleted = false;
};

class Task : public KernelObject {
public:
    explicit Task(CQKContextT<vj_ClassID>* context) : KernelObject(context) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Task(context); }

    // The exact class is kTask, while IsKindOf below also accepts the family.
    vj_ClassID GetClassID() const override { return kTask; }
    bool IsKindOf(vj_ClassID classID) const override { return classID == kTask || classID == kTaskFamily; }
    // Counts instead of setting a flag, so that a repeated Init would show.
    void Init() override { ++initCount; }

    void Serialize(CQKArch* archive) override
    {
        auto* manager = GetObjectManager();
        // Both branches go value, parent, children, owner. A field added to one must be added at
        // the same place in the other, or what follows it is read from the wrong position.
        if (archive->IsStoring()) {
            *archive << value;
            manager->_WriteObjectPtr(archive, parent);
            manager->_WriteObjVectorT(archive, children);
            manager->_WriteObjectPtr(archive, owner);
        } else {
            *archive >> value;
            manager->_ReadObjectPtr(archive, parent, true);
            manager->_ReadObjVectorT(archive, children, false);
            manager->_ReadObjectPtr(archive, owner, true);
        }
    }

    QKLong value = 0;
    int initCount = 0;
    TaskRef parent;
    std::vector<TaskRef> children;
    ManagerRef owner;
};

class Link : public KernelObject {
public:
    explicit Link(CQKContextT<vj_ClassID>* context) : KernelObject(context) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new Link(context); }

    vj_ClassID GetClassID() const override { return kLink; }
    bool IsKindOf(vj_ClassID classID) const override { return classID == kLink; }

    void Serialize(CQKArch* archive) override
    {
        auto* manager = GetObjectManager();
        if (archive->IsStoring()) {
            manager->_WriteObjectPtr(archive, from);
            manager->_WriteObjectPtr(archive, to);
        } else {
            manager->_ReadObjectPtr(archive, from, true);
            manager->_ReadObjectPtr(archive, to, true);
        }
    }

    // PreCopy decides by this end alone whether the link travels with a copy.
    TaskRef from;
    TaskRef to;
};

// What the kernel's public side would fetch the manager as.
class ITaskManager {
public:
    virtual ~ITaskManager() = default;
    virtual int TaskCount() const = 0;
};

// ITaskManager is unrelated to the object and manager bases, so a caller holding one of those
// needs a dynamic cast to reach it.
class TaskManager : public KernelObject, public CQKManager_RTTITyped, public ITaskManager {
public:
    explicit TaskManager(CQKContextT<vj_ClassID>* context) : KernelObject(context) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new TaskManager(context); }

    vj_ClassID GetClassID() const override { return kTaskManager; }
    bool IsKindOf(vj_ClassID classID) const override { return classID == kTaskManager; }

    void GetObjectCreatePtrList(FactoryMap& factories) override
    {
        // These are the IDs that NewTask and NewLink ask for, so the helpers depend on this
        // manager having supplied its factories.
        factories[kTask] = &Task::Create;
        factories[kLink] = &Link::Create;
    }
    void InitManager() override { JournalOf(this).Add("init task manager"); }
    void BeforeLoading() override { JournalOf(this).Add("before loading"); }
    void AfterLoading() override
    {
        // Rebound by now: following references is allowed here.
        JournalOf(this).Add("after loading " + std::to_string(favourites.size()));
    }
    // Copies travel with the links that start at a copied task.
    void PreCopy(CQKPreCopyObjectList<vj_ClassID>& list) override
    {
        // The IDs are taken before the walk, so links added during it do not widen the search.
        // With tasks 1 and 2 listed, a link from 1 to 3 is added, but task 3 is not.
        std::vector<int> const listed = list.GetIDs();
        auto* objects = GetObjectManager();
        objects->ForEachObject([&](CQKObjectT<vj_ClassID>* object) {
            auto* link = dynamic_cast<Link*>(object);
            if (link == nullptr || link->from.GetObject() == nullptr)
                return;
            if (std::find(listed.begin(), listed.end(), link->from.GetID()) != listed.end())
                list.AddObject(link);
        });
    }
    void AfterPaste(std::vector<int>& newIDs, std::map<int, int> parameters) override
    {
        // Both arguments are copied into members so that a test can inspect them once the paste
        // has returned.
        pastedIDs = newIDs;
        pasteParameters = parameters;
    }

    void Serialize(CQKArch* archive) override
    {
        auto* manager = GetObjectManager();
        // The set goes out through the vector writer and comes back through the set reader, so
        // those two must agree on the layout. The four containers keep the same order in both
        // branches.
        if (archive->IsStoring()) {
            manager->_WriteObjVectorT(archive, favourites);
            manager->_WriteObjObjMapT(archive, taskToLink);
            manager->_WriteObjObjMapT(archive, taskToLinks);
            manager->_WriteTypeObjMapT(archive, byKey);
        } else {
            manager->_ReadObjSetT(archive, favourites);
            manager->_ReadObjObjMapT(archive, taskToLink);
            manager->_ReadObjObjMapT(archive, taskToLinks);
            manager->_ReadTypeObjMapT(archive, byKey);
        }
    }

    int TaskCount() const override
    {
        int count = 0;
        // Asks for kTask and not the family, which a LinkManager would also answer to. The deleted
        // mark is not consulted, so a logically deleted task that is still visited counts.
        GetObjectManager()->ForEachObject([&count](CQKObjectT<vj_ClassID>* o) { count += o->IsKindOf(kTask) ? 1 : 0; });
        return count;
    }

    std::set<TaskRef> favourites;
    std::map<TaskRef, LinkRef> taskToLink;
    // Holds several links for one task, where taskToLink has room for one.
    std::multimap<TaskRef, LinkRef> taskToLinks;
    std::map<int, TaskRef> byKey;
    std::vector<int> pastedIDs;
    std::map<int, int> pasteParameters;
};

// A manager that answers IsKindOf for a whole family, for the fallback walk.
class LinkManager : public KernelObject, public CQKManager_RTTITyped {
public:
    explicit LinkManager(CQKContextT<vj_ClassID>* context) : KernelObject(context) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* context) { return new LinkManager(context); }

    vj_ClassID GetClassID() const override { return kLinkManager; }
    bool IsKindOf(vj_ClassID classID) const override { return classID == kLinkManager || classID == kTaskFamily; }
    // Replaces the deleted-mark test of KernelObject: this manager is left out of saving whether
    // deleted or not.
    bool IsCanSerialize() override { return false; }
    void Serialize(CQKArch* /*archive*/) override {}
    void BeforeLoading() override { JournalOf(this).Add("link manager before loading"); }
};

// The kernel assembly: object manager, context, then the managers.
struct Kernel {
    explicit Kernel(bool withManagers = true) : context(journal)
    {
        // Set before the managers are registered, because their factories take the context as a
        // constructor argument.
        objects.SetContextT(&context);
        objects.SetWriteVersion(11);
        if (withManagers) {
            objects.RegisterManagerT(kTaskManager, &TaskManager::Create);
            objects.RegisterManagerT(kLinkManager, &LinkManager::Create);
        }
    }

    // The cast crosses from the type the object manager returns to the concrete class, and gives
    // null if the manager is of another class.
    TaskManager* Tasks() const { return dynamic_cast<TaskManager*>(objects.GetManagerT(kTaskManager)); }
    Task* NewTask(QKLong value)
    {
        // The result is cast and written to without a check, so this needs a kernel built with its
        // managers. NewLink has the same condition.
        auto* task = static_cast<Task*>(objects.CreateObjectByClassID(kTask));
        task->value = value;
        return task;
    }
    Link* NewLink(Task* from, Task* to)
    {
        auto* link = static_cast<Link*>(objects.CreateObjectByClassID(kLink));
        link->from = from;
        link->to = to;
        return link;
    }
    template <class T>
    T* Get(int id) const
    {
        // An object of a class other than T gives null, so a test can check the class and the
        // presence together.
        return dynamic_cast<T*>(objects.GetObjectByID(id));
    }

    // The context lives longer than the object manager, as in a kernel.
    Journal journal;
    // Members are destroyed in reverse order, so an object that dies with the object manager can
    // still log its end through the context. The journal must stay above both.
    Context context;
    CQKObjectManager_RTTITyped objects;
};

} // namespace standin

// Ties the interface to the ID under which TaskManager is registered, so the manager can be looked
// up by interface type. The specialization has to stand outside namespace standin.
template <>
struct QKManagerClassID<standin::ITaskManager> {
    static constexpr vj_ClassID value = standin::kTaskManager;
};
