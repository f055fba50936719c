#pragma once
// Sending a map by e-mail: a saved, unchanged map goes at once; otherwise
// the user is asked whether to save it first ("Save changes to <title>?").
// No sends nothing; Yes saves (an untitled map through Save As) and the
// mail waits for that save: it goes only when the save wrote the file, and
// it mails the document that waited, whatever document is current by then.

#include <functional>
#include <string>

class KQSaveWaiting;

// The map being sent, as the mail command sees it.
class IKQMailDocument {
public:
    virtual ~IKQMailDocument() = default;
    virtual bool IsModified() const = 0;
    // The saved file's path; empty for an untitled map.
    virtual std::wstring FilePath() const = 0;
    virtual std::wstring Title() const = 0;
    // Zips the file and hands it to the mail program: 0 when it took it.
    virtual int SendViaEmail(std::wstring const& folder, std::wstring const& fileName) = 0;
};

struct SKQMailDesk {
    // Asks the question; true for Yes.
    std::function<bool(std::wstring const& question)> askSave;
    // Saves the document in place, or through Save As when it has no file;
    // the save tells the waiting list how it ended.
    std::function<void(IKQMailDocument& document)> save;
    // The mail program did not take the message.
    std::function<void()> sendFailed;
};

// "Save changes to" + " " + title + "?".
std::wstring KQMailSaveQuestion(std::wstring const& saveChangesTo, std::wstring const& title);

// Hands the file at the path to the document's mail sending, split at its
// last "/" into the folder (with the "/") and the name; a refused send is
// reported. True when sent.
bool KQSendFileOfDocument(IKQMailDocument& document, std::wstring const& path, SKQMailDesk const& desk);

// The Send via E-mail command.
void KQSendDocumentByMail(IKQMailDocument& document, std::wstring const& saveChangesTo, KQSaveWaiting& waiting,
                          SKQMailDesk const& desk);
