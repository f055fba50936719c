#pragma once
// Dialog 20: the user dictionary. Nothing registers it at start-up, so the
// page's user-dictionary command finds no dialog and does nothing; the
// controller exists for a build that gives it a window.

#include "CQKDialogController.h"

class CKQUserDicDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 20;

    void OnChangeValueState() {}
    CQKDlgData* MakeDlgData() const override;
};
