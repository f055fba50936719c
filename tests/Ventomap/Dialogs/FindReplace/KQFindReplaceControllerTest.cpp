// The search over a document's pages: the walk from the prepared page to
// the last one, what each match opens and selects, Replace and Replace All
// (in the model, one undo step, formatting kept), and forgetting a document
// window that closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../Controller/PageDocumentFixture.h"
#include "CKQFindDlgData.h"
#include "CQKRichTextService.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQFindField.h"
#include "IKQFindReplaceHost.h"
#include "KJAssignmentManager.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KQFindReplaceController.h"
#include "KQResourceText.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"

namespace find_replace_test {

using page_views_test::PageDocument;
using Host = IKQFindReplaceHost;

// What the search opened and selected, in order.
struct Opened {
    // One of the host's field kinds. It lets a test tell a match in the topic text from one in a
    // note of the same topic.
    int kind;
    IKJTask* task;
    int start;
    int end;
};

// A field that writes a replacement into the model at once, as a pane
// does (a topic text here too).
class RecordingField : public IKQFindField {
public:
    // The log belongs to the host and outlives the single fields, so a record stays readable after
    // its field has been replaced by the next one.
    RecordingField(std::vector<Opened>& log, int kind, IKJTask* task, PageDocument& doc)
        : m_log(log), m_kind(kind), m_task(task), m_doc(doc)
    {
    }
    // Accepts each range without checking it and keeps it for the replacement. A test reads the
    // search's own numbers from the log, not corrected ones.
    bool SelText(int start, int end) override
    {
        m_log.push_back({m_kind, m_task, start, end});
        m_start = start;
        m_end = end;
        return true;
    }
    void ReplaceSelText(std::wstring const& text) override
    {
        m_doc.Edit([&] {
            // Just a note is handled apart. Any other kind reads and writes the topic's name, so
            // this field suits replacements in those two places.
            std::wstring value = m_kind == Host::kNote ? m_task->GetNote() : m_task->GetName();
            value.replace(static_cast<std::size_t>(m_start), static_cast<std::size_t>(m_end - m_start), text);
            if (m_kind == Host::kNote)
                m_task->SetNote(value);
            else
                m_task->SetName(value);
        });
    }

private:
    std::vector<Opened>& m_log;
    int m_kind;
    IKJTask* m_task;
    PageDocument& m_doc;
    int m_start = 0;
    int m_end = 0;
};

// Stands in for the document window. It records page changes, opened fields and closed fields in
// the order they come, and the tests compare these lists with the walk they expect.
class RecordingHost : public IKQFindReplaceHost {
public:
    explicit RecordingHost(PageDocument& doc) : m_doc(doc) {}
    void ActivatePage(int index) override { activated.push_back(index); }
    IKQFindField* OpenField(CKQVozuDevViewController&, IKQBranchPos& topic, int kind) override
    {
        // Counts openings even if nothing is selected afterwards, which lets the Replace All test
        // prove that no field was opened.
        ++opened;
        // The new field takes the place of the previous one, so a returned pointer is valid until
        // the next OpenField.
        m_field = std::make_unique<RecordingField>(log, kind, topic.GetBranch()->GetTask(), m_doc);
        return m_field.get();
    }
    // The field is recorded as closed but not destroyed here, so the search's pointer does not
    // dangle during the call.
    void CloseField(int kind, bool replaced) override { closed.emplace_back(kind, replaced); }

    std::vector<int> activated;
    std::vector<Opened> log;
    std::vector<std::pair<int, bool>> closed;
    int opened = 0;

private:
    PageDocument& m_doc;
    std::unique_ptr<RecordingField> m_field;
};

// Runs the search controller on a real page document with the recording host. Page builds the
// content, Prepare points the search at one page, and the tests then look at the log, the stored
// texts or the undo stack.
class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The helpers below and the formatting tests create rich text services, which need the
        // factory to be registered first.
        CQKRichTextService::RegisterFactory();
        find.Init();
        find.SetHost(&host);
    }
    void TearDown() override
    {
        // The pooled services are released while the factory is still set, and just then is the
        // factory taken away.
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }
    // A page whose central topic has the name and sub-topics of the names.
    int Page(std::wstring const& central, std::vector<std::wstring> const& subs = {})
    {
        int const page = doc.NewPage();
        CKJTask* top = doc.NewTopic(page);
        // The tasks of successive pages go into one list, the central topic first and then its
        // sub-topics. After a page with two sub-topics, the next page's central topic is tasks[3].
        tasks.push_back(top);
        doc.Edit([&] {
            top->SetName(central);
            for (std::wstring const& name : subs) {
                CKJTask* task = doc.Tasks()->NewTask(top, -1);
                task->SetName(name);
                tasks.push_back(task);
            }
        });
        pages.push_back(page);
        return page;
    }
    bool Prepare(int page)
    {
        return find.PrepareFindReplace(doc.Views().GetController(page), &doc, doc.Page(page));
    }
    CKQFindDlgData& Data() { return *find.GetFindData(); }
    // Builds a stored text with formatting whose first boldLength characters are bold.
    static std::wstring Rtf(std::wstring const& text, int boldLength)
    {
        CKQTempRTS service;
        service->SetText(text);
        // This selection reaches one position past the text, so the font name covers the whole of
        // it. The second selection then narrows the style change to the leading characters.
        service->SetSel(0, static_cast<int>(text.size()) + 1);
        service->SetFontName(L"DejaVu Sans");
        service->SetSel(0, boldLength);
        service->SetFontStyle(1);
        return service->GetText(true);
    }
    // Replace All may leave a name stored with formatting, so the tests compare the plain text of
    // what is stored.
    static std::wstring Plain(std::wstring const& stored) { return CKQTempRTS::PlainText(stored); }

    PageDocument doc;
    // Bound to doc, which must therefore be declared before it. The search controller comes after
    // both and is destroyed before them.
    RecordingHost host{doc};
    KQFindReplaceController find;
    std::vector<int> pages;
    std::vector<CKJTask*> tasks;
};

TEST_F(FindReplaceTest, FromPageTwoOfThreeTheWalkCoversPagesTwoAndThreeThenStartsAgain)
{
    Page(L"Beta one");
    Page(L"Beta two");
    Page(L"Beta three");
    ASSERT_TRUE(Prepare(pages[1]));
    // The list holds the first page too, although the walk starts on the second and does not go
    // back to it.
    ASSERT_EQ(find.GetPages().size(), 3u);

    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(host.log.back().task, tasks[1]);
    EXPECT_TRUE(host.activated.empty()) << "the prepared page is shown already";
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(host.log.back().task, tasks[2]);
    // The index counts from 0, so 2 is the third page. It is the first activation, since the match
    // before it was on the prepared page.
    EXPECT_EQ(host.activated, std::vector<int>{2});
    EXPECT_FALSE(find.OnFind(L"beta", false, false, false)) << "no wrapping to the first page";
    EXPECT_TRUE(find.CompleteSearch()) << "\"Search is completed.\": something was found";

    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(host.log.back().task, tasks[1]) << "the next search starts on the prepared page";
    EXPECT_EQ(host.log.size(), 3u);
}

TEST_F(FindReplaceTest, NothingFoundAnswersTheNotFoundMessage)
{
    Page(L"Alpha");
    ASSERT_TRUE(Prepare(pages[0]));
    EXPECT_FALSE(find.OnFind(L"beta", false, false, false));
    // CompleteSearch separates the two ways a search can end: false here, where nothing was found
    // at all, and true after a walk that had matches.
    EXPECT_FALSE(find.CompleteSearch());
    // An empty search text finds nothing, rather than matching at each position.
    EXPECT_FALSE(find.OnFind(L"", false, false, false));
}

TEST_F(FindReplaceTest, BackwardTheTextAaGivesOneThenZeroThenTheNextField)
{
    Page(L"aa");
    // The note gives the walk a second field to move on to once both letters of the name have been
    // visited.
    doc.Edit([&] { tasks[0]->SetNote(L"a"); });
    Data().SetInNotes(true, eValueStateKeep);
    // Keeps the walk on this page, so the fourth search ends instead of going on.
    Data().SetAllPages(false, eValueStateKeep);
    ASSERT_TRUE(Prepare(pages[0]));

    ASSERT_TRUE(find.OnFind(L"a", false, false, true));
    ASSERT_TRUE(find.OnFind(L"a", false, false, true));
    ASSERT_TRUE(find.OnFind(L"a", false, false, true));
    ASSERT_EQ(host.log.size(), 3u);
    EXPECT_EQ(host.log[0].kind, Host::kTopicText);
    // Backward applies to the matches within a field, 1 before 0. The order of the fields stays
    // the same, with the topic text ahead of the note.
    EXPECT_EQ(host.log[0].start, 1);
    EXPECT_EQ(host.log[1].start, 0);
    EXPECT_EQ(host.log[2].kind, Host::kNote);
    EXPECT_EQ(host.log[2].start, 0);
    EXPECT_FALSE(find.OnFind(L"a", false, false, true));
}

TEST_F(FindReplaceTest, AMatchAfterALineBreakOrAWideCharacterSelectsItsOwnCharacters)
{
    Page(L"Alpha");
    doc.Edit([&] { tasks[0]->SetNote(L"one\r\n\xD83D\xDE00 Beta"); });
    Data().SetInNotes(true, eValueStateKeep);
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, true, false));
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0].kind, Host::kNote);
    // "one" CR LF (one character in an editor), two units, a blank.
    EXPECT_EQ(host.log[0].start, 7);
    EXPECT_EQ(host.log[0].end, 11);
}

TEST_F(FindReplaceTest, AMatchInTheSecondResourceSelectsItsCharactersInTheResourceField)
{
    Page(L"Task");
    auto* resources = doc.GetKernel()->GetObjectManager()->GetManager<CKJResourceManager>();
    auto* assignments = doc.GetKernel()->GetObjectManager()->GetManager<CKJAssignmentManager>();
    doc.Edit([&] {
        for (wchar_t const* name : {L"Anna", L"Bert", L"Carl"}) {
            IKJResource* resource = resources->NewResource(eVJResTypeWorker, true);
            resource->SetName(name);
            assignments->NewAssignment(resource, tasks[0], 100.0);
        }
    });
    // With topic text off, the first record in the log can come just from the resources.
    Data().SetInTopicText(false, eValueStateKeep);
    Data().SetInResources(true, eValueStateKeep);
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"bert", false, false, false));
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0].kind, Host::kResources);
    // Counted in the joined text "Anna;Bert;Carl", where five characters come before the second
    // name.
    EXPECT_EQ(host.log[0].start, 5);
    EXPECT_EQ(host.log[0].end, 9);

    // Replace All writes the field as the pane does: Bert loses the task,
    // Bob is made and takes it, Anna and Carl stay.
    ASSERT_TRUE(find.OnReplaceAll(L"Bert", L"Bob", true, false));
    std::vector<std::wstring> names =
        resource_text::String2Array(resource_text::MakeResourceString(*doc.GetKernel(), *tasks[0]));
    // Sorted because the new assignment for Bob need not stand where Bert's was.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Anna", L"Bob", L"Carl"}));
}

TEST_F(FindReplaceTest, ReplaceGoesOnRightAfterTheTextItPutIn)
{
    Page(L"a b a");
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"a", false, false, false));
    ASSERT_TRUE(find.OnReplace(L"a", L"aa", false, false));
    // The first "a" grew by one character, so the last one moved from 4 to 5.
    EXPECT_EQ(tasks[0]->GetName(), L"aa b a");
    ASSERT_TRUE(find.OnFind(L"a", false, false, false));
    // A search that resumed at the start of the match or inside the inserted text would find the
    // letter at 0 or 1 again.
    EXPECT_EQ(host.log.back().start, 5) << "the search resumes after the inserted text";
    // The flag true says that the field was changed before it closed. The test on changing pages
    // sees false for a field that was just searched.
    EXPECT_EQ(host.closed.front(), (std::pair<int, bool>{Host::kTopicText, true})) << "the edit is posted";
}

TEST_F(FindReplaceTest, ReplaceAllOfAByAaEndsOverTwoPagesInOneUndoStep)
{
    Page(L"a a", {L"banana", L"none"});
    Page(L"alpha");
    // The second page is prepared, yet the first page changes as well: Replace All covers the
    // pages before the prepared one, which the single search leaves out.
    ASSERT_TRUE(Prepare(pages[1]));
    ASSERT_TRUE(find.OnReplaceAll(L"a", L"aa", false, false));
    // Two in "a a", three in "banana", none in "none" and two in "alpha" make 7. The letters put
    // in are not searched again, or replacing "a" by "aa" would have no end.
    EXPECT_EQ(find.GetReplacedCount(), 7);
    EXPECT_EQ(Plain(tasks[0]->GetName()), L"aa aa");
    EXPECT_EQ(Plain(tasks[1]->GetName()), L"baanaanaa");
    EXPECT_EQ(Plain(tasks[3]->GetName()), L"aalphaa");
    EXPECT_EQ(host.opened, 0) << "no editor or pane opens";

    // One undo must restore the names on both pages, which shows that the pages share a single
    // step.
    ASSERT_TRUE(doc.Undo().OnUndo());
    EXPECT_EQ(tasks[0]->GetName(), L"a a");
    EXPECT_EQ(tasks[1]->GetName(), L"banana");
    EXPECT_EQ(tasks[3]->GetName(), L"alpha");
}

TEST_F(FindReplaceTest, ReplaceAllKeepsTheFormattingOfWhatItReplaces)
{
    // The bold part covers the four letters of "Beta", exactly the word to be replaced.
    Page(Rtf(L"Beta gamma", 4));
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnReplaceAll(L"beta", L"Delta", false, true));
    std::wstring const name = tasks[0]->GetName();
    // Just the first eleven characters are compared, the length of "Delta gamma", so whatever the
    // service may add after them does not matter.
    EXPECT_EQ(Plain(name).substr(0, 11), L"Delta gamma");
    CKQTempRTS service;
    service->SetText(name);
    // Starts at a value that is neither plain nor bold, so a call that left it unset would show.
    int style = -1;
    // The new word is one letter longer than the old one, so its bold range must have grown from
    // four characters to five.
    service->SetSel(0, 5);
    ASSERT_TRUE(service->GetFontStyle(style));
    EXPECT_EQ(style, 1) << "the new word is bold as the old one was";
    // The first letter of "gamma", just beyond the replaced word and the blank. It must not have
    // become bold.
    service->SetSel(6, 7);
    ASSERT_TRUE(service->GetFontStyle(style));
    EXPECT_EQ(style, 0);
    std::wstring font;
    ASSERT_TRUE(service->GetFontName(font));
    EXPECT_EQ(font, L"DejaVu Sans");
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAllPagesChangesThePreparedPageOnly)
{
    Page(L"Beta");
    Page(L"Beta");
    // With this off the page listed first keeps its text, in contrast to the test over two pages,
    // where the page before the prepared one changed too.
    Data().SetAllPages(false, eValueStateKeep);
    ASSERT_TRUE(Prepare(pages[1]));
    ASSERT_TRUE(find.OnReplaceAll(L"Beta", L"Gamma", true, false));
    EXPECT_EQ(tasks[0]->GetName(), L"Beta");
    EXPECT_EQ(tasks[1]->GetName(), L"Gamma");
}

TEST_F(FindReplaceTest, PreparingWithNullsForgetsTheWindowsPagesItemsAndField)
{
    Page(L"Beta", {L"Beta 2"});
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    ASSERT_NE(find.GetPageController(), nullptr);
    // Makes sure that there are items and a page controller to forget, or the checks after the
    // reset would prove nothing.
    ASSERT_GT(find.GetItemCount(), 0u);

    // Nulls mean that the document window has closed. The answer is false because nothing is
    // prepared afterwards, and later searches fail until a new Prepare.
    EXPECT_FALSE(find.PrepareFindReplace(nullptr, nullptr, nullptr));
    EXPECT_TRUE(find.GetPages().empty());
    EXPECT_EQ(find.GetItemCount(), 0u);
    EXPECT_EQ(find.GetPageController(), nullptr);
    EXPECT_EQ(find.GetOpenKind(), Host::kNone);
    EXPECT_TRUE(host.closed.empty()) << "the closed window's field is not touched";
    EXPECT_FALSE(find.OnFind(L"beta", false, false, false));
    EXPECT_FALSE(find.OnReplaceAll(L"beta", L"x", false, false));
}

TEST_F(FindReplaceTest, AnotherPageClosesTheOpenFieldAndStartsThere)
{
    Page(L"Beta");
    Page(L"Beta");
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    ASSERT_TRUE(Prepare(pages[1]));
    // The open field is closed during Prepare, before the next search, and without the replaced
    // flag because nothing was written.
    EXPECT_EQ(host.closed, (std::vector<std::pair<int, bool>>{{Host::kTopicText, false}}));
    EXPECT_EQ(find.GetCurrentPage(), doc.Page(pages[1]));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(host.log.back().task, tasks[1]);
}

TEST_F(FindReplaceTest, TheSameDocumentAndPageAgainKeepTheWalk)
{
    Page(L"Beta", {L"Beta 2"});
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    // Preparing the same page again must not start the walk over. The next match is the sub-topic,
    // where a reset would give the central topic a second time.
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, false, false));
    EXPECT_EQ(host.log.back().task, tasks[1]);
}

TEST_F(FindReplaceTest, AHyperlinkIsSearchedInItsTextAndReplacedAsThePaneWritesIt)
{
    Page(L"Task");
    CKQHyperLink const link(L"http://beta.example/", eKQHyperLinkURL, eKQHyperLinkSaveNone);
    doc.Edit([&] { tasks[0]->SetHyperlink(CKQSingleHyperLink::MakeLinkString(link), -1); });
    Data().SetInTopicText(false, eValueStateKeep);
    Data().SetInHyperlink(true, eValueStateKeep);
    ASSERT_TRUE(Prepare(pages[0]));
    ASSERT_TRUE(find.OnFind(L"beta", false, true, false));
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0].kind, Host::kHyperlink);
    EXPECT_EQ(host.log[0].start, 7);

    ASSERT_TRUE(find.OnReplaceAll(L"beta", L"gamma", false, true));
    CKQSingleHyperLink links;
    ASSERT_TRUE(links.LoadString(tasks[0]->GetHyperlink()));
    EXPECT_EQ(links.GetByIdx(0)->GetLink(), L"http://gamma.example/");
    // The link is written anew with the changed address, and its type must survive that.
    EXPECT_EQ(links.GetByIdx(0)->GetType(), eKQHyperLinkURL);
}

TEST_F(FindReplaceTest, TheResourceTextAssignsWhatItNamesAndKeepsEveryResource)
{
    Page(L"Task");
    auto* resources = doc.GetKernel()->GetObjectManager()->GetManager<CKJResourceManager>();
    auto* assignments = doc.GetKernel()->GetObjectManager()->GetManager<CKJAssignmentManager>();
    doc.Edit([&] {
        for (wchar_t const* name : {L"Ben", L"Carl"}) {
            IKJResource* resource = resources->NewResource(eVJResTypeWorker, true);
            resource->SetName(name);
            assignments->NewAssignment(resource, tasks[0], 100.0);
        }
    });
    // Ben is named and keeps his assignment, Anna does not exist yet and is made, and Carl is no
    // longer named and loses the task.
    doc.Edit([&] { resource_text::ParseResourceString(*doc.GetKernel(), L"Anna;Ben", *tasks[0]); });
    // The kept assignment comes first and the new one after it, so the text read back differs in
    // order from the text that was written.
    EXPECT_EQ(resource_text::MakeResourceString(*doc.GetKernel(), *tasks[0]), L"Ben;Anna");
    int count = 0;
    for (auto it = resources->CreateIterator(); !it.IsEnd(); ++it)
        ++count;
    // Losing the assignment does not delete the resource: Ben, Carl and the new Anna make three.
    EXPECT_EQ(count, 3) << "Carl stays a resource";

    // An empty name between two separators is kept as an empty entry. A separator at the end adds
    // none, and an empty text gives an empty list rather than one empty name.
    EXPECT_EQ(resource_text::String2Array(L"Anna;;Ben"), (std::vector<std::wstring>{L"Anna", L"", L"Ben"}));
    EXPECT_EQ(resource_text::String2Array(L"Anna;"), std::vector<std::wstring>{L"Anna"});
    EXPECT_TRUE(resource_text::String2Array(L"").empty());
}

}  // namespace find_replace_test
