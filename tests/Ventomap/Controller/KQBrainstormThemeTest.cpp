// The central topic and the brainstorm's theme: what the start sheet
// proposes, and the naming at the finish as one undo step that keeps the
// name's look.

#include "CKQVozuDevViewController.h"
#include "IKJTask.h"
#include "KQBrainstormTheme.h"
#include "PageDocumentFixture.h"
#include "RtfReader.h"
#include "Utf16Text.h"

#include <gtest/gtest.h>

#include <string>

namespace brainstorm_theme_test {

using page_views_test::PageDocument;
namespace theme = kq_brainstorm_theme;

// Exercises the theme functions on a real page whose central topic carries the name under test.
// Each fixture test stores a name through Name, calls SheetTheme or NameCentralTopic with the
// controller, and reads the outcome back from the topic and the undo manager. SheetTheme turns a
// name into a proposal, and NameCentralTopic puts a theme in place of the default text. The last
// test calls RenamedKeepingLook directly on strings, without a document.
constexpr wchar_t const* kDefault = L"Main Idea";
// This text passed as a theme counts as no theme at all, just like an empty string.
constexpr wchar_t const* kPlaceholder = L"Enter Theme of Brainstorm";
// "Main Idea" in bold red 18-point Georgia, as our writer and the older
// Mac writer store names.
constexpr wchar_t const* kStyledDefault =
    L"{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Georgia;}{\\colortbl;\\red255\\green0\\blue0;}"
    L"\\pard\\f0\\fs36\\b\\cf1 Main Idea}";

class BrainstormThemeTest : public ::testing::Test {
protected:
    BrainstormThemeTest()
    {
        int const page = doc.NewPage();
        controller = doc.Views().GetController(page);
        central = doc.NewTopic(page);
    }

    // Because this is an edit of the document, tests that compare undo state read CanUndo after
    // calling it.
    void Name(std::wstring const& name)
    {
        doc.Edit([&] { central->SetName(name); });
    }
    std::wstring Plain()
    {
        std::wstring plain = platform::text::Utf16ToWide(
            platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(central->GetName())));
        // Reading RTF can leave a paragraph end after the text, which would make a comparison with
        // the bare name fail.
        while (!plain.empty() && plain.back() == L'\n')
            plain.pop_back();
        return plain;
    }

    PageDocument doc;
    CKQVozuDevViewController* controller = nullptr;
    CKJTask* central = nullptr;
};

TEST_F(BrainstormThemeTest, TheSheetProposesANameOfItsOwnButNotTheDefaultText)
{
    Name(kDefault);
    EXPECT_EQ(theme::SheetTheme(*controller, kDefault), L"");
    // The stored RTF is a different string from kDefault, so the match has to be made on the text
    // it holds.
    Name(kStyledDefault);
    EXPECT_EQ(theme::SheetTheme(*controller, kDefault), L"") << "the default text in any look";
    Name(L"Plan");
    EXPECT_EQ(theme::SheetTheme(*controller, kDefault), L"Plan");
}

TEST_F(BrainstormThemeTest, TheDefaultTextGivesWayToTheThemeAsOneUndoStep)
{
    Name(kDefault);
    // Read after Name, so that whatever Name left on the undo stack belongs to the state expected
    // back.
    bool const couldUndo = doc.Undo().CanUndo();
    ASSERT_TRUE(theme::NameCentralTopic(*controller, L"Trip", kDefault, kPlaceholder));
    EXPECT_EQ(central->GetName(), L"Trip") << "a plain name stays plain";
    ASSERT_TRUE(doc.Undo().CanUndo());
    doc.Undo().Undo();
    EXPECT_EQ(central->GetName(), kDefault) << "one Undo takes the theme back";
    EXPECT_EQ(doc.Undo().CanUndo(), couldUndo) << "and nothing else";
    doc.Undo().Redo();
    EXPECT_EQ(central->GetName(), L"Trip");
}

TEST_F(BrainstormThemeTest, TheThemeTakesTheNamesLook)
{
    Name(kStyledDefault);
    ASSERT_TRUE(theme::NameCentralTopic(*controller, L"Trip", kDefault, kPlaceholder));
    EXPECT_EQ(Plain(), L"Trip");
    // Comparing the parsed runs instead of the RTF strings leaves the writer free to order its
    // tables and control words differently.
    auto const before = platform::rtf::RtfReader::Read(platform::text::WideToUtf16(kStyledDefault));
    auto const after = platform::rtf::RtfReader::Read(platform::text::WideToUtf16(central->GetName()));
    // Must hold before front() is called below, which is undefined on an empty list.
    ASSERT_EQ(after.Runs().size(), 1U);
    EXPECT_EQ(after.Runs().front().attributes, before.Runs().front().attributes)
        << "font, size, bold and colour of the first run";
}

TEST_F(BrainstormThemeTest, NothingIsNamedWithoutAThemeOrWhenTheTopicHasANameOfItsOwn)
{
    struct SCase {
        char const* what;
        std::wstring name;
        std::wstring theme;
    };
    // The first two rows have a replaceable name but no usable theme; the third has a usable theme
    // but a name that must not be overwritten.
    SCase const cases[] = {
        {"an empty theme", kDefault, L""},
        {"the placeholder", kDefault, kPlaceholder},
        {"a name of its own", L"Plan", L"Trip"},
    };
    for (SCase const& c : cases) {
        Name(c.name);
        bool const couldUndo = doc.Undo().CanUndo();
        EXPECT_FALSE(theme::NameCentralTopic(*controller, c.theme, kDefault, kPlaceholder)) << c.what;
        EXPECT_EQ(central->GetName(), c.name) << c.what;
        EXPECT_EQ(doc.Undo().CanUndo(), couldUndo) << c.what << ": no undo step";
    }
}

TEST(BrainstormThemeRename, AnRtfNameKeepsItsFirstRunAndParagraph)
{
    // The old name has two runs, italic "Old" and upright " name", both at 14 points (fs28). The
    // new text must come out as one run with the look of the first, and its braces must be escaped
    // or they would open an RTF group.
    std::wstring const renamed = theme::RenamedKeepingLook(
        L"{\\rtf1\\ansi{\\fonttbl\\f0\\fnil Helvetica;}\\pard\\qc\\f0\\fs28\\i Old\\i0  name}", L"New {theme}");
    auto const text = platform::rtf::RtfReader::Read(platform::text::WideToUtf16(renamed));
    std::string plain = text.String().ToUtf8();
    if (!plain.empty() && plain.back() == '\n')
        plain.pop_back();
    EXPECT_EQ(plain, "New {theme}") << "braces are text, not structure";
    ASSERT_EQ(text.Runs().size(), 1U);
    EXPECT_TRUE(text.Runs().front().attributes.italic);
    EXPECT_EQ(text.Runs().front().attributes.halfPoints, 28);
    // A name without RTF yields the new text as it is, with no RTF wrapped around it.
    EXPECT_EQ(theme::RenamedKeepingLook(L"Old name", L"New"), L"New");
}

}  // namespace brainstorm_theme_test
