#pragma once
// A codec between bytes and a 7-bit text form used inside text files (the
// property lists and the XML archive keep byte values this way).

#include "QKTypes.h"

class CMIMECode {
public:
    CMIMECode() = default;
    CMIMECode(const CMIMECode&) = default;
    CMIMECode& operator=(const CMIMECode&) = default;
    virtual ~CMIMECode() = default;

    // Writes the text form of length bytes to out; returns the characters
    // written (no terminator).
    virtual QKLong Encode(const unsigned char* in, char* out, QKLong length) = 0;
    // Reads length characters and writes the bytes they stand for; returns the
    // bytes written.
    virtual QKLong Decode(const char* in, unsigned char* out, QKLong length) = 0;
};
