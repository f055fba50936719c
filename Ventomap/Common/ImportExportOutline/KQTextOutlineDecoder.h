#pragma once
// The text of an outline file, decoded in memory. A file with the mark
// FF FE or FE FF is UTF-16 of that byte order (a character beyond U+FFFF
// stays one surrogate pair); any other file is UTF-8 with an optional mark,
// where a byte that starts no valid sequence is read as Windows-1252, as
// older outline files of other programs were written. Lines end at LF,
// CR LF or CR and may be of any length.

#include <string>
#include <string_view>
#include <vector>

class KQTextOutlineDecoder {
public:
    // The characters of the file as wide text (UTF-16 units).
    static std::wstring Decode(std::string_view bytes);
    // The lines of the text: a line end after the last line adds no line.
    static std::vector<std::wstring> Lines(std::wstring_view text);
};
