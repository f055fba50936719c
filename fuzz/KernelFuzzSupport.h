#pragma once
// The project kernel as the fuzz targets and the seed writer use it: built
// by CreateKJKernel over its own undo manager, its object stream written
// to and read from bytes, and a kernel with something of every kind in it.

#include "FuzzSupport.h"

#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "KJAssignmentManager.h"
#include "KJCalendarManagerMS.h"
#include "KJKernel.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"

#include <map>
#include <memory>
#include <vector>

namespace fuzz {

// A kernel assembly: builds a kernel over the undo manager.
using Assembly = IQKKernel* (*)(CQKStateUndoManager*);

class Kernel {
public:
    explicit Kernel(Assembly assemble = &CreateKJKernel) : m_kernel(static_cast<CQKKernel*>(assemble(&m_undo))) {}

    CQKObjectManager_RTTITyped* Objects() const { return m_kernel->GetObjectManager(); }
    CQKKernel* Raw() const { return m_kernel.get(); }
    template <class T>
    T* Get() const
    {
        return Objects()->GetManager<T>();
    }

    template <class F>
    void Edit(F&& change)
    {
        m_kernel->BeginUpdate();
        change();
        m_kernel->EndUpdate();
    }

    Bytes Save() const
    {
        return Store([this](CQKArch& archive) { Objects()->Serialize(&archive); });
    }

    // As a document loads its kernel; false when the read failed.
    bool Load(std::uint8_t const* data, std::size_t size)
    {
        LoadArchive archive(data, size);
        bool const read = Objects()->Serialize(archive.get());
        Objects()->AfterSerialize(archive.get());
        return read && !archive->HasError();
    }
    bool Load(Bytes const& bytes) { return Load(bytes.data(), bytes.size()); }

    // The listed objects as the clipboard carries them.
    Bytes Copy(std::vector<int> const& ids) const
    {
        return Store([&](CQKArch& archive) { Objects()->Copy(&archive, ids); });
    }

    // As topics are pasted below a tree item: inside the paste's own bracket.
    bool Paste(std::uint8_t const* data, std::size_t size, CKJTreeItem* target, int position)
    {
        LoadArchive archive(data, size);
        QKPastedIDs pairs;
        bool pasted = false;
        Edit([&] {
            pasted = Objects()->Paste(archive.get(), {{0, static_cast<int>(target->GetID())}, {1, position}}, pairs);
        });
        Objects()->AfterSerialize(archive.get());
        return pasted && !archive->HasError();
    }

private:
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
};

// What a document holds: two pages, one mirrored below a task of the
// other; phases, tasks and milestones; every kind of link, with lags;
// calendars derived from each other with excepted days; workers and
// materials with their assignments.
struct RichKernel {
    RichKernel()
    {
        auto* tasks = kernel.Get<CKJTaskManager>();
        auto* links = kernel.Get<CKJLinkManager>();
        auto* projects = kernel.Get<CKJProjectManager>();
        auto* calendars = kernel.Get<CKJCalendarManagerMS>();
        auto* resources = kernel.Get<CKJResourceManager>();
        auto* assignments = kernel.Get<CKJAssignmentManager>();
        constexpr double kMonday = 45292.0;
        constexpr double kHour = 1.0 / 24.0;

        kernel.Edit([&] {
            page = projects->NewProjectIn();
            other = projects->NewProjectIn();
        });
        CKJTask* root = page->AsTaskIn();
        kernel.Edit([&] {
            phase = tasks->NewTask(root, -1);
            phase->SetName(L"Phase");
            first = tasks->NewTask(phase, -1);
            first->SetName(L"First");
            first->SetBaseStartDuration(kMonday + 8 * kHour, 16 * kHour, eVJStdTimeHour);
            second = tasks->NewTask(phase, -1);
            second->SetName(L"Second");
            second->SetBaseStartDuration(kMonday + 8 * kHour, 8 * kHour, eVJStdTimeHour);
            milestone = tasks->NewTask(root, -1);
            milestone->SetName(L"Milestone");
            milestone->SetMilestone(true);
            last = tasks->NewTask(root, -1);
            last->SetName(L"Last");
            last->SetBaseStartDuration(kMonday + 8 * kHour, 4 * kHour, eVJStdTimeHour);
        });
        kernel.Edit([&] {
            links->NewLink(first, second, eVJLinkFinishToStart, 1.0, eVJStdTimeDay, false);
            links->NewLink(first, last, eVJLinkStartToStart, 0.5, eVJStdTimeDay, false);
            links->NewLink(second, milestone, eVJLinkFinishToFinish, 0.0, eVJStdTimeDay, false);
            links->NewLink(milestone, last, eVJLinkStartToFinish, -1.0, eVJStdTimeDay, false);
        });
        kernel.Edit([&] {
            IKJCalendarMS* base = calendars->NewCalendar();
            base->SetName(L"Base");
            base->SetExceptedDay(kMonday + 2, true);
            IKJCalendarMS* derived = calendars->NewCalendar();
            derived->SetName(L"Derived");
            derived->SetBaseCalendar(base);
            derived->SetExceptedDay(kMonday + 3, true);
            derived->SetExceptedDayWorking(kMonday + 3, true);
            derived->AddExceptedDayWorkTime(kMonday + 3, 9 * kHour, 12 * kHour);
            worker = resources->NewResourceIn(eVJResTypeWorker, true);
            worker->SetName(L"Worker");
            worker->SetCalendar(derived);
            material = resources->NewResourceIn(eVJResTypeMaterial, false);
            material->SetName(L"Material");
        });
        kernel.Edit([&] {
            assignments->NewAssignment(worker, first, 1.0);
            assignments->NewAssignment(worker, last, 0.5);
            assignments->NewAssignment(material, second, 3.0);
        });
        kernel.Edit([&] {
            mirrorHost = tasks->NewTask(other->AsTaskIn(), -1);
            mirrorHost->SetName(L"Host");
        });
        kernel.Edit([&] { tasks->InsertProject(mirrorHost, 0, page); });
    }

    static int ItemID(CKJTask* task) { return static_cast<int>(task->GetTreeItemMasterIn()->GetID()); }

    Kernel kernel;
    CKJProject* page = nullptr;
    CKJProject* other = nullptr;
    CKJTask* phase = nullptr;
    CKJTask* first = nullptr;
    CKJTask* second = nullptr;
    CKJTask* milestone = nullptr;
    CKJTask* last = nullptr;
    CKJTask* mirrorHost = nullptr;
    CKJResource* worker = nullptr;
    CKJResource* material = nullptr;
};

}  // namespace fuzz
