#pragma once
// The kind of a topic's hyperlink, told from the link's form alone: no file
// is looked for, and the text keeps its letter case. A place inside the
// document ("#...") and a scheme of another program are no link.

#include <optional>
#include <string_view>

namespace mm5 {

// VORE_HLINK's kinds: 0 a web address, 1 a file, 2 an e-mail address.
std::optional<int> LinkKind(std::string_view url);

}  // namespace mm5
