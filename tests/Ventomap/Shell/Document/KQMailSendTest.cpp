// Send via E-mail: a saved map goes at once; a changed or untitled one is
// saved first, when the user agrees, and the mail waits for that save.

#include "KQMailSend.h"
#include "KQSaveWaiting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mail_send_test {

class MailDocument : public IKQMailDocument {
public:
    MailDocument(std::wstring title, std::wstring path, bool modified)
        : title(std::move(title)), path(std::move(path)), modified(modified)
    {
    }
    bool IsModified() const override { return modified; }
    std::wstring FilePath() const override { return path; }
    std::wstring Title() const override { return title; }
    int SendViaEmail(std::wstring const& folder, std::wstring const& fileName) override
    {
        sent.push_back(folder + L"|" + fileName);
        return sendAnswer;
    }
    std::wstring title;
    std::wstring path;
    bool modified;
    int sendAnswer = 0;
    std::vector<std::wstring> sent;
};

// The desk's answers and what it was asked, with a save that writes (or
// fails) the way the test sets, telling the waiting list as the
// application's saves do.
struct Desk {
    KQSaveWaiting waiting;
    std::vector<std::wstring> questions;
    bool answerYes = true;
    // Empty: the save fails (or Save As was cancelled).
    std::wstring savedAs;
    int failures = 0;
    IKQMailDocument* saved = nullptr;

    SKQMailDesk Make()
    {
        SKQMailDesk desk;
        desk.askSave = [this](std::wstring const& question) {
            questions.push_back(question);
            return answerYes;
        };
        desk.save = [this](IKQMailDocument& document) {
            saved = &document;
            auto& mail = static_cast<MailDocument&>(document);
            if (!savedAs.empty()) {
                mail.path = savedAs;
                mail.modified = false;
            }
            waiting.SaveEnded(!savedAs.empty(), savedAs);
        };
        desk.sendFailed = [this] { ++failures; };
        return desk;
    }
};

TEST(KQMailSendTest, ASavedUnchangedMapIsSentAtOnceSplitIntoFolderAndName)
{
    Desk desk;
    MailDocument document(L"Plan", L"/home/me/maps/Plan.wqzv", false);
    KQSendDocumentByMail(document, L"Save changes to", desk.waiting, desk.Make());
    EXPECT_TRUE(desk.questions.empty());
    EXPECT_EQ(document.sent, std::vector<std::wstring>{L"/home/me/maps/|Plan.wqzv"});
    EXPECT_EQ(desk.saved, nullptr);
}

TEST(KQMailSendTest, AChangedMapAsksAndNoSendsNothingWhileYesSavesThenSends)
{
    Desk desk;
    MailDocument document(L"Plan", L"/maps/Plan.wqzv", true);
    desk.answerYes = false;
    KQSendDocumentByMail(document, L"Save changes to", desk.waiting, desk.Make());
    EXPECT_EQ(desk.questions, std::vector<std::wstring>{L"Save changes to Plan?"});
    EXPECT_TRUE(document.sent.empty());
    EXPECT_EQ(desk.saved, nullptr) << "No saves nothing either";

    desk.answerYes = true;
    desk.savedAs = L"/maps/Plan.wqzv";
    KQSendDocumentByMail(document, L"Save changes to", desk.waiting, desk.Make());
    EXPECT_EQ(desk.saved, &document);
    EXPECT_EQ(document.sent, std::vector<std::wstring>{L"/maps/|Plan.wqzv"});
    EXPECT_FALSE(desk.waiting.IsWaiting());
}

TEST(KQMailSendTest, AFailedOrCancelledSaveSendsNothingNowOrAtTheNextSave)
{
    Desk desk;
    MailDocument untitled(L"Untitled", L"", false);
    desk.savedAs.clear();
    KQSendDocumentByMail(untitled, L"Save changes to", desk.waiting, desk.Make());
    EXPECT_EQ(desk.questions.size(), 1u) << "an untitled map asks too";
    EXPECT_TRUE(untitled.sent.empty());

    // A later save of another map mails nothing of the first.
    MailDocument other(L"Other", L"/maps/Other.wqzv", true);
    desk.waiting.SaveEnded(true, L"/maps/Other.wqzv");
    EXPECT_TRUE(untitled.sent.empty());
    EXPECT_TRUE(other.sent.empty());
}

TEST(KQMailSendTest, TheMailGoesToTheDocumentThatWaitedNotTheOneCurrentAtTheEnd)
{
    Desk desk;
    MailDocument waiting(L"Plan", L"/maps/Plan.wqzv", true);
    MailDocument current(L"Other", L"/maps/Other.wqzv", false);
    SKQMailDesk mail = desk.Make();
    mail.save = [&](IKQMailDocument&) {
        // The save ends while another map has become current.
        waiting.modified = false;
        desk.waiting.SaveEnded(true, L"/maps/Plan.wqzv");
    };
    KQSendDocumentByMail(waiting, L"Save changes to", desk.waiting, mail);
    EXPECT_EQ(waiting.sent, std::vector<std::wstring>{L"/maps/|Plan.wqzv"});
    EXPECT_TRUE(current.sent.empty());
}

TEST(KQMailSendTest, ARefusedSendIsReported)
{
    Desk desk;
    MailDocument document(L"Plan", L"/maps/Plan.wqzv", false);
    document.sendAnswer = -1;
    KQSendDocumentByMail(document, L"Save changes to", desk.waiting, desk.Make());
    EXPECT_EQ(desk.failures, 1);
}

}  // namespace mail_send_test
