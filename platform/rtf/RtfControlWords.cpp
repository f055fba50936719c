/*
 * Maps the name of a control word to the action the reader takes and, for words that stand for one
 * character, to that character. The table is fixed at compile time, and so is an index of where
 * each first letter begins in it; Find picks a letter's stretch through the index and compares the
 * names there one by one. Two static_asserts guard what the index relies on: names in ascending
 * order, each beginning with a lower-case ASCII letter. A new word goes in at its sorted place,
 * and a misplaced one stops the build.
 */
#include "RtfControlWords.h"

#include <algorithm>
#include <iterator>

namespace platform::rtf {
namespace {

// An entry without a third value has the character 0; the character means something just for
// RtfWord::Character, where the reader puts it out as text.
struct Entry {
    std::u16string_view name;
    RtfWord word;
    char16_t character = 0;
};

// Sorted by name for the binary search.
constexpr Entry kWords[] = {
    {u"annotation", RtfWord::SkippedDestination},
    {u"ansi", RtfWord::Ansi},
    {u"ansicpg", RtfWord::AnsiCodePage},
    {u"atnauthor", RtfWord::SkippedDestination},
    {u"atnid", RtfWord::SkippedDestination},
    {u"b", RtfWord::Bold},
    {u"bin", RtfWord::Binary},
    {u"blue", RtfWord::Blue},
    {u"bullet", RtfWord::Character, u'\u2022'},
    {u"cb", RtfWord::Background},
    {u"cell", RtfWord::Character, u'\t'},
    {u"cf", RtfWord::Foreground},
    {u"chcbpat", RtfWord::Background},
    {u"colortbl", RtfWord::ColorTable},
    {u"cpg", RtfWord::FontCodePage},
    {u"datastore", RtfWord::SkippedDestination},
    {u"deff", RtfWord::DefaultFont},
    {u"dn", RtfWord::Down},
    {u"emdash", RtfWord::Character, u'\u2014'},
    {u"emspace", RtfWord::Character, u'\u2003'},
    {u"endash", RtfWord::Character, u'\u2013'},
    {u"enspace", RtfWord::Character, u'\u2002'},
    {u"expnd", RtfWord::SpacingQuarters},
    {u"expndtw", RtfWord::SpacingTwips},
    {u"f", RtfWord::Font},
    {u"fcharset", RtfWord::FontCharacterSet},
    {u"filetbl", RtfWord::SkippedDestination},
    {u"fldinst", RtfWord::SkippedDestination},
    {u"fonttbl", RtfWord::FontTable},
    {u"footer", RtfWord::SkippedDestination},
    {u"footerf", RtfWord::SkippedDestination},
    {u"footerl", RtfWord::SkippedDestination},
    {u"footerr", RtfWord::SkippedDestination},
    {u"footnote", RtfWord::SkippedDestination},
    {u"fs", RtfWord::FontSize},
    {u"green", RtfWord::Green},
    {u"header", RtfWord::SkippedDestination},
    {u"headerf", RtfWord::SkippedDestination},
    {u"headerl", RtfWord::SkippedDestination},
    {u"headerr", RtfWord::SkippedDestination},
    {u"highlight", RtfWord::Background},
    {u"i", RtfWord::Italic},
    {u"info", RtfWord::SkippedDestination},
    {u"kerning", RtfWord::Kerning},
    {u"ldblquote", RtfWord::Character, u'\u201C'},
    {u"line", RtfWord::Character, u'\u2028'},
    {u"listoverridetable", RtfWord::SkippedDestination},
    {u"listtable", RtfWord::SkippedDestination},
    {u"lquote", RtfWord::Character, u'\u2018'},
    {u"mac", RtfWord::Mac},
    {u"nonshppict", RtfWord::SkippedDestination},
    {u"objdata", RtfWord::SkippedDestination},
    {u"object", RtfWord::SkippedDestination},
    {u"page", RtfWord::ParagraphEnd},
    {u"par", RtfWord::ParagraphEnd},
    {u"pard", RtfWord::ParagraphDefault},
    {u"pc", RtfWord::Pc},
    {u"pca", RtfWord::Pca},
    {u"pict", RtfWord::SkippedDestination},
    {u"plain", RtfWord::Plain},
    {u"pn", RtfWord::SkippedDestination},
    {u"private", RtfWord::SkippedDestination},
    {u"qc", RtfWord::AlignCenter},
    {u"qd", RtfWord::AlignJustified},
    {u"qj", RtfWord::AlignJustified},
    {u"ql", RtfWord::AlignLeft},
    {u"qmspace", RtfWord::Character, u'\u2005'},
    {u"qr", RtfWord::AlignRight},
    {u"rdblquote", RtfWord::Character, u'\u201D'},
    {u"red", RtfWord::Red},
    {u"revtbl", RtfWord::SkippedDestination},
    {u"row", RtfWord::ParagraphEnd},
    {u"rquote", RtfWord::Character, u'\u2019'},
    {u"rsidtbl", RtfWord::SkippedDestination},
    {u"sect", RtfWord::ParagraphEnd},
    {u"strike", RtfWord::Strike},
    {u"striked", RtfWord::DoubleStrike},
    {u"stylesheet", RtfWord::SkippedDestination},
    {u"tab", RtfWord::Character, u'\t'},
    {u"themedata", RtfWord::SkippedDestination},
    {u"u", RtfWord::Unicode},
    {u"uc", RtfWord::UnicodeSkip},
    {u"ud", RtfWord::UnicodeVersion},
    {u"ul", RtfWord::Underline},
    {u"uld", RtfWord::Underline},
    {u"uldash", RtfWord::Underline},
    {u"uldashd", RtfWord::Underline},
    {u"uldashdd", RtfWord::Underline},
    {u"uldb", RtfWord::Underline},
    {u"ulhwave", RtfWord::Underline},
    {u"ulldash", RtfWord::Underline},
    {u"ulnone", RtfWord::UnderlineNone},
    {u"ulth", RtfWord::Underline},
    {u"ulthd", RtfWord::Underline},
    {u"ulthdash", RtfWord::Underline},
    {u"ulthdashd", RtfWord::Underline},
    {u"ulthdashdd", RtfWord::Underline},
    {u"ulthldash", RtfWord::Underline},
    {u"ululdbwave", RtfWord::Underline},
    {u"ulw", RtfWord::Underline},
    {u"ulwave", RtfWord::Underline},
    {u"up", RtfWord::Up},
    {u"upr", RtfWord::UnicodePair},
    {u"v", RtfWord::Hidden},
    // Ours: the header's table of ligature ranges, in a starred group that
    // other readers skip.
    {u"vmligatures", RtfWord::Ligatures},
    {u"xmlnstbl", RtfWord::SkippedDestination},
};

// Compares neighbours with a strict less-than, so a name entered twice fails the check as well as
// one out of order.
constexpr bool IsSorted()
{
    for (std::size_t i = 1; i < std::size(kWords); ++i)
        if (!(kWords[i - 1].name < kWords[i].name)) return false;
    return true;
}
static_assert(IsSorted(), "the control word table must stay sorted");

// Where the names of each first letter begin: a text has a control word
// every few characters, so the look-up only scans the few names that share
// the first letter.
struct LetterIndex {
    // One slot more than there are letters: the names of letter k lie from begin[k] up to, not
    // including, begin[k + 1], and slot 26 closes the range of "z". The five names in "a" give
    // begin[0] = 0 and begin[1] = 5, the four in "b" give begin[2] = 9.
    std::size_t begin[27] = {};
};

constexpr LetterIndex MakeLetterIndex()
{
    LetterIndex index;
    // One walk does for all letters because the names are sorted: i never goes back. A letter
    // without names, such as "j", gets the same begin as the next one and so an empty range.
    std::size_t i = 0;
    for (int letter = 0; letter < 26; ++letter) {
        index.begin[letter] = i;
        while (i < std::size(kWords) && kWords[i].name[0] == u'a' + letter) ++i;
    }
    // Where the walk stopped: the table's size, unless a name begins with something other than a
    // to z, at which the walk stays stuck.
    index.begin[26] = i;
    return index;
}
constexpr LetterIndex kLetterIndex = MakeLetterIndex();

// Names are a few letters: comparing them in place beats a call to memcmp.
bool SameName(std::u16string_view a, std::u16string_view b)
{
    // The lengths must be equal beforehand, as Find sees to: b is read up to the length of a.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
static_assert(kLetterIndex.begin[26] == std::size(kWords), "control word names begin with a lower-case letter");

}  // namespace

RtfWordEntry RtfControlWords::Find(std::u16string_view name)
{
    // The test keeps the index within 0 to 25, and so letter + 1 within the array. Names are
    // case-sensitive: "Par" is Unknown though "par" is not.
    if (name.empty() || name[0] < u'a' || name[0] > u'z') return {};
    const int letter = name[0] - u'a';
    for (std::size_t i = kLetterIndex.begin[letter]; i < kLetterIndex.begin[letter + 1]; ++i) {
        const Entry& entry = kWords[i];
        // Length first: it rules out "uldb" for "ul" cheaply and makes SameName's reads valid.
        if (entry.name.size() == name.size() && SameName(entry.name, name))
            return {entry.word, entry.character};
    }
    return {};
}

}  // namespace platform::rtf
