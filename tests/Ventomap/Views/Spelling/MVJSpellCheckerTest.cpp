#include <gtest/gtest.h>

#include "FakeSpellChecker.h"
#include "MVJSpellChecker.h"
#include "ProjectTreeFixture.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

#include <map>
#include <string>
#include <vector>

using platform::text::TextRange;
using spelling_test::FakeSpellChecker;

namespace {

// Names and notes as the model stores them: RTF of our writer.
std::wstring Rtf(std::wstring const& plain)
{
    using namespace platform::text;
    return Utf16ToWide(platform::rtf::RtfWriter::Write(AttributedText(PlatformString(WideToUtf16(plain)))));
}

// Writes down what the check asks of the window, the words by the text
// the checker read.
class TestClient : public IVJSpellCheckerClient {
public:
    explicit TestClient(MVJSpellChecker& checker) : m_checker(checker) {}

    bool IsCheckedStringUpdatedByUser() override { return m_edited; }
    void CorrectWordForCurCheckedTask(std::wstring const& word, TextRange range) override
    {
        m_log.push_back("correct " + std::to_string(range.location) + "+" + std::to_string(range.length) + " " +
                        platform::text::WideToUtf8(word));
    }
    void SpellCheckingComplete() override { m_log.push_back("complete"); }
    void StopVisualizingSpellingInTask(IKJTask* task) override { m_log.push_back("stop " + m_labels[task]); }
    void VisualizeMisspelledRange(TextRange range, IKJTask* task, EVJCheckedText text) override
    {
        std::wstring const& read = m_checker.StateOf(this)->text;
        m_log.push_back(m_labels[task] + (text == eVJCheckedName ? " name " : " note ") +
                        platform::text::WideToUtf8(read.substr(range.location, range.length)) + " at " +
                        std::to_string(range.location));
    }

    std::map<IKJTask*, std::string> m_labels;
    std::vector<std::string> m_log;
    bool m_edited = false;

private:
    MVJSpellChecker& m_checker;
};

class SpellCheckWalk : public kernel_test::ProjectTree {
protected:
    SpellCheckWalk()
    {
        m_page = NewPage();
        m_checker.SetBeep([this] { ++m_beeps; });
    }

    CKJTask* Topic(std::string const& label, std::wstring const& name, std::wstring const& note = L"",
                   CKJTask* parent = nullptr)
    {
        CKJTask* task = NewTask(parent != nullptr ? parent : RootTask(m_page), Rtf(name));
        if (!note.empty())
            m_kernel.Edit([&] { task->SetNote(Rtf(note)); });
        m_client.m_labels[task] = label;
        return task;
    }
    void Start(TestClient& client) { m_checker.SetRootOfCheck(Root(m_page), m_page, &client); }
    // The client's log of as many searches.
    std::vector<std::string> Searches(int count, TestClient& client)
    {
        client.m_log.clear();
        for (int n = 0; n < count; ++n)
            m_checker.Check(&client);
        return client.m_log;
    }
    void Delete(CKJTask* task)
    {
        m_kernel.Edit([&] { Tasks()->DeleteTask(task); });
    }

    FakeSpellChecker m_dictionary{{"Plan", "fine", "Alpha"}};
    MVJSpellChecker m_checker{m_dictionary};
    TestClient m_client{m_checker};
    CKJProject* m_page = nullptr;
    int m_beeps = 0;
};

}  // namespace

// A task's name is read before its note, the client is told to stop
// showing a task before the walk leaves it, and after the end the next
// search starts again from the root and finds the same words.
TEST_F(SpellCheckWalk, ReadsNamesBeforeNotesAndStartsAgainFromTheRoot)
{
    Topic("A", L"Helo Plan", L"fine wrld");
    CKJTask* b = Topic("B", L"Alpha");
    Topic("B1", L"", L"Thsi", b);
    Start(m_client);
    std::vector<std::string> const round = {"A name Helo at 0", "stop A", "A note wrld at 5", "stop A",
                                            "B1 note Thsi at 0", "stop B1", "complete"};
    EXPECT_EQ(Searches(4, m_client), round);
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(Searches(4, m_client), round);
    EXPECT_EQ(m_beeps, 2);
}

TEST_F(SpellCheckWalk, APageWithoutTextsIsCompleteAtOnce)
{
    Topic("A", L"");
    Topic("B", L"");
    Start(m_client);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"complete"});
    EXPECT_EQ(m_beeps, 1);
}

// Names are RTF of our writer, RTF with characters beyond ASCII written
// directly, or plain text: every character is read, and ranges count
// UTF-16 units of the plain text.
TEST_F(SpellCheckWalk, ReadsEveryCharacterOfANameAndCountsUtf16Units)
{
    m_dictionary.Ignore("Caf\u00E9");
    std::wstring const plain = L"Caf\u00E9 \xD83D\xDE00 Helo";
    for (std::wstring const& stored : {Rtf(plain), L"{\\rtf1\\ansi " + plain + L"}", plain}) {
        CKJTask* task = NewTask(RootTask(m_page), stored);
        m_client.m_labels[task] = "A";
        Start(m_client);
        EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A name Helo at 8"});
        m_kernel.Edit([&] { Tasks()->DeleteTask(task); });
    }
}

// An edit before the word shown takes the search back to one unit before
// the first difference; a text the user cut short of the place the search
// would start at (past its end) has nothing more there, and the walk goes
// on.
TEST_F(SpellCheckWalk, FollowsTheUsersEditsOfTheTextBeingChecked)
{
    Topic("A", L"Plan Helo Wrng");
    Topic("B", L"Thsi");
    Start(m_client);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A name Helo at 5"});

    m_checker.ChangeCurCheckedText(L"Plam Helo Wrng", &m_client);
    EXPECT_EQ(m_checker.StateOf(&m_client)->range.location, 2U);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A name Plam at 0"});

    m_checker.ChangeCurCheckedText(L"Pl", &m_client);
    EXPECT_EQ(Searches(1, m_client), (std::vector<std::string>{"stop A", "B name Thsi at 0"}));
}

// Topics deleted while a check stands in them, or in the topic above
// them, are freed at once without undo: the walk goes on with the topic
// now at their place and never reads a freed item.
TEST_F(SpellCheckWalk, GoesOnWhereADeletedTopicStood)
{
    m_kernel.Undo().Disable();
    CKJTask* a = Topic("A", L"Helo", L"wrld");
    CKJTask* a1 = Topic("A1", L"Errr", L"", a);
    Topic("B", L"Thsi");
    Start(m_client);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A name Helo at 0"});
    int const itemOfA = static_cast<int>(a->GetTreeItemMasterIn()->GetID());
    Delete(a);
    ASSERT_EQ(m_kernel.Objects()->GetObjectByID(itemOfA), nullptr) << "the item is freed";
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"B name Thsi at 0"});

    CKJTask* c = Topic("C", L"Fine");
    CKJTask* c1 = Topic("C1", L"Qqq", L"", c);
    Topic("C2", L"Zzz", L"", c);
    EXPECT_EQ(Searches(2, m_client), (std::vector<std::string>{"stop B", "C name Fine at 0", "stop C",
                                                                "C1 name Qqq at 0"}));
    Delete(c);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"complete"});
    (void)a1;
    (void)c1;
}

TEST_F(SpellCheckWalk, ADeletedRootEndsTheWalk)
{
    m_kernel.Undo().Disable();
    CKJTask* a = Topic("A", L"Helo");
    Topic("A1", L"Wrng", L"", a);
    m_checker.SetRootOfCheck(a->GetTreeItemMasterIn(), m_page, &m_client);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A1 name Wrng at 0"});
    Delete(a);
    EXPECT_EQ(Searches(2, m_client), (std::vector<std::string>{"complete", "complete"}));
}

// The panel's Change corrects the word through the client and goes on
// after it; Ignore keeps the word right for the rest of the check; a text
// the user edited meanwhile is not corrected.
TEST_F(SpellCheckWalk, ChangesAndIgnoresThroughThePanelsWord)
{
    Topic("A", L"Helo Helo Thsi");
    Start(m_client);
    m_checker.CheckWithSpellingPanel(&m_client);
    m_client.m_log.clear();
    m_checker.ChangeSpelling(L"Hello");
    EXPECT_EQ(m_client.m_log, (std::vector<std::string>{"correct 0+4 Hello", "A name Helo at 6"}));
    EXPECT_EQ(m_checker.StateOf(&m_client)->text, L"Hello Helo Thsi");

    m_client.m_log.clear();
    m_checker.IgnoreSpelling(L"Helo");
    EXPECT_EQ(m_client.m_log, std::vector<std::string>{"A name Thsi at 11"});

    m_client.m_edited = true;
    m_client.m_log.clear();
    m_checker.ChangeSpelling(L"This");
    EXPECT_EQ(m_client.m_log, (std::vector<std::string>{"stop A", "complete"}));
    EXPECT_EQ(m_beeps, 0);
}

// Each client keeps its own place; unknown and null clients change nothing.
TEST_F(SpellCheckWalk, KeepsEachClientsPlace)
{
    Topic("A", L"Helo");
    Topic("B", L"Thsi");
    TestClient other(m_checker);
    other.m_labels = m_client.m_labels;
    Start(m_client);
    Start(other);
    EXPECT_EQ(Searches(1, m_client), std::vector<std::string>{"A name Helo at 0"});
    EXPECT_EQ(Searches(1, m_client), (std::vector<std::string>{"stop A", "B name Thsi at 0"}));
    EXPECT_EQ(Searches(1, other), std::vector<std::string>{"A name Helo at 0"});
    EXPECT_EQ(m_checker.CurrentClient(), &other);

    TestClient unknown(m_checker);
    m_checker.Check(&unknown);
    m_checker.Check(nullptr);
    m_checker.SetRootOfCheck(nullptr, m_page, &unknown);
    EXPECT_EQ(m_checker.StateOf(&unknown), nullptr);
    EXPECT_EQ(m_checker.CurrentClient(), &other);

    m_checker.Stop(&other);
    EXPECT_EQ(m_checker.CurrentClient(), nullptr);
    EXPECT_TRUE(Searches(1, other).empty());
    m_checker.Forget(&m_client);
    EXPECT_EQ(m_checker.StateOf(&m_client), nullptr);
}
