#include "CQKDocInfoPictureItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../Tavimor/Utilities/Files/ArchiveTestBytes.h"
#include "CQKArch.h"
#include "CQKSerializeDocInfo.h"
#include "GYBMContext.h"

using namespace archive_test;

namespace {

// Two opaque pixels in the working layout (blue, green, red, alpha): red,
// then blue.
Bytes const kRedThenBlue{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF};

std::unique_ptr<GYBMContext> RedThenBlue()
{
    auto bitmap = std::make_unique<GYBMContext>();
    EXPECT_TRUE(bitmap->Create(2, 1, 8, GYPF_WORKING, kRedThenBlue.data(), false));
    return bitmap;
}

Bytes PixelsOf(GYBMContext const& bitmap)
{
    Bytes pixels;
    for (int row = 0; row < bitmap.GetHeight(); ++row) {
        unsigned char const* start = bitmap.GetImagePixels() + row * bitmap.GetBytesPerRow();
        pixels.insert(pixels.end(), start, start + 4 * bitmap.GetWidth());
    }
    return pixels;
}

TEST(CQKDocInfoPictureItemTest, APictureEntryWritesItsSizeAndItsPng)
{
    auto picture = RedThenBlue();
    CQKSerializeDocInfo info;
    info.AddString(L"Title", L"Ab");
    info.AddBitmap(L"PreviewImage", picture.get());
    Bytes const written = StoredBytes(info);

    Bytes expected{0x49, 0x50, 0x44, 0x00, 0x02, 0, 0, 0,
                   0x00, 0, 0, 0, 0x0A, 0, 0, 0, 'T', 0, 'i', 0, 't', 0, 'l', 0, 'e', 0,
                   0x04, 0, 0, 0, 'A', 0, 'b', 0,
                   0x01, 0, 0, 0, 0x18, 0, 0, 0};
    for (char c : std::string("PreviewImage")) {
        expected.push_back(static_cast<unsigned char>(c));
        expected.push_back(0);
    }
    expected.insert(expected.end(), {0x02, 0, 0, 0, 0x01, 0, 0, 0});
    ASSERT_GT(written.size(), expected.size() + 4);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<long>(expected.size())), expected);

    // Then the PNG's byte count and the PNG itself, which ends the item.
    std::uint32_t pngLength = 0;
    std::memcpy(&pngLength, written.data() + expected.size(), 4);
    EXPECT_EQ(written.size(), expected.size() + 4 + pngLength);
    Bytes const signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto png = written.begin() + static_cast<long>(expected.size()) + 4;
    EXPECT_EQ(Bytes(png, png + 8), signature);
}

TEST(CQKDocInfoPictureItemTest, APictureComesBackWithTheSamePixels)
{
    auto picture = RedThenBlue();
    CQKSerializeDocInfo info;
    info.AddBitmap(L"PreviewImage", picture.get());
    Bytes written = StoredBytes(info);

    CQKSerializeDocInfo back;
    auto load = LoadArchive(written);
    back.Serialize(load.get());
    ASSERT_FALSE(load->HasError());
    auto const* entry = dynamic_cast<CQKDocInfoPictureItem const*>(back.GetItem(L"PreviewImage"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetContext(), nullptr);
    EXPECT_EQ(entry->GetContext()->GetWidth(), 2);
    EXPECT_EQ(entry->GetContext()->GetHeight(), 1);
    EXPECT_EQ(PixelsOf(*entry->GetContext()), kRedThenBlue);
    EXPECT_EQ(StoredBytes(back), written);
}

TEST(CQKDocInfoPictureItemTest, TheEntryKeepsACopyOfWhatItIsGiven)
{
    auto picture = RedThenBlue();
    CQKDocInfoPictureItem entry;
    entry.SetContext(picture.get());
    ASSERT_NE(entry.GetContext(), nullptr);
    EXPECT_NE(entry.GetContext(), picture.get());
    std::memset(picture->GetImagePixels(), 0, 8);
    picture->MarkPixelsChanged();
    EXPECT_EQ(PixelsOf(*entry.GetContext()), kRedThenBlue);

    GYBMContext empty;
    entry.SetContext(&empty);
    EXPECT_EQ(entry.GetContext(), nullptr);
    entry.SetContext(picture.get());
    entry.SetContext(nullptr);
    EXPECT_EQ(entry.GetContext(), nullptr);
}

// A read keeps the PNG and decodes it on first use: what is decoded then,
// handed over or written must be what decoding at once gave, and the
// document's picture budget must be charged as the read ends.
struct ReadPreview {
    Bytes written;
    CQKSerializeDocInfo info;
    std::unique_ptr<CQKArch> load;

    explicit ReadPreview(Bytes bytes) : written(std::move(bytes)), load(LoadArchive(written))
    {
        info.Serialize(load.get());
    }
    CQKDocInfoPictureItem* Entry() { return dynamic_cast<CQKDocInfoPictureItem*>(info.GetItem(L"PreviewImage")); }
};

Bytes PreviewFileBytes()
{
    auto picture = RedThenBlue();
    CQKSerializeDocInfo info;
    info.AddBitmap(L"PreviewImage", picture.get());
    return StoredBytes(info);
}

TEST(CQKDocInfoPictureItemTest, APictureReadIsDecodedOnFirstUseAsAtOnce)
{
    Bytes const file = PreviewFileBytes();
    {
        // Written again without ever being asked for: the same bytes.
        ReadPreview read(file);
        ASSERT_FALSE(read.load->HasError());
        ASSERT_NE(read.Entry(), nullptr);
        EXPECT_TRUE(read.Entry()->IsDecodePending());
        EXPECT_EQ(StoredBytes(read.info), file);
    }
    {
        // The budget is charged by the read, by the picture's two pixels.
        Bytes bytes = file;
        auto load = LoadArchive(bytes);
        load->SetPicturePixelsLeft(10);
        CQKSerializeDocInfo info;
        info.Serialize(load.get());
        EXPECT_FALSE(load->HasError());
        EXPECT_EQ(load->GetPicturePixelsLeft(), 8);
    }
    {
        // Handed over: decoded then, and the entry is left without one.
        ReadPreview read(file);
        auto taken = read.Entry()->TakeContext();
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(PixelsOf(*taken), kRedThenBlue);
        EXPECT_EQ(read.Entry()->GetContext(), nullptr);
        EXPECT_FALSE(read.Entry()->IsDecodePending());
    }
    {
        // Replaced before it is decoded: the new picture, never the kept one.
        ReadPreview read(file);
        read.Entry()->SetContext(nullptr);
        EXPECT_FALSE(read.Entry()->IsDecodePending());
        EXPECT_EQ(read.Entry()->GetContext(), nullptr);
    }
}

TEST(CQKDocInfoPictureItemTest, APictureBeyondTheBudgetStillFailsTheRead)
{
    Bytes bytes = PreviewFileBytes();
    auto load = LoadArchive(bytes);
    load->SetPicturePixelsLeft(1);
    CQKSerializeDocInfo info;
    info.Serialize(load.get());
    EXPECT_EQ(load->GetError(), EQKArchError::PictureTooLarge);
}

// A PNG whose header reads but whose pixels do not decode: no picture on
// first use, and the empty record when written, as when decoded at once.
TEST(CQKDocInfoPictureItemTest, APngThatDoesNotDecodeGivesNoPictureOnFirstUse)
{
    Bytes file = PreviewFileBytes();
    // The last twelve bytes are the PNG's end chunk; the compressed pixels
    // lie before it: spoil them.
    ASSERT_GT(file.size(), 40u);
    for (std::size_t i = file.size() - 24; i < file.size() - 12; ++i)
        file[i] ^= 0x5A;
    ReadPreview read(file);
    ASSERT_FALSE(read.load->HasError());
    ASSERT_NE(read.Entry(), nullptr);
    EXPECT_EQ(read.Entry()->GetContext(), nullptr);
    Bytes const again = StoredBytes(read.info);
    ASSERT_GE(again.size(), 12u);
    EXPECT_EQ(Bytes(again.end() - 12, again.end()), Bytes(12, 0));
}

} // namespace
