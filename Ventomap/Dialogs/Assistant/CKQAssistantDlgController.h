#pragma once
// Dialog 9, the new-map assistant, and dialog 8, the templates window. Both
// are registered at start-up; neither makes a document, and both answer
// success at once without running a window (maps from templates come
// through the template commands).

#include "CQKDialogController.h"
#include "CQKDlgData.h"
#include "CQKValueStateListener.h"

class CKQAssistantDlgData;

class CKQAssistantDlgController : public CQKDialogController, public CQKValueStateListener {
public:
    static constexpr int kDialogID = 9;

    CQKDlgData* MakeDlgData() const override;
    CKQAssistantDlgData* GetAssistantData() const;
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}

    // Set by the document window from its document; nothing reads it.
    void SetDocument(void* document) { m_pDocument = document; }

private:
    void* m_pDocument = nullptr;
};

class CKQTemplateDlgData : public CQKDlgData {};

class CKQTemplateDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 8;

    CQKDlgData* MakeDlgData() const override { return new CKQTemplateDlgData; }
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}
};
