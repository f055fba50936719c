// Following a topic's link on a page of the tests' document: a topic link
// selects its topic, opening collapsed parents; a link to a deleted topic
// asks, and Yes opens the document window's topic chooser; a file link
// that is not found asks, and a file chosen then is what the link names;
// an address or a mail link that did not open is told and is no success.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "../../Dialogs/Format/FormatPaletteFixture.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "KQHyperlinkFollower.h"
#include "KQSingleHyperLink.h"
#include "LinkStrings.h"

namespace hyperlink_follower_test {

using format_palette_test::FormatPaletteTest;

// The desktop: answers every address, file and folder with `opens`.
class AnsweringLauncher : public platform::desktop::DesktopLauncher {
public:
    // Both arguments are kept by reference, so a test that changes the fixture's `opens` later
    // changes the answer of a launcher already installed.
    AnsweringLauncher(std::vector<std::string>& opened, bool const& opens) : m_opened(opened), m_opens(opens) {}
    bool OpenUri(std::string const& uri) override
    {
        m_opened.push_back(uri);
        return m_opens;
    }

private:
    std::vector<std::string>& m_opened;
    bool const& m_opens;
};

// The topic chooser as the document window's factory makes it.
class RecordingChooser : public CQKDialogController {
public:
    explicit RecordingChooser(int& runs) : m_runs(runs) {}
    CQKDlgData* MakeDlgData() const override { return nullptr; }
    // Counts the run and returns at once, so no window has to be closed by hand.
    int DoModal() override
    {
        ++m_runs;
        return 1;
    }

private:
    int& m_runs;
};

class HyperlinkFollowerTest : public FormatPaletteTest {
protected:
    void SetUp() override
    {
        FormatPaletteTest::SetUp();
        functions.SetLauncher(std::make_unique<AnsweringLauncher>(opened, opens));
        // Stands in for the file or folder panel: it notes which kind was asked for and returns
        // the test's choice.
        functions.SetRepairPanel([this](std::wstring const&, bool folder) {
            panelForFolder = folder;
            return chosen;
        });
        windowDialogs.AddDlgController(KQHyperlinkFollower::kTopicChooserDialog, new RecordingChooser(chooserRuns));
        // The topics form a chain, central over alpha over beta, so collapsing alpha hides beta.
        alpha = Sub(central);
        beta = Sub(alpha);
    }

    // The hooks capture the fixture and read `yes` and `mailOpens` only when they are called, so a
    // test may change the answers after the follower is made.
    KQHyperlinkFollower Follower()
    {
        SKQLinkHooks hooks;
        // Returns the fixture's one controller whatever index is asked for; the index is only
        // recorded.
        hooks.showPage = [this](int index) {
            shownPages.push_back(index);
            return controller;
        };
        hooks.ask = [this](std::wstring const& question) {
            questions.push_back(question);
            return yes;
        };
        hooks.tell = [this](std::wstring const& message) { told.push_back(message); };
        hooks.mail = [this](std::wstring const& to, std::wstring const& subject, std::wstring const& text) {
            mails.push_back(to + L"|" + subject + L"|" + text);
            return mailOpens;
        };
        return KQHyperlinkFollower(doc.Projects(), &functions, &windowDialogs, hooks);
    }
    // Stores a list holding just this link on the task, as an edit of the document, in the string
    // form that LinkText reads back.
    void Link(CKJTask* task, CKQHyperLink const& link)
    {
        CKQSingleHyperLink links;
        links.SetByIdx(0, link);
        doc.Edit([&] { task->SetHyperlink(links.MakeString(), -1); });
    }
    // A task whose link string does not load, or has no first entry, gives "(none)", so a lost
    // link fails as a text mismatch and not as a null access.
    std::wstring LinkText(CKJTask* task)
    {
        CKQSingleHyperLink links;
        return links.LoadString(task->GetHyperlink()) && links.GetByIdx(0) != nullptr ? links.GetByIdx(0)->GetLink()
                                                                                         : L"(none)";
    }
    int ID(CKJTask* task) { return static_cast<int>(task->GetID()); }

    KQAppFunctions functions;
    CQKDialogFactory windowDialogs;
    std::vector<std::string> opened;
    bool opens = true;
    // No value means the panel was cancelled.
    std::optional<std::wstring> chosen;
    // No value means the panel was not asked; otherwise true stands for a folder and false for a
    // file.
    std::optional<bool> panelForFolder;
    std::vector<int> shownPages;
    std::vector<std::wstring> questions;
    std::vector<std::wstring> told;
    std::vector<std::wstring> mails;
    bool yes = true;
    bool mailOpens = true;
    int chooserRuns = 0;
    CKJTask* alpha = nullptr;
    CKJTask* beta = nullptr;
};

TEST_F(HyperlinkFollowerTest, ATopicLinkShowsItsPageAndSelectsTheTopicUnderCollapsedParents)
{
    doc.Edit([&] { Pos(alpha)->ShowSubItems(false); });
    // Without this check beta might have been visible all along, and finding it visible later
    // would prove nothing.
    ASSERT_FALSE(Pos(beta)->IsVisible());
    Link(central, CKQHyperLink(ID(beta), eKQHyperLinkTopic, eKQHyperLinkSaveNone));

    Follower().ActivateHyperLink(central);
    EXPECT_EQ(shownPages, std::vector<int>{0});
    EXPECT_TRUE(Pos(beta)->IsVisible());
    std::vector<CQKDDrawing*> const selected = controller->SelectedDrawings();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), Drawing(beta));
    EXPECT_TRUE(questions.empty());
}

TEST_F(HyperlinkFollowerTest, ThePagesOwnTaskSelectsItsCentralTopic)
{
    IKJProject* project = doc.Page(page);
    // The ID passed is that of the project's own task, yet the drawing expected in the selection
    // is central's.
    ASSERT_TRUE(Follower().OpenLinkToTopic(static_cast<int>(project->AsTask()->GetID())));
    std::vector<CQKDDrawing*> const selected = controller->SelectedDrawings();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), Drawing(central));
}

TEST_F(HyperlinkFollowerTest, ALinkToADeletedTopicAsksAndYesOpensTheTopicChooser)
{
    // The ID is read while beta still exists, because the pointer must not be used once the task
    // is deleted.
    int const gone = ID(beta);
    Link(central, CKQHyperLink(gone, eKQHyperLinkTopic, eKQHyperLinkSaveNone));
    doc.Edit([&] { doc.Tasks()->DeleteTask(beta); });
    EXPECT_FALSE(IKQAppFunctions::IsValidTopicID(gone, doc.Projects()));

    // The link stays on central through both rounds, so only the answer differs: No leaves the
    // chooser at 0 runs, Yes brings it to 1.
    for (bool const answer : {false, true}) {
        yes = answer;
        questions.clear();
        chooserRuns = 0;
        Follower().ActivateHyperLink(central);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions.front(), LinkString(ELinkString::TopicInvalid));
        EXPECT_EQ(chooserRuns, answer ? 1 : 0);
        EXPECT_TRUE(shownPages.empty());
    }
}

TEST_F(HyperlinkFollowerTest, AFileNotFoundAsksAndTheFileChosenIsWhatTheLinkNames)
{
    opens = false;
    Link(alpha, CKQHyperLink(L"/home/anna/old/plan.txt", eKQHyperLinkFile, eKQHyperLinkSaveAbsolute));
    struct Case {
        bool yes;
        std::optional<std::wstring> chosen;
        wchar_t const* linked;
    };
    // The rows share one link that is not reset, so their order matters: the first two must leave
    // the old path, and only the last replaces it. "/unused" would show up in the link if a No
    // still took the panel's choice.
    Case const cases[] = {
        {false, L"/unused", L"/home/anna/old/plan.txt"},
        {true, std::nullopt, L"/home/anna/old/plan.txt"},
        {true, L"/home/anna/new/plan.txt", L"/home/anna/new/plan.txt"},
    };
    for (Case const& test : cases) {
        yes = test.yes;
        chosen = test.chosen;
        questions.clear();
        Follower().ActivateHyperLink(alpha);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions.front(), LinkString(ELinkString::FileInvalid));
        EXPECT_EQ(LinkText(alpha), test.linked);
    }
    // The optional is compared with false, so this also fails if the panel was never asked.
    EXPECT_EQ(panelForFolder, false);
    EXPECT_EQ(chooserRuns, 0);
}

TEST_F(HyperlinkFollowerTest, AnAddressOrMailThatDidNotOpenIsToldAndIsNoSuccess)
{
    KQHyperlinkFollower follower = Follower();
    CKQHyperLink const url(L"http://example.org", eKQHyperLinkURL, eKQHyperLinkSaveNone);
    EXPECT_TRUE(follower.OpenHyperLink(url, alpha));
    EXPECT_TRUE(told.empty());
    opens = false;
    EXPECT_FALSE(follower.OpenHyperLink(url, alpha));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), LinkString(ELinkString::UrlNotOpened, L"http://example.org"));
    EXPECT_TRUE(questions.empty()) << "an address asks for no new link";

    // The mail takes its subject from the topic's name and its text from the note, so alpha gets
    // both before the link is followed.
    doc.Edit([&] {
        alpha->SetName(L"Budget");
        alpha->SetNote(L"{\\rtf1\\ansi Check the totals\\par}");
    });
    CKQHyperLink const mail(L"anna@example.org", eKQHyperLinkEMail, eKQHyperLinkSaveNone);
    // `opens` is still false here, so success shows that a mail link follows the mail hook's
    // answer and not the launcher's.
    EXPECT_TRUE(follower.OpenHyperLink(mail, alpha));
    ASSERT_EQ(mails.size(), 1u);
    // The 24 characters are the address (16), a bar, "Budget" (6) and a bar, which checks
    // recipient and subject without fixing the exact form of the text.
    EXPECT_EQ(mails.front().substr(0, 24), L"anna@example.org|Budget|");
    EXPECT_NE(mails.front().find(L"Check the totals"), std::wstring::npos);
    EXPECT_EQ(mails.front().find(L"rtf"), std::wstring::npos) << "the note goes as plain text";
    mailOpens = false;
    // The message about the address is still in the list and would spoil the comparison below.
    told.clear();
    EXPECT_FALSE(follower.OpenHyperLink(mail, alpha));
    EXPECT_EQ(told, std::vector<std::wstring>{LinkString(ELinkString::MailNotOpened, L"anna@example.org")});
}

// Only a file or a folder link is mended by a panel, of its own kind.
TEST_F(HyperlinkFollowerTest, OnlyFileAndFolderLinksAreMendedByThePanel)
{
    // The panel has a choice ready for each row, so an address or mail link keeps its old target
    // only if that choice is not used.
    chosen = L"/home/anna/new";
    struct Case {
        EKQHyperLinkType kind;
        wchar_t const* repaired;
        std::optional<bool> panelForFolder;
    };
    Case const cases[] = {
        {eKQHyperLinkFile, L"/home/anna/new", false},
        {eKQHyperLinkFolder, L"/home/anna/new", true},
        {eKQHyperLinkURL, L"/home/anna/old", std::nullopt},
        {eKQHyperLinkEMail, L"/home/anna/old", std::nullopt},
    };
    for (Case const& test : cases) {
        // Cleared for each row, or the folder row's true would still stand when the address row
        // expects no value.
        panelForFolder.reset();
        EXPECT_EQ(functions.RepairHyperLink(CKQHyperLink(L"/home/anna/old", test.kind, eKQHyperLinkSaveNone)),
                  test.repaired);
        EXPECT_EQ(panelForFolder, test.panelForFolder);
    }
}

TEST_F(HyperlinkFollowerTest, ValidTopicIDsAreThoseOfPagesAndTopics)
{
    IKJProject* project = doc.Page(page);
    struct Case {
        int id;
        bool valid;
    };
    // The page's own task counts as a valid target beside the topics; a negative ID and one that
    // no task here has do not.
    Case const cases[] = {
        {ID(alpha), true},
        {static_cast<int>(project->AsTask()->GetID()), true},
        {-1, false},
        {999999, false},
    };
    for (Case const& test : cases)
        EXPECT_EQ(IKQAppFunctions::IsValidTopicID(test.id, doc.Projects()), test.valid) << test.id;
    // The ID is a real one, so the refusal comes from the null project list alone.
    EXPECT_FALSE(IKQAppFunctions::IsValidTopicID(ID(alpha), nullptr));
}

}  // namespace hyperlink_follower_test
