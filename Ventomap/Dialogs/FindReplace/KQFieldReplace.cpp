/*
 * Replaces every match in a field's text, plain or rich, and counts the replacements. Both kinds
 * share one loop over plain text; for rich text each step is repeated in the rich text service.
 */
#include "KQFieldReplace.h"

#include "IQKRichTextService.h"
#include "KQFindWord.h"

namespace field_replace {

namespace {

// Runs the one-by-one replacement over `plain`, telling `apply` each
// replaced range (in the text as it stands at that moment).
template <class Apply>
int ReplaceEach(std::wstring& plain, KQFindPattern const& pattern, Apply&& apply)
{
    // An empty find text could match without using up any characters, and the loop might never
    // end.
    if (pattern.find.empty())
        return 0;
    int count = 0;
    int start = 0;
    auto const length = static_cast<int>(pattern.find.size());
    for (;;) {
        int const match =
            find_word::FindWord(plain, pattern.find, start, pattern.matchCase, pattern.wholeWord, false);
        if (match < 0)
            return count;
        apply(match, length);
        plain.replace(static_cast<std::size_t>(match), static_cast<std::size_t>(length), pattern.replace);
        // The search goes on behind the inserted text, so a replacement is not searched again:
        // "an" to "ann" in "banana" matches at 1 and continues at 4.
        start = match + static_cast<int>(pattern.replace.size());
        ++count;
    }
}

}  // namespace

bool IsRichText(std::wstring const& stored)
{
    constexpr std::wstring_view kHead = L"{\\rtf";
    // The bare five-character head counts as plain text, because something must follow it.
    return stored.size() > kHead.size() && std::wstring_view(stored).substr(0, kHead.size()) == kHead;
}

std::wstring ReplacePlain(std::wstring const& text, KQFindPattern const& pattern, int& count)
{
    std::wstring plain = text;
    count = ReplaceEach(plain, pattern, [](int, int) {});
    return plain;
}

std::wstring ReplaceRich(IQKRichTextService& service, std::wstring const& stored, KQFindPattern const& pattern,
                         int& count)
{
    count = 0;
    if (stored.empty() || pattern.find.empty())
        return stored;
    if (!IsRichText(stored))
        return ReplacePlain(stored, pattern, count);
    service.SetText(stored);
    std::wstring plain = service.GetText(false);
    // Runs before the loop edits its own copy, so the match position fits both texts.
    count = ReplaceEach(plain, pattern, [&](int match, int length) {
        service.SetSel(match, match + length);
        service.ReplaceSelText(pattern.replace.c_str());
    });
    // Without a match the stored text goes back untouched, not as the service would write it.
    return count > 0 ? service.GetText(true) : stored;
}

}  // namespace field_replace
