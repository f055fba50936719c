#pragma once
// Reads the preview picture a map document keeps at its start: the file
// header, then the document information (the first item) up to its
// "PreviewImage" entry, and no further. The bytes are a stranger's: every
// count is checked against what is left, an entry of a kind with no known
// length ends the read, and a picture beyond the drawing library's limits
// is refused.

#include <memory>

#include "GYBMContext.h"

class CQKArch;

class KQMapPreviewReader {
public:
    // The entry the program stores its picture under.
    static constexpr wchar_t kPreviewName[] = L"PreviewImage";

    // The picture, or null: another kind of file, a later version, no
    // items, a first item other than the document information, no picture
    // of that name (a text of that name included), or damaged bytes.
    static std::unique_ptr<GYBMContext> Read(CQKArch& archive);
};
