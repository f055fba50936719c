#pragma once
// Dialog 22: the iPod outline export. It shows no window; Export2iPod sends
// the document's topics or notes outline, titled with the data's file
// name, and tells the user when the note could not be handed over.

#include "CQKDialogController.h"
#include "IPodStrings.h"

class CKQExport2iPodDlgData;
class IKQOutlineDocument;
namespace platform::desktop {
class ScriptHost;
}

class CKQExport2iPodDlgController : public CQKDialogController {
public:
    static constexpr int kDialogID = 22;

    // The host and the alert outlive the controller.
    CKQExport2iPodDlgController(platform::desktop::ScriptHost& scripts, KQIPodAlert alert);

    // Not owned; set before Export2iPod.
    void SetDocument(IKQOutlineDocument* document) { m_document = document; }
    int DoModal() override { return 1; }
    void Show() override {}
    void Hide() override {}

    CQKDlgData* MakeDlgData() const override;
    CKQExport2iPodDlgData* GetExport2iPodData() const;

    // 1 when the note reached the script, 0 when it did not (the user has
    // been told why).
    int Export2iPod();

private:
    platform::desktop::ScriptHost& m_scripts;
    KQIPodAlert m_alert;
    IKQOutlineDocument* m_document = nullptr;
};
