// The file manager's thumbnails: the preview read from a map's start and
// nothing a stranger's file can turn into a hang, a crash or a thumbnail
// that is not the map's; the command's arguments, its output written whole
// and its refusal of anything but a regular file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "CQKArch.h"
#include "CQKDocInfoSerializationItem.h"
#include "CQKSerializationManager.h"
#include "GYBMContext.h"
#include "GYImage.h"
#include "IQKMemoryFile.h"
#include "KQMapPreviewReader.h"
#include "KQThumbnailer.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A picture whose left half is red and right half blue.
std::unique_ptr<GYBMContext> Picture(int width, int height)
{
    auto picture = std::make_unique<GYBMContext>();
    picture->Create(width, height, GYPF_WORKING);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the context's own stride, since a row may take more bytes than
        // width times 4.
        unsigned char* pixel = picture->GetImagePixels() + y * picture->GetBytesPerRow();
        for (int x = 0; x < width; ++x, pixel += 4) {
            bool const left = x < width / 2;
            // The bytes of a pixel run blue, green, red, alpha, so 0, 0, 255, 255 is opaque red.
            // The colour checks further down index the same order.
            pixel[0] = left ? 0 : 255;
            pixel[1] = 0;
            pixel[2] = left ? 255 : 0;
            pixel[3] = 255;
        }
    }
    // The loop wrote straight into the pixel memory, so the context is told once the writing is
    // done.
    picture->MarkPixelsChanged();
    return picture;
}

// A map's start as our writer makes it, with the entries the fill adds, a
// version and, after the document information, any bytes.
std::string MapStart(std::function<void(CQKSerializeDocInfo&)> const& fill, QKLong version = 11,
                     std::string const& after = {})
{
    CQKSerializationManager manager;
    manager.SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
    manager.SetWriteVersion(version);
    CQKDocInfoSerializationItem info;
    fill(info.GetDocInfo());
    manager.AddItem(&info);
    CQKArch store(nullptr, 0, CQKArch::smStore);
    manager.Serialize(&store, nullptr);
    // The manager was given the address of a local. info is declared after manager and so
    // destroyed before it; taking the item out leaves no pointer to a dead object.
    manager.RemoveItem(&info);
    auto const* data = static_cast<char const*>(store.GetMemoryFile()->GetBuffer());
    // The buffer belongs to store, so its bytes are copied out before store goes away. The extra
    // bytes follow the finished archive and are not counted in anything it wrote.
    return std::string(data, store.GetLength()) + after;
}

// Takes the string by value so that the archive gets a writable buffer that lives through the
// read. The archive is told the exact size, which is how the cut and the empty inputs present an
// early end of data.
std::unique_ptr<GYBMContext> ReadFrom(std::string bytes)
{
    bytes.reserve(bytes.size() + 1);
    CQKArch load(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    return KQMapPreviewReader::Read(load);
}

void Write(fs::path const& path, std::string const& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // command can read the whole file straight afterwards.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadAll(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunCommand(std::vector<std::string> const& arguments)
{
    // Runs the command inside the test process. The first element stands in the program name's
    // place, and the pointers added below stay valid because the caller's strings outlive the
    // call.
    std::vector<char const*> argv{"ventomap-thumbnailer"};
    for (std::string const& argument : arguments)
        argv.push_back(argument.c_str());
    return KQThumbnailer::Run(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(MapPreviewReaderTest, OnlyAPictureNamedPreviewImageInAMapOfOurVersionIsAThumbnail)
{
    auto withPreview = [](CQKSerializeDocInfo& info) {
        // The title is written ahead of the picture, so the reader has to step over another entry
        // before it reaches the preview.
        info.AddString(L"Title", L"Plan");
        info.AddBitmap(L"PreviewImage", Picture(40, 30).get());
    };
    struct Case {
        char const* what;
        std::string bytes;
        bool picture;
    };
    Case const cases[] = {
        {"our map", MapStart(withPreview), true},
        {"anything behind the picture", MapStart(withPreview, 11, std::string(64, '\xff')), true},
        {"a later version", MapStart(withPreview, 12), false},
        {"the name on a text", MapStart([](CQKSerializeDocInfo& info) { info.AddString(L"PreviewImage", L"x"); }),
         false},
        {"no such entry", MapStart([](CQKSerializeDocInfo& info) { info.AddBitmap(L"Other", Picture(4, 4).get()); }),
         false},
        {"no bytes", std::string(), false},
        {"cut inside the picture", MapStart(withPreview).substr(0, 120), false},
    };
    for (Case const& c : cases) {
        std::unique_ptr<GYBMContext> const read = ReadFrom(c.bytes);
        EXPECT_EQ(read != nullptr, c.picture) << c.what;
        if (read != nullptr) {
            EXPECT_EQ(read->GetWidth(), 40) << c.what;
            EXPECT_EQ(read->GetHeight(), 30) << c.what;
        }
    }
    // An entry of a kind with no known length ends the read before the
    // picture: the entry count, then a type 7.
    std::string unknown = MapStart(withPreview);
    // The sum is 24, the offset of the first entry's type, which here belongs to the title. Only
    // that byte changes; the picture behind it stays intact but can't be reached.
    std::size_t const firstType = 4 * 4 + 4 + 4;
    unknown[firstType] = 7;
    EXPECT_EQ(ReadFrom(unknown), nullptr);
}

TEST(MapThumbnailTest, ArgumentsAndFileUrisAreReadStrictly)
{
    char const* good[] = {"t", "-s", "256", "in", "out"};
    ASSERT_TRUE(KQThumbnailer::Parse(5, good));
    EXPECT_EQ(KQThumbnailer::Parse(5, good)->size, 256);
    // Zero, a negative number, trailing letters, no digits and too large a number are each
    // refused. The upper limit lies somewhere from 1024, which a later test uses, to below 99999.
    for (char const* size : {"0", "-3", "12x", "", "99999"}) {
        char const* bad[] = {"t", "-s", size, "in", "out"};
        EXPECT_FALSE(KQThumbnailer::Parse(5, bad)) << size;
    }
    // The same arguments counted one short, so the output path is missing.
    EXPECT_FALSE(KQThumbnailer::Parse(4, good));
    struct Uri {
        char const* input;
        char const* path;
    };
    // A plain path passes unchanged. Escapes are decoded to bytes, so %C3%BC becomes the two UTF-8
    // bytes of ü. An empty host or localhost means this machine; another host or scheme gives no
    // path. Neither does %00, which would end a C string early, nor an escape cut after one digit.
    Uri const uris[] = {
        {"/home/ann/Plan.wqzv", "/home/ann/Plan.wqzv"},
        {"file:///home/ann/Plan%20Gr%C3%BC%C3%9Fe.wqzv", "/home/ann/Plan Grüße.wqzv"},
        {"file://localhost/tmp/a.wqzv", "/tmp/a.wqzv"},
        {"file://server/share/a.wqzv", nullptr},
        {"http://example.org/a.wqzv", nullptr},
        {"file:///tmp/a%00b", nullptr},
        {"file:///tmp/a%2", nullptr},
    };
    for (Uri const& uri : uris) {
        std::optional<std::string> const path = KQThumbnailer::LocalPath(uri.input);
        EXPECT_EQ(path.has_value(), uri.path != nullptr) << uri.input;
        // Both sides are checked so that a wrong answer is reported by the expectation above
        // instead of dereferencing an empty optional or building a string from null.
        if (path && uri.path != nullptr) {
            EXPECT_EQ(*path, uri.path) << uri.input;
        }
    }
}

TEST(MapThumbnailTest, TheStoredPreviewIsScaledToFitAndNeverEnlarged)
{
    TempFolder folder;
    fs::path const map = folder.Path() / "Plan.wqzv";
    Write(map, MapStart([](CQKSerializeDocInfo& info) { info.AddBitmap(L"PreviewImage", Picture(640, 480).get()); }));
    fs::path const small = folder.Path() / "small.png";
    // The input goes in as a file URI here and as a plain path in the second run, so both forms
    // pass through the whole command. Fitting 640 by 480 into 256 scales by 0.4, which gives 256
    // by 192.
    ASSERT_EQ(RunCommand({"-s", "256", "file://" + map.string(), small.string()}), 0);
    std::unique_ptr<GYImage> const thumbnail = GYImage::FromFile(small.wstring().c_str());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 256);
    EXPECT_EQ(thumbnail->GetHeight(), 192) << "the sides kept in proportion";

    fs::path const large = folder.Path() / "large.png";
    // 1024 is more than the longer side, so the picture keeps its 640 by 480.
    ASSERT_EQ(RunCommand({"-s", "1024", map.string(), large.string()}), 0);
    std::unique_ptr<GYImage> const whole = GYImage::FromFile(large.wstring().c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetWidth(), 640);
    EXPECT_EQ(whole->GetHeight(), 480);

    // The halves keep their colours: red on the left, blue on the right.
    std::unique_ptr<GYBMContext> const read = KQThumbnailer::ReadPreview(map.string());
    ASSERT_NE(read, nullptr);
    std::unique_ptr<GYBMContext> const fitted = KQThumbnailer::Fit(*read, 256);
    ASSERT_NE(fitted, nullptr);
    // Cairo may still hold drawing back; it has to be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(fitted->GetSurface());
    auto pixel = [&](int x, int y) { return fitted->GetImagePixels() + y * fitted->GetBytesPerRow() + x * 4; };
    // Row 96 is the middle of 192, and columns 20 and 236 lie far from the colour border at 128,
    // so blending there can't reach them. The bounds leave room for small rounding by the scaling.
    EXPECT_GT(pixel(20, 96)[2], 240);
    EXPECT_LT(pixel(20, 96)[0], 15);
    EXPECT_GT(pixel(236, 96)[0], 240);
    EXPECT_LT(pixel(236, 96)[2], 15);
}

TEST(MapThumbnailTest, NothingButARegularMapFileGivesAThumbnailAndAFailureKeepsTheOldOne)
{
    TempFolder folder;
    fs::path const output = folder.Path() / "thumb.png";
    // Recognisable contents that are no image, so any write by a refused run shows up in the
    // comparison.
    Write(output, "old thumbnail");
    fs::path const empty = folder.Path() / "empty.wqzv";
    Write(empty, "");
    fs::path const fifo = folder.Path() / "pipe.wqzv";
    // Nobody ever writes to this pipe. A plain blocking open for reading would wait forever, so
    // the command must turn it down without waiting for data.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::path const later = folder.Path() / "later.wqzv";
    Write(later, MapStart([](CQKSerializeDocInfo& info) { info.AddBitmap(L"PreviewImage", Picture(8, 8).get()); }, 12));
    // The other inputs are an empty file, a map of version 12, a missing path, a device that never
    // runs out of bytes, and a directory.
    for (fs::path const& input : {empty, fifo, later, folder.Path() / "missing.wqzv", fs::path("/dev/zero"),
                                  folder.Path()}) {
        EXPECT_EQ(RunCommand({"-s", "128", input.string(), output.string()}), 1) << input;
        EXPECT_EQ(ReadAll(output), "old thumbnail") << input;
    }
    fs::path const map = folder.Path() / "map.wqzv";
    Write(map, MapStart([](CQKSerializeDocInfo& info) { info.AddBitmap(L"PreviewImage", Picture(8, 8).get()); }));
    EXPECT_EQ(RunCommand({"-s", "128", map.string(), output.string()}), 0);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(ReadAll(output).substr(1, 3), "PNG");
    // The five are thumb.png, empty.wqzv, pipe.wqzv, later.wqzv and map.wqzv; missing.wqzv was
    // never created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 5)
        << "no temporary file left beside the thumbnail";
    // The run above accepted this same map, so the 1 comes from the output, which can't be
    // replaced under /proc.
    EXPECT_EQ(RunCommand({"-s", "128", map.string(), "/proc/version"}), 1);
}
