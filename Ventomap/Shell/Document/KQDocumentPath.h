#pragma once
// Which file a document stands for. The path a user or the desktop gives
// (bytes) becomes one canonical wide path: absolute, links and "." and
// ".." resolved, so that the same file reached by another name, a symbolic
// link among them, is found as the document already open. A name that is
// not UTF-8 cannot be held as the document's path and is refused, with
// the reason (the window layer words it).

#include <optional>
#include <string>
#include <string_view>

enum class EKQPathRefusal { None, Empty, NotUtf8 };

struct SKQDocumentPath {
    std::wstring path;
    EKQPathRefusal refusal = EKQPathRefusal::None;
};

// The canonical path of the bytes. A file that does not exist keeps the
// absolute form of the name (its folder resolved when it exists), so that
// the message about it names it.
SKQDocumentPath CanonicalDocumentPath(std::string_view bytes);
