/*
 * Follows the hyperlink of a task and deals with one that leads nowhere. ActivateHyperLink picks
 * the link, and OpenHyperLink sends it to the topic, mail, address, file or folder route. True
 * means the matter is closed, either because the target opened or because the user declined a new
 * one; false leads on to ChooseTopic for a topic link and to Repair for the other kinds. Page
 * switching, questions and messages go through the hooks, which may be unset.
 */
#include "KQHyperlinkFollower.h"

#include <utility>
#include <vector>

#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "CQKKernel.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQAppFunctions.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "KQTopicReveal.h"
#include "LinkStrings.h"
#include "QKDDrawing.h"

namespace hyperlink_follower {

IKQBranchPos* PositionOf(CKQVozuDevViewController& page, IKJTreeItem* item)
{
    CKQBranchManager* branches = page.GetBranchManager();
    return branches != nullptr && item != nullptr ? static_cast<IKQBranchManager*>(branches)->GetBranchPos(item)
                                                  : nullptr;
}

// The page's central topic: the level-0 topic that is the main one.
IKQBranchPos* CentralTopic(CKQVozuDevViewController& page, IKJTreeItem* root)
{
    // A child without a branch position is passed over, and null comes back when no child is the
    // main topic.
    for (int n = 0; root != nullptr && n < root->GetSubTreeItemCount(); ++n)
        if (IKQBranchPos* position = PositionOf(page, root->GetSubTreeItem(n));
            position != nullptr && position->IsMainTopic())
            return position;
    return nullptr;
}

void SelectAlone(CKQVozuDevViewController& page, IKQBranchPos* position)
{
    CKQVozuDevDrawManager* map = page.GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    map->ClearSelection();
    auto* drawing = position != nullptr ? dynamic_cast<CQKDDrawing*>(page.GetTopicDrawing(position)) : nullptr;
    if (drawing == nullptr) {
        // Without a drawing to select, the cleared selection still has to be announced, or the
        // page would go on showing the state of the old one.
        page.DoChangeSelection(false);
        return;
    }
    map->SelectDrawing(drawing);
    page.DoChangeSelection(false);
    page.SelectAppropriateGridRows();
    map->iScrollToDrawing(drawing, false, false);
}

std::wstring PlainText(std::wstring const& rich)
{
    return CKQTempRTS::PlainText(rich);
}

}  // namespace hyperlink_follower

KQHyperlinkFollower::KQHyperlinkFollower(CKJProjectManager* pages, IKQAppFunctions* functions,
                                         CQKDialogFactory* dialogs, SKQLinkHooks hooks)
    : m_pages(pages), m_functions(functions), m_dialogs(dialogs), m_hooks(std::move(hooks))
{
}

bool KQHyperlinkFollower::OpenLinkToTopic(int topicID)
{
    using namespace hyperlink_follower;
    IKQAppFunctions::STopicPlace const found = IKQAppFunctions::FindTopic(topicID, m_pages);
    if (found.item == nullptr)
        return false;
    // The page has to be shown first, because the reveal and the selection below work on its
    // controller.
    CKQVozuDevViewController* page = m_hooks.showPage ? m_hooks.showPage(found.pageIndex) : nullptr;
    // The topic exists even though its page could not be shown, so the link does not count as
    // broken and no new target is asked for.
    if (page == nullptr)
        return true;
    // A link to a page names its root item, so the central topic below that root is selected in
    // its place.
    if (found.isPage) {
        SelectAlone(*page, CentralTopic(*page, found.item));
        return true;
    }
    // A topic under collapsed parents opens them first, as one change.
    KQTopicReveal::Reveal(*page, found.item->AsTask());
    SelectAlone(*page, PositionOf(*page, found.item));
    return true;
}

bool KQHyperlinkFollower::OpenHyperLink(CKQHyperLink const& link, IKJTask* task)
{
    switch (link.GetType()) {
    case eKQHyperLinkTopic:
        if (m_pages == nullptr)
            return false;
        // A topic that is found returns true without a question. For a missing one, Yes returns
        // false, which brings up the chooser, and No returns true, which ends the matter.
        return OpenLinkToTopic(link.GetLinkToInt()) || !AskForNewLink(eKQHyperLinkTopic);
    case eKQHyperLinkEMail:
        return OpenMail(link, task);
    case eKQHyperLinkURL:
        if (m_functions != nullptr && m_functions->OpenURL(link.GetLink()))
            return true;
        // An address that did not open is no success: the user hears of it.
        if (m_hooks.tell)
            m_hooks.tell(LinkString(ELinkString::UrlNotOpened, link.GetLink()));
        return false;
    case eKQHyperLinkFile:
        if (m_functions != nullptr && m_functions->OpenFile(link.GetLink()))
            return true;
        return !AskForNewLink(eKQHyperLinkFile);
    case eKQHyperLinkFolder:
        if (m_functions != nullptr && m_functions->OpenFolder(link.GetLink()))
            return true;
        return !AskForNewLink(eKQHyperLinkFolder);
    case eKQHyperLinkNone:
        break;
    }
    return true;
}

bool KQHyperlinkFollower::OpenMail(CKQHyperLink const& link, IKJTask* task)
{
    using namespace hyperlink_follower;
    // With no task or no address there is nothing to send or mend, so this counts as handled and
    // no message appears.
    if (task == nullptr || link.GetLink().empty())
        return true;
    // Name and note are stored as rich text, and the mail hook gets them as plain text.
    if (m_hooks.mail && m_hooks.mail(link.GetLink(), PlainText(task->GetName()), PlainText(task->GetNote())))
        return true;
    if (m_hooks.tell)
        m_hooks.tell(LinkString(ELinkString::MailNotOpened, link.GetLink()));
    return false;
}

bool KQHyperlinkFollower::AskForNewLink(EKQHyperLinkType kind)
{
    ELinkString const question = kind == eKQHyperLinkFile     ? ELinkString::FileInvalid
                                 : kind == eKQHyperLinkFolder ? ELinkString::FolderInvalid
                                                              : ELinkString::TopicInvalid;
    // A missing ask hook counts as No, so the link is left unchanged.
    return m_hooks.ask && m_hooks.ask(LinkString(question));
}

void KQHyperlinkFollower::ActivateHyperLink(IKJTask* task)
{
    if (task == nullptr)
        return;
    CKQSingleHyperLink links;
    std::wstring const stored = task->GetHyperlink();
    // Empty text, text that does not load and a list without a first entry all give null, which
    // makes the task ID below the target.
    CKQHyperLink* first = !stored.empty() && links.LoadString(stored) ? links.GetByIdx(0) : nullptr;
    if (first == nullptr) {
        // An ID of -1 means no target. The result is not used, so a missing topic raises no
        // question on this route.
        if (task->GetHyperlinkToTaskID() != -1)
            OpenLinkToTopic(task->GetHyperlinkToTaskID());
        return;
    }
    CKQHyperLink const link = *first;
    if (OpenHyperLink(link, task))
        return;
    if (link.GetType() == eKQHyperLinkTopic)
        ChooseTopic();
    else
        Repair(link, task);
}

void KQHyperlinkFollower::ChooseTopic()
{
    CQKDialogController* chooser = m_dialogs != nullptr ? m_dialogs->GetDlgController(kTopicChooserDialog) : nullptr;
    if (chooser != nullptr)
        chooser->DoModal();
}

void KQHyperlinkFollower::Repair(CKQHyperLink const& link, IKJTask* task)
{
    if (m_functions == nullptr)
        return;
    std::wstring const target = m_functions->RepairHyperLink(link);
    // Getting the same target back means there is nothing to store; returning here keeps an
    // unchanged link from becoming a change of the document.
    if (target == link.GetLink())
        return;
    CKQSingleHyperLink links;
    CKQHyperLink mended = link;
    mended.SetLink(target);
    // The mended link keeps its other properties from the copy and goes to index 0, the entry
    // ActivateHyperLink reads.
    links.SetByIdx(0, mended);
    // One change of the document: one undo step, one redraw of the link.
    CQKKernel* kernel = m_pages != nullptr ? m_pages->GetKernel() : nullptr;
    if (kernel != nullptr)
        kernel->BeginUpdate();
    task->SetHyperlink(links.MakeString(), -1);
    // EndUpdate has to match the BeginUpdate above, so both depend on the same kernel pointer;
    // without a kernel the link is still stored.
    if (kernel != nullptr)
        kernel->EndUpdate();
}
