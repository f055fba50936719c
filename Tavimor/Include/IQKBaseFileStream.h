#pragma once
// The one encoding of every primitive value, built once on Read and Write so
// that files, memory files and archives write identical bytes:
//
//   bool                 1 byte (1/0); any non-zero byte reads as true
//   char, unsigned char  1 byte
//   wchar_t              2 bytes: the low 16 bits; zero-extended on reading
//   short, unsigned short  2 bytes
//   int, unsigned int, long, unsigned long, float   4 bytes (long is 32 bits
//                        on the stream; reading sign-/zero-extends)
//   double               8 bytes
//   const char*          its bytes, no length, no terminator (not read back)
//   const wchar_t*       4 bytes per character, raw, no length (not read back)
//   std::string          uint32 byte count, then the bytes; read up to a zero byte
//   std::wstring         uint32 BYTE count (2 per character), then one 16-bit
//                        unit per character; read up to a zero unit
//
// All little-endian. A value that could not be read completely reads as 0.
// String counts from a damaged stream never make a reader allocate more than
// the bytes that remain (see GetRemainingLength).

#include <optional>
#include <string>

#include "IQKBaseFile.h"
#include "IQKBaseStream.h"

class IQKBaseFileStream : public IQKBaseFile, public IQKBaseStream {
public:
    enum EQKMode : QKULong {
        omRead = 1,
        omWrite = 2,
        omBinary = 4,
        omCreate = 8,      // truncate / create
        omTemporary = 16,  // deleted when the file object dies
    };
    friend constexpr EQKMode operator|(EQKMode a, EQKMode b)
    {
        return static_cast<EQKMode>(static_cast<QKULong>(a) | static_cast<QKULong>(b));
    }

    ~IQKBaseFileStream() override = default;

    // Bytes between the position and the end of the data, when the stream
    // knows them. Readers bound string counts by it; streams that wrap
    // another stream forward it.
    virtual std::optional<QKULong> GetRemainingLength() const { return std::nullopt; }
    // True once a write, flush or close of the stream did not complete since
    // it was opened (a full disk, a file-size limit): whatever was written
    // is not the whole, and a save through it has failed.
    virtual bool HasWriteFailed() const { return false; }

    IQKBaseFileStream& operator<<(bool value) override;
    IQKBaseFileStream& operator<<(char value) override;
    IQKBaseFileStream& operator<<(wchar_t value) override;
    IQKBaseFileStream& operator<<(unsigned char value) override;
    IQKBaseFileStream& operator<<(unsigned short value) override;
    IQKBaseFileStream& operator<<(unsigned long value) override;
    IQKBaseFileStream& operator<<(short value) override;
    IQKBaseFileStream& operator<<(long value) override;
    IQKBaseFileStream& operator<<(int value) override;
    IQKBaseFileStream& operator<<(unsigned int value) override;
    IQKBaseFileStream& operator<<(float value) override;
    IQKBaseFileStream& operator<<(double value) override;
    virtual IQKBaseFileStream& operator<<(const char* value);
    IQKBaseFileStream& operator<<(const wchar_t* value) override;
    virtual IQKBaseFileStream& operator<<(const std::string& value);
    virtual IQKBaseFileStream& operator<<(const std::wstring& value);

    IQKBaseFileStream& operator>>(bool& value) override;
    IQKBaseFileStream& operator>>(char& value) override;
    IQKBaseFileStream& operator>>(wchar_t& value) override;
    IQKBaseFileStream& operator>>(unsigned char& value) override;
    IQKBaseFileStream& operator>>(unsigned short& value) override;
    IQKBaseFileStream& operator>>(unsigned long& value) override;
    IQKBaseFileStream& operator>>(short& value) override;
    IQKBaseFileStream& operator>>(long& value) override;
    IQKBaseFileStream& operator>>(int& value) override;
    IQKBaseFileStream& operator>>(unsigned int& value) override;
    IQKBaseFileStream& operator>>(float& value) override;
    IQKBaseFileStream& operator>>(double& value) override;
    virtual IQKBaseFileStream& operator>>(std::string& value);
    virtual IQKBaseFileStream& operator>>(std::wstring& value);

private:
    template <typename T>
    void WriteValue(T value, EQKDataType type);
    template <typename T>
    T ReadValue(EQKDataType type);
    struct StringBudget {
        QKULong count;  // bytes the reader may take: no more than remain, where known
        QKULong piece;  // bytes to allocate at a time
        bool known;     // whether the remaining length bounded the count
    };
    StringBudget BoundedCount(QKULong count) const;
};
