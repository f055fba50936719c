#pragma once
// Dialog 3, the background dialog: mirrors a document's background colour
// (kernel property 305), picture ID (306) and picture path (307). Binding a
// kernel loads the three without writing to it; a field changed afterwards
// is written to the bound kernel at once. A key the kernel lacks keeps the
// data's default.

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"

class CKQBackgroundDlgData;
class IQKKernel;
class IQKKernelProperty;

class CKQBackgroundDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 3;
    static constexpr int kColorKey = 305;
    static constexpr int kImageIDKey = 306;
    static constexpr int kImagePathKey = 307;

    CQKDlgData* MakeDlgData() const override;
    CKQBackgroundDlgData* GetBackgroundData() const;

    // Keeps the kernel (not owned; may be null) and loads the three fields.
    void SetKernel(IQKKernel* kernel);
    IQKKernel* GetKernel() const { return m_pKernel; }
    // The same with the store alone (a kernel's, or a test's).
    void SetPropertyStore(IQKKernelProperty* store);

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;

private:
    void Load();

    IQKKernel* m_pKernel = nullptr;
    IQKKernelProperty* m_pStore = nullptr;
};
