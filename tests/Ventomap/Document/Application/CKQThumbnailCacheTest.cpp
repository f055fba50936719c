// The desktop's shared thumbnail cache: a thumbnail's file is named by the
// MD5 of its picture's URI, holds the URI and the modification time, is
// private to the user and written whole; a stale one or another file's is
// not used; the cache's own pictures get none.

#include "CKQThumbnailCache.h"
#include "GYPngThumbnail.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace thumbnail_cache_test {

namespace fs = std::filesystem;

// A 100 x 50 picture of one colour.
GYSurfacePtr Picture(std::uint32_t colour)
{
    // The reference-counted surface pointer owns the picture; only the drawing context made below
    // has to be destroyed by hand.
    GYSurfacePtr picture = GYNewWorkingSurface(100, 50);
    cairo_t* cr = cairo_create(picture.get());
    // The colour is 0xRRGGBB, each byte scaled to 0..1: 0x00FF00 gives (0, 1, 0), opaque.
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
                          1.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before anything reads it directly, as FirstPixel
    // does.
    cairo_surface_flush(picture.get());
    return picture;
}

// The top left pixel as one native 32-bit number, alpha in the highest byte, so opaque green reads
// 0xFF00FF00. The caller passes an image surface that is flushed and not empty.
std::uint32_t FirstPixel(cairo_surface_t* picture)
{
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, cairo_image_surface_get_data(picture), 4);
    return pixel;
}

// The permission bits alone, without the file type. If stat fails, the expectation reports the
// path and the zeroed struct gives 0, which matches none of the modes expected below.
unsigned Mode(fs::path const& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Sets a variable for one test and restores it after.
class ScopedVariable {
public:
    ScopedVariable(char const* name, char const* value) : m_name(name)
    {
        // Copied into a string, because the pointer from getenv may no longer hold after the
        // setenv below.
        if (char const* previous = std::getenv(name))
            m_previous = previous;
        // A null value means the variable is absent during the test, which is not the same as set
        // but empty.
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    char const* m_name;
    // Empty when the variable was not set before; the destructor then removes it instead of
    // setting it to "".
    std::optional<std::string> m_previous;
};

TEST(ThumbnailCache, TheCacheFolderComesFromTheUsersCacheSetting)
{
    // A relative cache setting counts as none and falls back to the home folder; with neither
    // variable set, the folder is empty.
    struct Case {
        char const* cache;
        char const* home;
        std::string folder;
    } const cases[] = {
        {"/somewhere/cache", "/home/someone", "/somewhere/cache/thumbnails"},
        {nullptr, "/home/someone", "/home/someone/.cache/thumbnails"},
        {"relative/cache", "/home/someone", "/home/someone/.cache/thumbnails"},
        {nullptr, nullptr, ""},
    };
    for (Case const& c : cases) {
        // Both guards end with each round, so every case starts from the real environment.
        ScopedVariable const cache("XDG_CACHE_HOME", c.cache);
        ScopedVariable const home("HOME", c.home);
        EXPECT_EQ(CKQThumbnailCache::UserFolder(), c.folder);
    }
}

TEST(ThumbnailCache, AThumbnailIsNamedByItsUriAndPrivateToTheUser)
{
    TempFolder folder;
    // Neither folder exists yet, so Store has to create them, and their modes can be checked
    // below.
    CKQThumbnailCache const cache((folder.Path() / "cache" / "thumbnails").string());
    std::optional<CKQThumbnailCache::SKey> const key =
        CKQThumbnailCache::KeyOf("/home/jens/photos/me.png", 1700000000, 1234);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->uri, "file:///home/jens/photos/me.png");
    fs::path const file = folder.Path() / "cache/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png";
    EXPECT_EQ(cache.FileOf(*key), file.string());

    GYSurfacePtr const picture = Picture(0x00FF00);
    // 1000 x 500 is the size noted for the original picture, not that of the 100 x 50 surface; the
    // width comes back as a text below.
    ASSERT_TRUE(cache.Store(*key, picture.get(), 1000, 500));
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(folder.Path() / "cache"), 0700u);
    EXPECT_EQ(Mode(folder.Path() / "cache/thumbnails"), 0700u);
    EXPECT_EQ(Mode(folder.Path() / "cache/thumbnails/normal"), 0700u);
    int files = 0;
    for ([[maybe_unused]] auto const& entry : fs::directory_iterator(file.parent_path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    int const descriptor = ::open(file.c_str(), O_RDONLY);
    auto const read = GYPngThumbnail::ReadFile(descriptor, 128, true);
    ::close(descriptor);
    ASSERT_TRUE(read.has_value());
    // A missing text makes at() throw, which fails the test too.
    EXPECT_EQ(read->texts.at("Thumb::URI"), "file:///home/jens/photos/me.png");
    EXPECT_EQ(read->texts.at("Thumb::MTime"), "1700000000");
    EXPECT_EQ(read->texts.at("Thumb::Size"), "1234");
    EXPECT_EQ(read->texts.at("Thumb::Image::Width"), "1000");
}

TEST(ThumbnailCache, OnlyACurrentThumbnailOfTheSameFileIsUsed)
{
    TempFolder folder;
    CKQThumbnailCache const cache((folder.Path() / "thumbnails").string());
    auto const key = CKQThumbnailCache::KeyOf("/pictures/a b.png", 1700000000, 10);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->uri, "file:///pictures/a%20b.png");
    EXPECT_EQ(cache.Find(*key, 64), nullptr) << "nothing cached yet";
    GYSurfacePtr const green = Picture(0x00FF00);
    ASSERT_TRUE(cache.Store(*key, green.get(), 100, 50));

    GYSurfacePtr const found = cache.Find(*key, 64);
    ASSERT_NE(found, nullptr);
    // 100 x 50 fitted into 64 is scaled by 0.64, giving 64 x 32 with the proportions kept.
    EXPECT_EQ(cairo_image_surface_get_width(found.get()), 64);
    EXPECT_EQ(cairo_image_surface_get_height(found.get()), 32);
    EXPECT_EQ(FirstPixel(found.get()), 0xFF00FF00u);

    // The URI stays the same, so the stored file is found under its name and only the modification
    // time, one second later, rules it out.
    CKQThumbnailCache::SKey changed = *key;
    changed.modified += 1;
    EXPECT_EQ(cache.Find(changed, 64), nullptr) << "the file changed since";

    // Another file's thumbnail under this file's name is not this file's.
    auto const other = CKQThumbnailCache::KeyOf("/pictures/other.png", 1700000000, 10);
    // Time and size are equal in both keys, so only the URI written inside the copy can tell that
    // it belongs to another picture.
    fs::copy_file(cache.FileOf(*key), cache.FileOf(*other));
    EXPECT_EQ(cache.Find(*other, 64), nullptr);

    // Damaged, it is none.
    fs::resize_file(cache.FileOf(*key), 60);
    // The same key gave a picture above, so only the cut to 60 bytes makes the difference.
    EXPECT_EQ(cache.Find(*key, 64), nullptr);
}

// A file that could not be made into a thumbnail is noted under the
// program's own fail folder, privately, until the file changes.
TEST(ThumbnailCache, AFailureIsNotedForTheFileAsItIsNow)
{
    TempFolder folder;
    CKQThumbnailCache const cache((folder.Path() / "thumbnails").string());
    auto const key = CKQThumbnailCache::KeyOf("/pictures/broken.png", 1700000000, 10);
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(cache.HasFailed(*key));
    ASSERT_TRUE(cache.StoreFailure(*key));
    EXPECT_TRUE(cache.HasFailed(*key));

    // The second argument replaces the "normal" folder; the file name stays the same for both.
    fs::path const file = cache.FileOf(*key, "fail/ventomap");
    EXPECT_EQ(file.parent_path(), folder.Path() / "thumbnails/fail/ventomap");
    EXPECT_EQ(file.filename(), fs::path(cache.FileOf(*key)).filename());
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(folder.Path() / "thumbnails/fail"), 0700u);
    EXPECT_EQ(Mode(folder.Path() / "thumbnails/fail/ventomap"), 0700u);
    EXPECT_EQ(cache.Find(*key, 64), nullptr) << "a failure is no thumbnail";

    CKQThumbnailCache::SKey changed = *key;
    changed.modified += 1;
    EXPECT_FALSE(cache.HasFailed(changed)) << "the file changed since";
    auto const other = CKQThumbnailCache::KeyOf("/pictures/other.png", 1700000000, 10);
    // As with thumbnails, the copied note still holds the first file's URI.
    fs::copy_file(file, cache.FileOf(*other, "fail/ventomap"));
    EXPECT_FALSE(cache.HasFailed(*other)) << "another file's note";

    // An empty root means there is no cache. With parentheses instead of braces this line would
    // declare a function.
    CKQThumbnailCache const none{std::string()};
    EXPECT_FALSE(none.StoreFailure(*key));
    EXPECT_FALSE(none.HasFailed(*key));
}

TEST(ThumbnailCache, TheCachesOwnPicturesAndNoCacheGetNone)
{
    TempFolder folder;
    std::string const root = (folder.Path() / "thumbnails").string();
    GYSurfacePtr const picture = Picture(0xFF0000);
    // A key for a path below the cache's own root; no such file has to exist.
    auto const inside = CKQThumbnailCache::KeyOf(root + "/normal/0123.png", 1, 1);
    EXPECT_FALSE(CKQThumbnailCache(root).Store(*inside, picture.get(), 100, 50));
    // FileOf still names a place for it, but the refused Store must not have written there.
    EXPECT_FALSE(fs::exists(CKQThumbnailCache(root).FileOf(*inside)));

    auto const key = CKQThumbnailCache::KeyOf("/pictures/a.png", 1, 1);
    CKQThumbnailCache const none{std::string()};
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_FALSE(none.Store(*key, picture.get(), 100, 50));
    EXPECT_EQ(none.Find(*key, 64), nullptr);
}

}  // namespace thumbnail_cache_test
