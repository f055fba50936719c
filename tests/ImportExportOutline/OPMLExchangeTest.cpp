// OPML files written from a kernel's pages and read back into new pages:
// the file's form, the cases other outliners' files bring, links between
// outlines by their ids, and a file that breaks off importing nothing.

#include <clocale>
#include <string>
#include <vector>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQOPMLExport.h"
#include "CKQOPMLImport.h"
#include "CKQOPMLTree.h"
#include "KQOPMLFile.h"
#include "KQOPMLLinkText.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "SmallStack.h"
#include "TempFolder.h"

namespace {

// Wraps outline markup in a small whole document: declaration, opml root, empty head and one body.
// The argument goes in unescaped, so a caller passes well-formed markup, or an empty string for a
// body with no outlines.
std::string Opml(std::string const& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><opml version=\"1.0\"><head/><body>" + body +
           "</body></opml>";
}

TEST(OPMLLinkText, LabelsWithoutCaseTextAsWritten)
{
    // Whatever the locale's own case rules, the labels read.
    char const* const previous = std::setlocale(LC_CTYPE, nullptr);
    // Copied before the next setlocale call, which may overwrite the string the returned pointer
    // refers to.
    std::string const restore = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_CTYPE, "tr_TR.UTF-8") != nullptr) {
        EXPECT_TRUE(KQReadOPMLLinkText(L"FILE: /x").has_value());
        EXPECT_EQ(KQReadOPMLLinkText(L"FILE: /x")->GetType(), eKQHyperLinkFile);
    }
    // Put back before the table, so that the cases below and later tests in this process run under
    // the locale they started with.
    std::setlocale(LC_CTYPE, restore.c_str());
    struct Case {
        wchar_t const* url;
        EKQHyperLinkType kind;
        wchar_t const* link;
    } const cases[] = {
        {L"URL: HTTP://X/Y", eKQHyperLinkURL, L"HTTP://X/Y"},
        {L"url: https://Example.org/A", eKQHyperLinkURL, L"https://Example.org/A"},
        {L"MAIL TO: Someone@Example.org", eKQHyperLinkEMail, L"Someone@Example.org"},
        {L"File: /home/Ann/Plan.txt", eKQHyperLinkFile, L"/home/Ann/Plan.txt"},
        {L"folder: /home/Ann", eKQHyperLinkFolder, L"/home/Ann"},
        {L"Topic: 42", eKQHyperLinkTopic, L"42"},
        // Another outliner's plain address: a URL, the whole of it.
        {L"http://example.org/feed.xml", eKQHyperLinkURL, L"http://example.org/feed.xml"},
        {L"file:///home/ann/x", eKQHyperLinkURL, L"file:///home/ann/x"},
        {L"fILE: /x", eKQHyperLinkFile, L"/x"},
    };
    for (Case const& test : cases) {
        std::optional<CKQHyperLink> const link = KQReadOPMLLinkText(test.url);
        // Ends the test on an empty result, because the next two lines dereference it.
        ASSERT_TRUE(link.has_value()) << testing::PrintToString(std::wstring(test.url));
        EXPECT_EQ(link->GetType(), test.kind);
        EXPECT_EQ(link->GetLink(), test.link);
    }
    // Blank text gives no link, and neither does a topic label whose rest is not a number that
    // fits: nothing at all, a digit followed by a letter, or 99999999999, which is above
    // 2147483647.
    for (wchar_t const* none : {L"", L"  ", L"Topic: ", L"Topic: 4x", L"Topic: 99999999999"})
        EXPECT_FALSE(KQReadOPMLLinkText(none).has_value()) << testing::PrintToString(std::wstring(none));
    // The way back, from link to text, has one fixed spelling for each label, whatever case the
    // reader accepts. A link of no kind gives empty text rather than a bare label.
    EXPECT_EQ(KQOPMLLinkText(CKQHyperLink(L"a@b", eKQHyperLinkEMail, eKQHyperLinkSaveNone)), L"Mail To: a@b");
    EXPECT_EQ(KQOPMLLinkText(CKQHyperLink(L"17", eKQHyperLinkTopic, eKQHyperLinkSaveNone)), L"Topic: 17");
    EXPECT_EQ(KQOPMLLinkText(CKQHyperLink(L"x", eKQHyperLinkNone, eKQHyperLinkSaveNone)), L"");
}

TEST(OPMLNumber, EmptyIsZeroOnlyDigitsCount)
{
    // An outline without an id depends on this: it counts as number 0, so "Topic: 0" can reach it
    // in the import cases below.
    EXPECT_EQ(KQOPMLNumber(L""), 0);
    EXPECT_EQ(KQOPMLNumber(L"0042"), 42);
    EXPECT_EQ(KQOPMLNumber(L"2147483647"), 2147483647);
    // Refused as a whole, not read up to the first bad character: a sign, a trailing letter, a
    // leading blank, one more than the largest 32-bit int, and a digit three that is not ASCII.
    for (wchar_t const* none : {L"-1", L"1a", L" 1", L"2147483648", L"\u0663"})
        EXPECT_FALSE(KQOPMLNumber(none).has_value()) << testing::PrintToString(std::wstring(none));
}

TEST(OPMLFile, ReadsHeadBodyAndNestedOutlinesOfAnyRoot)
{
    // The input mixes in what the reader has to pass over: a root not named opml, attributes such
    // as created and isComment, an element that is no outline between B and C, and a second body.
    SKQOPMLReadResult const read = KQReadOPML(
        "<?xml version=\"1.0\"?><outlines><head><title>Plan</title><ownerName>Ann</ownerName></head>"
        "<body><outline text=\"A\" created=\"Mon\" isComment=\"false\"><outline text=\"B\"/><other/>"
        "<outline title=\"C\" id=\"7\" url=\"\"/></outline><outline text=\"D\"/></body><body><outline/></body>"
        "</outlines>");
    ASSERT_TRUE(read.tree.has_value());
    CKQOPMLTree const& tree = *read.tree;
    EXPECT_EQ(tree.title, L"Plan");
    EXPECT_EQ(tree.ownerName, L"Ann");
    ASSERT_EQ(tree[CKQOPMLTree::kBody].children.size(), 2U) << "only the first body";
    // Children are held as indices into the tree, not as nodes, so each step down goes through the
    // tree's operator[] again.
    SKQOPMLOutline const& a = tree[tree[CKQOPMLTree::kBody].children[0]];
    EXPECT_EQ(a.text, L"A");
    // The element between B and C leaves no node behind, so C follows B directly at index 1.
    ASSERT_EQ(a.children.size(), 2U);
    EXPECT_EQ(tree[a.children[0]].text, L"B");
    SKQOPMLOutline const& c = tree[a.children[1]];
    EXPECT_EQ(c.title, L"C");
    EXPECT_EQ(c.id, L"7");
    // The attribute is there but empty: hasUrl records its presence apart from its value.
    EXPECT_TRUE(c.hasUrl);
    EXPECT_EQ(tree[tree[CKQOPMLTree::kBody].children[1]].text, L"D");
}

TEST(OPMLFile, AFileThatBreaksOffGivesNoTreeAndTheParsersLine)
{
    SKQOPMLReadResult const read =
        KQReadOPML("<?xml version=\"1.0\"?>\n<opml>\n<body>\n<outline text=\"A\">\n<outline text=\"B\">\n</body>\n");
    // Outlines A and B were already open when the parser stopped, yet no partial tree is handed
    // out.
    EXPECT_FALSE(read.tree.has_value());
    EXPECT_EQ(read.line, 6);
    EXPECT_FALSE(read.message.empty());
    // A file that is not there has no line.
    SKQOPMLReadResult const missing = KQReadOPMLFile(L"/nonexistent/plan.opml");
    EXPECT_FALSE(missing.tree.has_value());
    EXPECT_EQ(missing.line, 0);
}

TEST(OPMLFile, WritesOnlyWhatIsThereAndKeepsLineBreaks)
{
    CKQOPMLTree tree;
    // Add takes the parent's index and returns the new node's, so a is used both to fill this node
    // and as the parent of b.
    std::size_t const a = tree.Add(CKQOPMLTree::kBody);
    tree[a].text = L"A";
    tree[a].id = L"3";
    // An XML parser turns raw line ends and tabs in an attribute into blanks. They survive only as
    // character references, which the written form and the reading back at the end both check.
    tree[a].note = L"first\nsecond\r\n\tthird";
    std::size_t const b = tree.Add(a);
    // XML 1.0 does not allow the two control characters or U+FFFE even as references, so they have
    // to be dropped, while the markup characters after them only need escaping.
    tree[b].text = std::wstring(L"B\x01\x0B") + wchar_t(0xFFFE) + L"<&>";
    tree[b].url = L"URL: http://x/";
    std::string const bytes = KQOPMLBytes(tree);
    EXPECT_NE(bytes.find("<outline id=\"3\" note=\"first&#10;second&#13;&#10;&#9;third\" text=\"A\">"),
              std::string::npos)
        << bytes;
    // B has a url and so gets a type as well, but it has no id or note, and neither attribute is
    // written empty.
    EXPECT_NE(bytes.find("<outline text=\"B&lt;&amp;&gt;\" type=\"link\" url=\"URL: http://x/\"></outline>"), std::string::npos)
        << "characters XML forbids are left out\n"
        << bytes;
    EXPECT_EQ(bytes.find("<head>\n\t\t<title"), std::string::npos) << "no empty title";
    SKQOPMLReadResult const read = KQReadOPML(bytes);
    ASSERT_TRUE(read.tree.has_value());
    EXPECT_EQ((*read.tree)[(*read.tree)[CKQOPMLTree::kBody].children[0]].note, tree[a].note);
}

TEST(OPMLFile, AVeryDeepTreeIsReadAndWrittenWithoutRecursion)
{
    constexpr int kDepth = 5000;
    std::string body;
    for (int n = 0; n < kDepth; ++n)
        body += "<outline text=\"T\">";
    for (int n = 0; n < kDepth; ++n)
        body += "</outline>";
    // Code that called itself once for each of the 5000 levels would run out of this stack. The
    // result is local to the lambda, so destroying the tree happens on the small stack too.
    RunOnSmallStack([&] {
        SKQOPMLReadResult const read = KQReadOPML(Opml(body));
        ASSERT_TRUE(read.tree.has_value()) << read.message;
        // One more than the outlines, because the body is itself a node: 5001.
        EXPECT_EQ(read.tree->Count(), static_cast<std::size_t>(kDepth) + 1);
        EXPECT_FALSE(KQOPMLBytes(*read.tree).empty());
    });
}

// Moves pages through OPML in both directions and turns a page into one line of text, so that a
// single comparison covers structure, names, notes and links.
class OPMLExchange : public kernel_test::MindMap {
protected:
    // Parsing comes first, and only the building of the page runs inside a kernel edit. If the
    // bytes do not parse, the check fails and null comes back, which callers must test before
    // using the page.
    IKJProject* Import(std::string const& bytes)
    {
        SKQOPMLReadResult const read = KQReadOPML(bytes);
        EXPECT_TRUE(read.tree.has_value()) << read.message;
        IKJProject* page = nullptr;
        if (read.tree)
            m_kernel.Edit([&] { page = CKQOPMLImport(m_kernel.Kernel()).Import(*read.tree); });
        return page;
    }
    // One tree and one exporter serve all the pages, so their topics gather under the same body in
    // the order of the vector.
    std::string Export(std::vector<IKJProject*> const& pages)
    {
        CKQOPMLTree tree;
        CKQOPMLExport exporter;
        for (IKJProject* page : pages)
            exporter.AddPage(page, tree);
        return KQOPMLBytes(tree);
    }
    static std::wstring Plain(std::wstring const& stored)
    {
        // Empty text skips the text service and stays empty.
        if (stored.empty())
            return stored;
        CKQTempRTS service;
        service.SetText(stored);
        return service.GetText(false);
    }
    // A link as "kind:text"; a topic link names its target topic.
    std::wstring Link(IKJTask* task)
    {
        CKQSingleHyperLink links;
        // No stored string, one that does not load and one without a first link all give empty
        // text, which lets Tree leave the link out.
        if (task->GetHyperlink().empty() || !links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return L"";
        CKQHyperLink const& link = *links.GetByIdx(0);
        if (link.GetType() != eKQHyperLinkTopic)
            return std::to_wstring(link.GetType()) + L":" + link.GetLink();
        // The target is shown by name because an imported topic has another id than the one it was
        // exported from. An id that leads to no task shows as "?".
        auto* target = dynamic_cast<IKJTask*>(m_kernel.Kernel()->GetObjectManager()->GetObjectByID(link.GetLinkToInt()));
        // A topic link is held twice, in the link string and as the task's target id, and the two
        // must agree.
        EXPECT_EQ(task->GetHyperlinkToTaskID(), link.GetLinkToInt());
        return L"->" + (target != nullptr ? Plain(target->GetName()) : L"?");
    }
    // The topics below an item as "A[note|link](B,C)".
    std::wstring Tree(IKJTreeItem* item)
    {
        // The item itself is not named, only what lies below it, so starting at a page's root
        // lists its top-level topics.
        std::wstring text;
        for (int n = 0; n < item->GetSubTreeItemCount(); ++n) {
            IKJTreeItem* child = item->GetSubTreeItem(n);
            IKJTask* task = child->AsTask();
            text += (n > 0 ? L"," : L"") + Plain(task->GetName());
            std::wstring const link = Link(task);
            // A note or a link alone is enough for the brackets, and the bar stays: a link to A
            // without a note reads "[|->A]".
            if (!task->GetNote().empty() || !link.empty())
                text += L"[" + Plain(task->GetNote()) + L"|" + link + L"]";
            if (child->GetSubTreeItemCount() > 0)
                text += L"(" + Tree(child) + L")";
        }
        return text;
    }
    // A null page reads "-", to tell it from a page whose only topic is empty, which reads as an
    // empty string.
    std::wstring Tree(IKJProject* page) { return page != nullptr ? Tree(page->GetTreeItemManager()->GetRoot()) : L"-"; }
    // For a topic link the caller passes the id twice, as text and as target; Link fails the test
    // if they differ. Other kinds leave the target at -1.
    void SetLink(CKJTask* task, std::wstring const& text, EKQHyperLinkType kind, int target = -1)
    {
        m_kernel.Edit([&] {
            task->SetHyperlink(CKQSingleHyperLink::MakeLinkString(CKQHyperLink(text, kind, eKQHyperLinkSaveNone)),
                               target);
        });
    }
};

TEST_F(OPMLExchange, ImportCases)
{
    // The body is wrapped by Opml and the result given in Tree's notation. Where A and B both lack
    // an id, both count as 0 and the first wins, so "Topic: 0" leads to A. A topic link whose
    // number no outline has leaves no link at all, hence no brackets.
    struct Case {
        char const* name;
        std::string body;
        std::wstring tree;
    } const cases[] = {
        {"nested outlines", "<outline text=\"A\"><outline text=\"B\"><outline text=\"D\"/></outline>"
                            "<outline text=\"C\"/></outline><outline text=\"E\"/>", L"A(B(D),C),E"},
        {"an empty text takes the title", "<outline title=\"T\"/><outline text=\"X\" title=\"Y\"/>", L"T,X"},
        {"no id counts as 0", "<outline text=\"A\"/><outline text=\"B\" url=\"Topic: 0\"/>", L"A,B[|->A]"},
        {"a non-digit id is no target",
         "<outline text=\"A\" id=\"x1\"/><outline text=\"B\" id=\"1\" url=\"Topic: 2\"/>", L"A,B"},
        {"duplicate ids link to the first",
         "<outline text=\"A\" id=\"5\"><outline text=\"B\" id=\"5\"/></outline><outline text=\"C\" url=\"topic: 5\"/>",
         L"A(B),C[|->A]"},
        {"a link before its target", "<outline text=\"A\" id=\"1\" url=\"Topic: 2\"/><outline text=\"B\" id=\"2\"/>",
         L"A[|->B],B"},
        {"labels without case, text kept", "<outline text=\"A\" url=\"URL: HTTP://X/Y\"/>"
                                          "<outline text=\"B\" url=\"mail to: Ann@X\"/>", L"A[|1:HTTP://X/Y],B[|5:Ann@X]"},
        {"other outliners' outlines",
         "<outline text=\"Feed\" type=\"rss\" xmlUrl=\"http://x/rss\" created=\"Mon\" isComment=\"true\" "
         "url=\"http://example.org/Page\"><outline text=\"Child\" _status=\"checked\"/></outline>",
         L"Feed[|1:http://example.org/Page](Child)"},
        {"a body without outlines", "<p>nothing</p>", L""},
    };
    for (Case const& test : cases) {
        // Names the case in failures that arise inside Import and Link as well.
        SCOPED_TRACE(test.name);
        IKJProject* page = Import(Opml(test.body));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Tree(page), test.tree);
    }
    // The body without outlines still has its one (empty) central topic.
    IKJProject* empty = Import(Opml(""));
    ASSERT_NE(empty, nullptr);
    // Counted directly, because Tree gives the same empty string for no topics and for one without
    // a name.
    EXPECT_EQ(empty->GetTreeItemManager()->GetRoot()->GetSubTreeItemCount(), 1);
}

TEST_F(OPMLExchange, TwoPagesTopLevelTopicsFollowEachOtherUnderTheBody)
{
    CKJProject* first = nullptr;
    CKJTask* a = NewMap(&first);
    m_kernel.Edit([&] { a->SetName(L"A"); });
    // Placed under the page's root task, so it is a second top-level topic beside A, not a child
    // of it.
    CKJTask* floating = NewTask(RootTask(first), L"F");
    CKJProject* second = nullptr;
    CKJTask* b = NewMap(&second);
    m_kernel.Edit([&] { b->SetName(L"B"); });
    std::string const bytes = Export({first, second});
    auto const idOf = [](CKJTask* task) { return std::to_string(task->GetID()); };
    // The kernel assigns the ids, so the expected text is built from them. The match is exact down
    // to the blank line between neighbouring outlines.
    EXPECT_NE(bytes.find("<body>\n\t\t<outline id=\"" + idOf(a) + "\" text=\"A\"></outline>\n\n\t\t<outline id=\"" +
                         idOf(floating) + "\" text=\"F\"></outline>\n\n\t\t<outline id=\"" + idOf(b) +
                         "\" text=\"B\"></outline>\n\t</body>"),
              std::string::npos)
        << bytes;
    EXPECT_EQ(bytes.find("type="), std::string::npos) << "no link writes neither type nor url";
    EXPECT_EQ(bytes.find("url="), std::string::npos);
}

TEST_F(OPMLExchange, NotesLinksAndTopicLinksAcrossPagesComeBack)
{
    CKJProject* first = nullptr;
    CKJTask* a = NewMap(&first);
    CKJTask* b = NewTask(a, L"B");
    CKJTask* c = NewTask(a, L"C");
    CKJTask* d = NewTask(c, L"D");
    CKJTask* e = NewTask(a, L"E");
    CKJProject* second = nullptr;
    CKJTask* x = NewMap(&second);
    CKJTask* y = NewTask(x, L"Y");
    m_kernel.Edit([&] {
        a->SetName(L"A & <Gr\u00FC\u00DFe>");
        x->SetName(L"X");
        b->SetNote(L"first line\nsecond\tline\n\nlast");
    });
    SetLink(a, L"https://Example.org/Q?a=1&b=2", eKQHyperLinkURL);
    SetLink(b, L"Ann@Example.org", eKQHyperLinkEMail);
    SetLink(c, L"/home/ann/Plan.txt", eKQHyperLinkFile);
    SetLink(d, L"/home/ann", eKQHyperLinkFolder);
    // E points to the second page and Y points back to the first, so one link is met before its
    // target and the other after it.
    SetLink(e, std::to_wstring(y->GetID()), eKQHyperLinkTopic, static_cast<int>(y->GetID()));
    SetLink(y, std::to_wstring(d->GetID()), eKQHyperLinkTopic, static_cast<int>(d->GetID()));
    // Both pages come back as a single page, so their texts are joined by the comma that Tree puts
    // between neighbours.
    std::wstring const expected = Tree(first) + L"," + Tree(second);
    // Pins the originals to a literal, since a link or note missing before the export would
    // otherwise be missing on both sides and still compare equal.
    ASSERT_EQ(expected, L"A & <Gr\u00FC\u00DFe>[|1:https://Example.org/Q?a=1&b=2](B[first line\nsecond\tline\n\nlast|5:Ann@Example.org],"
                        L"C[|3:/home/ann/Plan.txt](D[|4:/home/ann]),E[|->Y]),X(Y[|->D])");

    TempFolder folder;
    std::wstring const path = folder.Wide() + L"plan.opml";
    CKQOPMLTree tree;
    CKQOPMLExport exporter;
    exporter.AddPage(first, tree);
    exporter.AddPage(second, tree);
    ASSERT_TRUE(KQWriteOPMLFile(path, tree));
    SKQOPMLReadResult const read = KQReadOPMLFile(path);
    ASSERT_TRUE(read.tree.has_value()) << read.message;
    IKJProject* page = nullptr;
    m_kernel.Edit([&] { page = CKQOPMLImport(m_kernel.Kernel()).Import(*read.tree); });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Tree(page), expected);
}

}  // namespace
