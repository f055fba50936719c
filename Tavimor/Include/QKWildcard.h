#pragma once
// Whole-name wildcard matching for directory searches.

namespace QKStr {

// "*" matches any run of characters (also none), "?" any one character; other
// characters match regardless of case. The pattern "*" alone matches every
// name, also an empty one. Null texts match nothing.
bool strmatch(const wchar_t* name, const wchar_t* pattern);

}  // namespace QKStr
