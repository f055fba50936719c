#pragma once
// The desktop's shared thumbnail cache, as every file manager and picture
// viewer keeps it: one PNG per picture file in "thumbnails/normal" (128 a
// side at most) or "thumbnails/large" (256) of the user's cache folder,
// named by the MD5 of the file's URI and holding that URI and the file's
// modification time ("Thumb::URI", "Thumb::MTime"). A thumbnail whose
// time differs from the file's is stale and not used. New thumbnails are
// written whole under a temporary name and renamed, readable by the user
// alone (files 0600, folders 0700), as the convention asks.
//
// A file that could not be made into a thumbnail gets an entry in the
// cache's "fail/ventomap" folder (a picture of one pixel, named and
// labelled alike), so that it is not decoded again on every visit until
// the file changes.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GYPngThumbnail.h"
#include "GYSurface.h"

class CKQThumbnailCache {
public:
    static constexpr int kNormalSize = 128;
    static constexpr int kLargeSize = 256;

    // A picture file as the cache names it.
    struct SKey {
        std::string path;  // the file system's bytes
        std::string uri;
        std::int64_t modified = 0;  // seconds
        std::int64_t size = 0;
    };

    // "thumbnails" in $XDG_CACHE_HOME, else in ~/.cache; empty when neither
    // is known (then nothing is cached).
    static std::string UserFolder();
    // The key of an absolute path whose file was found plain by stat.
    static std::optional<SKey> KeyOf(std::string const& path, std::int64_t modified, std::int64_t size);

    explicit CKQThumbnailCache(std::string folder);
    bool IsEnabled() const { return !m_folder.empty(); }
    // A thumbnail the cache holds for the file, fitted into maxSide; null
    // when there is none or it is stale or damaged.
    GYSurfacePtr Find(SKey const& key, int maxSide) const;
    // Writes the thumbnail (at most kNormalSize a side) of the file with
    // the original's size; false when it could not be written. A picture
    // inside the cache is never given a thumbnail of its own.
    bool Store(SKey const& key, cairo_surface_t* thumbnail, int fileWidth, int fileHeight) const;
    // Notes that the file could not be made into a thumbnail; false when
    // the note could not be written.
    bool StoreFailure(SKey const& key) const;
    // A current note of that for the file.
    bool HasFailed(SKey const& key) const;
    // size: "normal", "large" or "fail/ventomap".
    std::string FileOf(SKey const& key, char const* size = "normal") const;

private:
    // The file's entry in the folder if it is current: its texts match.
    std::optional<GYPngThumbnail::SPicture> ReadCurrent(SKey const& key, char const* size, int maxSide) const;
    bool Write(SKey const& key, char const* size, cairo_surface_t* picture,
               std::vector<std::pair<std::string, std::string>> const& texts) const;

    std::string m_folder;
};
