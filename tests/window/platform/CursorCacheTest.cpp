/*
 * Checks how cursors are found from an identifier, made, kept and selected. An identifier goes
 * through the shape table, and the cache passes the shape to a maker that here returns a name and
 * a running serial, so the tests can count how often a cursor was really built. A selection sits
 * on top and remembers the last identifier that gave a cursor.
 */
#include <gtest/gtest.h>

#include <string>

#include "CursorCache.h"

using namespace platform::gtk;

namespace {

// A cursor stand-in: which shape it was made for, and its serial number.
struct SMadeCursor {
    std::string name;
    int serial;
};

class CursorCacheTest : public ::testing::Test {
protected:
    // The maker reads made, which is declared below and so initialised after the cache; that works
    // because the maker first runs in a Get.
    CursorCache<SMadeCursor> cache{[this](SCursorShape const& shape) {
        std::string const name = shape.kind == SCursorShape::EKind::Drawn ? std::string(shape.name)
                                 : shape.kind == SCursorShape::EKind::SystemText ? "text"
                                                                                  : "arrow";
        return SMadeCursor{name, ++made};
    }};
    int made = 0;
};

}  // namespace

TEST_F(CursorCacheTest, ADrawnCursorIsMadeOnceTheSystemOnesEachTime)
{
    auto const first = cache.Get(CursorCode("zpls"));
    auto const second = cache.Get(CursorCode("zpls"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "CUR_ZOOM_IN");
    EXPECT_EQ(first->serial, second->serial);
    EXPECT_EQ(made, 1);

    // Three system lookups call the maker three times, 1 + 3 = 4, although two of them give the
    // same arrow.
    EXPECT_EQ(cache.Get(CursorCode("main"))->name, "arrow");
    EXPECT_EQ(cache.Get(1)->name, "arrow");
    EXPECT_EQ(cache.Get(6)->name, "text");
    EXPECT_EQ(made, 4);
}

TEST_F(CursorCacheTest, TheTableGivesHotSpotsAndNoCursorForOthers)
{
    // The first character lands in the highest byte: m is 6D, a 61, i 69, n 6E.
    EXPECT_EQ(CursorCode("main"), 0x6D61696Eu);
    auto const line = CursorShapeOf(CursorCode("line"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "CUR_LINE");
    EXPECT_EQ(line->hotX, 5);
    EXPECT_EQ(line->hotY, 5);
    EXPECT_EQ(CursorShapeOf(2)->name, "CUR_RESIZE_HORIZ");
    EXPECT_EQ(CursorShapeOf(CursorCode("flat"))->hotY, 4);
    EXPECT_FALSE(CursorShapeOf(4));
    EXPECT_FALSE(CursorShapeOf(CursorCode("nope")));
    EXPECT_FALSE(cache.Get(4));
    EXPECT_EQ(made, 0);
}

TEST_F(CursorCacheTest, AnIdentifierWithoutACursorKeepsTheOldOne)
{
    CursorSelection<SMadeCursor> shown;
    EXPECT_TRUE(shown.Select(cache, CursorCode("move")));
    // Identifier 4 has no shape, so nothing is selected, and both the identifier and the cursor
    // stay those of the move.
    EXPECT_FALSE(shown.Select(cache, 4));
    EXPECT_EQ(shown.Id(), CursorCode("move"));
    EXPECT_EQ(shown.Current()->name, "CUR_MOVE");
    // The same identifier again asks nothing more.
    EXPECT_FALSE(shown.Select(cache, CursorCode("move")));
    EXPECT_TRUE(shown.Select(cache, 6));
    EXPECT_EQ(shown.Current()->name, "text");
}
