/*
 * Packs, rewrites, lists and unpacks zip archives through minizip, for an archive in a file or in
 * memory. The public methods open a read or write handle and pass it to shared helpers that work
 * on one entry at a time, so both kinds of archive follow the same rules and differ only in the
 * I/O procedures behind the handle. A new archive file is built beside the old one and renamed
 * over it at the end; a changed archive in memory is built in a second stream and assigned back at
 * the end. When minizip opens nothing, the archive is tested for being validly empty before it is
 * reported as unreadable. Names read from an archive are checked before they become paths or block
 * names.
 */
#include "CZIPCompression.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "Utf16Text.h"
#include "ZipEntryName.h"

namespace {

namespace fs = std::filesystem;

// Size of the pieces in which entry data is read, written and copied. It must fit an unsigned int,
// since the minizip calls take their counts in that type.
constexpr std::size_t kChunk = 64 * 1024;
// Made on Unix, zip 2.0: readers then take the names as they are stored
// rather than converting them from a DOS code page, and the mode below.
constexpr uLong kMadeOnUnix = (3u << 8) | 20u;
// A Unix reader finds the file mode in the upper 16 bits of the external attributes: 0100644 is a
// regular file with rw-r--r--, and the shift gives 0x81A40000.
constexpr uLong kRegularFileMode = 0100644u << 16;
// Packed as they are: compressing them again gains nothing.
constexpr std::array<std::string_view, 8> kStoredExtensions = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};

// zipClose also writes the central directory, and its result is lost here. Code that finishes an
// archive therefore releases the handle and calls zipClose itself; this deleter serves the early
// returns, where the output is given up anyway.
struct ZipCloser {
    void operator()(void* file) const { zipClose(file, nullptr); }
};
struct UnzipCloser {
    void operator()(void* file) const { unzClose(file); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;
using UnzipHandle = std::unique_ptr<void, UnzipCloser>;

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int CompressionMethod(std::string_view storedName)
{
    // The comparison is case-sensitive: "a.tgz" is stored, while "a.TGZ" is deflated.
    bool const stored = std::any_of(kStoredExtensions.begin(), kStoredExtensions.end(),
                                    [&](std::string_view extension) { return EndsWith(storedName, extension); });
    return stored ? 0 : Z_DEFLATED;
}

// Fills in local time, which is what zip's DOS dates hold. Months count from 0 on both sides, but
// minizip gets the full year: a tm_year of 124 goes in as 2024.
void SetDosTime(std::time_t when, zip_fileinfo& info)
{
    std::tm local{};
    localtime_r(&when, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
}

// The inverse of SetDosTime: the year 2024 becomes a tm_year of 124, and the fields are read as
// local time.
std::time_t TimeOf(tm_unz const& date)
{
    std::tm local{};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    // A zip date does not say whether daylight saving time applied; -1 makes mktime work it out
    // for that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A file in the archive's folder that takes the new archive's bytes and
// replaces the archive only once they are complete; removed otherwise.
class ReplacementFile {
public:
    explicit ReplacementFile(fs::path const& archive) : m_archive(archive)
    {
        // The temporary file must be in the archive's own folder, because rename cannot cross file
        // systems. For "a/b.zip" the pattern is "a/.b.zip.XXXXXX"; a bare "b.zip" has no parent
        // path and uses ".".
        fs::path const folder = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
        std::string pattern = (folder / ("." + archive.filename().string() + ".XXXXXX")).string();
        int const descriptor = mkstemp(pattern.data());
        if (descriptor < 0)
            return;
        // mkstemp has created the file and so reserved the name; minizip opens it again by its
        // path, so the descriptor is not needed.
        close(descriptor);
        m_path = pattern;
    }
    // An empty path means that there is nothing to remove: either no file could be created or
    // Commit has already moved it.
    ~ReplacementFile()
    {
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    ReplacementFile(ReplacementFile const&) = delete;
    ReplacementFile& operator=(ReplacementFile const&) = delete;

    std::string const& Path() const { return m_path; }
    // Call this only after the zip handle was closed without error, since the central directory is
    // written then. If the rename fails the path is kept, so the destructor still removes the
    // temporary file and the old archive stays as it was.
    bool Commit()
    {
        if (m_path.empty() || std::rename(m_path.c_str(), m_archive.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    fs::path m_archive;
    std::string m_path;
};

// Starts an entry in the new archive. With `raw` set, minizip takes the bytes that follow as
// already compressed by `method`, and the entry must be closed with its size and checksum given.
// `large` reserves the zip64 fields in the local header, which has to be decided before any data
// is written.
EZipResult OpenEntry(void* zip, std::string const& name, zip_fileinfo const& info, int method, bool raw,
                     std::uint16_t flags, bool large)
{
    int const level = method == 0 ? 0 : Z_DEFAULT_COMPRESSION;
    // The negative window bits select a bare deflate stream without the zlib header, as the zip
    // format requires.
    int const result = zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                               level, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                               nullptr, 0, kMadeOnUnix, flags, large ? 1 : 0);
    return result == ZIP_OK ? EZipResult::Ok : EZipResult::WriteFailed;
}

// The size is narrowed to unsigned, so a caller must pass pieces; the callers here stay within
// kChunk.
EZipResult Write(void* zip, char const* bytes, std::size_t size)
{
    return zipWriteInFileInZip(zip, bytes, static_cast<unsigned>(size)) == ZIP_OK ? EZipResult::Ok
                                                                                   : EZipResult::WriteFailed;
}

// Adds one entry from a file or from the bytes held in the entry. A source file is examined and
// opened before the entry is started, so one that cannot be opened leaves no entry behind. An
// explicit modification time wins; otherwise a file gives its own and bytes get the current time.
EZipResult AddEntry(void* zip, CZipEntry const& entry)
{
    std::string const name = zip_entry_name::Stored(entry.name);
    zip_fileinfo info{};
    std::time_t modified = entry.modified.value_or(std::time(nullptr));
    std::ifstream in;
    std::uint64_t size = entry.bytes.size();
    if (entry.file) {
        struct stat status {};
        // stat follows links, so a link to a regular file is accepted, while a folder, pipe or
        // device is refused.
        if (stat(entry.file->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return EZipResult::CannotReadSource;
        modified = entry.modified.value_or(status.st_mtime);
        size = static_cast<std::uint64_t>(status.st_size);
        in.open(*entry.file, std::ios::binary);
        if (!in)
            return EZipResult::CannotReadSource;
    }
    SetDosTime(modified, info);
    info.external_fa = kRegularFileMode;
    // The four-byte size fields reserve 0xFFFFFFFF as the sign that the real size is in the zip64
    // field, so 4294967295 bytes already count as large and one byte less does not.
    if (EZipResult const opened = OpenEntry(zip, name, info, CompressionMethod(name), false,
                                            zip_entry_name::kUtf8Flag, size >= 0xFFFFFFFFu);
        opened != EZipResult::Ok)
        return opened;
    EZipResult result = EZipResult::Ok;
    if (!entry.file) {
        for (std::size_t at = 0; result == EZipResult::Ok && at < entry.bytes.size(); at += kChunk)
            result = Write(zip, entry.bytes.data() + at, std::min(kChunk, entry.bytes.size() - at));
    } else {
        std::vector<char> buffer(kChunk);
        while (result == EZipResult::Ok && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read usually comes up short and sets the end and fail flags, yet its bytes
            // still count. A file of 100000 bytes gives 65536, then 34464, and then the loop ends.
            if (in.gcount() > 0)
                result = Write(zip, buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        // Reaching the end also stops the loop, so only badbit tells a read error from a normal
        // end.
        if (result == EZipResult::Ok && in.bad())
            result = EZipResult::CannotReadSource;
    }
    // The entry is closed even after a failure, but the first error is the one returned.
    bool const closed = zipCloseFileInZip(zip) == ZIP_OK;
    return result != EZipResult::Ok ? result : closed ? EZipResult::Ok : EZipResult::WriteFailed;
}

// minizip's file procedures over a memory stream, which is the "file".
struct MemoryStreamIO {
    // The name passed to zipOpen2_64 is ignored: the stream is the opaque pointer itself, and a
    // null one would mean that the open failed.
    static voidpf Open(voidpf opaque, void const*, int)
    {
        return opaque;
    }
    // An archive opened with APPEND_STATUS_CREATE is only written, so there is nothing to read
    // back.
    static uLong Read(voidpf, voidpf, void*, uLong)
    {
        return 0;
    }
    static uLong Write(voidpf, voidpf stream, void const* bytes, uLong size)
    {
        return static_cast<uLong>(static_cast<CZQKMemoryFile*>(stream)->Write(bytes, size));
    }
    static ZPOS64_T Tell(voidpf, voidpf stream)
    {
        return static_cast<CZQKMemoryFile*>(stream)->Tell();
    }
    // minizip goes back to an entry's local header to fill in the checksum and sizes once the data
    // is written, so seeking has to work on the stream. It expects 0 for success.
    static long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        auto const from = origin == ZLIB_FILEFUNC_SEEK_SET   ? CZQKMemoryFile::eBegin
                          : origin == ZLIB_FILEFUNC_SEEK_CUR ? CZQKMemoryFile::eCurrent
                                                             : CZQKMemoryFile::eEnd;
        return static_cast<CZQKMemoryFile*>(stream)->Seek(static_cast<long long>(offset), from) ? 0 : -1;
    }
    // Leaves the stream open, as it belongs to the caller, who takes the finished archive from it
    // after zipClose.
    static int Close(voidpf, voidpf)
    {
        return 0;
    }
    static int Error(voidpf, voidpf stream)
    {
        return static_cast<CZQKMemoryFile*>(stream)->IsOpen() ? 0 : 1;
    }
};

// minizip's file procedures reading an archive held in memory.
struct MemorySourceIO {
    // A view of the archive and the read position in it. The bytes are not copied, so their owner
    // must keep them in place while the handle is open.
    struct Source {
        std::string_view bytes;
        std::size_t position = 0;
    };

    static voidpf Open(voidpf opaque, void const*, int)
    {
        return opaque;
    }
    static uLong Read(voidpf, voidpf stream, void* bytes, uLong size)
    {
        auto* source = static_cast<Source*>(stream);
        // The position may lie past the end, and clamping it keeps the subtraction from wrapping.
        // With 100 bytes, position 90 leaves 10 and position 150 leaves 0.
        std::size_t const left = source->bytes.size() - std::min(source->position, source->bytes.size());
        std::size_t const count = std::min<std::size_t>(size, left);
        std::memcpy(bytes, source->bytes.data() + source->position, count);
        source->position += count;
        return static_cast<uLong>(count);
    }
    static uLong Write(voidpf, voidpf, void const*, uLong)
    {
        return 0;
    }
    static ZPOS64_T Tell(voidpf, voidpf stream)
    {
        return static_cast<Source*>(stream)->position;
    }
    // As in a file, a seek past the end succeeds and reads there find
    // nothing, so an archive reads alike from a file and from memory.
    static long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        auto* source = static_cast<Source*>(stream);
        ZPOS64_T const from = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                              : origin == ZLIB_FILEFUNC_SEEK_CUR ? source->position
                                                                 : source->bytes.size();
        ZPOS64_T const to = from + offset;
        // The offset is unsigned, so a sum that wrapped comes out below its start: 100 plus 2^64 -
        // 10 gives 90 and is refused. The upper bound keeps the position well within size_t.
        if (to < from || to > std::numeric_limits<std::size_t>::max() / 2)
            return -1;
        source->position = static_cast<std::size_t>(to);
        return 0;
    }
    static int Close(voidpf, voidpf)
    {
        return 0;
    }
    static int Error(voidpf, voidpf)
    {
        return 0;
    }
};

// minizip's file procedures of one of the memory "files" above.
template <typename IO>
zlib_filefunc64_def ProceduresOf(void* opaque)
{
    // Each Open returns `opaque` as the stream, and the other procedures cast it back without a
    // check. It must therefore point to the type that IO expects and outlive the minizip handle.
    zlib_filefunc64_def procedures{};
    procedures.zopen64_file = IO::Open;
    procedures.zread_file = IO::Read;
    procedures.zwrite_file = IO::Write;
    procedures.ztell64_file = IO::Tell;
    procedures.zseek64_file = IO::Seek;
    procedures.zclose_file = IO::Close;
    procedures.zerror_file = IO::Error;
    procedures.opaque = opaque;
    return procedures;
}

// How far from the end the end record may start: its 22 bytes and the
// longest comment.
constexpr std::size_t kEndRecord = 22;
// 22 + 65535 = 65557 bytes: the comment length is a two-byte field, so the end record of an
// archive with nothing behind it starts within this tail.
constexpr std::size_t kEndSearch = kEndRecord + 0xFFFF;

// The comment length of an end record, its last two bytes.
std::size_t CommentLength(std::string_view endRecord)
{
    // The low byte comes first: 0x05 followed by 0x01 gives 0x0105, or 261. The casts to unsigned
    // char keep bytes from 0x80 up from being sign-extended. The caller must pass at least 22
    // bytes.
    return static_cast<unsigned char>(endRecord[20]) | static_cast<std::size_t>(static_cast<unsigned char>(endRecord[21])) << 8;
}

// minizip takes the last end record signature of the archive's tail and
// reads an archive whose record was cut after it as one without entries
// (or without its comment): the record must be whole.
bool EndRecordIsWhole(std::string_view tail)
{
    std::size_t const at = tail.rfind("PK\x05\x06");
    if (at == std::string_view::npos || tail.size() - at < kEndRecord)
        return false;
    // At least the stated comment must follow the record, and more may. In a tail of 30 bytes with
    // the signature at 5, 30 - 5 - 22 = 3 bytes are left, so a stated length of 3 passes and 4
    // fails.
    return tail.size() - at - kEndRecord >= CommentLength(tail.substr(at, kEndRecord));
}

// Returns null for a file that cannot be read, has no whole end record or is not accepted by
// minizip. As that includes a valid archive without entries, callers ask IsEmptyArchive before
// they report an error.
void* OpenArchiveFile(fs::path const& archive)
{
    std::ifstream in(archive, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    std::streamoff const size = in.tellg();
    // Only the tail is read: a file of 100000 bytes is read from 34443 on, one of 1000 bytes from
    // its start.
    std::streamoff const start = size - std::min<std::streamoff>(size, static_cast<std::streamoff>(kEndSearch));
    std::string tail(static_cast<std::size_t>(size - start), '\0');
    in.seekg(start);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return in && EndRecordIsWhole(tail) ? unzOpen64(archive.c_str()) : nullptr;
}

// An archive held in memory, open for reading as long as it lives.
class MemoryUnzip {
public:
    explicit MemoryUnzip(std::string_view bytes) : m_source{bytes}
    {
        zlib_filefunc64_def procedures = ProceduresOf<MemorySourceIO>(&m_source);
        // The same test as for a file, on the same length of tail. If it fails the handle stays
        // null, which callers see through Get.
        if (EndRecordIsWhole(bytes.substr(bytes.size() - std::min(bytes.size(), kEndSearch))))
            m_handle.reset(unzOpen2_64("memory", &procedures));
    }
    // minizip holds the address of m_source, so an object of this class must stay where it was
    // built; deleting the copy also rules out a move.
    MemoryUnzip(MemoryUnzip const&) = delete;
    MemoryUnzip& operator=(MemoryUnzip const&) = delete;

    void* Get() const { return m_handle.get(); }

private:
    MemorySourceIO::Source m_source;
    // Declared after m_source so that it is destroyed first, while the source it reads from still
    // exists.
    UnzipHandle m_handle;
};

// The stored name, whole: a name with a NUL in it is kept with its NUL,
// so the extraction can refuse it.
EZipResult CurrentEntry(void* unzip, unz_file_info64& info, std::string& storedName)
{
    // The first call only learns the length of the name, the second fills a buffer of exactly that
    // size. Taking the length from the header rather than from a terminator is what preserves a
    // NUL inside the name.
    if (unzGetCurrentFileInfo64(unzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return EZipResult::Damaged;
    storedName.assign(info.size_filename, '\0');
    if (info.size_filename > 0 && unzGetCurrentFileInfo64(unzip, &info, storedName.data(), info.size_filename,
                                                          nullptr, 0, nullptr, 0) != UNZ_OK)
        return EZipResult::Damaged;
    return EZipResult::Ok;
}

// minizip opens no archive without entries, though such an archive (its
// end record alone, perhaps with a comment) is valid: it is recognised
// here from its first bytes and its size.
bool IsEmptyArchive(std::string_view start, std::uintmax_t size)
{
    if (size < kEndRecord || size > kEndSearch || start.size() < kEndRecord)
        return false;
    // Bytes 8 to 15 hold the two entry counts and the size of the central directory, all zero in
    // an empty archive. The literal needs its explicit length, since it would otherwise end at its
    // first NUL. The size must match exactly: a file of 27 bytes has to state a comment of 5.
    return start.compare(0, 4, "PK\x05\x06") == 0 && start.substr(8, 8) == std::string_view("\0\0\0\0\0\0\0\0", 8) &&
           CommentLength(start.substr(0, kEndRecord)) == size - kEndRecord;
}

bool IsEmptyArchive(fs::path const& archive)
{
    std::error_code error;
    std::uintmax_t const size = fs::file_size(archive, error);
    if (error)
        return false;
    std::ifstream in(archive, std::ios::binary);
    std::string start(kEndRecord, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than 22 bytes sets the fail flag in the read and so does not count as empty.
    return in && IsEmptyArchive(start, size);
}

bool IsDirectory(std::string_view storedName)
{
    // Zip marks a folder entry only by the slash at the end of its name.
    return !storedName.empty() && storedName.back() == '/';
}

// Every entry in order, until the visitor answers other than Ok.
template <typename Visit>
EZipResult ForEachEntry(void* unzip, Visit visit)
{
    // The visitor is called with its entry as the current one of `unzip`, so it can open and read
    // it directly. It must close the entry again before it returns and must not move to another
    // one.
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(unzip, &global) != UNZ_OK)
        return EZipResult::Damaged;
    for (ZPOS64_T n = 0; n < global.number_entry; ++n) {
        int const moved = n == 0 ? unzGoToFirstFile(unzip) : unzGoToNextFile(unzip);
        if (moved != UNZ_OK)
            return EZipResult::Damaged;
        unz_file_info64 info{};
        std::string storedName;
        if (EZipResult const read = CurrentEntry(unzip, info, storedName); read != EZipResult::Ok)
            return read;
        if (EZipResult const visited = visit(info, storedName); visited != EZipResult::Ok)
            return visited;
    }
    return EZipResult::Ok;
}

// Moves an entry's compressed bytes over without inflating them, so its packed data stays byte for
// byte the same. On failure the new entry is left open: the zip handle's deleter deals with it,
// and the callers discard the output.
EZipResult CopyRaw(void* unzip, void* zip, unz_file_info64 const& info, std::string const& storedName)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(unzip, &method, &level, 1) != UNZ_OK)
        return EZipResult::Damaged;
    zip_fileinfo copy{};
    // A nonzero dosDate makes minizip ignore the separate date fields, so the stored time is
    // carried over without a conversion.
    copy.dosDate = info.dosDate;
    copy.internal_fa = info.internal_fa;
    copy.external_fa = info.external_fa;
    EZipResult result = OpenEntry(zip, storedName, copy, method, true,
                                  static_cast<std::uint16_t>(info.flag & zip_entry_name::kUtf8Flag),
                                  info.uncompressed_size >= 0xFFFFFFFFu);
    std::vector<char> buffer(kChunk);
    std::uint64_t copied = 0;
    while (result == EZipResult::Ok) {
        int const count = unzReadCurrentFile(unzip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0)
            result = EZipResult::Damaged;
        if (count <= 0)
            break;
        copied += static_cast<std::uint64_t>(count);
        if (copied > info.compressed_size)
            result = EZipResult::Damaged;
        else
            result = Write(zip, buffer.data(), static_cast<std::size_t>(count));
    }
    unzCloseCurrentFile(unzip);
    if (result != EZipResult::Ok)
        return result;
    // minizip sees only compressed bytes in raw mode, so the uncompressed size and the checksum
    // have to come from the source's own record.
    return zipCloseFileInZipRaw64(zip, info.uncompressed_size, info.crc) == ZIP_OK ? EZipResult::Ok
                                                                                   : EZipResult::WriteFailed;
}

// The folder parts and file name of an entry; none for a name that could
// leave the base folder.
std::optional<std::vector<std::string>> SafeParts(std::string_view storedName)
{
    // A backslash is refused because it may be meant as a separator, and a NUL because a path
    // would end there.
    if (storedName.empty() || storedName.front() == '/' || storedName.find('\\') != std::string_view::npos ||
        storedName.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty and "." parts are dropped: "a/./b//c.txt" gives a, b and c.txt. A ".." is refused
    // wherever it stands, even in "a/../b", which would stay inside. The loop still runs when
    // start equals the size, where it finds an empty part, and ends when start goes beyond it.
    while (start <= storedName.size()) {
        std::size_t const end = std::min(storedName.find('/', start), storedName.size());
        std::string_view const part = storedName.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

// Every file entry in order; a folder entry is passed over, unless its
// name could leave the base.
template <typename Extract>
EZipResult ForEachFileEntry(void* unzip, Extract extract)
{
    return ForEachEntry(unzip, [&](unz_file_info64 const& info, std::string const& storedName) {
        // No folder is made for a folder entry itself; folders appear when a file inside them is
        // unpacked, so an empty one leaves no trace.
        if (IsDirectory(storedName))
            return SafeParts(storedName) ? EZipResult::Ok : EZipResult::UnsafeName;
        return extract(info, storedName);
    });
}

// Makes each folder below the base that is missing; a part that is there
// as anything but a real folder (a link above all) is refused.
EZipResult MakeFolders(fs::path& at, std::vector<std::string> const& parts)
{
    // On entry `at` is the base, and on success it is the path of the file. With base "out" and
    // parts a, b and c.txt, the loop checks or makes out/a and out/a/b, and the result is
    // out/a/b/c.txt. The parts must not be empty, which SafeParts ensures.
    for (std::size_t n = 0; n + 1 < parts.size(); ++n) {
        at /= parts[n];
        std::error_code error;
        // symlink_status looks at the link itself. A plain status would follow it, and files could
        // then be written outside the base.
        fs::file_status const status = fs::symlink_status(at, error);
        if (fs::is_symlink(status))
            return EZipResult::UnsafeName;
        if (fs::exists(status)) {
            if (!fs::is_directory(status))
                return EZipResult::CannotWrite;
            continue;
        }
        if (!fs::create_directory(at, error))
            return EZipResult::CannotWrite;
    }
    at /= parts.back();
    return EZipResult::Ok;
}

// The parts of an entry's name as it is unpacked, an old marked file
// name restored to the name it was packed under.
EZipResult UnpackedParts(unz_file_info64 const& info, std::string const& storedName, std::vector<std::string>& parts)
{
    std::optional<std::vector<std::string>> safe = SafeParts(storedName);
    if (!safe)
        return EZipResult::UnsafeName;
    parts = *std::move(safe);
    // SafeParts refuses an empty name, so front() has a character to look at.
    if (!(info.flag & zip_entry_name::kUtf8Flag) && storedName.front() == '!') {
        std::string const restored = platform::text::WideToUtf8(zip_entry_name::Restored(parts.back(), false));
        // Restoring produces text that SafeParts has not seen, so a separator or ".." that appears
        // only now has to be refused here.
        if (restored.empty() || restored.find('/') != std::string::npos || restored == "..")
            return EZipResult::UnsafeName;
        parts.back() = restored;
    }
    return EZipResult::Ok;
}

// Reads the current entry through `take(bytes, count)`, stopping it at its
// stated size or the limit.
template <typename Take>
EZipResult Inflate(void* unzip, unz_file_info64 const& info, std::uint64_t limit, Take take)
{
    // The stated size is refused before any data is read. It is only a claim, though, so the bytes
    // that really arrive are counted below as well.
    if (info.uncompressed_size > limit)
        return EZipResult::TooLarge;
    if (unzOpenCurrentFile(unzip) != UNZ_OK)
        return EZipResult::Damaged;
    std::vector<char> buffer(kChunk);
    std::uint64_t total = 0;
    EZipResult result = EZipResult::Ok;
    while (result == EZipResult::Ok) {
        int const count = unzReadCurrentFile(unzip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count < 0)
            result = EZipResult::Damaged;
        if (count <= 0)
            break;
        total += static_cast<std::uint64_t>(count);
        // Checked before `take` gets the piece, so it never receives more than the stated size or
        // the limit. An entry stating 1000 bytes that inflates to 65536 is stopped without passing
        // any on.
        if (total > info.uncompressed_size || total > limit) {
            result = EZipResult::TooLarge;
            break;
        }
        result = take(buffer.data(), static_cast<std::size_t>(count));
    }
    // The checksum is checked only once the entry was read to its end.
    int const closed = unzCloseCurrentFile(unzip);
    // A stream that ends early is not caught by the checksum, but its total differs from the
    // stated size.
    if (result == EZipResult::Ok && (closed != UNZ_OK || total != info.uncompressed_size))
        result = EZipResult::Damaged;
    return result;
}

EZipResult WriteAll(int descriptor, char const* bytes, std::size_t count)
{
    // write may accept only a part: if 40000 of 65536 bytes are taken, the next call passes the
    // other 25536. When a signal interrupts the call, `written` does not change and the same bytes
    // are tried again.
    for (std::size_t written = 0; written < count;) {
        ssize_t const now = ::write(descriptor, bytes + written, count - written);
        if (now < 0 && errno != EINTR)
            return EZipResult::CannotWrite;
        if (now > 0)
            written += static_cast<std::size_t>(now);
    }
    return EZipResult::Ok;
}

EZipResult ExtractEntry(void* unzip, unz_file_info64 const& info, std::string const& storedName, fs::path const& base,
                        std::uint64_t limit, std::vector<fs::path>* written)
{
    std::vector<std::string> parts;
    if (EZipResult const named = UnpackedParts(info, storedName, parts); named != EZipResult::Ok)
        return named;
    // Inflate checks this too, but only after the folders are made and the target is truncated.
    // Refusing here leaves the disk untouched.
    if (info.uncompressed_size > limit)
        return EZipResult::TooLarge;
    fs::path target = base;
    if (EZipResult const made = MakeFolders(target, parts); made != EZipResult::Ok)
        return made;
    // MakeFolders has checked only the folders. O_NOFOLLOW makes open fail with ELOOP when the
    // file name itself is a link, which is then reported as an unsafe name.
    int const descriptor = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno == ELOOP ? EZipResult::UnsafeName : EZipResult::CannotWrite;
    EZipResult result = Inflate(unzip, info, limit, [&](char const* bytes, std::size_t count) {
        return WriteAll(descriptor, bytes, count);
    });
    // close can be the first call to report a failed write, so its result counts unless there is
    // an earlier error.
    if (close(descriptor) != 0 && result == EZipResult::Ok)
        result = EZipResult::CannotWrite;
    if (result != EZipResult::Ok) {
        // O_TRUNC has already emptied a file that was there before, so what is left after a
        // failure is at best partial and is removed.
        std::remove(target.c_str());
        return result;
    }
    if (written != nullptr)
        written->push_back(target);
    return EZipResult::Ok;
}

// Unpacks the current entry into a new block, which with the blocks before
// it stays within the limit. The block grows with what inflates rather
// than with what the entry claims.
EZipResult ExtractBlock(void* unzip, unz_file_info64 const& info, std::string const& storedName,
                        std::uint64_t& remaining, std::vector<SZipMemoryBlock>& blocks)
{
    std::vector<std::string> parts;
    if (EZipResult const named = UnpackedParts(info, storedName, parts); named != EZipResult::Ok)
        return named;
    SZipMemoryBlock block;
    // Joins the parts with "/", so a block's name has the cleaned form: "./a//b" becomes "a/b".
    for (std::string const& part : parts)
        block.name += (block.name.empty() ? L"" : L"/") + zip_entry_name::Restored(part, true);
    // An entry may claim gigabytes, but no more than 64 KiB is reserved up front.
    block.bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>({info.uncompressed_size, remaining, kChunk})));
    EZipResult const result = Inflate(unzip, info, remaining, [&](char const* bytes, std::size_t count) {
        block.bytes.append(bytes, count);
        return EZipResult::Ok;
    });
    if (result != EZipResult::Ok)
        return result;
    // `remaining` is shared by all entries of one extraction. With a limit of 1000, a block of 600
    // bytes leaves 400, so a following entry of 500 is refused as too large.
    remaining -= block.bytes.size();
    blocks.push_back(std::move(block));
    return EZipResult::Ok;
}

EZipResult ListEntries(void* unzip, std::vector<SZipListedEntry>& entries)
{
    // Lists folder entries too, and does not apply SafeParts, so a name can be listed that the
    // extraction will refuse.
    return ForEachEntry(unzip, [&](unz_file_info64 const& info, std::string const& storedName) {
        SZipListedEntry listed;
        listed.utf8Flag = (info.flag & zip_entry_name::kUtf8Flag) != 0;
        listed.storedName = storedName;
        listed.name = zip_entry_name::Restored(storedName, listed.utf8Flag);
        listed.directory = IsDirectory(storedName);
        listed.compressedSize = info.compressed_size;
        listed.size = info.uncompressed_size;
        listed.modified = TimeOf(info.tmu_date);
        entries.push_back(std::move(listed));
        return EZipResult::Ok;
    });
}

// Copies the source archive into the new one entry by entry: an entry
// named like a new one is replaced by it, every other is copied raw, and
// the new names follow.
EZipResult Rewrite(void* unzip, void* zip, std::vector<CZipEntry> const& entries)
{
    // New names are compared in their stored form. Each old name is restored and stored again
    // before the search, so that an old entry written in another form still matches. With old
    // entries a, b, b and d and new ones b and c, the result is a, the new b, d and c.
    std::vector<std::string> names;
    for (CZipEntry const& entry : entries)
        names.push_back(zip_entry_name::Stored(entry.name));
    std::vector<bool> added(entries.size(), false);
    EZipResult const copied = ForEachEntry(unzip, [&](unz_file_info64 const& info, std::string const& storedName) {
        bool const utf8 = (info.flag & zip_entry_name::kUtf8Flag) != 0;
        std::string const asNew = zip_entry_name::Stored(zip_entry_name::Restored(storedName, utf8));
        auto const match = std::find(names.begin(), names.end(), asNew);
        // A folder entry is copied even if its name matches, because a new entry replaces only
        // files.
        if (match == names.end() || IsDirectory(storedName))
            return CopyRaw(unzip, zip, info, storedName);
        std::size_t const index = static_cast<std::size_t>(match - names.begin());
        if (added[index])
            return EZipResult::Ok;  // a second old entry of that name goes with the first
        added[index] = true;
        return AddEntry(zip, entries[index]);
    });
    if (copied != EZipResult::Ok)
        return copied;
    // Entries that replaced an old one were written in its place; the others go to the end in the
    // order given.
    for (std::size_t n = 0; n < entries.size(); ++n)
        if (!added[n])
            if (EZipResult const appended = AddEntry(zip, entries[n]); appended != EZipResult::Ok)
                return appended;
    return EZipResult::Ok;
}

}  // namespace


EZipResult CZIPCompression::CreateArchive(fs::path const& archive, std::vector<CZipEntry> const& entries) const
{
    ReplacementFile replacement(archive);
    if (replacement.Path().empty())
        return EZipResult::CannotCreate;
    {
        // The handle lives in an inner scope and is gone before Commit. On an early return it is
        // also destroyed before `replacement`, so the temporary file is closed before it is
        // removed.
        ZipHandle zip(zipOpen64(replacement.Path().c_str(), APPEND_STATUS_CREATE));
        if (!zip)
            return EZipResult::CannotCreate;
        for (CZipEntry const& entry : entries)
            if (EZipResult const added = AddEntry(zip.get(), entry); added != EZipResult::Ok)
                return added;
        // release comes first so that the deleter does not close the handle a second time. The
        // result matters because the central directory is written here, and a full disk may show
        // only now.
        if (zipClose(zip.release(), nullptr) != ZIP_OK)
            return EZipResult::WriteFailed;
    }
    return replacement.Commit() ? EZipResult::Ok : EZipResult::CannotCreate;
}

std::size_t CZIPCompression::InitialMemoryCapacity(std::vector<CZipEntry> const& entries)
{
    std::uint64_t total = 0;
    for (CZipEntry const& entry : entries) {
        // A file that cannot be read adds nothing; packing it fails later.
        std::error_code error;
        std::uintmax_t const size = entry.file ? fs::file_size(*entry.file, error) : entry.bytes.size();
        total += error ? 0 : size;
    }
    // Adds a tenth to the input size for headers and directory records: 1000 bytes of input give a
    // capacity of 1100. It is only a starting size.
    return static_cast<std::size_t>(static_cast<double>(total) * 1.1);
}

// Writes into the caller's open stream. After a failure the stream may hold part of an archive, so
// its content is of use only if the result is Ok.
EZipResult CZIPCompression::CreateArchive(CZQKMemoryFile& archive, std::vector<CZipEntry> const& entries) const
{
    if (!archive.IsOpen())
        return EZipResult::CannotCreate;
    zlib_filefunc64_def procedures = ProceduresOf<MemoryStreamIO>(&archive);
    ZipHandle zip(zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &procedures));
    if (!zip)
        return EZipResult::CannotCreate;
    for (CZipEntry const& entry : entries)
        if (EZipResult const added = AddEntry(zip.get(), entry); added != EZipResult::Ok)
            return added;
    return zipClose(zip.release(), nullptr) == ZIP_OK ? EZipResult::Ok : EZipResult::WriteFailed;
}

EZipResult CZIPCompression::ModifyArchive(fs::path const& archive, std::vector<CZipEntry> const& entries) const
{
    UnzipHandle unzip(OpenArchiveFile(archive));
    // An archive without entries has nothing to carry over, so it is simply created anew.
    if (!unzip)
        return IsEmptyArchive(archive) ? CreateArchive(archive, entries) : EZipResult::CannotOpen;
    ReplacementFile replacement(archive);
    if (replacement.Path().empty())
        return EZipResult::CannotCreate;
    {
        ZipHandle zip(zipOpen64(replacement.Path().c_str(), APPEND_STATUS_CREATE));
        if (!zip)
            return EZipResult::CannotCreate;
        // The old archive is read while the replacement is written; the two are separate files, so
        // the old one stays complete until Commit.
        if (EZipResult const rewritten = Rewrite(unzip.get(), zip.get(), entries); rewritten != EZipResult::Ok)
            return rewritten;
        if (zipClose(zip.release(), nullptr) != ZIP_OK)
            return EZipResult::WriteFailed;
    }
    return replacement.Commit() ? EZipResult::Ok : EZipResult::CannotCreate;
}

EZipResult CZIPCompression::ListArchive(fs::path const& archive, std::vector<SZipListedEntry>& entries) const
{
    entries.clear();
    UnzipHandle unzip(OpenArchiveFile(archive));
    if (!unzip)
        return IsEmptyArchive(archive) ? EZipResult::Ok : EZipResult::CannotOpen;
    return ListEntries(unzip.get(), entries);
}

// The limit applies to each entry by itself, not to their sum. Files unpacked before a failure
// stay on disk, and `written`, if given, names them.
EZipResult CZIPCompression::ExtractArchive(fs::path const& archive, fs::path const& base,
                                           std::vector<fs::path>* written, std::uint64_t entryLimit) const
{
    UnzipHandle unzip(OpenArchiveFile(archive));
    if (!unzip)
        return IsEmptyArchive(archive) ? EZipResult::Ok : EZipResult::CannotOpen;
    std::error_code error;
    fs::create_directories(base, error);
    // The error of create_directories is not looked at, since what matters is whether the base is
    // a folder now. An empty archive has returned above without creating it.
    if (!fs::is_directory(base, error))
        return EZipResult::CannotWrite;
    return ForEachFileEntry(unzip.get(), [&](unz_file_info64 const& info, std::string const& storedName) {
        return ExtractEntry(unzip.get(), info, storedName, base, entryLimit, written);
    });
}

EZipResult CZIPCompression::ModifyArchive(std::string& archive, std::vector<CZipEntry> const& entries) const
{
    MemoryUnzip unzip(archive);
    // Room for the old archive as it is plus the estimate for the new entries.
    CZQKMemoryFile target(InitialMemoryCapacity(entries) + archive.size());
    if (!unzip.Get()) {
        if (!IsEmptyArchive(archive, archive.size()))
            return EZipResult::CannotOpen;
        if (EZipResult const made = CreateArchive(target, entries); made != EZipResult::Ok)
            return made;
    } else {
        zlib_filefunc64_def procedures = ProceduresOf<MemoryStreamIO>(&target);
        ZipHandle zip(zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &procedures));
        if (!zip)
            return EZipResult::CannotCreate;
        if (EZipResult const rewritten = Rewrite(unzip.Get(), zip.get(), entries); rewritten != EZipResult::Ok)
            return rewritten;
        if (zipClose(zip.release(), nullptr) != ZIP_OK)
            return EZipResult::WriteFailed;
    }
    // Done last, because `unzip` reads directly from `archive`; on every earlier return the
    // caller's string is unchanged.
    archive.assign(target.Written());
    return EZipResult::Ok;
}

EZipResult CZIPCompression::ListArchive(std::string const& archive, std::vector<SZipListedEntry>& entries) const
{
    entries.clear();
    MemoryUnzip unzip(archive);
    if (!unzip.Get())
        return IsEmptyArchive(archive, archive.size()) ? EZipResult::Ok : EZipResult::CannotOpen;
    return ListEntries(unzip.Get(), entries);
}

// Here the limit covers all blocks together, as they are held in memory at the same time.
EZipResult CZIPCompression::ExtractArchive(std::string const& archive, std::vector<SZipMemoryBlock>& blocks,
                                           std::uint64_t limit) const
{
    blocks.clear();
    MemoryUnzip unzip(archive);
    if (!unzip.Get())
        return IsEmptyArchive(archive, archive.size()) ? EZipResult::Ok : EZipResult::CannotOpen;
    std::uint64_t remaining = limit;
    EZipResult const result =
        ForEachFileEntry(unzip.Get(), [&](unz_file_info64 const& info, std::string const& storedName) {
            return ExtractBlock(unzip.Get(), info, storedName, remaining, blocks);
        });
    // All or nothing: blocks finished before the failure are dropped too, so the caller never gets
    // a partial set.
    if (result != EZipResult::Ok)
        blocks.clear();
    return result;
}
