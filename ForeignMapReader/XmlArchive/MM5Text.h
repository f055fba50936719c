#pragma once
// Text helpers of the foreign-map reader's XML layer. Texts stay UTF-8 as
// the parser delivers them; only blanks (U+0020) count as trimmable, and a
// text cut to a byte budget is cut before a character, never inside one.

#include <cstddef>
#include <string>
#include <string_view>

namespace mm5 {

void TrimLeft(std::string& text);
void TrimRight(std::string& text);
// Replaces every occurrence of a non-empty `what`, scanning on after each
// inserted replacement (so a replacement that contains `what` is not
// replaced again).
void ReplaceStr(std::string& text, std::string_view what, std::string_view with);
// The longest start of the text of at most `budget` bytes that ends on a
// UTF-8 character boundary.
std::string_view Utf8Prefix(std::string_view text, std::size_t budget);

}  // namespace mm5
