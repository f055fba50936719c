#pragma once
// The byte-level operations every stream offers. Read and Write take a
// buffer size in memory bytes and a data type that fixes the encoding on
// the stream (little-endian values; wide text as 16-bit units).

#include <cwchar>

#include "IQKSingleLock.h"
#include "QKTypes.h"

class IQKBaseFile : public virtual IQKSingleLock {
public:
    enum EQKDataType : QKULong {
        dtBytes = 0,     // the bytes as they are
        dt16Bit = 1,     // whole 2-byte values, little-endian on the stream
        dt32Bit = 2,     // whole 4-byte values
        dt64Bit = 3,     // whole 8-byte values
        dtWideText = 4,  // 32-bit wchar_t in memory, one 16-bit unit each on the stream
    };

    enum EQKSeekPosition : QKULong {
        spBegin = 0,
        spCurrent = 1,
        spEnd = 2,
    };

    ~IQKBaseFile() override = default;

    // Lock, Unlock and IsLocked come from IQKSingleLock.
    virtual bool IsOpen() const = 0;
    virtual bool IsEOF() const = 0;
    virtual QKULong GetLength() const = 0;
    // Results count memory bytes: for dtWideText twice the stream bytes.
    // A dtWideText read stores a terminating zero character, so the buffer
    // needs room for size/4 + 1 characters.
    virtual QKULong Read(void* buffer, QKULong size, EQKDataType type) = 0;
    virtual QKULong Write(const void* buffer, QKULong size, EQKDataType type) = 0;
    // WEOF at the end; 0 when not open.
    virtual wint_t GetChar() = 0;
    virtual bool UngetChar(wchar_t character) = 0;
    virtual bool PutChar(wchar_t character) = 0;
    // Reads one line ended by CR, LF or CR LF (buffer may be null to measure).
    virtual QKULong ReadString(wchar_t* buffer, QKULong maxCount) = 0;
    virtual QKULong WriteString(const wchar_t* text) = 0;
    virtual bool Flush() = 0;
    virtual bool Seek(QKLong offset, EQKSeekPosition origin) = 0;
    // Bytes from the start; 0xFFFFFFFF for a closed file.
    virtual QKULong Tell() const = 0;
    virtual void Close() = 0;
    virtual QKULong GetOpenMode() const = 0;
};
