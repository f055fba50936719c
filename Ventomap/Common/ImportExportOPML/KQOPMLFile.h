#pragma once
// OPML 1.0 files through the framework's XML archive (no network, no
// external entities). Any root element is read; "title" and "ownerName"
// from the first "head", the outlines from the first "body", other
// elements ignored. A file that is not well formed gives no tree at all.

#include <optional>
#include <string>
#include <string_view>

#include "CKQOPMLTree.h"

struct SKQOPMLReadResult {
    std::optional<CKQOPMLTree> tree;
    // Why there is no tree: the parser's message and line (0 when the file
    // could not be read at all).
    std::string message;
    int line = 0;
};

SKQOPMLReadResult KQReadOPMLFile(std::wstring const& path);
SKQOPMLReadResult KQReadOPML(std::string_view bytes);

// UTF-8 with the archive's declaration and tab indentation; attributes
// "text", "id", "type" with "url", "note", each only when not empty. Line
// breaks in attributes are written as references so they come back.
// Written whole through a file beside the old one; false when it was not.
bool KQWriteOPMLFile(std::wstring const& path, CKQOPMLTree const& tree);
std::string KQOPMLBytes(CKQOPMLTree const& tree);
