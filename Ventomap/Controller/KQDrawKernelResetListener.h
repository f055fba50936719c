#pragma once
// The document window's listener on the page's queued draw-kernel events:
// a reset of the interaction state (the draw manager ended a tool by
// itself, Escape among them) makes the main window's toolbar show the
// tool now active; a change of the selection refreshes the font panel.

#include <functional>

#include "CQKEventListenerT.h"
#include "QKDDrawKernelEvent.h"

class CKQVozuDevDrawManager;

class KQDrawKernelResetListener : public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    KQDrawKernelResetListener() = default;

    void SetResetState(std::function<void()> reset) { m_reset = std::move(reset); }
    void SetSelectionChanged(std::function<void()> changed) { m_selection = std::move(changed); }
    // Listens to the page's draw-kernel events (null: none) instead of the
    // ones before.
    void Follow(CKQVozuDevDrawManager* map);

    QKLong OnEventHandler(Event* event) override;

private:
    std::function<void()> m_reset;
    std::function<void()> m_selection;
};
