/*
 * Declares pure insertion and extraction operators for the primitive types, so code can move
 * values without knowing which stream carries them. Each operator returns the stream, which lets
 * calls chain. Nothing here reports the type of the next value or whether a read succeeded, so a
 * reader must extract in the order and with the types the writer used.
 */
#pragma once
// Typed values in and out of a stream. On this 64-bit platform long and
// unsigned long still travel as 4 bytes, as everywhere in stored data.

#include "QKTypes.h"

class IQKBaseStream {
public:
    virtual ~IQKBaseStream() = default;

    virtual IQKBaseStream& operator<<(bool value) = 0;
    virtual IQKBaseStream& operator<<(char value) = 0;
    virtual IQKBaseStream& operator<<(wchar_t value) = 0;
    virtual IQKBaseStream& operator<<(unsigned char value) = 0;
    virtual IQKBaseStream& operator<<(unsigned short value) = 0;
    virtual IQKBaseStream& operator<<(unsigned long value) = 0;
    virtual IQKBaseStream& operator<<(short value) = 0;
    virtual IQKBaseStream& operator<<(long value) = 0;
    virtual IQKBaseStream& operator<<(int value) = 0;
    virtual IQKBaseStream& operator<<(unsigned int value) = 0;
    virtual IQKBaseStream& operator<<(float value) = 0;
    virtual IQKBaseStream& operator<<(double value) = 0;
    // Without this overload a wide string would convert to bool and go out as a flag. No
    // extraction matches it, so a reader must learn the length another way.
    virtual IQKBaseStream& operator<<(const wchar_t* value) = 0;

    virtual IQKBaseStream& operator>>(bool& value) = 0;
    virtual IQKBaseStream& operator>>(char& value) = 0;
    virtual IQKBaseStream& operator>>(wchar_t& value) = 0;
    virtual IQKBaseStream& operator>>(unsigned char& value) = 0;
    virtual IQKBaseStream& operator>>(unsigned short& value) = 0;
    virtual IQKBaseStream& operator>>(unsigned long& value) = 0;
    virtual IQKBaseStream& operator>>(short& value) = 0;
    virtual IQKBaseStream& operator>>(long& value) = 0;
    virtual IQKBaseStream& operator>>(int& value) = 0;
    virtual IQKBaseStream& operator>>(unsigned int& value) = 0;
    virtual IQKBaseStream& operator>>(float& value) = 0;
    virtual IQKBaseStream& operator>>(double& value) = 0;
};
