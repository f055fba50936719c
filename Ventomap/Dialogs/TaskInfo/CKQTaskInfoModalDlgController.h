#pragma once
// The controller of the modal task dialog (dialog 2): it only makes its
// data; the dialog's window and what its options do are not built.

#include "CKQTaskInfoModalDlgData.h"
#include "CQKDialogController.h"

class CKQTaskInfoModalDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 2;

    CQKDlgData* MakeDlgData() const override { return new CKQTaskInfoModalDlgData; }
    CKQTaskInfoModalDlgData* GetTaskInfoModalData() const
    {
        return dynamic_cast<CKQTaskInfoModalDlgData*>(GetDlgData());
    }
};
