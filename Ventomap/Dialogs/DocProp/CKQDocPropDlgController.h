#pragma once
// Dialog 32, the Document Properties sheet of one document: a document's
// title, subject, author, e-mail, manager, company, comments and print
// settings, each a kernel property from key 288 on. A field the user
// changes is written to the kernel at once (one undoable kernel update);
// loading a kernel writes nothing, and a key the kernel lacks keeps the
// data's default until the user changes it.

#include <optional>
#include <string>

#include "CQKDialogController.h"
#include "CQKValueStateListener.h"
#include "SKQDocPropControls.h"

class CKQDocPropDlgData;
class IQKKernel;
class IQKKernelProperty;

class CKQDocPropDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 32;

    CQKDlgData* MakeDlgData() const override;
    CKQDocPropDlgData* GetDocPropData() const;

    // Keeps the kernel (not owned; may be null) and loads the fields from
    // its property store.
    void SetKernel(IQKKernel* kernel);
    IQKKernel* GetKernel() const { return m_pKernel; }
    // The same with the store alone (a kernel's, or a test's).
    void SetPropertyStore(IQKKernelProperty* store);

    // OK and Apply: the controls into the data, each changed field to the
    // kernel. False without data (the sheet then stays open).
    bool ReadControls(const SKQDocPropControls& controls);
    SKQDocPropControls ControlsFromData() const;

    void OnChangeValueState(CQKBaseValueState* state, QKLong fieldID) override;
    // How many values were written to a kernel: a caller that brackets OK
    // in one undo step sees whether anything changed.
    int GetWriteCount() const { return m_nWrites; }

    // The kernel key of a field.
    static int KeyOf(QKLong fieldID);
    // The page-count pop-up is enabled only for the fit-to-pages row.
    static bool IsPageCountEnabled(int printSize);
    // Margins as shown: the shortest text that reads back as the value.
    static std::wstring FormatMargins(double centimetres);
    // A margin typed: none for a negative or non-numeric text, 0 for an
    // empty one. A decimal comma reads as a point.
    static std::optional<double> ParseMargins(const std::wstring& text);

private:
    void Load();
    void Write(QKLong fieldID);

    IQKKernel* m_pKernel = nullptr;
    IQKKernelProperty* m_pStore = nullptr;
    int m_nWrites = 0;
};
