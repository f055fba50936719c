// The display text of a topic's link: its kind's English label and its
// text, a topic link shown by the target's path.

#include "IKQAppFunctions.h"
#include "KQSingleHyperLink.h"
#include "ProjectTreeFixture.h"

#include <gtest/gtest.h>

namespace {

class HyperlinkString : public kernel_test::ProjectTree {
protected:
    // Puts the text on a new topic of a new page exactly as given, so a test can also store text
    // that is not a valid link. The change is made inside a kernel edit.
    CKJTask* TaskWithLink(const std::wstring& stored)
    {
        CKJTask* task = NewTask(RootTask(NewPage()), L"A");
        m_kernel.Edit([&] { task->SetHyperlink(stored, -1); });
        return task;
    }
    // Encodes one link in its stored form, which BuildHyperlinkString must decode again.
    static std::wstring Stored(const std::wstring& text, EKQHyperLinkType kind)
    {
        return CKQSingleHyperLink::MakeLinkString(CKQHyperLink(text, kind, eKQHyperLinkSaveNone));
    }
};

TEST_F(HyperlinkString, TheKindsLabelAndTheLinksText)
{
    // The kind without a label shows its text alone, with no colon in front. A topic link is given
    // without a way to look up its target, so it falls back to "ID=42".
    struct Case {
        EKQHyperLinkType kind;
        const wchar_t* text;
        const wchar_t* shown;
    } const cases[] = {
        {eKQHyperLinkURL, L"https://example.org/A", L"URL: https://example.org/A"},
        {eKQHyperLinkEMail, L"ann@example.org", L"Mail To: ann@example.org"},
        {eKQHyperLinkFile, L"/home/ann/plan.txt", L"File: /home/ann/plan.txt"},
        {eKQHyperLinkFolder, L"/home/ann", L"Folder: /home/ann"},
        {eKQHyperLinkTopic, L"42", L"Topic: ID=42"},
        {eKQHyperLinkNone, L"plain", L"plain"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.kind));
        EXPECT_EQ(IKQAppFunctions::BuildHyperlinkString(TaskWithLink(Stored(test.text, test.kind))), test.shown);
    }
    // With a document, a topic link shows the path of its target.
    CKJTask* linked = TaskWithLink(Stored(L"42", eKQHyperLinkTopic));
    EXPECT_EQ(IKQAppFunctions::BuildHyperlinkString(
                  linked, [](int topicID) { return L"Page/Main/" + std::to_wstring(topicID); }),
              L"Topic: Page/Main/42");
}

TEST_F(HyperlinkString, EmptyWithoutALinkOrWhenTheStoredTextDoesNotRead)
{
    EXPECT_EQ(IKQAppFunctions::BuildHyperlinkString(TaskWithLink(L"")), L"");
    // The cast gives the null pointer the topic type, so the call is made as for a topic.
    EXPECT_EQ(IKQAppFunctions::BuildHyperlinkString(static_cast<IKJTask*>(nullptr)), L"");
    EXPECT_EQ(IKQAppFunctions::BuildHyperlinkString(TaskWithLink(L"no list here")), L"");
    EXPECT_EQ(IKQAppFunctions::HyperlinkLabel(eKQHyperLinkNone), L"");
    // A value outside the known kinds gives an empty label, the same as the kind for no link.
    EXPECT_EQ(IKQAppFunctions::HyperlinkLabel(static_cast<EKQHyperLinkType>(99)), L"");
}

}  // namespace
