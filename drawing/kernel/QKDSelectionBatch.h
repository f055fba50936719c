#pragma once
// Many selection changes reported as one: while the batch lives the
// selection sends no change event, and at its end it sends one when
// anything was selected or deselected in between (nothing otherwise).
// Selecting or deselecting thousands of drawings one by one otherwise
// delivers an event per drawing, and a listener that walks the whole
// selection per event makes the change quadratic.

#include "QKDSelectionManager.h"

class CQKDSelectionBatch {
public:
    explicit CQKDSelectionBatch(CQKDSelectionManager* selection)
        : m_selection(selection), m_changesBefore(selection != nullptr ? selection->GetChangeCount() : 0)
    {
        if (m_selection != nullptr)
            m_selection->BeginSelectionTransaction();
    }
    ~CQKDSelectionBatch()
    {
        if (m_selection == nullptr)
            return;
        m_selection->LeaveSelectionTransaction();
        if (!m_selection->IsInSelectionTransaction() && m_selection->GetChangeCount() != m_changesBefore)
            m_selection->SendEventChangeSelection();
    }
    CQKDSelectionBatch(CQKDSelectionBatch const&) = delete;
    CQKDSelectionBatch& operator=(CQKDSelectionBatch const&) = delete;

private:
    CQKDSelectionManager* m_selection;
    unsigned long m_changesBefore;
};
