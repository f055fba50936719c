#pragma once
// The archive of the older document format: a flat little-endian stream
// of packed values (no blocks of its own), read field after field in an
// order that depends only on the document's format version. Nothing writes
// this format.
//
// Values read past the end of the data take only the bytes that remain (at
// the end, none): the rest of the target keeps what it had, and nothing is
// raised. Readers that must know where the data ends test it themselves.
//
// Lengths of texts and memory blocks come from the file: one beyond the
// bytes left sets the archive's error CountTooLarge and reads nothing, so
// a reader of a damaged file allocates nothing for it and its loader sees
// the error (HasError) when it ends.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "CQKArch.h"
#include "CString.h"

class CPlenvarDoc;

class CArch : public CQKArch {
public:
    enum Mode { store = 0, load = 1 };

    // Opens the file (a UTF-8 path) for reading with mode 1, for writing
    // with 0; IsOpen tells whether it opened.
    CArch(char const* path, Mode mode);
    // Reads the caller's bytes in place; the caller keeps them alive until
    // the archive is gone and frees them afterwards. A negative length
    // counts as none.
    CArch(void* block, int length, Mode mode);

    CString const& GetPath() const { return m_path; }
    bool IsLoading() const { return m_loading; }
    CPlenvarDoc* GetDocument() const { return m_document; }
    void SetDocument(CPlenvarDoc* document) { m_document = document; }

    // One little-endian value of sizeof(Value) bytes; see above for the end
    // of the data.
    template <class Value>
    CArch& ReadValue(Value& value)
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        unsigned char bytes[sizeof(Value)];
        std::memcpy(bytes, &value, sizeof(Value));
        if (Read(bytes, sizeof(Value), IQKBaseFile::dtBytes) < sizeof(Value))
            m_shortRead = true;
        std::memcpy(&value, bytes, sizeof(Value));
        return *this;
    }

    // A length read from the file: true when that many bytes are left,
    // else the archive's error is set and the answer is false.
    bool CheckLength(std::int32_t length);
    // Whether some value met the end of the data before all its bytes: the
    // document's readers refuse such a record rather than go on with the
    // values the targets held.
    bool HasShortRead() const { return m_shortRead; }

private:
    CString m_path;
    CPlenvarDoc* m_document = nullptr;
    bool m_loading;
    bool m_shortRead = false;
};

// The primitive values of the format, each of its stored width: int32 and
// uint32 (also for the 32-bit long of the format), bytes and doubles.
inline CArch& operator>>(CArch& archive, std::int32_t& value) { return archive.ReadValue(value); }
inline CArch& operator>>(CArch& archive, std::uint32_t& value) { return archive.ReadValue(value); }
inline CArch& operator>>(CArch& archive, unsigned char& value) { return archive.ReadValue(value); }
inline CArch& operator>>(CArch& archive, char& value) { return archive.ReadValue(value); }
inline CArch& operator>>(CArch& archive, bool& value)
{
    unsigned char byte = value ? 1 : 0;
    archive.ReadValue(byte);
    value = byte != 0;
    return archive;
}
inline CArch& operator>>(CArch& archive, double& value) { return archive.ReadValue(value); }

// A text: int32 n, then n bytes without terminator. n <= 0 leaves the text
// as it was; an n beyond the bytes left reads nothing (see above).
CArch& operator>>(CArch& archive, CString& text);
// Nothing writes the format: no bytes.
CArch& operator<<(CArch& archive, CString& text);
