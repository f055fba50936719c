#pragma once
// A topic's link as an outline's "url": the label of its kind, a blank and
// the link; a link to another topic carries that topic's task ID. Labels
// are always the English ones, so a file written in any language reads
// back in every other.

#include <optional>
#include <string>
#include <string_view>

#include "KQHyperLink.h"

// Empty for a link of no kind.
std::wstring KQOPMLLinkText(CKQHyperLink const& link);

// A label is compared without case and the link after it kept as written;
// a text without a label (another outliner's plain address) is a URL. A
// topic link's text is the target's "id" number. None for an empty text
// or a topic label without digits.
std::optional<CKQHyperLink> KQReadOPMLLinkText(std::wstring_view text);

// An "id" as the number links name: empty is 0, anything but decimal
// digits (or a number past the int range) is no number.
std::optional<int> KQOPMLNumber(std::wstring_view text);
