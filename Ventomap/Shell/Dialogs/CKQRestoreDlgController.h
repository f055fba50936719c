#pragma once
// The restore window's controller (dialog 30) and, from its construction
// on, the delegate of the shared restore controller: it shows the
// documents found at launch and hands back the actions chosen.

#include "CQKDialogController.h"
#include "IQKRestoreDelegate.h"

class CKQRestoreDlgData;
class CQKApplicationRestoreController;

class CKQRestoreDlgController : public CQKDialogController, public IQKRestoreDelegate {
public:
    static constexpr int kDialogID = 30;

    // restore: the controller whose delegate this is while it lives.
    explicit CKQRestoreDlgController(CQKApplicationRestoreController& restore);
    ~CKQRestoreDlgController() override;

    CQKDlgData* MakeDlgData() const override;
    CKQRestoreDlgData* GetRestoreData() const;
    // Shows the records and, when the window answered, copies the actions
    // chosen back; false when no window answered.
    bool WaitForUserReaction(std::vector<CQKDocRestoreInfo>& records) override;

private:
    CQKApplicationRestoreController& m_restore;
};
