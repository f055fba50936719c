#pragma once
// Following a topic's hyperlink in a document: a topic link shows its page
// and selects the topic; an address, a file or a folder goes to the
// desktop; a mail link opens a new message in the mail program. A file,
// folder or topic that is not found asks whether to make a new link: Yes
// lets the user choose a new file or folder (written back into the task)
// or opens the topic chooser of the document window. An address or a mail
// link that did not open is told to the user.
//
// The window, the questions, the file panel and the mail program come
// through hooks, so that the decisions run and are tested without a
// display.

#include <functional>
#include <string>

#include "KQHyperLink.h"

class CKJProjectManager;
class CKQVozuDevViewController;
class CQKDialogFactory;
class IKJTask;
class IKQAppFunctions;

struct SKQLinkHooks {
    // Shows the page at this index of the page order in the window; the
    // page shown then, or null.
    std::function<CKQVozuDevViewController*(int index)> showPage;
    // A question with Yes and No; true for Yes.
    std::function<bool(std::wstring const& question)> ask;
    // A message the user only reads.
    std::function<void(std::wstring const& message)> tell;
    // A new message to the address with the subject and the text; false
    // when no mail program took it.
    std::function<bool(std::wstring const& to, std::wstring const& subject, std::wstring const& text)> mail;
};

class KQHyperlinkFollower {
public:
    // The topic chooser's dialog ID in the document window's factory.
    static constexpr int kTopicChooserDialog = 31;

    // pages, functions and dialogs are not owned; dialogs is the document
    // window's factory (null: no chooser).
    KQHyperlinkFollower(CKJProjectManager* pages, IKQAppFunctions* functions, CQKDialogFactory* dialogs,
                        SKQLinkHooks hooks);

    // Shows the topic (or the page) whose task has the ID, selected alone;
    // false when no page has it.
    bool OpenLinkToTopic(int topicID);
    // Follows one link; false when it was not followed and the user asked
    // for a new link (or, for an address or a mail link, was told that it
    // did not open).
    bool OpenHyperLink(CKQHyperLink const& link, IKJTask* task);
    // Follows the task's link, mending it when the user asks to.
    void ActivateHyperLink(IKJTask* task);

private:
    bool OpenMail(CKQHyperLink const& link, IKJTask* task);
    bool AskForNewLink(EKQHyperLinkType kind);
    void ChooseTopic();
    void Repair(CKQHyperLink const& link, IKJTask* task);

    CKJProjectManager* m_pages;
    IKQAppFunctions* m_functions;
    CQKDialogFactory* m_dialogs;
    SKQLinkHooks m_hooks;
};
