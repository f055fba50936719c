#pragma once
// A project kernel built by CreateKJKernel, with what the tests need around
// it: the external events it delivers, its object stream as bytes, and a
// second kernel that reads them.

#include "CQKArch.h"
#include "CQKEventListenerT.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IQKMemoryFile.h"
#include "IteratorT.h"
#include "KJCalendarManagerMS.h"
#include "CQKEventUpdateKernelProp.h"
#include "KJEvents.h"
#include "KJKernel.h"
#include "QKKernelProperty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kernel_test {

using Bytes = std::vector<unsigned char>;

// What an iterator walks over, in its order.
template <class T>
std::vector<T> Walk(IteratorT<T> it)
{
    std::vector<T> items;
    for (; !it.IsEnd(); ++it)
        items.push_back(*it);
    return items;
}

// The codes of the events delivered to the kernel's external listeners,
// with the calendar of calendar events and the task of task events.
class EventRecorder : public CQKEventListenerT<CQKEventEnum> {
public:
    struct Entry {
        QKLong code;
        IKJCalendarMS* calendar;
        QKLong property;
        IKJTask* task = nullptr;
    };

    QKLong OnEventHandler(Event* pEvent) override
    {
        auto* pCalendarEvent = dynamic_cast<CKJEventCalendarMS*>(pEvent);
        auto* pPropertyEvent = dynamic_cast<CQKEventUpdateKernelProp*>(pEvent);
        auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent);
        m_entries.push_back({pEvent->GetClassID(), pCalendarEvent ? pCalendarEvent->m_pCalendar : nullptr,
                             pPropertyEvent ? pPropertyEvent->GetPropertyID() : -1,
                             pTaskEvent ? pTaskEvent->m_pTask : nullptr});
        return 0;
    }

    std::vector<QKLong> Codes() const
    {
        std::vector<QKLong> codes;
        for (Entry const& entry : m_entries)
            codes.push_back(entry.code);
        return codes;
    }
    std::vector<Entry> const& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

// A kernel assembly: builds a kernel over the undo manager.
using KernelAssembly = IQKKernel* (*)(CQKStateUndoManager*);

class ProjectKernel {
public:
    explicit ProjectKernel(KernelAssembly pfnAssemble = &CreateKJKernel)
        : m_kernel(static_cast<CQKKernel*>(pfnAssemble(&m_undo)))
    {
        m_kernel->GetExternalEventManager()->AddListener(&m_events);
    }
    ~ProjectKernel() { m_kernel->GetExternalEventManager()->RemoveListener(&m_events); }

    CQKKernel* Kernel() const { return m_kernel.get(); }
    CQKStateUndoManager& Undo() { return m_undo; }
    EventRecorder& Events() { return m_events; }
    CQKObjectManager_RTTITyped* Objects() const { return m_kernel->GetObjectManager(); }
    CQKKernelProperty* Store() const { return Objects()->GetManager<CQKKernelProperty>(); }
    CKJCalendarManagerMS* Calendars() const { return Objects()->GetManager<CKJCalendarManagerMS>(); }
    CKJCalendarMS* Workspace() const { return Calendars()->GetWorkspaceCalendarIn(); }

    // Runs the changes as one undo step.
    template <class F>
    void Edit(F&& change)
    {
        m_kernel->BeginUpdate();
        change();
        m_kernel->EndUpdate();
    }

    Bytes Save() const
    {
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        Objects()->Serialize(&archive);
        auto const* data = static_cast<unsigned char const*>(archive.GetMemoryFile()->GetBuffer());
        return Bytes(data, data + archive.GetLength());
    }

    // Reads an object stream into this kernel; false when the read failed.
    bool Load(Bytes bytes)
    {
        CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        bool const bRead = Objects()->Serialize(&archive);
        Objects()->AfterSerialize(&archive);
        return bRead && !archive.HasError();
    }

private:
    CQKStateUndoManager m_undo;
    std::unique_ptr<CQKKernel> m_kernel;
    EventRecorder m_events;
};

// Little-endian pieces of a hand-written object stream.
struct StreamWriter {
    Bytes bytes;
    StreamWriter& Int(std::int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    StreamWriter& Bool(bool value)
    {
        bytes.push_back(value ? 1 : 0);
        return *this;
    }
    StreamWriter& Double(double value)
    {
        std::uint64_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back(static_cast<unsigned char>(bits >> shift));
        return *this;
    }
    // An empty wide string: a zero byte count.
    StreamWriter& EmptyText() { return Int(0); }
};

}  // namespace kernel_test
