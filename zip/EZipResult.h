#pragma once
// What a zip operation answers: 0 when it did all it was asked, else why
// it stopped. Never thrown.

enum class EZipResult : int {
    Ok = 0,
    CannotCreate = 1,     // the archive (or its temporary file) could not be made
    CannotOpen = 2,       // no archive at the path, or not a zip archive
    CannotReadSource = 3, // a file to pack could not be read
    WriteFailed = 4,      // minizip refused an entry or the disk filled up
    Damaged = 5,          // an entry could not be read, or its checksum is wrong
    UnsafeName = 6,       // an entry's name would leave the base folder
    TooLarge = 7,         // an entry inflates past its stated size or the limit
    CannotWrite = 8,      // an unpacked file could not be written
    IndexOutOfRange = 9,  // no entry or element at that index
};
