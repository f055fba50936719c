#pragma once
// The serialisation manager a document creates: until the document gives
// it its own file type and version it writes a neutral header that no map
// document reader accepts.

#include "IQKSerializationManager.h"

class CQKSerializationManager : public IQKSerializationManager {
public:
    // What a map document writes and accepts: the first four bytes of the
    // file read "WQZV".
    static constexpr QKLong kMapDocumentFileType = 0x565A5157;
    static constexpr QKLong kMapDocumentVersion = 11;

    static constexpr QKLong kDefaultFileType = 0x37898563;
    static constexpr QKLong kDefaultVersion = 4;

    CQKSerializationManager();
};
