#include "KQMailSend.h"

#include "KQSaveWaiting.h"

std::wstring KQMailSaveQuestion(std::wstring const& saveChangesTo, std::wstring const& title)
{
    return saveChangesTo + L" " + title + L"?";
}

bool KQSendFileOfDocument(IKQMailDocument& document, std::wstring const& path, SKQMailDesk const& desk)
{
    std::size_t const slash = path.rfind(L'/');
    std::wstring const folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    std::wstring const name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (document.SendViaEmail(folder, name) == 0)
        return true;
    if (desk.sendFailed)
        desk.sendFailed();
    return false;
}

void KQSendDocumentByMail(IKQMailDocument& document, std::wstring const& saveChangesTo, KQSaveWaiting& waiting,
                          SKQMailDesk const& desk)
{
    std::wstring const path = document.FilePath();
    if (!document.IsModified() && !path.empty()) {
        KQSendFileOfDocument(document, path, desk);
        return;
    }
    if (!desk.askSave || !desk.askSave(KQMailSaveQuestion(saveChangesTo, document.Title())))
        return;
    // The action holds the document that waited: the save's end mails it,
    // not whichever document is current then, and only when it wrote.
    waiting.Wait([&document, desk](std::wstring const& savedPath) {
        if (!document.IsModified())
            KQSendFileOfDocument(document, savedPath, desk);
    });
    if (desk.save)
        desk.save(document);
    // Saves here end before they return, and each tells the list; a save
    // that did not leaves nothing to mail a later one.
    waiting.Clear();
}
