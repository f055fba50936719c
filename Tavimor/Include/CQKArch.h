#pragma once
// The archive: the one object through which every persistent thing is
// written and read. One archive serves one direction for its whole life (its
// store mode); every persistent class has a single Serialize that tests
// IsStoring() and writes or reads the same fields in the same order.
//
// The archive adds no bytes of its own: every stream operation goes to the
// wrapped stream, so its encoding is exactly the stream encoding, plus the
// optional block headers of its block-serializer part.
//
// Reading reports trouble through the error state of the block-serializer
// part (HasError, GetError, SetError, ClearError): readers that meet a count
// beyond the remaining bytes (CheckCountBeforeRead), an unknown class or an
// invalid value set it and stop reading that value; loaders test HasError()
// at the end and treat an error as a failed load. The block guard
// (CheckEndBlockBeforeRead) also throws CQKArchException, which loaders
// catch around the whole load. Writing reports a write, flush or close
// that did not complete the same way (WriteFailed): a saver closes the
// archive and treats HasError() as a failed save.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CQKBlockSerializer.h"
#include "CQKMemoryFile.h"
#include "IQKBaseFileStream.h"
#include "RTTIObject.h"

class IQKMemoryFile;

class CQKArch : public IQKBaseFileStream, public CQKBlockSerializer, public RTTIObject {
public:
    enum EQKStoreMode : QKULong {
        smStore = 0,  // write
        smLoad = 1,   // read
    };

    static constexpr QKULong kDefaultMemorySize = 5120;

    // Works on the caller's stream; never closes or deletes it on destruction.
    CQKArch(IQKBaseFileStream* stream, EQKStoreMode mode);
    // Owns a file for the path: created or emptied to store, read to load.
    // A null path opens a temporary file.
    CQKArch(wchar_t const* path, EQKStoreMode mode);
    // The same with a UTF-8 path.
    CQKArch(char const* path, EQKStoreMode mode);
    // Owns a memory file: without a buffer a new growable one (of `size`
    // bytes, kDefaultMemorySize when 0; growth step 4096); with a buffer,
    // that buffer at the given size (not growable, never freed here).
    CQKArch(void* buffer, QKULong size, EQKStoreMode mode);
    // Owns the memory file given (a window over a file, say).
    CQKArch(std::unique_ptr<CQKMemoryFile> memory, EQKStoreMode mode);
    // An archive over a caller's stream completes its pending block header;
    // one that owns its stream closes and deletes it.
    ~CQKArch() override;

    CQKArch(CQKArch const&) = delete;
    CQKArch& operator=(CQKArch const&) = delete;

    QK_DECLARE_RTTI(CQKArch);

    // The memory file of a memory archive, otherwise null. It takes no lock
    // per operation: use it on the archive's thread only.
    IQKMemoryFile* GetMemoryFile() const { return m_memoryFile; }

    // Forwarded to the stream.
    bool Lock(QKULong timeout) override;
    bool Unlock(QKULong count, QKULong* previousCount) override;
    bool IsLocked() const override;
    bool IsOpen() const override;
    bool IsEOF() const override;
    QKULong GetLength() const override;
    QKULong Read(void* buffer, QKULong size, EQKDataType type) override;
    QKULong Write(void const* buffer, QKULong size, EQKDataType type) override;
    wint_t GetChar() override;
    bool UngetChar(wchar_t character) override;
    bool PutChar(wchar_t character) override;
    QKULong ReadString(wchar_t* buffer, QKULong maxCount) override;
    QKULong WriteString(wchar_t const* text) override;
    bool Flush() override;
    bool Seek(QKLong offset, EQKSeekPosition origin) final;
    QKULong Tell() const final;
    QKULong GetOpenMode() const override;
    std::optional<QKULong> GetRemainingLength() const override;
    // Completes the pending block header, then closes the stream.
    void Close() override;
    // Storing: a write, flush or close that did not complete sets the error
    // WriteFailed (first error kept), and Flush answers false from then on.
    bool HasWriteFailed() const override;

    using IQKBaseFileStream::operator<<;
    using IQKBaseFileStream::operator>>;
    // As the stream's, but a count beyond the bytes left (or beyond the
    // innermost block) sets CountTooLarge and reads an empty string.
    IQKBaseFileStream& operator>>(std::string& value) override;
    IQKBaseFileStream& operator>>(std::wstring& value) override;
    // As the stream's; a memory archive takes the value straight from its
    // buffer, without the stream's general Read. Final and inline: readers
    // call them on an archive millions of times a page.
    IQKBaseFileStream& operator>>(bool& value) final { return ReadNumber<unsigned char>(value); }
    IQKBaseFileStream& operator>>(unsigned char& value) final { return ReadNumber<unsigned char>(value); }
    IQKBaseFileStream& operator>>(int& value) final { return ReadNumber<std::int32_t>(value); }
    IQKBaseFileStream& operator>>(unsigned int& value) final { return ReadNumber<std::uint32_t>(value); }
    IQKBaseFileStream& operator>>(double& value) final { return ReadNumber<double>(value); }
    // count numbers stored as doubles, as count reads of one would take
    // them; a memory archive holding them all copies them at once (a page
    // reads a hundred thousand zones of seven numbers each).
    // The next size bytes, taken and left in place, where a memory archive
    // holds them all (valid until the next read); null, nothing taken,
    // otherwise, when the caller reads them with Read.
    unsigned char const* TakeHeldBytes(QKULong size)
    {
        return m_directMemory != nullptr ? m_directMemory->TakeHeldUnshared(size) : nullptr;
    }
    void ReadDoubles(double* values, std::size_t count)
    {
        if (unsigned char const* bytes = TakeHeldBytes(static_cast<QKULong>(count * sizeof(double)))) {
            std::memcpy(values, bytes, count * sizeof(double));
            return;
        }
        for (std::size_t index = 0; index < count; ++index)
            *this >> values[index];
    }

    // Storing: a memory archive puts the value straight into its buffer,
    // without the stream's operator and the general Write; bytes and
    // failures are those of Write. Final and inline for the same reason as
    // the readers: a copy of a big page writes millions of numbers.
    IQKBaseFileStream& operator<<(bool value) final
    {
        return WriteNumber<unsigned char>(static_cast<unsigned char>(value ? 1 : 0), dtBytes);
    }
    IQKBaseFileStream& operator<<(unsigned char value) final { return WriteNumber<unsigned char>(value, dtBytes); }
    IQKBaseFileStream& operator<<(int value) final { return WriteNumber<std::int32_t>(value, dt32Bit); }
    IQKBaseFileStream& operator<<(unsigned int value) final { return WriteNumber<std::uint32_t>(value, dt32Bit); }
    IQKBaseFileStream& operator<<(double value) final { return WriteNumber<double>(value, dt64Bit); }

    // Loading: the next 32-bit number as operator>> would read it (0 when
    // fewer than four bytes are left), but left in place for the next read.
    QKLong PeekLong();

    // Loading: the pixels that pictures read through this archive may still
    // take. A few compressed bytes can declare a picture of any size, so the
    // pictures of one document (or one paste) together stay within
    // kPicturePixelBudget, 1 GiB in the working layout. Taking more than is
    // left sets PictureTooLarge and takes nothing: the load fails rather
    // than open without pictures that a save would then drop.
    static constexpr std::int64_t kPicturePixelBudget = std::int64_t{1} << 28;
    std::int64_t GetPicturePixelsLeft() const { return m_picturePixelsLeft; }
    // A load that goes on from another archive's passes on what that one
    // left, so that the parts of one document share one budget.
    void SetPicturePixelsLeft(std::int64_t pixels) { m_picturePixelsLeft = pixels; }
    bool TakePicturePixels(std::int64_t pixels);

    // Readers and writers of many records give a pulse every so many
    // records, between two of them, so that a long read or write can show
    // that it is alive (a progress window drawn). The pulse must not touch
    // what is read or written.
    static constexpr unsigned kRecordsPerPulse = 4096;
    using Pulse = std::function<void(CQKArch const&)>;
    void SetPulse(Pulse pulse) { m_pulse = std::move(pulse); }
    void GivePulse() const
    {
        if (m_pulse)
            m_pulse(*this);
    }

private:
    // A number stored as Stored, read from the memory file directly (0 when
    // fewer bytes than a whole value were left, as Read answers), or by the
    // stream's own reader when there is no such file. A document's read is
    // mostly numbers, millions of them: each one through the stream's
    // operator, then the general Read, cost several times the copy.
    template <class Stored, class Value>
    IQKBaseFileStream& ReadNumber(Value& value)
    {
        if (m_directMemory == nullptr)
            return IQKBaseFileStream::operator>>(value);
        Stored stored{};
        if (!m_directMemory->ReadWholeUnshared(stored))
            stored = Stored{};
        value = static_cast<Value>(stored);
        return *this;
    }
    template <class Stored, class Value>
    IQKBaseFileStream& WriteNumber(Value value, EQKDataType type)
    {
        if (m_directMemory == nullptr || !IsStoring())
            return IQKBaseFileStream::operator<<(value);
        Stored const stored = static_cast<Stored>(value);
        if (m_directMemory->WriteWholeUnshared(stored, type) < sizeof stored)
            SetError(EQKArchError::WriteFailed);
        return *this;
    }
    bool CheckStringCount();
    bool ReadWideInPlace(std::wstring& value);
    void NoteStreamFailure();

    std::unique_ptr<IQKBaseFileStream> m_ownedStream;
    IQKMemoryFile* m_memoryFile = nullptr;
    // The memory file when values are read from it directly (it is this
    // archive's own and unshared, on a little-endian host).
    CQKMemoryFile* m_directMemory = nullptr;
    std::int64_t m_picturePixelsLeft = kPicturePixelBudget;
    Pulse m_pulse;
};
