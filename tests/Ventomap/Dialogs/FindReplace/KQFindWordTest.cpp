// Matching a searched text: whole words, case, direction, and positions in
// UTF-16 units, the same in every locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "KQFindWord.h"
#include "KQFindWindowRules.h"
#include "KQTextHistory.h"

namespace find_word_test {

using find_word::FindWord;

// The expected value is an index in UTF-16 units, or -1 for no match. A start of -1 goes with a
// backward search and means from the end of the text: "aa" searched backward for "a" from -1 gives
// 1.
struct Case {
    wchar_t const* text;
    wchar_t const* pattern;
    int start;
    bool matchCase;
    bool whole;
    bool backward;
    int want;
};

TEST(FindWord, FindsWholeWordsCaseAndDirectionAsTheTableSays)
{
    // The start itself is a candidate in both directions: on "aa", a forward search from 1 gives 1
    // and a backward one from 0 gives 0. A start past the end finds nothing, and neither does an
    // empty pattern. A failed whole-word candidate does not end the search: in "cats and a cat"
    // the "cat" at 0 runs on into "s", so the answer is 11.
    Case const cases[] = {
        {L"the cat, sat", L"cat", 0, false, true, false, 4},
        {L"a (cat) here", L"cat", 0, false, true, false, 3},
        {L"cats", L"cat", 0, false, true, false, -1},
        {L"concat", L"cat", 0, false, true, false, -1},
        {L"cats and a cat", L"cat", 0, false, true, false, 11},
        {L"cats", L"cat", 0, false, false, false, 0},
        {L"a CAT", L"cat", 0, false, false, false, 2},
        {L"a CAT", L"cat", 0, true, false, false, -1},
        {L"aa", L"a", -1, false, false, true, 1},
        {L"aa", L"a", 0, false, false, true, 0},
        {L"aa", L"a", 5, false, false, false, -1},
        {L"aa", L"a", 1, false, false, false, 1},
        {L"cat concat", L"cat", -1, false, true, true, 0},
        {L"concat", L"cat", -1, false, true, true, -1},
        {L"anything", L"", 0, false, false, false, -1},
        // Unicode's classes, not the C locale's: guillemets and a
        // no-break space end words, a letter of another script does not.
        {L"\u00ABcat\u00BB", L"cat", 0, false, true, false, 1},
        {L"cat\u00A0x", L"cat", 0, false, true, false, 0},
        {L"\u00E9cat", L"cat", 0, false, true, false, -1},
        // Simple case mapping beyond ASCII.
        {L"\u03A3\u039F\u03A6\u038A\u0391", L"\u03C3\u03BF\u03C6\u03AF\u03B1", 0, false, false, false, 0},
        {L"\u00C9T\u00C9", L"\u00E9t\u00E9", 0, false, true, false, 0},
        // A character beyond U+FFFF before the match is two units.
        {L"\xD83D\xDE00 Beta", L"beta", 0, false, true, false, 3},
        {L"\xD83D\xDE00" L"Beta", L"beta", 0, false, true, false, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << std::wstring(c.text).size() << "' start " << c.start
                                        << (c.backward ? " backward" : ""));
        EXPECT_EQ(FindWord(c.text, c.pattern, c.start, c.matchCase, c.whole, c.backward), c.want);
    }
}

TEST(FindWord, AnswersTheSameInATurkishOrCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    std::string const before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    int const plain = FindWord(L"FILE", L"file", 0, false, false, false);
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_EQ(FindWord(L"FILE", L"file", 0, false, false, false), plain);
    EXPECT_EQ(FindWord(L"\u00ABfile\u00BB", L"file", 0, false, true, false), 1);
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // use EXPECT, which carries on after a failure and so still reaches this line.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(plain, 0);
}

TEST(FindWord, EditorPositionsCountACrLfPairAsOneAndCharactersCountPairsAsOne)
{
    std::wstring const note = L"one\r\ntwo\r\nBeta";
    int const match = FindWord(note, L"beta", 0, false, false, false);
    // Three letters, CR LF, three letters and CR LF come before "Beta": 3 + 2 + 3 + 2 = 10 units.
    // The editor counts each of the two line ends as one, which gives 8.
    ASSERT_EQ(match, 10);
    EXPECT_EQ(find_word::EditorPosition(note, match), 8);
    EXPECT_EQ(find_word::EditorPosition(L"abc", 2), 2);

    std::wstring const wide = L"\xD83D\xDE00 Beta";
    // The first character takes units 0 and 1 and the space unit 2, so unit 3 is character 2. The
    // whole text is 7 units but 6 characters, and an offset past the end, such as 99, stops at 6.
    EXPECT_EQ(find_word::CharacterOffset(wide, 3), 2);
    EXPECT_EQ(find_word::CharacterOffset(wide, 7), 6);
    EXPECT_EQ(find_word::CharacterOffset(wide, 99), 6);
}

TEST(FindHistory, KeepsTheTenMostRecentTextsOnceEach)
{
    KQTextHistory history;
    // Twelve texts go into ten places, so "text 0" and "text 1" drop out and "text 2" becomes the
    // oldest.
    for (int i = 0; i < 12; ++i)
        history.Add(L"text " + std::to_wstring(i));
    // A text already held is refused and keeps its place: "text 11" is still at the front
    // afterwards.
    EXPECT_FALSE(history.Add(L"text 5"));
    ASSERT_EQ(history.Texts().size(), KQTextHistory::kMostTexts);
    EXPECT_EQ(history.Texts().front(), L"text 11");
    EXPECT_EQ(history.Texts().back(), L"text 2");
}

TEST(FindWindowRules, AnEmptyFindTextDisablesEveryCommand)
{
    // Finding needs a find text and canEnable; replacing needs a replacement text as well, so "a"
    // with an empty replacement enables findNext alone. The last column is compared with the
    // replace member of the result.
    struct Row {
        bool canEnable;
        wchar_t const* find;
        wchar_t const* replace;
        bool findNext;
        bool replaceAll;
    };
    Row const rows[] = {
        {true, L"", L"", false, false},       {true, L"", L"x", false, false}, {true, L"a", L"", true, false},
        {true, L"a", L"b", true, true},      {false, L"a", L"b", false, false},
    };
    for (Row const& row : rows) {
        find_window::Enabling const enabling = find_window::Enable(row.canEnable, row.find, row.replace);
        EXPECT_EQ(enabling.findNext, row.findNext) << row.find << "/" << row.replace;
        EXPECT_EQ(enabling.replace, row.replaceAll) << row.find << "/" << row.replace;
    }
}

TEST(FindWindowRules, KeysHideOrFindExceptTheOneThatClosedTheMessage)
{
    using find_window::KeyAction;
    // Passed by reference and cleared by the first key, so the same code 36 does nothing once and
    // then finds.
    bool afterMessage = true;
    EXPECT_EQ(find_window::OnKeyUp(36, afterMessage), KeyAction::kNone);
    EXPECT_FALSE(afterMessage);
    EXPECT_EQ(find_window::OnKeyUp(36, afterMessage), KeyAction::kFindNext);
    EXPECT_EQ(find_window::OnKeyUp(76, afterMessage), KeyAction::kFindNext);
    EXPECT_EQ(find_window::OnKeyUp(53, afterMessage), KeyAction::kHide);
    EXPECT_EQ(find_window::OnKeyUp(0, afterMessage), KeyAction::kNone);
}

}  // namespace find_word_test
