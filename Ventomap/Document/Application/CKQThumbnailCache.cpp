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

std::string Take(gchar* text)
{
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// A folder of the user's own; one made here is private.
bool MakeFolder(std::string const& folder)
{
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    return false;
}

bool WriteAll(int file, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const step = ::write(file, bytes.data() + written, bytes.size() - written);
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
    std::string uri = thumbnail_cache::Take(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (uri.empty())
        return std::nullopt;
    return SKey{path, std::move(uri), modified, size};
}

CKQThumbnailCache::CKQThumbnailCache(std::string folder) : m_folder(std::move(folder)) {}

std::string CKQThumbnailCache::FileOf(SKey const& key, char const* size) const
{
    std::string const name =
        thumbnail_cache::Take(g_compute_checksum_for_string(G_CHECKSUM_MD5, key.uri.c_str(), -1));
    return m_folder + "/" + size + "/" + name + ".png";
}

GYSurfacePtr CKQThumbnailCache::Find(SKey const& key, int maxSide) const
{
    if (!IsEnabled())
        return nullptr;
    // The larger one serves when the normal one is missing.
    for (char const* size : {"normal", "large"}) {
        int const file = ::open(FileOf(key, size).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (file < 0)
            continue;
        struct stat info {};
        std::optional<GYPngThumbnail::SPicture> read;
        if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode))
            read = GYPngThumbnail::ReadFile(file, maxSide, true);
        ::close(file);
        if (!read)
            continue;
        auto const uri = read->texts.find(thumbnail_cache::kUriKey);
        auto const modified = read->texts.find(thumbnail_cache::kModifiedKey);
        if (uri != read->texts.end() && uri->second == key.uri && modified != read->texts.end() &&
            modified->second == std::to_string(key.modified))
            return std::move(read->picture);
    }
    return nullptr;
}

bool CKQThumbnailCache::Store(SKey const& key, cairo_surface_t* thumbnail, int fileWidth, int fileHeight) const
{
    if (!IsEnabled() || thumbnail == nullptr || key.path.compare(0, m_folder.size() + 1, m_folder + "/") == 0)
        return false;
    GYPngThumbnail::Texts const texts = {
        {thumbnail_cache::kUriKey, key.uri},
        {thumbnail_cache::kModifiedKey, std::to_string(key.modified)},
        {"Thumb::Size", std::to_string(key.size)},
        {"Thumb::Image::Width", std::to_string(fileWidth)},
        {"Thumb::Image::Height", std::to_string(fileHeight)},
        {"Software", "Ventomap"},
    };
    std::optional<std::string> const bytes = GYPngThumbnail::Encode(thumbnail, texts);
    if (!bytes)
        return false;
    std::string const target = FileOf(key);
    std::string const cacheHome = m_folder.substr(0, m_folder.rfind('/'));
    if (!thumbnail_cache::MakeFolder(cacheHome) || !thumbnail_cache::MakeFolder(m_folder) ||
        !thumbnail_cache::MakeFolder(m_folder + "/normal"))
        return false;
    // Readers never see half a file: written under a name of its own
    // (mkstemp makes it 0600), then renamed over the old one.
    std::vector<char> temporary(target.begin(), target.end());
    for (char const c : std::string(".XXXXXX"))
        temporary.push_back(c);
    temporary.push_back('\0');
    int const file = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0)
        return false;
    bool const written = thumbnail_cache::WriteAll(file, *bytes) && ::fchmod(file, 0600) == 0;
    bool const closed = ::close(file) == 0;
    if (written && closed && ::rename(temporary.data(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.data());
    return false;
}
