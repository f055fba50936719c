// The Task Info and hyperlink palettes of the application: registered with
// its dialogs at start-up. The hyperlink dialog opens the topic chooser of
// the window that shows its document, and its Go to follows the link as
// the map's link button does. Delete Task Information is done by the Task
// Info palette on the window's page.

#include "KQDesktopApplication.h"

#include "CKQDocument.h"
#include "CKQHyperLinkDlgController.h"
#include "CKQTaskInfoFloatDlgController.h"
#include "CKQTaskInfoModalDlgController.h"
#include "IKJTask.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "KQDocumentWindow.h"
#include "KQPlatformDocument.h"

void KQDesktopApplication::RegisterTaskAndLinkDialogs()
{
    CQKDialogFactory& dialogs = m_model.GetDialogFactory();
    dialogs.AddDlgController(CKQTaskInfoModalDlgController::kDialogID, new CKQTaskInfoModalDlgController);
    dialogs.AddDlgController(CKQTaskInfoFloatDlgController::kDialogID, new CKQTaskInfoFloatDlgController);
    auto* hyperlink = new CKQHyperLinkDlgController;
    dialogs.AddDlgController(CKQHyperLinkDlgController::kDialogID, hyperlink);
    auto windowOf = [this](IKQPageDocument* document) -> KQDocumentWindow* {
        for (auto const& open : m_documents)
            if (static_cast<IKQPageDocument*>(&open->Document()) == document)
                return open->Window();
        return nullptr;
    };
    hyperlink->SetWindowDialogs([windowOf](IKQPageDocument* document) -> CQKDialogFactory* {
        KQDocumentWindow* window = windowOf(document);
        return window != nullptr ? &window->DialogFactory() : nullptr;
    });
    // The pane's go-to follows the link as the map's link button does:
    // a link that did not open is told, a broken one offered for repair.
    hyperlink->SetLinkFollower([this, windowOf](IKJTask* task, IKQPageDocument* document) {
        if (KQDocumentWindow* window = windowOf(document))
            FollowHyperLink(task, window->Page());
    });
    if (auto* functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions()))
        functions->SetTaskInfoView([this] { ShowInspector(2); });
}

void KQDesktopApplication::DeleteTaskInfo(KQPlatformDocument& document)
{
    KQDocumentWindow* window = document.Window();
    CKQVozuDevViewController* page = window != nullptr ? window->Page() : nullptr;
    auto* palette = dynamic_cast<CKQTaskInfoFloatDlgController*>(
        m_model.GetDialogFactory().GetDlgController(CKQTaskInfoFloatDlgController::kDialogID));
    if (page != nullptr && palette != nullptr)
        palette->EmptyTaskInfoOf(*page);
}
