/*
 * Creates, compares, saves and loads bitmaps that pair a Cairo surface with a drawing context.
 * Every successful way of making one ends in Adopt, which sets surface and context together, so a
 * bitmap has both or neither. Loading from an archive runs in stages: ReadStreamPng takes the
 * bytes, the declared size is held against the archive's remaining pixels, and DecodeStreamPng
 * decodes and charges for them.
 */
#include "GYBMContext.h"

#include "CQKArch.h"
#include "GYImage.h"
#include "GYPictureFile.h"
#include "GYPictureLimits.h"
#include "GYPngCodec.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A requested size in whole pixels (halves away from zero); 0 when it is
// not a size the library makes.
int WholePixels(double size)
{
    // Rounding comes before the range test, so 0.5 becomes 1 and passes while 0.4 becomes 0 and is
    // refused. NaN would slip through both comparisons, hence the separate finite test before the
    // cast to int.
    double const rounded = std::round(size);
    if (!std::isfinite(rounded) || rounded < 1 || rounded > static_cast<double>(kGYMaxPictureSide))
        return 0;
    return static_cast<int>(rounded);
}

}  // namespace

GYBMContext::GYBMContext() = default;

GYBMContext::~GYBMContext()
{
    Destroy();
}

bool GYBMContext::Create(double width, double height, GYPixelFormat format)
{
    Destroy();
    if (!GYPixelFormatIsAccepted(format))
        return false;
    bool const transparent = GYPixelFormatStartsTransparent(format);
    GYSurfacePtr surface = transparent ? GYNewWorkingSurface(WholePixels(width), WholePixels(height))
                                       : GYNewUnclearedSurface(WholePixels(width), WholePixels(height));
    if (!surface)
        return false;
    if (!transparent) {
        unsigned char* const pixels = cairo_image_surface_get_data(surface.get());
        std::size_t const bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
                                  static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()));
        // Opaque white has all four bytes at 0xFF, so one fill serves whatever the byte order;
        // stride times height covers row padding too.
        std::memset(pixels, 0xFF, bytes);
        cairo_surface_mark_dirty(surface.get());
    }
    return Adopt(std::move(surface));
}

bool GYBMContext::Create(double width, double height, int bytesPerRow, GYPixelFormat format,
                         unsigned char const* pixels, bool reverseRows, bool)
{
    // The old bitmap goes before the source is read, so pixels must not point into this object's
    // own surface.
    Destroy();
    bool const normalise = reverseRows && (format == GYPF_RGBA_PREMULTIPLIED || format == GYPF_ARGB_PREMULTIPLIED);
    return Adopt(GYSurfaceFromPixels(pixels, WholePixels(width), WholePixels(height), bytesPerRow, format,
                                     reverseRows, normalise));
}

void GYBMContext::Destroy()
{
    // Clearing the pointer makes repeated calls harmless, which Create needs: it destroys first
    // and Adopt destroys again.
    if (m_context != nullptr) {
        cairo_destroy(m_context);
        m_context = nullptr;
    }
    m_surface.reset();
}

bool GYBMContext::Adopt(GYSurfacePtr surface)
{
    Destroy();
    // The format test upholds the four bytes per pixel that AreEqual counts on.
    if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32)
        return false;
    // cairo_create reports failure through the status of the context it returns, not by null, so
    // even a failed context has to be destroyed. The members are set only after this check.
    cairo_t* context = cairo_create(surface.get());
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return false;
    }
    m_surface = std::move(surface);
    m_context = context;
    return true;
}

int GYBMContext::GetWidth() const
{
    return m_surface ? cairo_image_surface_get_width(m_surface.get()) : 0;
}

int GYBMContext::GetHeight() const
{
    return m_surface ? cairo_image_surface_get_height(m_surface.get()) : 0;
}

int GYBMContext::GetBytesPerRow() const
{
    return m_surface ? cairo_image_surface_get_stride(m_surface.get()) : 0;
}

unsigned char* GYBMContext::GetImagePixels() const
{
    if (!m_surface)
        return nullptr;
    // Cairo may still hold drawing back; flushing brings it into memory before the pointer is
    // handed out.
    cairo_surface_flush(m_surface.get());
    return cairo_image_surface_get_data(m_surface.get());
}

void GYBMContext::MarkPixelsChanged()
{
    if (m_surface)
        cairo_surface_mark_dirty(m_surface.get());
}

std::unique_ptr<GYBMContext> GYBMContext::FromImage(GYImage const* image)
{
    if (image == nullptr || image->IsEmpty())
        return nullptr;
    auto bitmap = std::make_unique<GYBMContext>();
    if (!bitmap->Adopt(GYCopySurface(image->GetPicture())))
        return nullptr;
    return bitmap;
}

bool GYBMContext::SaveToFile(wchar_t const* path, GYGraphicFileTypes type, double quality) const
{
    return GYPictureFile::Save(m_surface.get(), path, type, quality);
}

bool GYBMContext::AreEqual(GYBMContext const* first, GYBMContext const* second)
{
    if (first == second)
        return true;
    if (first == nullptr || second == nullptr)
        return false;
    int const width = first->GetWidth(), height = first->GetHeight();
    if (width != second->GetWidth() || height != second->GetHeight())
        return false;
    // Two objects without a bitmap both measure 0 by 0 and count as equal, before their null pixel
    // pointers are used.
    if (width == 0 || height == 0)
        return true;
    unsigned char const* a = first->GetImagePixels();
    unsigned char const* b = second->GetImagePixels();
    // Only the visible part of a row is compared, 12 bytes for a width of 3, so differing padding
    // or strides don't matter.
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        if (std::memcmp(a + static_cast<std::ptrdiff_t>(y) * first->GetBytesPerRow(),
                        b + static_cast<std::ptrdiff_t>(y) * second->GetBytesPerRow(), rowBytes) != 0)
            return false;
    }
    return true;
}

bool GYBMContext::SaveToStream(GYBMContext const* bitmap, CQKArch* archive)
{
    if (bitmap == nullptr || archive == nullptr)
        return false;
    std::optional<std::string> png;
    if (bitmap->IsValid())
        png = GYPngCodec::Encode(bitmap->GetImagePixels(), bitmap->GetWidth(), bitmap->GetHeight(),
                                 bitmap->GetBytesPerRow());
    // ReadStreamPng reads these three values in this order and with these types; change both
    // together.
    QKLong const width = bitmap->GetWidth();
    QKLong const height = bitmap->GetHeight();
    QKULong const length = png ? static_cast<QKULong>(png->size()) : 0;
    *archive << width << height << length;
    if (png)
        archive->Write(png->data(), length, IQKBaseFile::dtBytes);
    return png.has_value();
}

std::vector<unsigned char> GYBMContext::ReadStreamPng(CQKArch* archive)
{
    if (archive == nullptr || !archive->CheckCountBeforeRead(3, 4))
        return {};
    // The picture's own size governs; the recorded one is not needed.
    QKLong width = 0, height = 0;
    QKULong length = 0;
    *archive >> width >> height >> length;
    // A length of 0 is a valid empty record and sets no error here. Other lengths are checked
    // against the archive before the vector is allocated, so a damaged count can't demand huge
    // memory.
    if (length == 0 || !archive->CheckCountBeforeRead(length, 1))
        return {};
    std::vector<unsigned char> png(length);
    if (archive->Read(png.data(), length, IQKBaseFile::dtBytes) != length) {
        archive->SetError(EQKArchError::CountTooLarge);
        return {};
    }
    return png;
}

std::unique_ptr<GYBMContext> GYBMContext::LoadFromStream(CQKArch* archive, bool)
{
    std::vector<unsigned char> const png = ReadStreamPng(archive);
    if (png.empty())
        return nullptr;
    // The document's budget is checked before the pixels are allocated: a
    // picture within the limit of one picture but beyond what the
    // document's pictures have left fails the load.
    std::int64_t const left = archive->GetPicturePixelsLeft();
    // With 1,000,000 pixels left, a PNG declaring 2000 by 1000 is charged 2,000,000 undecoded,
    // provided one picture may be that large, and the charge marks the archive as failed. A
    // picture above the single-picture limit skips this branch, so it doesn't fail the whole load.
    std::optional<std::int64_t> const declared = GYPngCodec::DeclaredPixels(png.data(), png.size());
    if (declared && *declared <= kGYMaxDecodedPicturePixels && *declared > left) {
        archive->TakePicturePixels(*declared);
        return nullptr;
    }
    return DecodeStreamPng(png, archive);
}

std::unique_ptr<GYBMContext> GYBMContext::DecodeStreamPng(std::vector<unsigned char> const& png, CQKArch* archive)
{
    auto bitmap = std::make_unique<GYBMContext>();
    // The budget is charged only after a successful decode, so an undecodable picture costs
    // nothing. The archive must not be null.
    if (!bitmap->Adopt(GYPngCodec::Decode(png.data(), png.size(), archive->GetPicturePixelsLeft())))
        return nullptr;
    archive->TakePicturePixels(std::int64_t{bitmap->GetWidth()} * bitmap->GetHeight());
    return bitmap;
}
