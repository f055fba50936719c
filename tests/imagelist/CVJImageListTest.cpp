/*
 * Checks how the image list hands out IDs and who deletes the bitmaps. IDs are tested through
 * pictures loaded from files, through bitmaps added by pointer and through the search itself,
 * which must agree with what adding does. Ownership is tested with bitmaps that count their own
 * deletion in the fixture, so a leak and a double deletion both show up as a wrong number. A list
 * made with true deletes the bitmaps given to it; one made with false leaves them to the caller.
 */
#include "CVJImageList.h"

#include "GYBMContext.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

// A bitmap that reports its deletion.
class CountedBitmap : public GYBMContext {
public:
    // Keeps a reference, so the counter must outlive the bitmap. The fixture holds it, which lets
    // a test read it after the list is gone.
    explicit CountedBitmap(int& deletions) : m_deletions(deletions) {}
    ~CountedBitmap() override { ++m_deletions; }

private:
    int& m_deletions;
};

class ImageListTest : public ::testing::Test {
protected:
    // A small picture file of our own writer.
    std::wstring PictureFile(const char* name)
    {
        GYBMContext bitmap;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(bitmap.Create(4, 3, GYPF_ARGB_PREMULTIPLIED));
        const auto path = m_folder.Path() / name;
        EXPECT_TRUE(bitmap.SaveToFile(path.wstring().c_str(), GYGFT_PNG, 1.0));
        return path.wstring();
    }

    TempFolder m_folder;
    int m_deletions = 0;
};

}  // namespace

TEST_F(ImageListTest, FilesTakeTheLowestFreeIdFromTheFirst)
{
    CVJImageList list(true, 10000);
    const std::wstring picture = PictureFile("a.png");
    // A braced list is evaluated from left to right, so the three calls run in the order written.
    EXPECT_EQ((std::vector{list.AddNewImage(picture), list.AddNewImage(picture), list.AddNewImage(picture)}),
              (std::vector{10000, 10001, 10002}));
    ASSERT_NE(list.GetImageByID(10001), nullptr);
    EXPECT_EQ(list.GetImageByID(10001)->GetWidth(), 4);
    list.DeleteImage(10001);
    EXPECT_EQ(list.GetImageByID(10001), nullptr);
    EXPECT_EQ(list.AddNewImage(picture), 10001) << "a gap is filled before the end grows";
    EXPECT_EQ(list.AddNewImage(picture), 10003);

    const std::size_t count = list.GetCount();
    EXPECT_EQ(list.AddNewImage(m_folder.Wide() + L"missing.png"), CVJImageList::kNoID);
    // Here the file exists and has a picture's name, but its content cannot be read as one. Such a
    // failure must not use up an ID either.
    EXPECT_EQ(list.AddNewImage(std::wstring(m_folder.Write("empty.png", "").wstring())), CVJImageList::kNoID);
    EXPECT_EQ(list.AddNewImage(std::wstring(m_folder.Write("text.png", "not a picture").wstring())),
              CVJImageList::kNoID);
    EXPECT_EQ(list.GetCount(), count) << "nothing stored for a picture that does not load";
}

// The search starts at the list's first ID and ignores lower ones: with 5 and 10000 taken the
// answer is 10001. At INT_MAX it must report that no ID is left and not run past the end of int.
TEST_F(ImageListTest, FreeIdSearch)
{
    struct Case {
        int firstId;
        std::vector<int> ids;
        int expected;
    };
    const Case cases[] = {
        {10000, {}, 10000},
        {10000, {10000, 10001, 10002}, 10003},
        {10000, {10000, 10002}, 10001},
        {10000, {10001}, 10000},
        {10000, {5, 10000}, 10001},
        {10000, {5, 6}, 10000},
        {0, {0, 1, 2, 4}, 3},
        {-3, {-3, -2}, -1},
        {INT_MAX - 1, {INT_MAX - 1}, INT_MAX},
        {INT_MAX, {INT_MAX}, CVJImageList::kNoID},
        {INT_MIN, {INT_MIN}, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        CVJImageList list(false, c.firstId);
        std::vector<std::unique_ptr<GYBMContext>> bitmaps;
        for (int id : c.ids) {
            bitmaps.push_back(std::make_unique<GYBMContext>());
            ASSERT_EQ(list.AddNewImage(id, bitmaps.back().get()), id);
        }
        EXPECT_EQ(list.FindFreeID(), c.expected) << c.firstId << " with " << c.ids.size() << " IDs";
        GYBMContext extra;
        // Adding without an ID must take the one the search just reported, and must be refused
        // when there was none.
        EXPECT_EQ(list.AddNewImage(&extra), c.expected);
    }
}

// The search for a free ID goes on from where the last one ended, and
// still finds a gap opened below it since.
TEST_F(ImageListTest, GapsOpenedBelowTheLastNewIdAreFilledFirst)
{
    CVJImageList list(false, 100);
    std::vector<std::unique_ptr<GYBMContext>> bitmaps;
    // Without an argument the list chooses the ID; with one, that ID is asked for.
    const auto add = [&](int id = CVJImageList::kNoID) {
        bitmaps.push_back(std::make_unique<GYBMContext>());
        return id == CVJImageList::kNoID ? list.AddNewImage(bitmaps.back().get())
                                         : list.AddNewImage(id, bitmaps.back().get());
    };
    for (int n = 0; n < 10; ++n) EXPECT_EQ(add(), 100 + n);
    list.DeleteImage(103);
    EXPECT_EQ(add(), 103);
    // The higher gap is opened first, yet 102 is filled before 107: the value decides, not the
    // order of deletion.
    list.DeleteImage(107);
    list.DeleteImage(102);
    EXPECT_EQ(add(), 102);
    EXPECT_EQ(add(), 107);
    // Takes an ID beyond the end on purpose. The next free one is 110, and after it 111 has to be
    // skipped for 112.
    EXPECT_EQ(add(111), 111);
    EXPECT_EQ(add(), 110);
    EXPECT_EQ(add(), 112);
    list.DeleteImage(5);
    EXPECT_EQ(add(), 113) << "an ID below the first draws nothing below it";
    // Clearing also takes the search back to the first ID.
    list.Clear();
    EXPECT_EQ(add(), 100);
}

// Storing a pointer twice would make an owning list delete it twice, so a known bitmap gets the ID
// it already has, whatever ID is asked for.
TEST_F(ImageListTest, OneBitmapIsStoredOnce)
{
    CVJImageList list(true, 0);
    auto* first = new CountedBitmap(m_deletions);
    auto* second = new CountedBitmap(m_deletions);
    EXPECT_EQ(list.AddNewImage(first), 0);
    EXPECT_EQ(list.AddNewImage(first), 0) << "the same pointer again: its ID";
    EXPECT_EQ(list.AddNewImage(7, first), 0) << "even under another ID";
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.AddNewImage(nullptr), CVJImageList::kNoID);

    // A taken ID refuses the newcomer, which stays the caller's.
    EXPECT_EQ(list.AddNewImage(0, second), CVJImageList::kNoID);
    EXPECT_EQ(list.GetImageByID(0), first);
    EXPECT_EQ(list.AddNewImage(5, second), 5);
    EXPECT_EQ(list.FindFreeID(), 1);

    // An ID that is not in the list deletes nothing.
    list.DeleteImage(42);
    EXPECT_EQ(m_deletions, 0);
    list.DeleteImage(0);
    EXPECT_EQ(m_deletions, 1);
    EXPECT_EQ(list.AddNewImage(new CountedBitmap(m_deletions)), 0);
    // The list still holds the second bitmap under 5 and the new one under 0. With the one deleted
    // before, that makes three.
    list.Clear();
    EXPECT_EQ(m_deletions, 3) << "each owned bitmap deleted exactly once";
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(ImageListTest, AListThatDoesNotOwnLeavesBitmapsAlive)
{
    // On the stack and outside the list's block: it outlives the list, and the list must not
    // delete it.
    CountedBitmap kept(m_deletions);
    const std::wstring picture = PictureFile("b.png");
    {
        CVJImageList list(false, 0);
        EXPECT_EQ(list.AddNewImage(&kept), 0);
        EXPECT_EQ(list.AddNewImage(picture), 1);
        // Takes the bitmap out of the list without deleting it, so ID 0 is free and the same
        // bitmap can go in again.
        list.DeleteImage(0);
        EXPECT_EQ(list.AddNewImage(&kept), 0);
        list.Clear();
        EXPECT_EQ(list.GetImageByID(0), nullptr);
        EXPECT_EQ(list.AddNewImage(&kept), 0);
        EXPECT_EQ(list.AddNewImage(picture), 1);
    }
    EXPECT_EQ(m_deletions, 0) << "the picture loaded from a file is the list's; the caller's bitmap is not";
}

TEST_F(ImageListTest, TheListsEndDeletesWhatItOwns)
{
    {
        // The inner block ends the list's life before the count is read.
        CVJImageList list(true, 10000);
        for (int i = 0; i < 3; ++i) list.AddNewImage(new CountedBitmap(m_deletions));
    }
    EXPECT_EQ(m_deletions, 3);
}
