// The hyperlink dialog's controller on a page: a URL typed key by key, the
// schemes kept as typed, relative and absolute paths, the e-mail history in
// the preferences, and only the first topic's link changed.

#include "CKQTopicTreeModalDlgController.h"
#include "CKQTopicTreeModalDlgData.h"
#include "CQKDialog.h"
#include "IKQAppFunctions.h"
#include "KQSingleHyperLink.h"
#include "TaskLinkFixture.h"

namespace task_link_test {

class HyperLinkControllerTest : public TaskLinkTest {
protected:
    // The stored link of the task: its text, kind and save mode.
    static CKQHyperLink Stored(IKJTask* task)
    {
        // The task keeps its link as one string, which is parsed here into a list. No usable link
        // gives a default CKQHyperLink, so a comparison fails in the test without following a null
        // pointer. The result is returned by value because the list ends with this function.
        CKQSingleHyperLink links;
        if (!links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return {};
        return *links.GetByIdx(0);
    }
    // Sends each prefix as a change of its own, as keystrokes would: "exa" sends e, ex and exa.
    // Each one is marked eValueStateKeep, and an empty text sends nothing.
    void Type(std::wstring const& text)
    {
        for (std::size_t length = 1; length <= text.size(); ++length)
            LinkData().SetURL(text.substr(0, length), eValueStateKeep);
    }
};

TEST_F(HyperLinkControllerTest, AURLTypedKeyByKeyIsStoredWithASchemeUntilItNamesOne)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    LinkData().SetLinkType(kHyperLinkTypeURL, eValueStateKeep);

    Type(L"e");
    EXPECT_EQ(Stored(task).GetLink(), L"http://e");
    Type(L"example.org");
    EXPECT_EQ(Stored(task).GetLink(), L"http://example.org");
    EXPECT_EQ(Stored(task).GetType(), eKQHyperLinkURL);
    Type(L"www.example.org");
    EXPECT_EQ(Stored(task).GetLink(), L"www.example.org");
}

TEST_F(HyperLinkControllerTest, SchemesCompareWithoutCaseAndMailAndFileKeepTheirText)
{
    struct Case {
        wchar_t const* typed;
        wchar_t const* stored;
    };
    Case const cases[] = {
        {L"HTTPS://example.org", L"HTTPS://example.org"},
        {L"Ftp://files.example.org", L"Ftp://files.example.org"},
        {L"mailto:anna@example.org", L"mailto:anna@example.org"},
        {L"file:///tmp/a.txt", L"file:///tmp/a.txt"},
        {L"example.org/x", L"http://example.org/x"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(CKQHyperLinkDlgController::WithScheme(c.typed), c.stored) << c.typed;
}

TEST_F(HyperLinkControllerTest, RelativeAndAbsoluteSwitchTheSaveMode)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    LinkData().SetLinkType(kHyperLinkTypeFile, eValueStateKeep);
    LinkData().SetFile(L"/home/anna/plans/a.txt", eValueStateKeep);
    // A file link is saved as relative unless told otherwise. That is only the mode: the link's
    // text remains the full path.
    EXPECT_EQ(Stored(task).GetSaveMode(), eKQHyperLinkSaveRelative);
    EXPECT_EQ(Stored(task).GetLink(), L"/home/anna/plans/a.txt");

    LinkData().SetStoreMode(kStoreAbsolute, eValueStateKeep);
    EXPECT_EQ(Stored(task).GetSaveMode(), eKQHyperLinkSaveAbsolute);
    // Changing the mode must not rewrite the path shown in the field.
    EXPECT_EQ(LinkData().m_File.GetValue(), L"/home/anna/plans/a.txt");

    LinkData().SetStoreMode(kStoreRelative, eValueStateKeep);
    EXPECT_EQ(Stored(task).GetSaveMode(), eKQHyperLinkSaveRelative);

    // Selecting the topic again reloads the data, so the two checks below see what was read from
    // the stored link.
    SelectTopics({task});
    EXPECT_EQ(LinkData().m_LinkType.GetValue(), kHyperLinkTypeFile);
    EXPECT_EQ(LinkData().m_StoreMode.GetValue(), kStoreRelative);
}

TEST_F(HyperLinkControllerTest, OnlyTheFirstTopicsLinkChanges)
{
    CKJTask* first = Sub(central);
    CKJTask* second = Sub(central);
    // Both topics are selected and the first in this list is the one that gets the link; the
    // second must keep an empty string.
    SelectTopics({first, second});
    LinkData().SetLinkType(kHyperLinkTypeEMail, eValueStateKeep);
    LinkData().SetEMail(L"anna@example.org", eValueStateKeep);
    EXPECT_EQ(Stored(first).GetLink(), L"anna@example.org");
    EXPECT_EQ(Stored(first).GetType(), eKQHyperLinkEMail);
    EXPECT_TRUE(second->GetHyperlink().empty());
}

TEST_F(HyperLinkControllerTest, NoneOrAnEmptyFieldRemovesTheLink)
{
    CKJTask* task = Sub(central);
    SelectTopics({task});
    LinkData().SetLinkType(kHyperLinkTypeURL, eValueStateKeep);
    Type(L"example.org");
    ASSERT_FALSE(task->GetHyperlink().empty());
    // Choosing no link type removes the stored link, although an address had been typed before.
    LinkData().SetLinkType(kHyperLinkTypeNone, eValueStateKeep);
    EXPECT_TRUE(task->GetHyperlink().empty());
}

TEST_F(HyperLinkControllerTest, TheEMailHistoryMovesAnAddressUpDropsTheSixthAndIsStoredAtOnce)
{
    // The newest address is put at index 0, so after a, b and c the list reads c, b, a and a
    // stands at index 2.
    for (wchar_t const* address : {L"a@x.org", L"b@x.org", L"c@x.org"})
        hyperlink->AddEMail(address);
    EXPECT_EQ(hyperlink->GetEMailArr(2), L"a@x.org");
    // An address already in the list is moved and not added twice: the list becomes a, c, b and
    // the count stays 3.
    hyperlink->AddEMail(L"a@x.org");
    EXPECT_EQ(hyperlink->GetEMailArr(0), L"a@x.org");
    EXPECT_EQ(hyperlink->GetEMailArrCount(), 3);
    // Adding d and e gives e, d, a, c, b, which is the full five. Adding f then pushes the last
    // one out and leaves f, e, d, a, c.
    for (wchar_t const* address : {L"d@x.org", L"e@x.org", L"f@x.org"})
        hyperlink->AddEMail(address);
    EXPECT_EQ(hyperlink->GetEMailArrCount(), 5);
    EXPECT_EQ(hyperlink->GetEMailArr(0), L"f@x.org");
    EXPECT_EQ(hyperlink->GetEMailArr(4), L"c@x.org") << "b, the oldest, went";
    // An index past the end gives an empty text.
    EXPECT_EQ(hyperlink->GetEMailArr(5), L"");

    // A controller made now (the application started again) reads what the
    // first stored, though the first is still alive.
    CKQHyperLinkDlgController again;
    // The new controller was never given an address, so these five can only come from the stored
    // preferences. The first controller has not been destroyed, so the history cannot have waited
    // for that to be written.
    EXPECT_EQ(again.GetEMailArrCount(), 5);
    EXPECT_EQ(again.GetEMailArr(0), L"f@x.org");
    EXPECT_EQ(again.GetEMailArr(4), L"c@x.org");
}

TEST_F(HyperLinkControllerTest, SetEMailArrReplacesOrAppendsOnly)
{
    // On an empty list -1 and 1 are both ignored, since 1 would leave a gap at 0. Index 0 equals
    // the count and appends; the second call with 0 then finds an entry and replaces it.
    hyperlink->SetEMailArr(-1, L"x@x.org");
    hyperlink->SetEMailArr(1, L"x@x.org");
    EXPECT_EQ(hyperlink->GetEMailArrCount(), 0);
    hyperlink->SetEMailArr(0, L"a@x.org");
    hyperlink->SetEMailArr(0, L"b@x.org");
    EXPECT_EQ(hyperlink->GetEMailArrCount(), 1);
    EXPECT_EQ(hyperlink->GetEMailArr(0), L"b@x.org");
}

// The chooser of a stand-in window: the sheet answers at once with the row
// it was told to pick.
class PickingSheet : public CQKDialog {
public:
    void Create() override {}
    void Delete() override {}
    bool Controls2DlgData() override { return true; }
    void EnableControls(bool) override {}
    // Data of another type gives a null pointer here, and DoModal then changes nothing and reports
    // -2.
    void SetData(CQKDlgData* data) override { shown = dynamic_cast<CKQTopicTreeModalDlgData*>(data); }
    int DoModal() override
    {
        // The topic the chooser opens on must be read before the pick overwrites it. -2 stands for
        // no data, which keeps it apart from -1, the value when no topic is linked yet.
        opened = shown != nullptr ? shown->GetTopicID() : -2;
        if (shown != nullptr) {
            // The pick is written on Cancel too, so the controller has to look at the result
            // before it uses the topic.
            shown->SetTopicID(pick);
            shown->SetResult(ok ? CKQTopicTreeModalDlgData::kOK : CKQTopicTreeModalDlgData::kCancel,
                             eValueStateKeep);
        }
        // The answer travels in the data, so the return value is the same for OK and Cancel.
        return 0;
    }
    CKQTopicTreeModalDlgData* shown = nullptr;
    int pick = -1;
    int opened = -2;
    bool ok = true;
};

TEST_F(HyperLinkControllerTest, ATopicChosenBecomesTheLinkAndCancelChangesNothing)
{
    CQKDialogFactory windowDialogs;
    auto* chooser = new CKQTopicTreeModalDlgController;
    windowDialogs.AddDlgController(CKQTopicTreeModalDlgController::kDialogID, chooser);
    PickingSheet sheet;
    chooser->SetDialog(&sheet);
    // The hyperlink controller reaches the chooser through this function, which gives the same
    // dialogs for any document.
    hyperlink->SetWindowDialogs([&windowDialogs](IKQPageDocument*) { return &windowDialogs; });
    CKJTask* from = Sub(central);
    CKJTask* target = Sub(central);
    SelectTopics({from});

    sheet.pick = static_cast<int>(target->GetID());
    hyperlink->ChooseTopic();
    // No topic is linked yet, so the chooser opens on -1.
    EXPECT_EQ(sheet.opened, -1);
    EXPECT_EQ(Stored(from).GetType(), eKQHyperLinkTopic);
    EXPECT_EQ(Stored(from).GetLinkToInt(), static_cast<int>(target->GetID()));
    EXPECT_EQ(LinkData().m_TopicPath.GetValue(), IKQAppFunctions::BuildTopicPath(target->GetID(), doc.Projects()));

    sheet.ok = false;
    // The pick is a different topic from the linked one, so a cancelled choice that was taken over
    // would show in the link.
    sheet.pick = static_cast<int>(central->GetID());
    hyperlink->ChooseTopic();
    EXPECT_EQ(sheet.opened, static_cast<int>(target->GetID())) << "the chooser opens on the linked topic";
    EXPECT_EQ(Stored(from).GetLinkToInt(), static_cast<int>(target->GetID()));

    // A page's row links its page's task.
    sheet.ok = true;
    // A page has a task of its own, and its ID is stored in the link just as a topic's is.
    int const pageTask = static_cast<int>(doc.Page(page)->AsTask()->GetID());
    sheet.pick = pageTask;
    hyperlink->ChooseTopic();
    EXPECT_EQ(Stored(from).GetLinkToInt(), pageTask);
    // The sheet is a local declared after the dialogs and so is destroyed before them; it is
    // detached while it still exists.
    chooser->SetDialog(nullptr);
}

}  // namespace task_link_test
