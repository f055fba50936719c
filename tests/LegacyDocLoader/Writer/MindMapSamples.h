#pragma once
// Older documents with mind maps, as our writer writes them, for the
// import's road test, its fuzz seeds and its benchmark.

#include "LegacyDocWriter.h"

namespace legacy_writer {

// A 24-bit bitmap of 3 by 2 pixels (rows padded to 12 bytes).
Bytes SmallDib();

// Three pages: "Plan" with a main idea, two branches (notes, a task, a
// link, two symbols), a callout, a relation line, a free curve and a free
// bitmap; "Second" with a main idea and a branch; "Third" without a main
// idea.
Document ImportSample();

// A document of that many pages holding about that many shapes (a main
// idea and branches on it), bitmaps and relation lines, spread evenly.
Document ShapesDocument(int shapes, int pages, int bitmaps, int relations);

}  // namespace legacy_writer
