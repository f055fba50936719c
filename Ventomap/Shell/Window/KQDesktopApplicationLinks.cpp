// The Task Info and hyperlink palettes of the application: registered with
// its dialogs at start-up. The hyperlink dialog opens the topic chooser of
// the window that shows its document, and its Go to follows the link: a
// topic link in that window, the other kinds through the desktop.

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
#include "KQSingleHyperLink.h"

namespace kq_desktop_application_links {

// What the desktop opens for a link that is not a topic's.
bool OpenOutside(CKQHyperLink const& link)
{
    IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions();
    if (functions == nullptr)
        return false;
    switch (link.GetType()) {
    case eKQHyperLinkURL:
        return functions->OpenURL(link.GetLink());
    case eKQHyperLinkFile:
        return functions->OpenFile(link.GetLink());
    case eKQHyperLinkFolder:
        return functions->OpenFolder(link.GetLink());
    case eKQHyperLinkEMail:
        return functions->OpenURL(L"mailto:" + link.GetLink());
    default:
        return false;
    }
}

}  // namespace kq_desktop_application_links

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
    hyperlink->SetLinkFollower([windowOf](IKJTask* task, IKQPageDocument* document) {
        CKQSingleHyperLink links;
        if (task == nullptr || !links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return;
        CKQHyperLink const& link = *links.GetByIdx(0);
        if (link.GetType() != eKQHyperLinkTopic) {
            kq_desktop_application_links::OpenOutside(link);
            return;
        }
        if (KQDocumentWindow* window = windowOf(document))
            window->ShowLinkedTopic(link.GetLinkToInt());
    });
    if (auto* functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions()))
        functions->SetTaskInfoView([this] { ShowInspector(2); });
}
