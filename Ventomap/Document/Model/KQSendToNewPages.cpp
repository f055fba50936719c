/*
 * Sends the selected branches of one page to new pages, one page for each branch, inside a single
 * undo group. The loop stops at the first branch that cannot be sent; the group is then closed and
 * undone, so the document ends with all the moves or none. Thumbnail updates of the source page
 * are held back while the loop runs.
 */
#include "KQSendToNewPages.h"

#include <string>

#include "CKQDocument.h"
#include "CKQVozuDevViewController.h"
#include "CQKKernel.h"
#include "CQKStateUndoManager.h"
#include "IKJProject.h"

namespace kq_send_to_new_pages {

// Where the new page's own central topic stands until the copy replaces it.
constexpr double kNewTopicPlace = 777.0;

// The source page's thumbnail is drawn once, when the step is done.
class ThumbnailsHeld {
public:
    // The call answers the setting it replaces, and the destructor puts that one back.
    explicit ThumbnailsHeld(CKQVozuDevViewController& page) : m_page(page), m_were(page.SetNotUpdateThumbnail(true)) {}
    ~ThumbnailsHeld()
    {
        m_page.SetNotUpdateThumbnail(m_were);
        m_page.UpdateThumbnail();
    }
    ThumbnailsHeld(ThumbnailsHeld const&) = delete;
    ThumbnailsHeld& operator=(ThumbnailsHeld const&) = delete;

private:
    CKQVozuDevViewController& m_page;
    bool m_were;
};

}  // namespace kq_send_to_new_pages

std::vector<int> KQSendToNewPages(CKQDocument& document, CKQVozuDevViewController& source,
                                  std::function<void(int pageID)> const& added)
{
    using namespace kq_send_to_new_pages;
    CQKStateUndoManager* undo = document.GetStateUndoManager();
    std::vector<IKQBranchPos*> const branches = source.BranchesToSend();
    if (undo == nullptr || branches.empty())
        return {};
    std::vector<int> pages;
    bool sent = true;
    {
        ThumbnailsHeld held(source);
        undo->BeginGroup(nullptr);
        for (int index = 0; sent && index < static_cast<int>(branches.size()); ++index) {
            int count = 0;
            std::wstring name;
            IKJProject* page = nullptr;
            // A refusal leaves page null, so target is null and sent turns false: no page is added
            // for this branch and the loop ends.
            if (source.CanSendSelectedBranchesToNewPage(index, count, name))
                page = document.AddPage({kNewTopicPlace, kNewTopicPlace});
            CKQVozuDevViewController* target = page != nullptr ? document.GetPageController(page) : nullptr;
            if (target != nullptr) {
                document.GetDocumentKernel()->BeginUpdate();
                page->SetProjectName(name);
                document.GetDocumentKernel()->EndUpdate();
            }
            sent = target != nullptr && source.SendBranchToNewPage(branches[static_cast<std::size_t>(index)], target);
            if (sent) {
                pages.push_back(static_cast<int>(page->GetID()));
                if (added)
                    added(pages.back());
            }
        }
        // Closed on failure too, because the undo below has to take back the group as one finished
        // step.
        undo->EndGroup();
    }
    if (!sent) {
        // Half a move is no move: the pages made and the copies go again.
        undo->Undo();
        // The undone step would otherwise wait as a redo, and the user could bring the half move
        // back.
        undo->ClearRedo();
        return {};
    }
    document.SetModified(true);
    return pages;
}
