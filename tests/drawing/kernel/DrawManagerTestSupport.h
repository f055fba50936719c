#pragma once
// What the draw manager's tests share: a host the draw manager is attached
// to through a root view (the framework's test host), a listener that
// records the draw-kernel events it hears, and a fixture with both.

#include <functional>
#include <vector>

#include "../../Tavimor/Utilities/Src/View/ViewTestSupport.h"
#include "CQKEventListenerT.h"
#include "DrawingTestSupport.h"
#include "IQKViewService.h"
#include "QKDDrawKernelEvent.h"
#include "QKDSelectionManager.h"

namespace dmtest {

using namespace kerneltest;

// A host that may offer a view service.
class ServiceHost : public viewtest::StandInHost {
public:
    IQKViewService* GetViewService() const override { return service; }
    IQKViewService* service = nullptr;
};

// Records the codes of every event delivered, batch by batch; a handler
// may react to an event while it is delivered.
class EventRecorder : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnEventHandler(Event* event) override
    {
        codes.push_back(event->GetClassID());
        if (onEvent)
            onEvent(event);
        return 0;
    }
    QKLong BeforeEventProcess(EventArray& /*events*/) override
    {
        ++batches;
        return 0;
    }
    int Count(CQKDDrawKernelEventEnum code) const
    {
        int count = 0;
        for (CQKDDrawKernelEventEnum c : codes)
            count += c == code ? 1 : 0;
        return count;
    }

    std::vector<CQKDDrawKernelEventEnum> codes;
    int batches = 0;
    std::function<void(Event*)> onEvent;
};

class DrawManagerFixture : public DrawingFixture {
protected:
    DrawManagerFixture() : root(&host)
    {
        root.AddListener(manager);
        manager->AddListener(&events);
        selection = manager->GetSelectionManager();
    }

    ServiceHost host;
    CQKView root;
    EventRecorder events;
    CQKDSelectionManager* selection = nullptr;
};

}  // namespace dmtest
