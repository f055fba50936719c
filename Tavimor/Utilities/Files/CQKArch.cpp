#include "CQKArch.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include <string_view>

#include "IQKFile.h"
#include "CQKFile.h"
#include "CQKMemoryFile.h"
#include "IQKMemoryFile.h"
#include "QKStreamEncoding.h"
#include "Utf16Text.h"

namespace {

bool IsStore(CQKArch::EQKStoreMode mode)
{
    return mode == CQKArch::smStore;
}

IQKBaseFileStream::EQKMode FileMode(CQKArch::EQKStoreMode mode)
{
    using S = IQKBaseFileStream;
    return IsStore(mode) ? S::omWrite | S::omBinary | S::omCreate : S::omRead | S::omBinary;
}

std::unique_ptr<IQKBaseFileStream> OpenFile(wchar_t const* path, CQKArch::EQKStoreMode mode)
{
    return IQKFile::Create(path, FileMode(mode));
}

std::unique_ptr<IQKBaseFileStream> OpenFile(char const* path, CQKArch::EQKStoreMode mode)
{
    if (path == nullptr)
        return OpenFile(static_cast<wchar_t const*>(nullptr), mode);
    // A path that is not valid UTF-8 names no file: the archive stays closed.
    std::wstring const wide = platform::text::Utf8ToWide(path).value_or(std::wstring());
    return OpenFile(wide.c_str(), mode);
}

std::unique_ptr<CQKMemoryFile> OpenMemory(void* buffer, QKULong size)
{
    if (buffer != nullptr)
        return std::make_unique<CQKMemoryFile>(buffer, size);
    return std::make_unique<CQKMemoryFile>(size != 0 ? size : CQKArch::kDefaultMemorySize, IQKMemoryFile::kDefaultGrowth);
}

} // namespace

QK_IMPLEMENT_RTTI(CQKArch, RTTIObject)

CQKArch::CQKArch(IQKBaseFileStream* stream, EQKStoreMode mode) : CQKBlockSerializer(stream, IsStore(mode)) {}

// The archive opened the file and is its only user (an archive serves one
// thread), so the file need not lock for each value.
CQKArch::CQKArch(wchar_t const* path, EQKStoreMode mode)
    : CQKBlockSerializer(OpenFile(path, mode).release(), IsStore(mode)), m_ownedStream(GetStream())
{
    if (auto* file = dynamic_cast<CQKFile*>(GetStream()))
        file->SetUnshared();
}

CQKArch::CQKArch(char const* path, EQKStoreMode mode)
    : CQKBlockSerializer(OpenFile(path, mode).release(), IsStore(mode)), m_ownedStream(GetStream())
{
    if (auto* file = dynamic_cast<CQKFile*>(GetStream()))
        file->SetUnshared();
}

CQKArch::CQKArch(void* buffer, QKULong size, EQKStoreMode mode) : CQKArch(OpenMemory(buffer, size), mode) {}

CQKArch::CQKArch(std::unique_ptr<CQKMemoryFile> memory, EQKStoreMode mode)
    : CQKBlockSerializer(memory.release(), IsStore(mode)),
      m_ownedStream(GetStream()),
      m_memoryFile(static_cast<IQKMemoryFile*>(GetStream()))
{
    // The archive is the memory file's only user (an archive serves one
    // thread), so the memory file need not lock for each value.
    if (m_memoryFile != nullptr)
        m_memoryFile->SetUnshared();
    auto* direct = dynamic_cast<CQKMemoryFile*>(m_memoryFile);
    if (direct == nullptr || !direct->IsUnshared())
        return;
    ReadDirectlyFrom(direct);
    if constexpr (qk_stream::kHostIsLittleEndian)
        m_directMemory = direct;
}

CQKArch::~CQKArch()
{
    if (m_ownedStream != nullptr)
        Close();
    else
        CloseBlockInfo();
}

void CQKArch::Close()
{
    CloseBlockInfo();
    if (GetStream() == nullptr)
        return;
    GetStream()->Close();
    NoteStreamFailure();
}

void CQKArch::NoteStreamFailure()
{
    if (IsStoring() && GetStream() != nullptr && GetStream()->HasWriteFailed())
        SetError(EQKArchError::WriteFailed);
}

bool CQKArch::HasWriteFailed() const
{
    return GetError() == EQKArchError::WriteFailed || (GetStream() != nullptr && GetStream()->HasWriteFailed());
}

bool CQKArch::Lock(QKULong timeout)
{
    return GetStream() != nullptr && GetStream()->Lock(timeout);
}

bool CQKArch::Unlock(QKULong count, QKULong* previousCount)
{
    return GetStream() != nullptr && GetStream()->Unlock(count, previousCount);
}

bool CQKArch::IsLocked() const
{
    return GetStream() != nullptr && GetStream()->IsLocked();
}

bool CQKArch::IsOpen() const
{
    return GetStream() != nullptr && GetStream()->IsOpen();
}

bool CQKArch::IsEOF() const
{
    return GetStream() == nullptr || GetStream()->IsEOF();
}

QKULong CQKArch::GetLength() const
{
    return GetStream() == nullptr ? 0 : GetStream()->GetLength();
}

QKULong CQKArch::Read(void* buffer, QKULong size, EQKDataType type)
{
    if (m_directMemory != nullptr && type != dtWideText)
        return m_directMemory->ReadUnshared(buffer, size, qk_stream::ValueWidth(type));
    return GetStream() == nullptr ? 0 : GetStream()->Read(buffer, size, type);
}

QKULong CQKArch::Write(void const* buffer, QKULong size, EQKDataType type)
{
    QKULong const written = GetStream() == nullptr ? 0 : GetStream()->Write(buffer, size, type);
    if (written < size && IsStoring())
        SetError(EQKArchError::WriteFailed);
    return written;
}

wint_t CQKArch::GetChar()
{
    return GetStream() == nullptr ? 0 : GetStream()->GetChar();
}

bool CQKArch::UngetChar(wchar_t character)
{
    return GetStream() != nullptr && GetStream()->UngetChar(character);
}

bool CQKArch::PutChar(wchar_t character)
{
    bool const put = GetStream() != nullptr && GetStream()->PutChar(character);
    if (!put && IsStoring())
        SetError(EQKArchError::WriteFailed);
    return put;
}

QKULong CQKArch::ReadString(wchar_t* buffer, QKULong maxCount)
{
    return GetStream() == nullptr ? 0 : GetStream()->ReadString(buffer, maxCount);
}

QKULong CQKArch::WriteString(wchar_t const* text)
{
    QKULong const written = GetStream() == nullptr ? 0 : GetStream()->WriteString(text);
    if (text != nullptr && written < std::wcslen(text) && IsStoring())
        SetError(EQKArchError::WriteFailed);
    return written;
}

bool CQKArch::Flush()
{
    bool const flushed = GetStream() != nullptr && GetStream()->Flush();
    if (!flushed && IsStoring())
        SetError(EQKArchError::WriteFailed);
    NoteStreamFailure();
    return flushed && !HasWriteFailed();
}

// Readers look ahead and come back (a record's ID, a string's count) some
// million times a page: the memory file answers them from its cursor.
bool CQKArch::Seek(QKLong offset, EQKSeekPosition origin)
{
    if (m_directMemory != nullptr && origin == spBegin)
        return m_directMemory->SeekUnshared(static_cast<QKULong>(std::max<QKLong>(offset, 0)));
    return GetStream() != nullptr && GetStream()->Seek(offset, origin);
}

QKULong CQKArch::Tell() const
{
    if (m_directMemory != nullptr)
        return m_directMemory->TellUnshared();
    return GetStream() == nullptr ? 0xFFFFFFFFu : GetStream()->Tell();
}

QKLong CQKArch::PeekLong()
{
    QKLong value = 0;
    if (m_directMemory != nullptr) {
        if (!m_directMemory->PeekWholeUnshared(value))
            value = 0;
        return value;
    }
    QKULong const at = Tell();
    *this >> value;
    Seek(static_cast<QKLong>(at), spBegin);
    return value;
}

QKULong CQKArch::GetOpenMode() const
{
    return GetStream() == nullptr ? 0 : GetStream()->GetOpenMode();
}

std::optional<QKULong> CQKArch::GetRemainingLength() const
{
    return GetStream() == nullptr ? std::optional<QKULong>(0) : GetStream()->GetRemainingLength();
}

// Looks at the count ahead without taking it. False (with CountTooLarge set
// and the count consumed) when it promises more than can come.
bool CQKArch::CheckStringCount()
{
    if (IsStoring())
        return true;
    std::uint32_t count = 0;
    // A page reads a hundred thousand texts: a count that the bytes after it
    // cover is looked at in place (the stream reads it again with the text),
    // without a read and a seek back through the stream.
    if (m_directMemory != nullptr && m_directMemory->PeekWholeUnshared(count) &&
        std::uint64_t{count} + sizeof count <= GetReadableLength())
        return true;
    QKULong const position = Tell();
    if (Read(&count, sizeof count, dt32Bit) != sizeof count) {
        Seek(static_cast<QKLong>(position), spBegin);
        return true;  // the stream's own reader handles a short count
    }
    if (CheckCountBeforeRead(count, 1)) {
        Seek(static_cast<QKLong>(position), spBegin);
        return true;
    }
    return false;
}

IQKBaseFileStream& CQKArch::operator>>(std::string& value)
{
    if (CheckStringCount())
        return IQKBaseFileStream::operator>>(value);
    value.clear();
    return *this;
}

// A text whose count and units the memory file holds at the cursor is read
// in place: as the stream's reader reads it (the units up to the first
// zero, all of them taken, a stray odd byte of the count left unread),
// without its scratch area, copies and calls through the stream; a page
// reads tens of thousands of names and notes. False, nothing read, for
// any other text (a count beyond the block or the bytes left included).
bool CQKArch::ReadWideInPlace(std::wstring& value)
{
    std::uint32_t count = 0;
    if (m_directMemory == nullptr || IsStoring() || !m_directMemory->PeekWholeUnshared(count) ||
        std::uint64_t{count} + sizeof count > GetReadableLength())
        return false;
    std::size_t const units = count / 2;
    unsigned char const* const held = m_directMemory->TakeHeldUnshared(sizeof count + 2 * units);
    if (held == nullptr)
        return false;
    value.resize(units);
    // Writes the terminator's own place at most, with a zero.
    value.resize(qk_stream::UnitsToWide(held + sizeof count, units, value.data()));
    return true;
}

IQKBaseFileStream& CQKArch::operator>>(std::wstring& value)
{
    if (ReadWideInPlace(value))
        return *this;
    if (CheckStringCount())
        return IQKBaseFileStream::operator>>(value);
    value.clear();
    return *this;
}

bool CQKArch::TakePicturePixels(std::int64_t pixels)
{
    if (pixels < 0 || pixels > m_picturePixelsLeft) {
        SetError(EQKArchError::PictureTooLarge);
        return false;
    }
    m_picturePixelsLeft -= pixels;
    return true;
}
