#pragma once
// The line ends of older documents' relation lines as the relation
// record's end shapes.

namespace legacy_relation {

// Kind 10 is the record's shape 4 and 24 its shape 5; the other kinds (a
// signed byte in the document) mean the same in both.
int ConvertRelationConnStyle(signed char kind);

}  // namespace legacy_relation
