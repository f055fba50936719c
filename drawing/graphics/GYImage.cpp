/*
 * Holds one picture surface and fills it from files, encoded memory, raw pixels, raster blocks,
 * bitmaps or registered images. The creating methods obtain a surface from a helper and pass it to
 * Take, which stores it and reports whether there is one. File loading goes through decoding from
 * memory, and loading by ID goes through file loading. The static From functions wrap the same
 * methods and return null instead of an empty image. Saving hands the surface to the picture file
 * code.
 */
#include "GYImage.h"

#include "FileSystemPath.h"
#include "GYBMContext.h"
#include "GYImageMap.h"
#include "GYPictureFile.h"
#include "GYRaster.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Shared by all images. LoadFromResource fails as long as this is null.
GYImageMap* GYImage::m_pImageMap = nullptr;

namespace {

// The whole file, or nothing when it cannot be read. An empty file gives
// an empty result.
std::optional<std::string> ReadWholeFile(wchar_t const* path)
{
    auto const bytes = platform::filesystem::ToFileSystem(path);
    if (!bytes)
        return std::nullopt;
    // O_CLOEXEC keeps the descriptor from leaking into a program started while the file is being
    // read.
    int const descriptor = ::open(bytes->c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<std::string> contents;
    struct stat info {};
    // Directories, devices and pipes are refused here: reading them could fail, block or go on
    // without end.
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        // Made before the first read, so that an empty file gives an empty string and not the
        // "cannot be read" result.
        contents.emplace();
        char chunk[65536];
        for (;;) {
            ssize_t const read = ::read(descriptor, chunk, sizeof chunk);
            // A signal interrupted the read before any byte arrived; nothing is lost by trying
            // again.
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                // Drops what was read so far, so a caller can't mistake part of a file for the
                // whole.
                contents.reset();
                break;
            }
            if (read == 0)
                break;
            // A read may return fewer bytes than asked for, so the loop goes on until a read
            // returns 0.
            contents->append(chunk, static_cast<std::size_t>(read));
        }
    }
    ::close(descriptor);
    return contents;
}

// Runs `create` on a new image and passes on ownership only when it returns true; otherwise the
// image is freed here. The callable runs before this returns, so the callers' lambdas may capture
// their arguments by reference.
template <typename Create>
std::unique_ptr<GYImage> NewImage(Create create)
{
    auto image = std::make_unique<GYImage>();
    if (!create(*image))
        return nullptr;
    return image;
}

}  // namespace

GYImage::GYImage() = default;

// Gives the new image a surface from GYCopySurface, not a share in the other's, as the surface has
// a single owner.
GYImage::GYImage(GYImage const& other) : m_picture(GYCopySurface(other.m_picture.get())) {}

GYImage& GYImage::operator=(GYImage const& other)
{
    if (this != &other)
        m_picture = GYCopySurface(other.m_picture.get());
    return *this;
}

GYImage::~GYImage() = default;

void GYImage::Destroy()
{
    m_picture.reset();
}

// Takes ownership and replaces the old picture even when the new one is null. This is how a failed
// creation leaves the image empty, and why LoadFromResource must not load into this image
// directly.
bool GYImage::Take(GYSurfacePtr picture)
{
    m_picture = std::move(picture);
    return m_picture != nullptr;
}

int GYImage::GetWidth() const
{
    return m_picture ? cairo_image_surface_get_width(m_picture.get()) : 0;
}

int GYImage::GetHeight() const
{
    return m_picture ? cairo_image_surface_get_height(m_picture.get()) : 0;
}

bool GYImage::CreateFromImageContext(cairo_surface_t* picture)
{
    return Take(GYCopySurface(picture));
}

bool GYImage::CreateFromBMContext(GYBMContext const* bitmap)
{
    return Take(GYCopySurface(bitmap ? bitmap->GetSurface() : nullptr));
}

bool GYImage::CreateFromMemory(unsigned char const* data, std::size_t length)
{
    return Take(GYPictureFile::Decode(data, length));
}

// The palette and its count are accepted but unused, hence unnamed.
bool GYImage::CreateFromMemory(unsigned char const* pixels, std::uint32_t width, std::uint32_t height,
                               std::uint32_t bytesPerRow, GYPixelFormat format, std::uint32_t const*,
                               unsigned char, bool normalise)
{
    return Take(GYSurfaceFromPixels(pixels, width, height, bytesPerRow, format, false, normalise));
}

bool GYImage::CreateFromRasterHeader(GYRasterHeader const* raster)
{
    // Checked before any field is used, since the size, row length and format below are all taken
    // from the block itself. Take(nullptr) empties the image and returns false.
    if (!GYRasterIsWellFormed(raster))
        return Take(nullptr);
    return Take(GYSurfaceFromPixels(GYRasterGetRows(raster), raster->width, raster->height, raster->bytesPerRow,
                                    static_cast<int>(raster->pixelFormat), false, false));
}

bool GYImage::LoadFromFile(wchar_t const* path)
{
    // Emptied first, so the early returns below also leave no old picture behind. A caller that
    // wants to keep the old one must load into another image, as LoadFromResource does.
    Destroy();
    if (path == nullptr)
        return false;
    std::optional<std::string> const contents = ReadWholeFile(path);
    if (!contents || contents->empty())
        return false;
    return CreateFromMemory(reinterpret_cast<unsigned char const*>(contents->data()), contents->size());
}

// An encoding failure is folded into the empty string, so callers test the result with empty().
std::string GYImage::SaveToMemory(GYGraphicFileTypes type, double quality) const
{
    return GYPictureFile::Encode(m_picture.get(), type, quality).value_or(std::string());
}

bool GYImage::SaveToFile(wchar_t const* path, GYGraphicFileTypes type, double quality) const
{
    return GYPictureFile::Save(m_picture.get(), path, type, quality);
}

bool GYImage::LoadFromResource(long id, void*)
{
    if (m_pImageMap == nullptr)
        return false;
    std::optional<std::wstring> const path = m_pImageMap->GetImagePath(static_cast<int>(id));
    if (!path)
        return false;
    // Loaded into a separate image because LoadFromFile clears its target before reading. The
    // picture is moved over only after success, so a missing or damaged file leaves this image
    // unchanged.
    GYImage loaded;
    if (!loaded.LoadFromFile(path->c_str()))
        return false;
    m_picture = std::move(loaded.m_picture);
    return true;
}

std::unique_ptr<GYImage> GYImage::FromFile(wchar_t const* path)
{
    return NewImage([&](GYImage& image) { return image.LoadFromFile(path); });
}

std::unique_ptr<GYImage> GYImage::FromMemory(unsigned char const* data, std::size_t length)
{
    return NewImage([&](GYImage& image) { return image.CreateFromMemory(data, length); });
}

std::unique_ptr<GYImage> GYImage::FromMemory(unsigned char const* pixels, std::uint32_t width, std::uint32_t height,
                                             std::uint32_t bytesPerRow, GYPixelFormat format,
                                             std::uint32_t const* palette, unsigned char count, bool normalise)
{
    return NewImage([&](GYImage& image) {
        return image.CreateFromMemory(pixels, width, height, bytesPerRow, format, palette, count, normalise);
    });
}

std::unique_ptr<GYImage> GYImage::FromRasterHeader(GYRasterHeader const* raster)
{
    return NewImage([&](GYImage& image) { return image.CreateFromRasterHeader(raster); });
}

std::unique_ptr<GYImage> GYImage::FromBMContext(GYBMContext const* bitmap)
{
    return NewImage([&](GYImage& image) { return image.CreateFromBMContext(bitmap); });
}

std::unique_ptr<GYImage> GYImage::FromImageContext(cairo_surface_t* picture)
{
    return NewImage([&](GYImage& image) { return image.CreateFromImageContext(picture); });
}
