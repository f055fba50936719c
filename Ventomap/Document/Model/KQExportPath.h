#pragma once
// The path an export writes to: the one given, or, when its file name has
// no extension, the one with the format's extension added (".html",
// ".pptx"), as a save panel would have proposed it, unless the path names
// something that is there (a file the user chose to replace, or a device
// that is no place for one): that is taken as given.

#include <string>

std::wstring KQExportPathWithExtension(std::wstring const& path, wchar_t const* extension);
