#pragma once
// The data of one dialog: value-state fields that report each edit to the
// controller at once, and the target flag that says whether the data stands
// for something (a selection, a document) the dialog may change. Subclasses
// declare their fields as members: the base's manager is made first, so the
// fields join it.
//
//     class CKQZoomDlgData : public CQKDlgData {
//     public:
//         void SetZoom(int zoom, EValueState state) { m_Zoom.Set(zoom, state); }
//         CQKValueStateT<int, 0> m_Zoom;
//     };

#include "CQKValueStateManager.h"
#include "CQKValueStateT.h"

class CQKDlgData {
public:
    CQKDlgData() = default;
    CQKDlgData(const CQKDlgData&) = delete;
    CQKDlgData& operator=(const CQKDlgData&) = delete;
    virtual ~CQKDlgData() = default;

    CQKValueStateManager& GetValueStateManager() { return m_ValueStateManager; }
    const CQKValueStateManager& GetValueStateManager() const { return m_ValueStateManager; }
    // The controller that hears of edits; not owned.
    void SetListener(CQKValueStateListener* listener) { m_ValueStateManager.SetListener(listener); }
    bool SetValueState(QKLong fieldID, EValueState state) { return m_ValueStateManager.SetValueState(fieldID, state); }
    bool IsUpdated() const { return m_ValueStateManager.IsUpdated(); }
    void ResetUpdated() { m_ValueStateManager.ResetUpdated(); }

    // Cleared when nothing can be edited: the dialog then shows its last
    // values with its controls disabled.
    bool HasTarget() const { return m_bTarget != 0; }
    void SetTarget(bool target) { m_bTarget = target ? 1 : 0; }

private:
    CQKValueStateManager m_ValueStateManager;
    int m_bTarget = 1;
};
