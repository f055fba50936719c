/*
 * Runs in-place text editing through its whole cycle. The host opens an editor on a data object,
 * the editor moves the text into a rich-text service, and a commit writes it back through the
 * setter while a cancel drops it. The services come from a factory that returns StandInService, so
 * a test types by assigning its text and reads the order of calls from its log. Key reports travel
 * the other way, from the service through the editor to the host, which has at most one active
 * editor.
 */
#include "CQKRichTextInplaceEdit.h"
#include "CQKSubstrateInplaceEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A topic's text, as the map's data objects hold it.
class TopicData : public CQKInplaceEditBaseData {
public:
    explicit TopicData(std::wstring t) : text(std::move(t)) {}
    // The editor is given this getter and the setter below as member pointers and reaches the text
    // through them.
    std::wstring GetText() { return text; }
    void SetText(std::wstring t) { text = std::move(t); }
    std::wstring text;
};

// Shares the base class with TopicData but has no text functions, so an editor bound to TopicData
// cannot read from it or write to it.
class OtherData : public CQKInplaceEditBaseData {};

// The rich-text service stand-in: keeps the control's text and what was
// asked of it.
class StandInService : public IQKRichTextService {
public:
    void SetPrefferedWidth(double width) override { preferredWidth = width; }
    void ShowEditor(TQKRect<double> const&, IQKView* v) override
    {
        shown = true;
        log.push_back(v == nullptr ? "show(no view)" : "show(view)");
    }
    // Appends the character instead of replacing the text, so opening with 65 on an empty control
    // leaves "A".
    void ShowEditor(TQKRect<double>&, unsigned firstChar) override
    {
        shown = true;
        text.push_back(static_cast<wchar_t>(firstChar));
        log.push_back("show(char)");
    }
    void HideEditor() override
    {
        shown = false;
        log.push_back("hide");
    }
    void OnBeforeHide() override { log.push_back("before"); }
    void OnAfterHide() override { log.push_back("after"); }
    void SetText(std::wstring const& t) override { text = t; }
    // The wrapper is just enough to tell the two formats apart; the text inside it is not escaped.
    std::wstring GetText(bool rtf) override { return rtf ? L"{\\rtf1 " + text + L"}" : text; }
    void SetCaretByPos(int x, int y) override { caret = {x, y}; }
    void SetSel(int start, int end) override { selection = {start, end}; }

    // What the control reports when a key goes down.
    void PressKey(int key)
    {
        // The message lives on the stack, so listeners can use it only while Notify runs.
        CQKRichTextNotificationMessage message(1, key, 0);
        Notify(&message);
    }

    std::wstring text;
    bool shown = false;
    double preferredWidth = 0;
    // -1, -1 means that no caret position has been set yet; selection uses the same mark.
    std::pair<int, int> caret{-1, -1};
    std::pair<int, int> selection{-1, -1};
    std::vector<std::string> log;
    CQKView* view = nullptr;
};

std::vector<StandInService*> g_made;

// The editors in these tests are created writable, so a read-only request fails right here. The
// view is kept so that a test can compare it with the editor's owner.
IQKRichTextService* MakeService(CQKView* view, bool, bool, bool readOnly)
{
    EXPECT_FALSE(readOnly);
    auto* service = new StandInService();
    service->view = view;
    g_made.push_back(service);
    return service;
}

using Editor = CQKRichTextInplaceEdit<TopicData>;

class Host : public CQKSubstrateInplaceEdit {
public:
    // Only counts. The number tells a test whether the end of an edit gave the focus back to the
    // host.
    void SetFocus() override { ++focusCalls; }
    void IEBeginChangeProp() override { log.push_back("begin"); }
    void IEEndChangeProp() override { log.push_back("end"); }
    void OnQKInplaceEditBeforePost(CQKCustomInplaceEdit* editor) override
    {
        log.push_back("before post");
        // Tries a cancel at the awkward moment when a commit has begun but the base class has not
        // yet had its turn.
        if (cancelDuringCommit)
            CancelEdit();
        CQKSubstrateInplaceEdit::OnQKInplaceEditBeforePost(editor);
    }
    int focusCalls = 0;
    bool cancelDuringCommit = false;
    std::vector<std::string> log;
};

class InplaceEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_made.clear();
        // Set before the editors are created, so that it is in place whenever they ask for a
        // service.
        IQKRichTextService::SetFactory(&MakeService);
        first.reset(Editor::Create(nullptr, &TopicData::GetText, &TopicData::SetText, true, false));
        second.reset(Editor::Create(nullptr, &TopicData::GetText, &TopicData::SetText, true, false));
        host.AddCustomInplaceEdit(first.get());
        host.AddCustomInplaceEdit(second.get());
    }
    // The factory is shared by the whole process, so it is taken out again to keep it from
    // reaching other tests.
    void TearDown() override { IQKRichTextService::SetFactory(nullptr); }

    // The cast holds only while MakeService is the factory, and the editor must have a service,
    // since the pointer is dereferenced.
    StandInService& Service(Editor& editor) { return static_cast<StandInService&>(*editor.GetService()); }

    // Is handed plain pointers to the editors; the two unique_ptrs below keep the ownership.
    Host host;
    std::unique_ptr<Editor> first;
    std::unique_ptr<Editor> second;
    TQKRect<double> rect{0, 0, 100, 20};
};

TEST_F(InplaceEditTest, CommitWritesTheControlsTextBack)
{
    TopicData topic(L"Central topic");
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(12.7, -3.9));
    EXPECT_EQ(host.GetActiveInplaceEdit(), first.get());
    EXPECT_EQ(Service(*first).text, L"Central topic");
    // Caret coordinates are cut towards zero, so 12.7 becomes 12 and -3.9 becomes -3, not -4.
    EXPECT_EQ(Service(*first).caret, std::make_pair(12, -3));
    EXPECT_EQ(Service(*first).log.front(), "show(no view)");

    Service(*first).text = L"Renamed";
    host.PostEdit();
    EXPECT_EQ(topic.text, L"Renamed");
    EXPECT_EQ(host.GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(first->GetData(), nullptr);
    EXPECT_FALSE(Service(*first).shown);
    // The commit is wrapped in one begin and end pair, which lets a host treat the write-back as a
    // single property change.
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "before post", "end"}));
    EXPECT_EQ(Service(*first).log, (std::vector<std::string>{"show(no view)", "before", "after", "hide"}));

    // RTF on request.
    first->m_bRTF = true;
    // The edit loads "Renamed" from the topic again, and the commit then asks the service for its
    // RTF form because of the flag.
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
    host.PostEdit();
    EXPECT_EQ(topic.text, L"{\\rtf1 Renamed}");
}

TEST_F(InplaceEditTest, BeginEditCommitsTheEditAlreadyOpen)
{
    TopicData a(L"A");
    TopicData b(L"B");
    host.BeginEdit(first.get(), &a, rect, TQKPoint<double>(0, 0));
    Service(*first).text = L"A edited";
    // No PostEdit comes first: opening the second editor has to commit the first one by itself.
    host.BeginEdit(second.get(), &b, rect, TQKPoint<double>(0, 0));
    EXPECT_EQ(a.text, L"A edited") << "written back before the second editor shows";
    EXPECT_FALSE(Service(*first).shown);
    EXPECT_TRUE(Service(*second).shown);
    EXPECT_EQ(host.GetActiveInplaceEdit(), second.get());
    EXPECT_EQ(Service(*second).text, L"B");

    // The same editor again on another object commits the first object.
    TopicData c(L"C");
    Service(*second).text = L"B edited";
    // Here the old text has to be written to b before the text of c is loaded, because both pass
    // through the same control.
    host.BeginEdit(second.get(), &c, rect, TQKPoint<double>(0, 0));
    EXPECT_EQ(b.text, L"B edited");
    EXPECT_EQ(Service(*second).text, L"C");
}

TEST_F(InplaceEditTest, CancelLeavesTheDataAloneAndAFollowingCommitDoesNothing)
{
    TopicData topic(L"Kept");
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
    Service(*first).text = L"Discarded";
    host.CancelEdit();
    EXPECT_EQ(topic.text, L"Kept");
    EXPECT_FALSE(Service(*first).shown);
    EXPECT_EQ(host.GetActiveInplaceEdit(), nullptr);
    // With no active editor the commit ends at once, without even a begin and end pair, so the
    // host's log stays empty.
    host.PostEdit();
    EXPECT_EQ(topic.text, L"Kept");
    EXPECT_TRUE(host.log.empty());
    // Without an active editor the request reaches no service, and the selection keeps its initial
    // mark.
    host.SelText(1, 2);
    EXPECT_EQ(Service(*first).selection, std::make_pair(-1, -1));
}

TEST_F(InplaceEditTest, ACancelDuringACommitDoesNothing)
{
    TopicData topic(L"Old");
    host.cancelDuringCommit = true;
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
    Service(*first).text = L"New";
    // The host calls CancelEdit from within this commit. The commit wins: "New" is written, the
    // editor is released and the busy state is cleared.
    host.PostEdit();
    EXPECT_EQ(topic.text, L"New");
    EXPECT_EQ(host.GetActiveInplaceEdit(), nullptr);
    EXPECT_FALSE(host.IsBusy());
}

TEST_F(InplaceEditTest, ReturnEscapeAndLossOfFocusEndTheEdit)
{
    // The expected text tells a commit ("typed") from a cancel ("before"). A focusCalls of 1 also
    // stands for an ended edit, and 0 for one that is still open.
    struct Case {
        char const* label;
        std::function<void(Editor&)> act;
        std::wstring expected;
        int focusCalls;
    };
    std::vector<Case> const cases = {
        {"return", [this](Editor& e) { Service(e).PressKey(CQKCustomInplaceEdit::kKeyReturn); }, L"typed", 1},
        {"escape", [this](Editor& e) { Service(e).PressKey(CQKCustomInplaceEdit::kKeyEscape); }, L"before", 1},
        {"focus lost", [](Editor& e) { e.OnRichTextKillFocus(); }, L"typed", 1},
        {"other key", [this](Editor& e) { Service(e).PressKey(49); }, L"before", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        TopicData topic(L"before");
        host.focusCalls = 0;
        host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
        Service(*first).text = L"typed";
        c.act(*first);
        EXPECT_EQ(topic.text, c.expected);
        EXPECT_EQ(host.focusCalls, c.focusCalls);
        EXPECT_EQ(host.GetActiveInplaceEdit() == nullptr, c.focusCalls == 1);
        // Closes the edit that "other key" leaves open, before its topic goes out of scope. After
        // the other cases nothing is active and the call has no effect.
        host.CancelEdit();
    }

    // The service's non-key message is ignored.
    TopicData topic(L"before");
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
    // Carries a key code like a real key press, so only the message id can keep it from being
    // treated as one.
    CQKRichTextNotificationMessage notKey(CQKRichTextNotificationMessage::kNotKeyID, 36, 0);
    Service(*first).Notify(&notKey);
    EXPECT_EQ(host.GetActiveInplaceEdit(), first.get());
    host.CancelEdit();
}

TEST_F(InplaceEditTest, KeyReportsGoOnToTheServicesOtherListeners)
{
    class Other : public CQKListener {
    public:
        QKLong OnNotify(CQKBroadcaster const*, CQKNotification*) override
        {
            ++heard;
            return 1;
        }
        int heard = 0;
    } other;
    // A second listener on the same service. It has to hear the Return key even though the editor
    // acts on that key and ends the edit.
    Service(*first).AddListener(&other);
    TopicData topic(L"x");
    host.BeginEdit(first.get(), &topic, rect, TQKPoint<double>(0, 0));
    Service(*first).PressKey(CQKCustomInplaceEdit::kKeyReturn);
    EXPECT_EQ(other.heard, 1);
    // Taken off before it goes out of scope, since the service lives on in the fixture.
    Service(*first).RemoveListener(&other);
}

TEST_F(InplaceEditTest, DataOfAnotherClassMovesNoTextAndEditorsNeedAHost)
{
    OtherData other;
    // The unsigned argument picks the overload that opens with a typed character. No text is
    // loaded from this data, so the control holds just character 65, "A".
    host.BeginEdit(first.get(), &other, rect, 65u);
    EXPECT_EQ(Service(*first).text, L"A");
    host.PostEdit();
    EXPECT_EQ(host.GetActiveInplaceEdit(), nullptr);

    Editor orphan(nullptr, &TopicData::GetText, &TopicData::SetText, true, false);
    // An editor that was not added to a host has nobody to commit or cancel for it, so it reports
    // the key as not handled.
    EXPECT_FALSE(orphan.DoKeyPressIE(0, CQKCustomInplaceEdit::kKeyReturn));
    EXPECT_EQ(Service(orphan).view, nullptr) << "a null owner gives a service with no view";
    CQKView owner;
    Editor over(&owner, &TopicData::GetText, &TopicData::SetText, true, false);
    EXPECT_EQ(Service(over).view, &owner);

    EXPECT_TRUE(first->SelText(2, 4));
    EXPECT_EQ(Service(*first).selection, std::make_pair(2, 4));
    first->SetPreferredWidth(150);
    EXPECT_EQ(Service(*first).preferredWidth, 150);
}

TEST(CQKRichTextInplaceEditTest, WithoutAServiceNothingBreaks)
{
    // Without a factory the editor has no service. Opening and committing must still run through,
    // and since there is no control text to write back, the topic keeps its own.
    IQKRichTextService::SetFactory(nullptr);
    Editor editor(nullptr, &TopicData::GetText, &TopicData::SetText, true, false);
    EXPECT_EQ(editor.GetService(), nullptr);
    Host host;
    host.AddCustomInplaceEdit(&editor);
    TopicData topic(L"same");
    TQKRect<double> rect;
    host.BeginEdit(&editor, &topic, rect, TQKPoint<double>(1, 1));
    host.PostEdit();
    EXPECT_EQ(topic.text, L"same");
}

}  // namespace
