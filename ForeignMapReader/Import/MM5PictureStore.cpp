/*
 * Writes picture bytes to numbered files in one folder and hands back their paths. StoreReference
 * takes the bytes from the zip container and StoreBase64 from text; both end in Store, which makes
 * the folder when the first picture comes. The folder's path and count belong to the process, not
 * to a store object, and one mutex guards them. BeginImport therefore has to run before an
 * import's first picture, or its files join the previous folder.
 */
#include "MM5PictureStore.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "CBase64.h"
#include "MM5DocumentEntry.h"

namespace {

namespace fs = std::filesystem;

// The folder of this process's latest import and the pictures it holds.
struct PictureFolder {
    std::mutex mutex;
    std::string path;
    int count = 0;
};

PictureFolder& Folder()
{
    // Made once, at the first call, even when several threads arrive together.
    static PictureFolder folder;
    return folder;
}

std::string TemporaryRoot()
{
    // A relative TMPDIR is passed over. "/var/tmp//" becomes "/var/tmp", while a lone "/" stays.
    char const* tmp = std::getenv("TMPDIR");
    std::string root = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    return root;
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the loop goes on with the rest; an interrupted
        // call is repeated.
        ssize_t const written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

MM5PictureStore::MM5PictureStore(std::string archivePath) : m_archivePath(std::move(archivePath)) {}

std::string_view MM5PictureStore::Extension(std::string_view bytes)
{
    // A position past the end reads as 0, which no test below looks for, so short input needs no
    // length checks.
    auto const at = [&](std::size_t n) { return n < bytes.size() ? static_cast<unsigned char>(bytes[n]) : 0u; };
    if (bytes.empty())
        return {};
    if (at(0) == 'B' && at(1) == 'M')
        return ".bmp";
    if (at(0) == 'G' && at(1) == 'I')
        return ".gif";
    if (at(0) == 0xFF && at(1) == 0xD8)
        return ".jpg";
    if (at(1) == 'P' && at(2) == 'N')
        return ".png";
    if (at(0) == 0xD7 && at(1) == 0xCD)
        return ".wmf";
    if (at(41) == 'E' && at(42) == 'M')
        return ".emf";
    if (at(0) == 0x0A)
        return ".pcx";
    if (at(0) == 'I')
        return ".tif";
    return {};
}

void MM5PictureStore::BeginImport()
{
    PictureFolder& folder = Folder();
    std::lock_guard const lock(folder.mutex);
    if (!folder.path.empty()) {
        std::error_code ignored;
        fs::remove_all(folder.path, ignored);
    }
    folder.path.clear();
    folder.count = 0;
}

std::string MM5PictureStore::CurrentFolder()
{
    PictureFolder& folder = Folder();
    std::lock_guard const lock(folder.mutex);
    return folder.path;
}

std::string MM5PictureStore::StoreReference(std::string_view reference)
{
    if (reference.substr(0, kArchiveScheme.size()) != kArchiveScheme || m_archivePath.empty())
        return {};
    std::string const entry(reference.substr(kArchiveScheme.size()));
    std::string bytes;
    // A zero byte inside the name would end it early in c_str and ask for another entry.
    if (entry.empty() || entry.find('\0') != std::string::npos ||
        ReadArchiveEntry(m_archivePath.c_str(), entry.c_str(), bytes, kMaxPictureBytes, false) != EMM5EntryResult::Ok)
        return {};
    return Store(bytes);
}

std::string MM5PictureStore::StoreBase64(std::string_view text)
{
    // A group of three bytes more than the limit shows a picture too large.
    std::size_t const capacity =
        static_cast<std::size_t>(std::min<std::uint64_t>(CBase64::MaxDecodedLength(text.size()), kMaxPictureBytes + 3));
    std::string bytes(capacity, '\0');
    std::size_t const decoded =
        CBase64::DecodeInto(text.data(), text.size(), reinterpret_cast<unsigned char*>(bytes.data()), capacity);
    if (decoded == 0 || decoded > kMaxPictureBytes)
        return {};
    // Drops the unused zero bytes behind the picture, which would otherwise reach the file.
    bytes.resize(decoded);
    return Store(bytes);
}

std::string MM5PictureStore::Store(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kMaxPictureBytes)
        return {};
    PictureFolder& folder = Folder();
    // Held until the file is closed, so BeginImport cannot remove the folder during a write.
    std::lock_guard const lock(folder.mutex);
    if (folder.path.empty()) {
        // mkdtemp replaces the six X in place, so the pattern then holds the real path.
        std::string pattern = TemporaryRoot() + "/ventomap-pictures-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return {};
        folder.path = pattern;
    }
    std::string const path =
        folder.path + "/picture-" + std::to_string(++folder.count) + std::string(Extension(bytes));
    // O_EXCL makes an existing name an error instead of overwriting it; the number stays used up.
    int const descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return {};
    bool const written = WriteAll(descriptor, bytes);
    // Closed even after a failed write; an error reported only here also discards the file.
    bool const closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}
