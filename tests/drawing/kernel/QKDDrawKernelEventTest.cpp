/*
 * Checks the event records of the draw kernel: that each answers to its own class code, and that
 * payload fields start empty and keep what is put into them. One test walks a table in which a
 * record's position is the code expected of it; the other builds single records and reads their
 * public fields back. Drawings are stood for by made-up addresses that the tests compare and do
 * not follow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "QKDDrawKernelEvent.h"

namespace {

// From 1 up, each n gives its own non-null address, so FakeDrawing(2) is 0x2000. No object lives
// there: a record may store or compare the pointer, but following it would crash.
IQKDDrawing* FakeDrawing(int n)
{
    return reinterpret_cast<IQKDDrawing*>(static_cast<std::uintptr_t>(0x1000 * n));
}

}  // namespace

TEST(DrawKernelEventTest, EachRecordAnswersOnlyItsOwnCode)
{
    bool veto = false;
    // The order is the check itself: a record moved to another slot fails, and a code without a
    // record needs its null entry to keep the later ones in place.
    std::unique_ptr<CQKDDrawKernelEvent> const records[] = {
        std::make_unique<CQKDDrawKernelEventResizeDrawing>(),
        std::make_unique<CQKDDrawKernelEventMoveDrawing>(),
        std::make_unique<CQKDDrawKernelEventBeforeEndMoving>(&veto),
        std::make_unique<CQKDDrawKernelEventMovingDrawing>(),
        std::make_unique<CQKDDrawKernelEventClickOnFreeSpace>(),
        std::make_unique<CQKDDrawKernelEventChangeSelection>(),
        std::make_unique<CQKDDrawKernelEventEndUserDrag>(),
        std::make_unique<CQKDDrawKernelEventMouseRightUp>(),
        std::make_unique<CQKDDrawKernelEventAddRelation>(),
        nullptr,  // code 9 has no record
        std::make_unique<CQKDDrawKernelEventUpdateRelationSource>(),
        std::make_unique<CQKDDrawKernelEventUpdateRelationDestination>(),
        std::make_unique<CQKDDrawKernelEventUpdateRelationPos>(),
        std::make_unique<CQKDTopicIconClickEvent>(FakeDrawing(1), 3),
        std::make_unique<CQKDTopicTaskInfoButtonClick>(FakeDrawing(1)),
        std::make_unique<CQKDTopicTaskNoteButtonClick>(FakeDrawing(1)),
        std::make_unique<CQKDTopicHyperlinkButtonClick>(FakeDrawing(1)),
        std::make_unique<CQKDTopicShowHideButtonClick>(FakeDrawing(1)),
        std::make_unique<CQKDDrawKernelEventTopicUdpateImage>(FakeDrawing(1)),
        std::make_unique<CQKDDrawKernelEventResetState>(),
    };
    // The bound must equal the length of the table; a record added at the end is not checked until
    // it is raised.
    for (int code = 0; code < 20; ++code) {
        SCOPED_TRACE(code);
        auto const& record = records[code];
        if (record == nullptr)
            continue;
        EXPECT_EQ(record->GetClassID(), code);
        // Runs from -1 to 20, one past the table's codes on either side, so a record that also
        // accepts a code outside the range fails.
        for (int other = -1; other < 21; ++other)
            EXPECT_EQ(record->IsKindOf(static_cast<CQKDDrawKernelEventEnum>(other)), other == code) << other;
    }
}

TEST(DrawKernelEventTest, RecordsCarryWhatTheirRaisersFillIn)
{
    CQKDTopicIconClickEvent const icon(FakeDrawing(2), 3);
    EXPECT_EQ(icon.m_drawing, FakeDrawing(2));
    EXPECT_EQ(icon.m_index, 3);

    CQKDDrawKernelEventMovingDrawing moving;
    EXPECT_EQ(moving.m_point, TQKPoint<double>(0, 0));
    moving.push_back({FakeDrawing(1), TQKPoint<double>(0, 0)});
    moving.push_back({FakeDrawing(2), TQKPoint<double>(0, 0)});
    moving.m_point = TQKPoint<double>(40, 50);
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_EQ(moving.get_at(1).first, FakeDrawing(2));
    EXPECT_EQ(moving.get_at(1).second, TQKPoint<double>(0, 0));
    // set_at replaces, or appends past the end.
    moving.set_at({FakeDrawing(3), TQKPoint<double>(1, 1)}, 0);
    // Index 9 is far past the two entries held, yet no gap is filled: the entry lands at index 2
    // and the size becomes 3.
    moving.set_at({FakeDrawing(4), TQKPoint<double>(2, 2)}, 9);
    EXPECT_EQ(moving.get_at(0).first, FakeDrawing(3));
    EXPECT_EQ(moving.get_at(2).first, FakeDrawing(4));
    EXPECT_EQ(moving.size(), 3u);

    bool veto = false;
    CQKDDrawKernelEventBeforeEndMoving const before(&veto);
    // Compared by address: the record points at the raiser's own flag, so a write through m_veto
    // reaches that variable.
    EXPECT_EQ(before.m_veto, &veto);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(before.m_offset, TQKPoint<double>(0, 0));

    CQKDDrawKernelEventTopicUdpateImage const image(FakeDrawing(5));
    EXPECT_EQ(image.m_size, TQKSize<double>(0, 0));
    CQKDDrawKernelEventResizeDrawing const resize;
    EXPECT_EQ(resize.m_drawing, nullptr);
    EXPECT_EQ(resize.m_size, TQKSize<double>(0, 0));
}
