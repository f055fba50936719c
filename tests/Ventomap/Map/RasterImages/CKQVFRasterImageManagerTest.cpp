#include "CKQVFRasterImageManager.h"

#include "ArchiveBytes.h"
#include "CraftedPictures.h"
#include "GYBMContext.h"
#include "QKDVFRaster.h"
#include "QKDVectorFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace raster_store_test {

using archive_bytes::Bytes;

std::shared_ptr<GYBMContext> RasterBitmap(int width, double red)
{
    auto bitmap = std::make_shared<GYBMContext>();
    bitmap->Create(width, 4, GYPF_ARGB_PREMULTIPLIED);
    cairo_set_source_rgb(bitmap->GetContext(), red, 0.5, 0.25);
    cairo_paint(bitmap->GetContext());
    return bitmap;
}

// A picture whose raster records name these image IDs.
std::unique_ptr<CQKDVectorFormat> PictureNaming(CKQVFRasterImageManager& store, const std::vector<int>& ids)
{
    auto picture = std::make_unique<CQKDVectorFormat>(1.0, true);
    picture->setRasterImagesManager(&store);
    for (const int id : ids) {
        auto raster = std::make_unique<VF_RASTER>();
        raster->m_imageID = id;
        picture->AddRecord(std::move(raster));
    }
    return picture;
}

// What a document save does: the store's bracket around the pictures,
// which are written before it, then the store itself.
Bytes SaveWithPictures(CKQVFRasterImageManager& store, const std::vector<CQKDVectorFormat*>& pictures)
{
    return archive_bytes::StoreBytes([&](CQKArch* archive) {
        store.BeforeSerialize(archive);
        for (CQKDVectorFormat* picture : pictures) picture->Serialize(*archive);
        store.Serialize(archive);
        store.AfterSerialize(archive);
    });
}

bool LoadStore(CKQVFRasterImageManager& store, Bytes bytes)
{
    archive_bytes::OwnedLoadArchive archive(std::move(bytes));
    store.Serialize(archive.get());
    return !archive->HasError();
}

TEST(RasterImageStore, AddingNumbersFromZeroAndKnowsABitmapItHolds)
{
    CKQVFRasterImageManager store;
    const auto first = RasterBitmap(3, 1.0);
    const auto second = RasterBitmap(5, 0.0);
    EXPECT_EQ(store.AddImage(first), 0);
    EXPECT_EQ(store.AddImage(second), 1);
    EXPECT_EQ(store.AddImage(first), 0);
    EXPECT_EQ(store.AddImage(nullptr), -1);
    EXPECT_EQ(store.GetImageByID(1), second.get());
    EXPECT_EQ(store.GetImageByID(2), nullptr);
    EXPECT_EQ(store.GetImageByID(-1), nullptr);
    EXPECT_EQ(store.GetImageCount(), 2u);
}

TEST(RasterImageStore, SavesExactlyTheBitmapsTheSavedPicturesName)
{
    CKQVFRasterImageManager store;
    for (int i = 0; i < 8; ++i) store.AddImage(RasterBitmap(2 + i, i / 8.0));
    // Without raster pictures the item is a count of 0.
    store.AddSavingImage(5);  // left from an earlier save: the bracket forgets it
    const Bytes none = SaveWithPictures(store, {});
    EXPECT_EQ(none, Bytes(4, 0));
    // 3 used twice in one picture and once in another is written once; 9
    // has no bitmap and is neither written nor counted.
    auto twice = PictureNaming(store, {3, 3});
    auto other = PictureNaming(store, {7, 3, 9});
    const Bytes pictures = archive_bytes::StoreBytes([&](CQKArch* archive) {
        twice->Serialize(*archive);
        other->Serialize(*archive);
    });
    const Bytes saved = SaveWithPictures(store, {twice.get(), other.get()});
    const Bytes item(saved.begin() + static_cast<std::ptrdiff_t>(pictures.size()), saved.end());
    EXPECT_EQ(archive_bytes::IntAt(item, 0), 2);
    EXPECT_EQ(archive_bytes::IntAt(item, 4), 3);

    // Read back, 3 and 7 keep their IDs and their pixels.
    CKQVFRasterImageManager read;
    ASSERT_TRUE(LoadStore(read, item));
    EXPECT_EQ(read.GetImageCount(), 2u);
    EXPECT_TRUE(GYBMContext::AreEqual(read.GetImageByID(3), store.GetImageByID(3)));
    EXPECT_TRUE(GYBMContext::AreEqual(read.GetImageByID(7), store.GetImageByID(7)));
    // The save's registrations end with it.
    std::set<int> left;
    store.GetSavingImageIDs(left);
    EXPECT_TRUE(left.empty());
}

Bytes ItemOf(const std::vector<std::pair<std::int32_t, GYBMContext*>>& entries, std::int32_t count)
{
    return archive_bytes::StoreBytes([&](CQKArch* archive) {
        *archive << count;
        for (const auto& [id, bitmap] : entries) {
            *archive << id;
            if (bitmap != nullptr)
                GYBMContext::SaveToStream(bitmap, archive);
            else
                *archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
        }
    });
}

TEST(RasterImageStore, ReadingKeepsWhatTheStoreHeldAndSkipsBadEntries)
{
    const auto earlier = RasterBitmap(3, 1.0);
    const auto stored = RasterBitmap(6, 0.0);
    const auto other = RasterBitmap(9, 0.5);
    CKQVFRasterImageManager store;
    for (int i = 0; i < 4; ++i) store.AddImage(i == 3 ? earlier : RasterBitmap(1, 0.0));
    // 3 is taken and keeps its bitmap; -4 is no ID; the second 8 repeats an
    // ID read just before; 6's record is empty: all skipped.
    const Bytes item = ItemOf({{3, stored.get()}, {-4, stored.get()}, {8, other.get()}, {8, stored.get()}, {6, nullptr}}, 5);
    ASSERT_TRUE(LoadStore(store, item));
    EXPECT_EQ(store.GetImageByID(3), earlier.get());
    EXPECT_TRUE(GYBMContext::AreEqual(store.GetImageByID(8), other.get()));
    EXPECT_EQ(store.GetImageByID(6), nullptr);
    EXPECT_EQ(store.GetImageCount(), 5u);
    // New pictures fill the lowest free ID.
    EXPECT_EQ(store.AddImage(RasterBitmap(2, 0.0)), 4);
}

TEST(RasterImageStore, CountsAreBoundedByTheBytesLeft)
{
    struct Case {
        const char* what;
        std::int32_t count;
        bool readable;
    };
    const auto bitmap = RasterBitmap(4, 0.2);
    const Case cases[] = {
        {"negative count reads nothing", -3, true},
        {"a count beyond the bytes", 0x7FFFFFFF, false},
        {"one more than written", 2, false},
    };
    for (const Case& c : cases) {
        CKQVFRasterImageManager store;
        EXPECT_EQ(LoadStore(store, ItemOf({{1, bitmap.get()}}, c.count)), c.readable) << c.what;
        if (c.count < 0) {
            EXPECT_EQ(store.GetImageCount(), 0u) << c.what;
        }
    }
}

// A store of a few kilobytes whose valid pictures would take gigabytes:
// each is refused from its header, nothing allocated; the rest reads.
TEST(RasterImageStore, PicturesBeyondTheDecodedBudgetAreRefused)
{
    const crafted_pictures::Bytes png = crafted_pictures::BlankPng(16384, 16384);
    const auto small = RasterBitmap(4, 0.2);
    const Bytes item = archive_bytes::StoreBytes([&](CQKArch* archive) {
        *archive << std::int32_t{5};
        for (std::int32_t id = 0; id < 4; ++id) {
            *archive << id << std::int32_t{16384} << std::int32_t{16384} << static_cast<std::int32_t>(png.size());
            archive->Write(png.data(), static_cast<QKULong>(png.size()), IQKBaseFile::dtBytes);
        }
        *archive << std::int32_t{4};
        GYBMContext::SaveToStream(small.get(), archive);
    });
    EXPECT_LT(item.size(), 140000u);
    CKQVFRasterImageManager store;
    ASSERT_TRUE(LoadStore(store, item));
    EXPECT_EQ(store.GetImageIDs(), (std::set<int>{4}));
}

// The pictures of one document share its archive's budget: the store
// whose pictures pass it fails the load rather than keep some of them.
TEST(RasterImageStore, PicturesShareTheDocumentsBudget)
{
    const auto bitmap = RasterBitmap(10, 0.2);  // 10 x 4 pixels
    archive_bytes::OwnedLoadArchive archive(ItemOf({{0, bitmap.get()}, {1, bitmap.get()}, {2, bitmap.get()}}, 3));
    archive->SetPicturePixelsLeft(100);
    CKQVFRasterImageManager store;
    store.Serialize(archive.get());
    EXPECT_EQ(archive->GetError(), EQKArchError::PictureTooLarge);
    EXPECT_EQ(store.GetImageIDs(), (std::set<int>{0, 1}));
}

}  // namespace raster_store_test
