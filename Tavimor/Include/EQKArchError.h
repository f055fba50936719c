#pragma once
// Why reading (or writing) an archive went wrong. The archive keeps the first error that
// a reader reports; a loader checks CQKArch::HasError() after (or during) a
// load and treats any error as a failed load.

#include <cstdint>

enum class EQKArchError : std::uint8_t {
    None = 0,
    // A read would pass the end of the innermost block (CheckEndBlockBeforeRead).
    BlockOverrun,
    // A count or length read from the archive is larger than the bytes that
    // remain; nothing was allocated for it.
    CountTooLarge,
    // A block header is incomplete or its positions do not fit the blocks
    // around it, or a search met a link that does not lead forward.
    DamagedBlock,
    // A class name or record type that the reader does not know.
    UnknownClass,
    // A registered class that could not be created; its fields stay unread.
    ObjectNotCreated,
    // A value outside the range its reader accepts (an unknown variant
    // type, an enumeration value, a reference cycle).
    InvalidValue,
    // Storing: a write, flush or close did not complete (a full disk, a
    // file-size limit, a stream that is not open); the output is not whole.
    WriteFailed,
    // A picture larger than what is left of the archive's budget for
    // decoded pixels (CQKArch::TakePicturePixels); nothing was allocated.
    PictureTooLarge,
};
