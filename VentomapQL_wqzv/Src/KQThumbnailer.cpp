/*
 * Turns a command line into a PNG thumbnail: Run parses the arguments, resolves the input to a
 * local path, reads the preview from the mapped file, scales it and writes it. A step that fails
 * gives an empty optional, null or false, and Run then skips the rest and returns 1. The output is
 * touched only in the last step, after the whole PNG has been encoded in memory.
 */
#include "KQThumbnailer.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "CQKArch.h"
#include "CQKSafeFileSave.h"
#include "FileSystemPath.h"
#include "KQMapPreviewReader.h"

namespace kq_thumbnailer {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, the letter A, while
        // "%4" at the end is refused.
        int const high = at + 2 < text.size() ? HexDigit(text[at + 1]) : -1;
        int const low = at + 2 < text.size() ? HexDigit(text[at + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        char const byte = static_cast<char>(high * 16 + low);
        // A NUL would end the path early.
        if (byte == '\0')
            return std::nullopt;
        decoded += byte;
        // Steps over the two digits, and the loop over the percent sign. Decoded text is not
        // looked at again, so "%2541" becomes "%41" and not "A".
        at += 2;
    }
    return decoded;
}

// The file's bytes mapped for reading: only the pages the reader touches
// are read from the disk, however large the map.
class MappedFile {
public:
    explicit MappedFile(std::string const& path)
    {
        // Without O_NONBLOCK, opening a FIFO that has no writer would already wait here, before
        // its type could be checked. The check then uses the descriptor, so the file examined is
        // the file mapped.
        m_descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat status {};
        // A FIFO or a device could keep the reader waiting for ever.
        if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0)
            return;
        m_size = static_cast<std::size_t>(status.st_size);
        void* bytes = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, m_descriptor, 0);
        // MAP_FAILED is not null, so it is turned into null and callers need one test for any
        // failure.
        m_bytes = bytes == MAP_FAILED ? nullptr : bytes;
    }
    ~MappedFile()
    {
        if (m_bytes != nullptr)
            munmap(m_bytes, m_size);
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    MappedFile(MappedFile const&) = delete;
    MappedFile& operator=(MappedFile const&) = delete;

    // Null when nothing was mapped. The type allows writing, but the pages are read-only and a
    // write would fault.
    void* Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

private:
    int m_descriptor = -1;
    void* m_bytes = nullptr;
    std::size_t m_size = 0;
};

// Cairo hands over the PNG in pieces, in order; the closure is the string that gathers them.
cairo_status_t AppendPng(void* closure, unsigned char const* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<char const*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace kq_thumbnailer

std::optional<KQThumbnailer::Arguments> KQThumbnailer::Parse(int argc, char const* const* argv)
{
    if (argc != 5 || std::string_view(argv[1]) != "-s")
        return std::nullopt;
    Arguments arguments;
    std::string_view const size(argv[2]);
    auto const [end, error] = std::from_chars(size.data(), size.data() + size.size(), arguments.size);
    // The number must fill the whole argument: "128px" stops early and is refused, and a value too
    // large for an int sets the error.
    if (error != std::errc() || end != size.data() + size.size() || arguments.size < 1 ||
        arguments.size > kLargestSize)
        return std::nullopt;
    arguments.input = argv[3];
    arguments.output = argv[4];
    if (arguments.input.empty() || arguments.output.empty())
        return std::nullopt;
    return arguments;
}

std::optional<std::string> KQThumbnailer::LocalPath(std::string const& input)
{
    std::string_view rest(input);
    // A plain path is not decoded, so a percent sign in a file name keeps its meaning.
    if (!rest.starts_with(kq_thumbnailer::kFileScheme))
        return rest.find("://") == std::string_view::npos ? std::optional<std::string>(input) : std::nullopt;
    rest.remove_prefix(kq_thumbnailer::kFileScheme.size());
    if (rest.starts_with(kq_thumbnailer::kLocalHost))
        rest.remove_prefix(kq_thumbnailer::kLocalHost.size());
    if (!rest.starts_with('/'))
        return std::nullopt;
    return kq_thumbnailer::PercentDecoded(rest);
}

std::unique_ptr<GYBMContext> KQThumbnailer::ReadPreview(std::string const& path)
{
    kq_thumbnailer::MappedFile const file(path);
    // The archive takes its length as a QKULong; a larger size would be cut short by the cast
    // below.
    if (file.Bytes() == nullptr || file.Size() > std::numeric_limits<QKULong>::max())
        return nullptr;
    // Declared after the mapping, so the archive is gone before its bytes are unmapped.
    CQKArch archive(file.Bytes(), static_cast<QKULong>(file.Size()), CQKArch::smLoad);
    return KQMapPreviewReader::Read(archive);
}

std::unique_ptr<GYBMContext> KQThumbnailer::Fit(GYBMContext const& picture, int size)
{
    double const width = picture.GetWidth();
    double const height = picture.GetHeight();
    if (width <= 0 || height <= 0 || size <= 0)
        return nullptr;
    // A 1000 x 500 picture for size 256 takes the smaller factor, 0.256, and becomes 256 x 128. A
    // 4000 x 3 one for 128 would round to a height of 0, so each side is kept at 1 or more.
    double const scale = std::min({1.0, size / width, size / height});
    auto fitted = std::make_unique<GYBMContext>();
    if (!fitted->Create(std::max(1.0, std::round(width * scale)), std::max(1.0, std::round(height * scale)),
                        GYPF_ARGB_PREMULTIPLIED))
        return nullptr;
    cairo_t* context = cairo_create(fitted->GetSurface());
    // The factors come from the rounded sides, so the picture reaches the edges exactly: 300 x 101
    // for 128 becomes 128 x 43, scaled down by 43 / 101 and not by 128 / 300.
    cairo_scale(context, fitted->GetWidth() / width, fitted->GetHeight() / height);
    cairo_set_source_surface(context, picture.GetSurface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
    // A cairo error sticks to its context, so one look after the drawing covers all the calls, but
    // it must come before the context is destroyed.
    cairo_status_t const status = cairo_status(context);
    cairo_destroy(context);
    cairo_surface_flush(fitted->GetSurface());
    return status == CAIRO_STATUS_SUCCESS ? std::move(fitted) : nullptr;
}

bool KQThumbnailer::WritePng(GYBMContext const& picture, std::string const& output)
{
    std::string png;
    if (cairo_surface_write_to_png_stream(picture.GetSurface(), kq_thumbnailer::AppendPng, &png) !=
        CAIRO_STATUS_SUCCESS)
        return false;
    std::optional<std::wstring> const target = platform::filesystem::FromFileSystem(output);
    if (!target)
        return false;
    CQKSafeFileSave save(*target);
    return save.IsReady() && save.Write(png) && save.Commit();
}

int KQThumbnailer::Run(int argc, char const* const* argv)
{
    std::optional<Arguments> const arguments = Parse(argc, argv);
    std::optional<std::string> const path = arguments ? LocalPath(arguments->input) : std::nullopt;
    if (!path)
        return 1;
    std::unique_ptr<GYBMContext> const preview = ReadPreview(*path);
    std::unique_ptr<GYBMContext> const thumbnail = preview ? Fit(*preview, arguments->size) : nullptr;
    return thumbnail && WritePng(*thumbnail, arguments->output) ? 0 : 1;
}
