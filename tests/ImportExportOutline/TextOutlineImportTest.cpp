// Text outlines read back into a kernel's pages: the bytes decoded in
// memory whatever their encoding, the levels of indented and numbered
// lines, notes, links and pages, and the files of our own text outline
// writer read back as the tree they were written from.

#include <string>
#include <vector>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQExportOutline.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOutlineImport.h"
#include "CKQTextOutlineReader.h"
#include "FileBytes.h"
#include "KQSingleHyperLink.h"
#include "KQTempRTS.h"
#include "KQTextOutlineDecoder.h"
#include "MKQExportOutline2TextOnly.h"
#include "SmallStack.h"
#include "TempFolder.h"

namespace {

std::string Utf16Le(std::wstring const& text)
{
    return "\xFF\xFE" + MKQExportOutline2TextOnly::EncodeUnits(text);
}

std::string Utf16Be(std::wstring const& text)
{
    std::string bytes = MKQExportOutline2TextOnly::EncodeUnits(text);
    for (std::size_t n = 0; n + 1 < bytes.size(); n += 2)
        std::swap(bytes[n], bytes[n + 1]);
    return "\xFE\xFF" + bytes;
}

TEST(TextOutlineDecoder, EveryEncodingByItsMark)
{
    std::wstring const pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    struct Case {
        char const* name;
        std::string bytes;
        std::wstring text;
    } const cases[] = {
        {"UTF-16LE, a pair whole", Utf16Le(L"Gr\u00FC\u00DFe " + pair), L"Gr\u00FC\u00DFe " + pair},
        {"UTF-16BE, a pair whole", Utf16Be(L"A\u4E2D" + pair + L"\nB"), L"A\u4E2D" + pair + L"\nB"},
        {"UTF-16, an odd last byte", std::string("\xFF\xFE" "A\0B", 5), L"A"},
        {"UTF-16, a half pair", std::string("\xFF\xFE\x3D\xD8" "A\0", 6), L"\uFFFDA"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", L"Gr\u00FC\u00DFe " + pair},
        {"UTF-8 without a mark", "caf\xC3\xA9", L"caf\u00E9"},
        {"invalid bytes as Windows-1252", "Gr\xFC\xDF" "e \x80\x96\x81", L"Gr\u00FC\u00DFe \u20AC\u2013\uFFFD"},
        {"a cut sequence", "a\xE2\x82", L"a\u00E2\u201A"},
        {"an encoded surrogate", "\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},
        {"empty", "", L""},
    };
    for (Case const& test : cases)
        EXPECT_EQ(KQTextOutlineDecoder::Decode(test.bytes), test.text) << test.name;
}

TEST(TextOutlineDecoder, LinesEndAtAnyLineEndAndHaveAnyLength)
{
    using Lines = std::vector<std::wstring>;
    EXPECT_EQ(KQTextOutlineDecoder::Lines(L"a\nb\r\nc\rd"), (Lines{L"a", L"b", L"c", L"d"}));
    EXPECT_EQ(KQTextOutlineDecoder::Lines(L"a\n\nb\n"), (Lines{L"a", L"", L"b"}));
    EXPECT_EQ(KQTextOutlineDecoder::Lines(L""), Lines{});
    std::wstring const longLine(100000, L'x');
    EXPECT_EQ(KQTextOutlineDecoder::Lines(L"\t" + longLine + L"\nb"), (Lines{L"\t" + longLine, L"b"}));
}

TEST(TextOutlineImportLinks, KindsByTheirStart)
{
    struct Case {
        wchar_t const* link;
        EKQHyperLinkType kind;
    } const cases[] = {
        {L"www.example.org", eKQHyperLinkURL}, {L"  https://example.org", eKQHyperLinkURL},
        {L"gopher://x", eKQHyperLinkURL},      {L"mailto:x.y@z", eKQHyperLinkEMail},
        {L"a@b", eKQHyperLinkEMail},           {L"a@b.c", eKQHyperLinkEMail},
        {L"a.b@c", eKQHyperLinkFile},          {L"plan", eKQHyperLinkFile},
        {L"/home/user/plan.txt", eKQHyperLinkFile}, {L"HTTP://x", eKQHyperLinkFile},
    };
    for (Case const& test : cases)
        EXPECT_EQ(CKQOutlineImport::LinkKind(test.link), test.kind) << std::string(test.link, test.link + wcslen(test.link));
}

class TextOutlineImport : public kernel_test::MindMap {
protected:
    std::vector<IKJProject*> Import(std::string const& bytes, int type = CKQTextOutlineReader::eIndented)
    {
        CKQTextOutlineReader reader(KQTextOutlineDecoder::Lines(KQTextOutlineDecoder::Decode(bytes)), type);
        std::vector<IKJProject*> pages;
        m_kernel.Edit([&] { pages = CKQOutlineImport(m_kernel.Kernel()).Import(reader); });
        return pages;
    }
    std::vector<IKJProject*> Import(std::wstring const& text, int type = CKQTextOutlineReader::eIndented)
    {
        return Import(Utf16Le(text), type);
    }
    static std::wstring Plain(std::wstring const& stored)
    {
        if (stored.empty())
            return stored;
        CKQTempRTS service;
        service.SetText(stored);
        return service.GetText(false);
    }
    static std::wstring Link(IKJTask* task)
    {
        CKQSingleHyperLink links;
        if (task->GetHyperlink().empty() || !links.LoadString(task->GetHyperlink()) || links.GetByIdx(0) == nullptr)
            return L"";
        return links.GetByIdx(0)->GetLink() + L"#" + std::to_wstring(links.GetByIdx(0)->GetType());
    }
    // The topics below an item as "A[note|link](B,C)"; notes and links
    // only where a topic has them.
    static std::wstring Tree(IKJTreeItem* item, bool withLinkKinds = true)
    {
        std::wstring text;
        for (int n = 0; n < item->GetSubTreeItemCount(); ++n) {
            IKJTreeItem* child = item->GetSubTreeItem(n);
            IKJTask* task = child->AsTask();
            text += (n > 0 ? L"," : L"") + Plain(task->GetName());
            std::wstring link = Link(task);
            if (!withLinkKinds)
                link = link.substr(0, link.rfind(L'#'));
            if (!task->GetNote().empty() || !link.empty())
                text += L"[" + Plain(task->GetNote()) + L"|" + link + L"]";
            if (child->GetSubTreeItemCount() > 0)
                text += L"(" + Tree(child, withLinkKinds) + L")";
        }
        return text;
    }
    static std::wstring Tree(IKJProject* page, bool withLinkKinds = true)
    {
        return Tree(page->GetTreeItemManager()->GetRoot(), withLinkKinds);
    }
    static std::wstring Name(IKJProject* page) { return page->AsTask()->GetName(); }
};

TEST_F(TextOutlineImport, IndentedDepthsNestOneStepAtATime)
{
    auto pages = Import(L"A\n\tB\n\t\tD\n\tC");
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(Name(pages[0]), L"Page1");
    EXPECT_EQ(Tree(pages[0]), L"A(B(D),C)");
    // A jump of several levels goes one deeper per record.
    pages = Import(L"A\n\t\t\tB\n\t\t\tC");
    EXPECT_EQ(Tree(pages[0]), L"A(B(C))");
    // Blanks indent as well when the first indented line uses one.
    EXPECT_EQ(Tree(Import(L"A\n B\n  D\n C")[0]), L"A(B(D),C)");
}

TEST_F(TextOutlineImport, PagesFollowTheNewMapLines)
{
    auto pages = Import(L">>New Map\nA\n\tB\n>>New Map\nX");
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_EQ(Tree(pages[0]), L"");
    EXPECT_NE(Name(pages[0]), L"Page1") << "a page without topics keeps its own name";
    EXPECT_EQ(Name(pages[1]), L"Page1");
    EXPECT_EQ(Tree(pages[1]), L"A(B)");
    EXPECT_EQ(Name(pages[2]), L"Page2");
    EXPECT_EQ(Tree(pages[2]), L"X");
    // An empty file gives one empty page.
    EXPECT_EQ(Import(std::string()).size(), 1U);
}

TEST_F(TextOutlineImport, ContinuationNotesAndLinks)
{
    auto pages = Import(L"A\nmore of A\n>>Note: first\nsecond\n>>Link: www.example.org\n>>Link: a@b\n\tB\n>>Link:  x.y@z");
    EXPECT_EQ(Tree(pages[0]), L"A more of A[ first\nsecond\nHyperlink:  a@b|www.example.org#1](B[|x.y@z#3])");
    // A level-0 line after a topic continues it: the format cannot tell it
    // from a second top-level topic.
    EXPECT_EQ(Tree(Import(L"A\n\tB\nF")[0]), L"A(B F)");
}

TEST_F(TextOutlineImport, NumberedLinesLoseTheirNumbers)
{
    // Every line numbered (our writer without indentation): the central
    // topic is "1", so levels are one less than the numbers' lengths.
    EXPECT_EQ(Tree(Import(L"1 A\n1.1 B\n1.1.1 D\n1.2 C\n2 F", 1)[0]), L"A(B(D),C),F");
    // A central topic without a number: numbers' lengths are depths.
    EXPECT_EQ(Tree(Import(L"Central\n1 A\n1.1 B\n2 C", 1)[0]), L"Central(A(B),C)");
    // A number goes at most one level deeper than the one before.
    EXPECT_EQ(Tree(Import(L"1 A\n1.1.1.1 B\n1.1.1.1 C", 1)[0]), L"A(B(C))");
    // With indentation the indentation gives the level, and the number
    // still leaves the title.
    EXPECT_EQ(Tree(Import(L"1 A\n\t1.1 B\n\t\t1.1.1 D\n\t1.2 C", 1)[0]), L"A(B(D),C)");
    // Numbers as other programs write them; digits that are no number stay.
    EXPECT_EQ(Tree(Import(L"Central\n1. A\n1.1. B\n2024plans", 1)[0]), L"Central(A(B 2024plans))");
    // Read as indented, the numbers are titles.
    EXPECT_EQ(Tree(Import(L"1 A\n\t1.1 B")[0]), L"1 A(1.1 B)");
}

// Each line one tab deeper than the one before: the chain is built with
// no call depth of the reader's or the import's own.
TEST_F(TextOutlineImport, AVeryDeepChainIsReadWithoutRecursion)
{
    constexpr int kDepth = 1000;
    std::wstring text;
    for (int n = 0; n < kDepth; ++n)
        text += std::wstring(static_cast<std::size_t>(n), L'\t') + L"T\n";
    std::vector<IKJProject*> pages;
    RunOnSmallStack([&] { pages = Import(text); });
    ASSERT_EQ(pages.size(), 1U);
    int depth = 0;
    for (IKJTreeItem* item = pages[0]->GetTreeItemManager()->GetRoot(); item->GetSubTreeItemCount() == 1;
         item = item->GetSubTreeItem(0))
        ++depth;
    EXPECT_EQ(depth, kDepth);
}

// The writer's files in every form read back as the tree they were
// written from: titles, notes (with the blank after the marker) and links.
TEST_F(TextOutlineImport, TheTextOutlineWriterReadsBack)
{
    std::wstring const pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    CKJProject* first = nullptr;
    CKJTask* a = NewMap(&first);
    m_kernel.Edit([&] { a->SetName(L"Gr\u00FC\u00DFe " + pair); });
    CKJTask* b = NewTask(a, L"B");
    CKJTask* d = NewTask(b, L"D");
    CKJTask* c = NewTask(a, L"C");
    m_kernel.Edit([&] {
        b->SetNote(L"about B");
        c->SetNote(L"first\nsecond");
        auto link = [](std::wstring const& target, EKQHyperLinkType type) {
            return CKQSingleHyperLink::MakeLinkString(CKQHyperLink(target, type, eKQHyperLinkSaveNone));
        };
        a->SetHyperlink(link(L"https://example.org/", eKQHyperLinkURL), 0);
        d->SetHyperlink(link(L"/home/user/plan.txt", eKQHyperLinkFile), 0);
        c->SetHyperlink(link(L"mailto:someone@example.org", eKQHyperLinkEMail), 0);
    });
    CKJProject* second = nullptr;
    CKJTask* x = NewMap(&second);
    m_kernel.Edit([&] { x->SetName(L"X"); });
    NewTask(x, L"Y");
    std::wstring const expected[] = {
        L"Gr\u00FC\u00DFe " + pair + L"[|https://example.org/](B[ about B|](D[|/home/user/plan.txt]),"
        L"C[ first\nsecond|mailto:someone@example.org])",
        L"X(Y)"};
    ASSERT_EQ(Tree(first, false), L"Gr\u00FC\u00DFe " + pair + L"[|https://example.org/](B[about B|](D[|/home/user/plan.txt]),"
                                  L"C[first\nsecond|mailto:someone@example.org])");

    TempFolder folder;
    CKQKernelOutlineDocument document(m_kernel.Kernel());
    for (std::wstring const unit : {L"\t", L" ", L""}) {
        for (bool const numbering : {false, true}) {
            if (unit.empty() && !numbering)
                continue;  // without indentation only numbers tell the levels
            auto writer = CKQExportOutline::Create(CKQExportOutline::eKQExportOutlineTextOnly);
            writer->SetDocument(&document);
            ASSERT_TRUE(writer->WriteTopicsOutline(folder.Wide() + L"Outline.txt", {unit, true, true, numbering}));
            auto pages = Import(ReadFile(folder.Path() / "Outline.txt"), numbering ? 1 : 0);
            ASSERT_EQ(pages.size(), 2U);
            SCOPED_TRACE(testing::Message() << "unit " << unit.size() << " numbering " << numbering);
            EXPECT_EQ(Tree(pages[0], false), expected[0]);
            EXPECT_EQ(Tree(pages[1], false), expected[1]);
            EXPECT_EQ(Name(pages[0]), L"Page1");
            EXPECT_EQ(Name(pages[1]), L"Page2");
            m_kernel.Edit([&] {
                for (IKJProject* page : pages)
                    Projects()->DeleteProject(page);
            });
        }
    }
}

}  // namespace
