#pragma once
// The start-up window's controller (dialog 27): runs the window when the
// start-up action is 0, and turns the action to 1 (a new map at once from
// the next start on) when the window closed with its mark set.

#include "CQKDialogController.h"
#include "QKTypes.h"

class CKQStartupDlgData;

class CKQStartupDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 27;

    // startupAction: the preference the controller reads and changes; it
    // outlives the controller.
    explicit CKQStartupDlgController(QKLong& startupAction) : m_startupAction(startupAction) {}

    // 1 at once, the mark set and nothing shown, when the start-up action
    // is not 0; otherwise the window's answer.
    int DoModal() override;
    CQKDlgData* MakeDlgData() const override;
    CKQStartupDlgData* GetStartupData() const;

private:
    QKLong& m_startupAction;
};
