/*
 * Reads and writes PNG thumbnails in the user's shared cache, with one file name per picture URI.
 * KeyOf turns a path and its stat values into the key the other methods take. Find and HasFailed
 * go through ReadCurrent, which accepts an entry only if the URI and time in its texts match the
 * key; Store and StoreFailure go through Write, which puts those same texts in. The class keeps
 * nothing but the folder name, so what it knows of a picture lies on disk, and an empty folder
 * name switches it off.
 */
#include "CKQThumbnailCache.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "GYPngThumbnail.h"

namespace thumbnail_cache {

constexpr char kUriKey[] = "Thumb::URI";
constexpr char kModifiedKey[] = "Thumb::MTime";
// The convention's folder of failures, one sub-folder per program.
constexpr char kFailFolder[] = "fail/ventomap";

// Takes over a string allocated by GLib and frees it. Null becomes an empty string, which KeyOf
// then treats as a failure.
std::string Take(gchar* text)
{
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// A folder of the user's own; one made here is private.
bool MakeFolder(std::string const& folder)
{
    // A folder that exists keeps its mode. Just one level is made, so the parent must be there
    // already; Write therefore goes from the top down.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    return false;
}

bool WriteAll(int file, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const step = ::write(file, bytes.data() + written, bytes.size() - written);
        // A signal may interrupt the call before anything is written, and a write may take only
        // part of the bytes; both go round again. A result of 0 ends the loop as a failure, as it
        // would otherwise repeat without progress.
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

}  // namespace thumbnail_cache

std::string CKQThumbnailCache::UserFolder()
{
    char const* cache = std::getenv("XDG_CACHE_HOME");
    // The convention takes only an absolute setting.
    if (cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/thumbnails";
    // Reached also when XDG_CACHE_HOME is set but relative; such a value is ignored rather than
    // resolved against the working directory.
    char const* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/thumbnails";
    return std::string();
}

std::optional<CKQThumbnailCache::SKey> CKQThumbnailCache::KeyOf(std::string const& path, std::int64_t modified,
                                                                  std::int64_t size)
{
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    // GLib returns null for a path it cannot turn into a URI; Take makes that empty and the file
    // gets no key.
    std::string uri = thumbnail_cache::Take(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (uri.empty())
        return std::nullopt;
    return SKey{path, std::move(uri), modified, size};
}

CKQThumbnailCache::CKQThumbnailCache(std::string folder) : m_folder(std::move(folder)) {}

std::string CKQThumbnailCache::FileOf(SKey const& key, char const* size) const
{
    // The checksum is 32 hexadecimal digits of the URI, not of the picture's contents, so a
    // changed picture keeps its file name and its new thumbnail replaces the old one.
    std::string const name =
        thumbnail_cache::Take(g_compute_checksum_for_string(G_CHECKSUM_MD5, key.uri.c_str(), -1));
    return m_folder + "/" + size + "/" + name + ".png";
}

std::optional<GYPngThumbnail::SPicture> CKQThumbnailCache::ReadCurrent(SKey const& key, char const* size,
                                                                       int maxSide) const
{
    // Callers check IsEnabled first, since an empty folder name would give a path such as
    // "/normal/" under the root. O_NOFOLLOW refuses an entry that is itself a symbolic link.
    int const file = ::open(FileOf(key, size).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<GYPngThumbnail::SPicture> read;
    // The check is made on the open descriptor, so it concerns the very file that is read even if
    // the name is replaced meanwhile.
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode))
        read = GYPngThumbnail::ReadFile(file, maxSide, true);
    ::close(file);
    if (!read)
        return std::nullopt;
    auto const uri = read->texts.find(thumbnail_cache::kUriKey);
    auto const modified = read->texts.find(thumbnail_cache::kModifiedKey);
    // The URI is compared as well because the file name is only a checksum of it. Times are
    // compared as text: for a key time of 1700, an entry with "1700" is current and one with
    // "1700.5" counts as stale.
    if (uri == read->texts.end() || uri->second != key.uri || modified == read->texts.end() ||
        modified->second != std::to_string(key.modified))
        return std::nullopt;
    return read;
}

GYSurfacePtr CKQThumbnailCache::Find(SKey const& key, int maxSide) const
{
    if (!IsEnabled())
        return nullptr;
    // The larger one serves when the normal one is missing.
    for (char const* size : {"normal", "large"}) {
        // A stale or unreadable normal entry leads on to the large one too, which must pass the
        // same checks.
        if (std::optional<GYPngThumbnail::SPicture> read = ReadCurrent(key, size, maxSide))
            return std::move(read->picture);
    }
    return nullptr;
}

bool CKQThumbnailCache::Store(SKey const& key, cairo_surface_t* thumbnail, int fileWidth, int fileHeight) const
{
    if (thumbnail == nullptr)
        return false;
    // The thumbnail's own size is not checked here, so the caller must have fitted it already. The
    // time is written by the same std::to_string that ReadCurrent compares with.
    return Write(key, "normal", thumbnail,
                 {
                     {thumbnail_cache::kUriKey, key.uri},
                     {thumbnail_cache::kModifiedKey, std::to_string(key.modified)},
                     {"Thumb::Size", std::to_string(key.size)},
                     {"Thumb::Image::Width", std::to_string(fileWidth)},
                     {"Thumb::Image::Height", std::to_string(fileHeight)},
                     {"Software", "Ventomap"},
                 });
}

bool CKQThumbnailCache::StoreFailure(SKey const& key) const
{
    // The pixel's contents do not matter: HasFailed asks just whether a current entry exists.
    GYSurfacePtr const pixel = GYNewWorkingSurface(1, 1);
    if (!pixel)
        return false;
    return Write(key, thumbnail_cache::kFailFolder, pixel.get(),
                 {
                     {thumbnail_cache::kUriKey, key.uri},
                     {thumbnail_cache::kModifiedKey, std::to_string(key.modified)},
                     {"Software", "Ventomap"},
                 });
}

bool CKQThumbnailCache::HasFailed(SKey const& key) const
{
    // Once the picture's modification time changes, the texts no longer match and the answer turns
    // false, so the file can be tried again.
    return IsEnabled() && ReadCurrent(key, thumbnail_cache::kFailFolder, 1).has_value();
}

bool CKQThumbnailCache::Write(SKey const& key, char const* size, cairo_surface_t* picture,
                              std::vector<std::pair<std::string, std::string>> const& texts) const
{
    // The added slash keeps the test to whole folder names: with "/c/thumbnails" as the folder,
    // "/c/thumbnails/a.png" is refused and "/c/thumbnails2/a.png" is not.
    if (!IsEnabled() || key.path.compare(0, m_folder.size() + 1, m_folder + "/") == 0)
        return false;
    // Encoded before any folder is made, so a picture that cannot be encoded leaves nothing on
    // disk.
    std::optional<std::string> const bytes = GYPngThumbnail::Encode(picture, texts);
    if (!bytes)
        return false;
    std::string const target = FileOf(key, size);
    // The folders down to the file's, each private when made here.
    std::string const cacheHome = m_folder.substr(0, m_folder.rfind('/'));
    if (!thumbnail_cache::MakeFolder(cacheHome) || !thumbnail_cache::MakeFolder(m_folder))
        return false;
    std::string const folder = target.substr(0, target.rfind('/'));
    // For "fail/ventomap" the first round ends at the slash after "fail" and makes that folder;
    // the second finds no slash, makes the whole path and stops. "normal" needs one round.
    for (std::size_t end = folder.find('/', m_folder.size() + 1);; end = folder.find('/', end + 1)) {
        if (!thumbnail_cache::MakeFolder(folder.substr(0, end)))
            return false;
        if (end == std::string::npos)
            break;
    }
    // Readers never see half a file: written under a name of its own
    // (mkstemp makes it 0600), then renamed over the old one.
    std::vector<char> temporary(target.begin(), target.end());
    for (char const c : std::string(".XXXXXX"))
        temporary.push_back(c);
    // mkostemp writes the final name into this buffer, so it must be writable and end in a null.
    // The name lies in the target's own folder, which keeps the rename within one file system.
    temporary.push_back('\0');
    int const file = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0)
        return false;
    bool const written = thumbnail_cache::WriteAll(file, *bytes) && ::fchmod(file, 0600) == 0;
    // Kept apart from the writing so that the descriptor is closed even after a failed write. An
    // error reported by close counts as well, because delayed write errors can show up there.
    bool const closed = ::close(file) == 0;
    if (written && closed && ::rename(temporary.data(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.data());
    return false;
}
