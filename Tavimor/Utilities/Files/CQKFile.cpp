/*
 * Wraps a C library FILE in a lockable object that handles raw values, wide text and characters.
 * Typed writes gather in m_pending, and other operations on the stream call SendPending first, so
 * that bytes keep their order. Characters are UTF-8 in the file and UTF-16 units outside, with
 * half a pair waiting in m_pendingHighSurrogate or m_pendingLowSurrogate. Methods that take the
 * guard rely on unguarded helpers such as CloseHandle and GetCharLocked. The name and mode outlive
 * the handle, so a closed file can still be removed or moved.
 */
#include "CQKFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "FileSystemPath.h"
#include "IQKThreadManager.h"
#include "QKFileOps.h"
#include "QKPathWrap.h"
#include "QKStreamEncoding.h"
#include "QKSyncGuard.h"
#include "Utf16Text.h"

namespace {

constexpr QKULong kClosedPosition = 0xFFFFFFFFu;
// Typed writes gather up to this many bytes before they go to the stream.
constexpr std::size_t kPendingBytes = 64 * 1024;
using platform::text::IsHighSurrogate;
using platform::text::IsLowSurrogate;
using platform::text::kReplacementCharacter;

// The C library mode text for a set of mode bits.
std::string ModeText(QKULong mode)
{
    std::string text;
    // omCreate decides first: "w" empties an existing file, while "r" and "r+" need one to exist.
    // omCreate with omRead and omBinary gives "w+b".
    if ((mode & IQKBaseFileStream::omCreate) != 0)
        text = (mode & IQKBaseFileStream::omRead) != 0 ? "w+" : "w";
    else
        text = (mode & IQKBaseFileStream::omWrite) != 0 ? "r+" : "r";
    if ((mode & IQKBaseFileStream::omBinary) != 0) text += 'b';
    return text;
}

// Scratch space for unit conversions: on the stack for short texts.
class UnitScratch {
public:
    explicit UnitScratch(std::size_t bytes)
    {
        // Up to 256 two-byte units fit the 512 bytes on the stack; 257 go to the heap.
        if (bytes > m_local.size()) m_heap.resize(bytes);
    }
    unsigned char* data() { return m_heap.empty() ? m_local.data() : m_heap.data(); }

private:
    std::array<unsigned char, 512> m_local;
    std::vector<unsigned char> m_heap;
};

}  // namespace

// The file's lock for one operation, unless the file is unshared.
class CQKFile::OperationGuard : public QKOptionalSyncGuard {
public:
    explicit OperationGuard(const CQKFile& file) : QKOptionalSyncGuard(file.m_unshared ? nullptr : file.m_mutex.get()) {}
};

// ---- Construction -------------------------------------------------------

CQKFile::CQKFile(std::unique_ptr<IQKSyncObject> mutex) : CQKSingleLock(mutex.get(), false), m_mutex(std::move(mutex)) {}

// The base class is initialised before m_mutex, so it gets the raw pointer before the move empties
// the argument.
CQKFile::CQKFile() : CQKFile(IQKThreadManager::GetInstance().CreateMutex(false)) {}

CQKFile::CQKFile(const wchar_t* path, EQKMode mode) : CQKFile()
{
    Open(path, mode);
}

CQKFile::CQKFile(const char* path, EQKMode mode) : CQKFile()
{
    // A null path means a temporary file, whereas a path that cannot be converted from UTF-8 opens
    // nothing and leaves the object closed.
    if (path == nullptr) {
        Open(nullptr, mode);
        return;
    }
    if (const auto wide = platform::text::Utf8ToWide(path)) Open(wide->c_str(), mode);
}

CQKFile::~CQKFile()
{
    // The last bytes go out before a temporary file is deleted. ReleaseSyncObject has to run while
    // m_mutex still exists, because the base class was given its raw pointer.
    CloseHandle();
    ForgetTemporary();
    ReleaseSyncObject();
}

std::unique_ptr<IQKFile> IQKFile::Create(const wchar_t* path, EQKMode mode)
{
    // The object is returned even when opening failed, so callers have to ask IsOpen.
    return std::make_unique<CQKFile>(path, mode);
}

bool IQKFile::Rename(const wchar_t* from, const wchar_t* to)
{
    if (from == nullptr || to == nullptr) return false;
    const auto systemFrom = platform::filesystem::ToFileSystem(from);
    const auto systemTo = platform::filesystem::ToFileSystem(to);
    return systemFrom && systemTo && QKMoveFile(*systemFrom, *systemTo);
}

bool IQKFile::Remove(const wchar_t* path)
{
    return path != nullptr && QK_ONE_PARAM_PATH_FUNC(&std::remove, path) == 0;
}

// ---- Opening and closing -------------------------------------------------

bool CQKFile::Open(const wchar_t* path, EQKMode mode)
{
    OperationGuard guard(*this);
    CloseHandle();
    // A temporary file is no longer needed once the object moves on.
    ForgetTemporary();
    // Cleared only now, because closing the old file can still record a failed write.
    // ForgetTemporary also had to come first, as it needs the old mode and name.
    m_writeFailed = false;
    if (path == nullptr) return OpenTemporary(mode);
    m_openMode = mode;
    m_file = QK_FOPEN_WRAP(path, ModeText(mode).c_str());
    if (m_file != nullptr) m_fileName = path;
    return IsOpen();
}

bool CQKFile::OpenTemporary(EQKMode mode)
{
    m_openMode = mode | omCreate | omTemporary;
    std::string systemPath;
    const int descriptor = QKCreateTemporaryFile(systemPath);
    if (descriptor < 0) return false;
    const auto widePath = platform::filesystem::FromFileSystem(systemPath);
    m_file = widePath ? fdopen(descriptor, ModeText(m_openMode).c_str()) : nullptr;
    // Without a successful fdopen the descriptor still belongs to this method, so it closes it and
    // deletes the file by the system path, which is known even when the wide path is not.
    if (m_file == nullptr) {
        close(descriptor);
        unlink(systemPath.c_str());
        return false;
    }
    m_fileName = *widePath;
    return true;
}

void CQKFile::Close()
{
    OperationGuard guard(*this);
    CloseHandle();
}

// Sends the gathered bytes first, so that a replacement character lands behind them. The name and
// mode stay, since Remove, SaveAs and ForgetTemporary use them after closing.
void CQKFile::CloseHandle()
{
    if (m_file == nullptr) return;
    SendPending();
    // A first half of a character that never got its second half.
    if (m_pendingHighSurrogate != 0) PutCodePoint(kReplacementCharacter);
    // Buffered bytes go out here: a failure is a failed write.
    if (std::fclose(m_file) != 0) m_writeFailed = true;
    m_file = nullptr;
    m_knownSize.reset();
    m_pendingHighSurrogate = 0;
    m_pendingLowSurrogate = 0;
}

// Clearing the flag keeps a second call from deleting a file created later under the same name.
void CQKFile::ForgetTemporary()
{
    if ((m_openMode & omTemporary) != 0 && m_fileName) QK_ONE_PARAM_PATH_FUNC(&std::remove, m_fileName->c_str());
    m_openMode &= ~static_cast<QKULong>(omTemporary);
}

void CQKFile::SetUnshared()
{
    // The mutex is taken one last time, so a running operation ends before the flag changes. From
    // then on the file must stay with one thread at a time.
    OperationGuard guard(*this);
    m_unshared = true;
}

bool CQKFile::Remove()
{
    OperationGuard guard(*this);
    if (!m_fileName) return false;
    CloseHandle();
    m_openMode &= ~static_cast<QKULong>(omTemporary);
    return IQKFile::Remove(m_fileName->c_str());
}

// Closes the file and does not reopen it. If the move fails, the old name and the temporary flag
// stay; if it succeeds, dropping omTemporary keeps the destructor from deleting the saved file.
bool CQKFile::SaveAs(const wchar_t* path)
{
    OperationGuard guard(*this);
    if (path == nullptr || !m_fileName) return false;
    CloseHandle();
    // The move replaces a file at path in one step; removing that file
    // first would lose it whenever the move then failed.
    if (!IQKFile::Rename(m_fileName->c_str(), path)) return false;
    m_fileName = path;
    m_openMode &= ~static_cast<QKULong>(omCreate | omTemporary);
    return true;
}

// ---- State ----------------------------------------------------------------

bool CQKFile::IsOpen() const
{
    return m_file != nullptr;
}

bool CQKFile::IsEOF() const
{
    OperationGuard guard(*this);
    SendPending();
    // The end indicator is set by a read that ran into the end, so merely standing there does not
    // count.
    return m_file != nullptr && std::feof(m_file) != 0;
}

QKULong CQKFile::GetLength() const
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return 0;
    const long position = std::ftell(m_file);
    if (position < 0 || std::fseek(m_file, 0, SEEK_END) != 0) return 0;
    const long length = std::ftell(m_file);
    std::fseek(m_file, position, SEEK_SET);
    return length < 0 ? 0 : static_cast<QKULong>(length);
}

std::optional<QKULong> CQKFile::GetRemainingLength() const
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return QKULong{0};
    // The size on disk, without seeking (which would drop the read buffer).
    // Data still in the write buffer always ends at the position, so the
    // end of the data is the larger of the two.
    const long position = std::ftell(m_file);
    if (position < 0) return std::nullopt;
    // The size is cached until a write or a close resets it, which spares repeated fstat calls.
    // Pipes and other non-regular files have no size to give.
    if (!m_knownSize) {
        struct stat info {};
        if (fstat(fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        m_knownSize = info.st_size;
    }
    // With 100 bytes on disk, position 40 leaves 60, and position 120 with unflushed data leaves
    // 0. A remainder too large for 32 bits is reported as 0xFFFFFFFF.
    const auto end = std::max<long long>(*m_knownSize, position);
    return static_cast<QKULong>(std::min<long long>(end - position, 0xFFFFFFFFLL));
}

QKULong CQKFile::GetOpenMode() const
{
    return m_openMode;
}

const wchar_t* CQKFile::GetFileName() const
{
    return m_fileName ? m_fileName->c_str() : nullptr;
}

bool CQKFile::Flush()
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return false;
    if (std::fflush(m_file) == 0) return true;
    m_writeFailed = true;
    return false;
}

bool CQKFile::HasWriteFailed() const
{
    OperationGuard guard(*this);
    // Gathered bytes are sent so that their result counts. Bytes still in the C library's buffer
    // can fail later, in Flush or Close. The flag stays set until the next Open.
    SendPending();
    return m_writeFailed;
}

QKULong CQKFile::Written(std::size_t written, std::size_t wanted) const
{
    if (written < wanted) m_writeFailed = true;
    return static_cast<QKULong>(written);
}

bool CQKFile::Seek(QKLong offset, EQKSeekPosition origin)
{
    // Indexed by origin, so the order has to match spBegin, spCurrent and spEnd.
    static constexpr int kOrigins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr || origin > spEnd) return false;
    // A waiting half of a pair belongs to the old position, so it is dropped and not written.
    m_pendingLowSurrogate = 0;
    m_pendingHighSurrogate = 0;
    return std::fseek(m_file, offset, kOrigins[origin]) == 0;
}

QKULong CQKFile::Tell() const
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return kClosedPosition;
    const long position = std::ftell(m_file);
    return position < 0 ? kClosedPosition : static_cast<QKULong>(position);
}

// ---- Typed reading and writing --------------------------------------------

QKULong CQKFile::Read(void* buffer, QKULong size, EQKDataType type)
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr || buffer == nullptr) return 0;
    if (type == dtWideText) return ReadWide(static_cast<wchar_t*>(buffer), size);
    const auto got = static_cast<QKULong>(std::fread(buffer, 1, size, m_file));
    // Ten bytes read as four-byte values return 0, although the stream has moved on by ten.
    const std::size_t width = qk_stream::ValueWidth(type);
    if (width == 1) return got;
    // A value cut short stays as read, unconverted, and counts for nothing.
    if (got % width != 0) return 0;
    qk_stream::ToLittleEndian(static_cast<unsigned char*>(buffer), got, width);
    return got;
}

// Must run before other use of m_file, or the gathered bytes would lose their place. It is const
// because queries such as Tell need it too. The buffer is emptied even after a short write, and
// only m_writeFailed keeps the loss.
void CQKFile::SendPending() const
{
    if (m_pendingSize == 0 || m_file == nullptr) return;
    Written(std::fwrite(m_pending.get(), 1, m_pendingSize, m_file), m_pendingSize);
    m_pendingSize = 0;
}

QKULong CQKFile::Write(const void* buffer, QKULong size, EQKDataType type)
{
    OperationGuard guard(*this);
    if (m_file == nullptr || buffer == nullptr) return 0;
    m_knownSize.reset();
    const std::size_t width = type == dtWideText ? 1 : qk_stream::ValueWidth(type);
    // Ten bytes of four-byte values are cut to eight.
    const std::size_t whole = size - size % width;
    if (type != dtWideText && (width == 1 || qk_stream::kHostIsLittleEndian)) {
        // With 65000 bytes gathered there is room for 536, so a write of 600 sends them and starts
        // the buffer anew. A write of 64 KiB or more bypasses the buffer, which is empty by then,
        // so the order holds.
        if (whole > kPendingBytes - m_pendingSize) SendPending();
        if (whole >= kPendingBytes) return Written(std::fwrite(buffer, 1, whole, m_file), whole);
        if (!m_pending) m_pending = std::make_unique<unsigned char[]>(kPendingBytes);
        unsigned char* target = m_pending.get() + m_pendingSize;
        qk_stream::CopyValueBytes(target, buffer, whole);
        m_pendingSize += whole;
        // The bytes are gathered here, not yet written; a later failure shows in HasWriteFailed.
        return static_cast<QKULong>(whole);
    }
    SendPending();
    if (type == dtWideText) return WriteWide(static_cast<const wchar_t*>(buffer), size);
    std::vector<unsigned char> swapped(static_cast<const unsigned char*>(buffer),
                                       static_cast<const unsigned char*>(buffer) + whole);
    qk_stream::SwapValues(swapped.data(), whole, width);
    return Written(std::fwrite(swapped.data(), 1, whole, m_file), whole);
}

// The size counts wchar_t bytes, while the file has two bytes per unit. With a four-byte wchar_t,
// 40 bytes are ten units: 20 file bytes are read and 40 is returned. WriteWide counts the same
// way.
QKULong CQKFile::ReadWide(wchar_t* buffer, QKULong size)
{
    const std::size_t units = size / sizeof(wchar_t);
    UnitScratch scratch(units * 2);
    const std::size_t got = std::fread(scratch.data(), 1, units * 2, m_file);
    qk_stream::UnitsToWide(scratch.data(), got / 2, buffer);
    return static_cast<QKULong>(2 * got);
}

QKULong CQKFile::WriteWide(const wchar_t* buffer, QKULong size)
{
    const std::size_t units = size / sizeof(wchar_t);
    UnitScratch scratch(units * 2);
    qk_stream::WideToUnits(buffer, units, scratch.data());
    return 2 * Written(std::fwrite(scratch.data(), 1, units * 2, m_file), units * 2);
}

// ---- Characters: UTF-8 in the file, UTF-16 units in memory -----------------

wint_t CQKFile::GetChar()
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return 0;
    return GetCharLocked();
}

// Decodes one UTF-8 sequence. A character above 0xFFFF gives its high half now and leaves the low
// half for the next call. Malformed input yields the replacement character, so WEOF means only
// that no byte was left.
wint_t CQKFile::GetCharLocked()
{
    if (m_pendingLowSurrogate != 0) {
        const wchar_t low = m_pendingLowSurrogate;
        m_pendingLowSurrogate = 0;
        return static_cast<wint_t>(low);
    }
    const int first = std::getc(m_file);
    if (first == EOF) return WEOF;
    const platform::text::Utf8Lead lead = platform::text::ReadUtf8Lead(static_cast<unsigned char>(first));
    if (!lead.valid) return kReplacementCharacter;
    char32_t codePoint = lead.bits;
    for (int index = 0; index < lead.continuations; ++index) {
        const int next = std::getc(m_file);
        if (next == EOF || (next & 0xC0) != 0x80) {
            // The byte that broke the sequence starts the next character.
            if (next != EOF) std::ungetc(next, m_file);
            return kReplacementCharacter;
        }
        // Six bits are added per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | static_cast<char32_t>(next & 0x3F);
    }
    if (!platform::text::IsUtf8Scalar(codePoint, lead.continuations)) return kReplacementCharacter;
    if (codePoint < 0x10000) return static_cast<wint_t>(codePoint);
    // For 0x1F600 the difference is 0xF600: its low ten bits give 0xDE00, the rest 0xD83D.
    m_pendingLowSurrogate = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    return static_cast<wint_t>(0xD800 + ((codePoint - 0x10000) >> 10));
}

bool CQKFile::UngetChar(wchar_t character)
{
    OperationGuard guard(*this);
    SendPending();
    return m_file != nullptr && UngetCharLocked(character);
}

// Undoes GetCharLocked. A low half goes back to m_pendingLowSurrogate, and a high half returned
// after it is joined with it, so that the whole character goes back as UTF-8. A high half alone
// goes back as the replacement character.
bool CQKFile::UngetCharLocked(wchar_t character)
{
    const auto unit = static_cast<std::uint32_t>(character);
    if (IsLowSurrogate(unit) && m_pendingLowSurrogate == 0) {
        m_pendingLowSurrogate = character;
        return true;
    }
    char32_t codePoint = unit;
    if (IsHighSurrogate(unit) && m_pendingLowSurrogate != 0) {
        codePoint = platform::text::CombineSurrogates(unit, static_cast<std::uint32_t>(m_pendingLowSurrogate));
        m_pendingLowSurrogate = 0;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit) || unit > 0x10FFFF) {
        codePoint = kReplacementCharacter;
    }
    unsigned char bytes[4];
    // The last byte is pushed first, since ungetc hands bytes back in reverse order. The C
    // standard promises room for just one byte, so a refusal is reported.
    for (std::size_t index = platform::text::EncodeUtf8(codePoint, bytes); index > 0; --index) {
        if (std::ungetc(bytes[index - 1], m_file) == EOF) return false;
    }
    return true;
}

bool CQKFile::PutChar(wchar_t character)
{
    OperationGuard guard(*this);
    SendPending();
    return m_file != nullptr && PutCharLocked(character);
}

// Holds a high half until the next character decides its fate: 0xD83D and 0xDE00 become one
// four-byte sequence, 0xD83D and A become the replacement character and A. For a high half, true
// means held, not written.
bool CQKFile::PutCharLocked(wchar_t character)
{
    const auto unit = static_cast<std::uint32_t>(character);
    const wchar_t high = m_pendingHighSurrogate;
    m_pendingHighSurrogate = 0;
    if (high != 0 && IsLowSurrogate(unit)) return PutCodePoint(platform::text::CombineSurrogates(static_cast<std::uint32_t>(high), unit));
    if (high != 0 && !PutCodePoint(kReplacementCharacter)) return false;
    if (IsHighSurrogate(unit)) {
        // Written together with the second half that follows.
        m_pendingHighSurrogate = character;
        return true;
    }
    if (IsLowSurrogate(unit) || unit > 0x10FFFF) return PutCodePoint(kReplacementCharacter);
    return PutCodePoint(unit);
}

bool CQKFile::PutCodePoint(char32_t codePoint)
{
    unsigned char bytes[4];
    const std::size_t count = platform::text::EncodeUtf8(codePoint, bytes);
    m_knownSize.reset();
    return Written(std::fwrite(bytes, 1, count, m_file), count) == count;
}

// Returns the units accepted, without the terminating zero. A high half at the end counts although
// it is still held.
QKULong CQKFile::WriteString(const wchar_t* text)
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr || text == nullptr) return 0;
    QKULong written = 0;
    for (; text[written] != L'\0'; ++written) {
        if (!PutCharLocked(text[written])) break;
    }
    return written;
}

// Returns the units stored plus one for the terminator, so an empty line gives 1 and the end of
// the file 0. From ab, CR, LF, cd the first call returns 3 and takes both line-end characters, the
// second returns 3 for cd, the third 0.
QKULong CQKFile::ReadString(wchar_t* buffer, QKULong maxCount)
{
    OperationGuard guard(*this);
    SendPending();
    if (m_file == nullptr) return 0;
    if (buffer == nullptr || maxCount == 0) return MeasureLine();
    wint_t character = GetCharLocked();
    if (character == WEOF) return 0;
    QKULong stored = 0;
    for (; character != WEOF; character = GetCharLocked()) {
        if (character == L'\n') break;
        if (character == L'\r') {
            const wint_t next = GetCharLocked();
            if (next != WEOF && next != L'\n') UngetCharLocked(static_cast<wchar_t>(next));
            break;
        }
        // Tested after the line ends, so that ab with a maxCount of 3 still takes the newline
        // behind it.
        if (stored + 1 >= maxCount) {
            // No room: the character stays in the stream for the next read.
            UngetCharLocked(static_cast<wchar_t>(character));
            break;
        }
        buffer[stored++] = static_cast<wchar_t>(character);
    }
    buffer[stored] = L'\0';
    return stored + 1;
}

// Counts the line as ReadString would with enough room, then restores the position and the waiting
// low half, so the next ReadString gets the same line.
QKULong CQKFile::MeasureLine()
{
    const long start = std::ftell(m_file);
    const wchar_t pendingLow = m_pendingLowSurrogate;
    QKULong count = 0;
    wint_t character = GetCharLocked();
    const bool atEnd = character == WEOF;
    for (; character != WEOF && character != L'\n' && character != L'\r'; character = GetCharLocked()) ++count;
    if (start >= 0) std::fseek(m_file, start, SEEK_SET);
    m_pendingLowSurrogate = pendingLow;
    return atEnd ? 0 : count + 1;
}
