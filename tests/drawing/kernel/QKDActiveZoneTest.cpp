/*
 * Drives active zones, the rectangles on a drawing that take mouse hits, drags and clicks, through
 * a test kernel and checks what they do to themselves and to their owner. Changes are mostly made
 * inside a kernel step, which the undo tests then take back and redo one at a time. A recording
 * drawing serves as owner: it lists what it is told as event names, with the points that came
 * along in a second list. The store tests write a zone to bytes, read them into a fresh zone and
 * compare, some after altering or cutting the bytes. The last tests work without a kernel on the
 * small value classes that hold a zone's angle and tool tip.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "KernelTestSupport.h"
#include "QKDEditTextActiveZone.h"
#include "IQKDActiveZoneService.h"
#include "QKDResizeActiveZone.h"
#include "QKDStateManager.h"
#include "QKDTriggerActiveZone.h"
#include "QKDZoneRareFields.h"

using namespace kerneltest;

namespace {

class ZoneTest : public ::testing::Test {
protected:
    // The record decides which class is made, and Zone only how the result is seen. If the two do
    // not fit, the dynamic_cast yields null and the caller's next use of the pointer fails, so
    // pass both when asking for a derived class.
    template <class Zone = CQKDActiveZone>
    Zone* NewZone(ClassID const* record = &class_CQKDActiveZone)
    {
        Zone* zone = nullptr;
        kernel.Step([&] { zone = dynamic_cast<Zone*>(kernel.GetObjectManager()->CreateObjectByClassID(record)); });
        return zone;
    }
    // Makes a top-level drawing in one step: it is initialised before the manager gets it, and its
    // origin is set after that. Tests that look at events clear them later where the set-up might
    // have left some.
    TestDrawing* NewDrawing(TQKPoint<double> origin)
    {
        TestDrawing* drawing = nullptr;
        kernel.Step([&] {
            drawing = new TestDrawing(kernel.GetContext());
            drawing->Init();
            kernel.Manager()->drAdd(drawing);
            drawing->SetOrigin(origin);
        });
        return drawing;
    }
    template <class Change>
    void Step(Change&& change)
    {
        kernel.Step(std::forward<Change>(change));
    }

    TestKernel kernel;
};

}  // namespace

TEST_F(ZoneTest, DraggingMovesTheZoneAndTellsTheOwnerTheDisplacementOnce)
{
    TestDrawing* drawing = NewDrawing({0, 0});
    CQKDActiveZone* zone = NewZone();
    // The owner is set first, so it could hear both moves. Just one event is expected, which shows
    // that SetOrigin is silent and the drag is reported: 10 + 3 = 13 and 20 - 2 = 18.
    Step([&] {
        zone->SetOwner(drawing);
        zone->SetOrigin({10, 20});
        zone->mOffset({3, -2});
    });
    EXPECT_EQ(drawing->events, (std::vector<std::string>{"origin"}));
    EXPECT_EQ(drawing->offsets, (std::vector<TQKPoint<double>>{{3, -2}}));
    EXPECT_EQ(zone->GetOrigin(), TQKPoint<double>(13, 18));

    // A displacement of zero must be no change at all, whichever call brings it. ReSize takes a
    // difference, not a new size, so the 2 by 2 of a newly made zone stays.
    Step([&] {
        zone->mOffset({0, 0});
        zone->Offset({0, 0});
        zone->ReSize({0, 0});
    });
    EXPECT_EQ(drawing->events.size(), 1u);
    EXPECT_EQ(zone->GetOrigin(), TQKPoint<double>(13, 18));
    EXPECT_EQ(zone->GetSize(), TQKSize<double>(2, 2));
}

TEST_F(ZoneTest, TheBoundRectangleHoldsTheRotatedZone)
{
    CQKDActiveZone* zone = NewZone();
    Step([&] {
        zone->SetOrigin({100, 50});
        zone->SetSize({40, 10});
        zone->SetAngle(std::numbers::pi / 2);
    });
    // The zone turns about its origin (100, 50). A quarter turn sends the far end of the width,
    // (40, 0), to (0, 40) and that of the height, (0, 10), to (-10, 0), so the bound runs from 90
    // to 100 across and from 50 to 90 down. The tolerance is there because the cosine of the
    // rounded angle is not exactly zero.
    TQKRect<double> const bound = zone->GetBoundRect();
    EXPECT_NEAR(bound.left, 90, 1e-9);
    EXPECT_NEAR(bound.top, 50, 1e-9);
    EXPECT_NEAR(bound.right, 100, 1e-9);
    EXPECT_NEAR(bound.bottom, 90, 1e-9);
    // The point hit test ignores the angle; the bound test does not.
    EXPECT_EQ(zone->MouseOn(TQKPoint<double>(95, 80)), nullptr);
    // Unrotated, the zone would start at x = 100, so 95 misses it, while the turned bound from 90
    // to 100 holds the point.
    EXPECT_TRUE(zone->IsPointInBound({95, 80}));

    // An angle this small counts as none: turned by it, the end of the width of 40 would shift by
    // about 0.00002, yet the plain rectangle is expected.
    Step([&] { zone->SetAngle(0.0000005); });
    EXPECT_EQ(zone->GetBoundRect(), TQKRect<double>(100, 50, 140, 60));
}

TEST_F(ZoneTest, PointHitsIncludeTheBorderButNotInactiveOrDeletedZones)
{
    CQKDActiveZone* zone = NewZone();
    Step([&] {
        zone->SetOrigin({10, 10});
        zone->SetSize({5, 5});
    });
    // The right and bottom edges lie at 10 + 5 = 15 and belong to the zone, while 15.1 is already
    // outside.
    EXPECT_EQ(zone->MouseOn(TQKPoint<double>(15, 15)), zone);
    EXPECT_EQ(zone->MouseOn(TQKPoint<double>(15.1, 15)), nullptr);
    // The rectangle meets the zone in the single corner (15, 15), and that is enough for a hit.
    EXPECT_EQ(zone->MouseOn(TQKRect<double>(15, 15, 30, 30)).size(), 1u);
    Step([&] { zone->Disable(); });
    EXPECT_EQ(zone->MouseOn(TQKPoint<double>(12, 12)), nullptr);
    EXPECT_TRUE(zone->MouseOn(TQKRect<double>(0, 0, 30, 30)).empty());
    // The zone is enabled again before its deletion, so that the miss below comes from the
    // deletion and not from the earlier Disable.
    Step([&] {
        zone->Enable();
        zone->Delete();
    });
    EXPECT_EQ(zone->MouseOn(TQKPoint<double>(12, 12)), nullptr);
}

TEST_F(ZoneTest, TheGlobalOriginAddsTheOriginsOfTheOwningZonesOnly)
{
    TestDrawing* outer = NewDrawing({100, 50});
    TestDrawing* inner = nullptr;
    CQKDActiveZone* zone = NewZone();
    Step([&] {
        inner = new TestDrawing(kernel.GetContext());
        inner->Init();
        inner->SetOwner(outer);
        inner->SetOrigin({10, 10});
        // The outer drawing's angle must not turn the sum. The origins are simply added up along
        // the owners: 100 + 10 + 3 = 113 and 50 + 10 + 4 = 64.
        outer->SetAngle(1.0);
        zone->SetOwner(inner);
        zone->SetOrigin({3, 4});
    });
    EXPECT_EQ(zone->GetGlobalOrigin(), TQKPoint<double>(113, 64));
}

// The view's ID of a zone's tip (kept beside the object's ID) is the zone's
// own: none when made, and neither assign nor the store carries it over.
TEST_F(ZoneTest, AssignCopiesGeometryButNotCursorOrTooltip)
{
    CQKDActiveZone* source = NewZone();
    CQKDActiveZone* target = NewZone();
    QKLong const sourceID = source->GetID();
    EXPECT_EQ(-1, source->GetToolTipID());
    source->SetToolTipID(5);
    // Both zones get different IDs before the assignment, so a copy in either direction would
    // show.
    target->SetToolTipID(6);
    Step([&] {
        source->SetOrigin({7, 8});
        source->SetSize({9, 10});
        source->SetAngle(0.5);
        source->SetCursor(42);
        source->SetToolTip(L"tip");
        source->Disable();
        target->assign(*source);
    });
    EXPECT_EQ(target->GetOrigin(), TQKPoint<double>(7, 8));
    EXPECT_EQ(target->GetSize(), TQKSize<double>(9, 10));
    EXPECT_EQ(target->GetAngle(), 0.5);
    // The active state travels with the geometry, unlike the cursor, which stays at the 1 a new
    // zone has.
    EXPECT_FALSE(target->IsActive());
    EXPECT_EQ(target->GetCursor(), 1u);
    EXPECT_EQ(target->GetToolTip(), L"");
    EXPECT_EQ(5, source->GetToolTipID());
    EXPECT_EQ(6, target->GetToolTipID());
    // Setting the tip's ID must leave the object's own ID as it was.
    EXPECT_EQ(sourceID, source->GetID());
}

TEST_F(ZoneTest, ThreeClicksOnATriggerCountRedrawAndTellTheOwnerInOrder)
{
    TestDrawing* drawing = NewDrawing({0, 0});
    auto* trigger = NewZone<CQKDTriggerActiveZone>(&class_CQKDTriggerActiveZone);
    Step([&] { trigger->SetOwner(drawing); });
    // Drops whatever the set-up recorded, so that the list below holds nothing but the effects of
    // the clicks.
    drawing->events.clear();
    Step([&] {
        for (int n = 0; n < 3; ++n)
            trigger->mClickMe({0, 0});
    });
    // The count and the state are separate values: three clicks give a count of 3 but a state of
    // 1. In the events, the redraw request comes before the click for each of the three.
    EXPECT_EQ(trigger->GetClickCount(), 3u);
    EXPECT_EQ(trigger->GetClickState(), 1u);
    EXPECT_EQ(drawing->events, (std::vector<std::string>{"invalidate", "click", "invalidate", "click", "invalidate",
                                                          "click"}));
    drawing->events.clear();
    // Two things that must stay silent: setting the count to the 3 it already has, and clicking a
    // trigger that is disabled.
    Step([&] {
        trigger->SetClickCount(3);
        trigger->Disable();
        trigger->mClickMe({0, 0});
    });
    EXPECT_TRUE(drawing->events.empty());
    EXPECT_EQ(trigger->GetClickCount(), 3u);
}

TEST_F(ZoneTest, ATextZoneClickTellsThePointRelativeToTheZone)
{
    TestDrawing* drawing = NewDrawing({100, 40});
    auto* text = NewZone<CQKDEditTextActiveZone>(&class_CQKDEditTextActiveZone);
    Step([&] {
        text->SetOwner(drawing);
        text->SetOrigin({0, 0});
    });
    // The expected points below rest on this origin, so the test stops here if it is wrong.
    ASSERT_EQ(text->GetGlobalOrigin(), TQKPoint<double>(100, 40));
    drawing->events.clear();
    // The click is given in global coordinates and reaches the owner less the zone's global
    // origin: 120 - 100 = 20 and 45 - 40 = 5.
    text->mClickMe({120, 45});
    text->mDblClickMe({120, 45});
    EXPECT_EQ(drawing->events, (std::vector<std::string>{"text", "double"}));
    // The same list that takes drag displacements takes these points. It was not cleared above, so
    // it also shows that placing the zone recorded none.
    EXPECT_EQ(drawing->offsets, (std::vector<TQKPoint<double>>{{20, 5}, {20, 5}}));
    Step([&] { text->Disable(); });
    text->mClickMe({120, 45});
    EXPECT_EQ(drawing->events.size(), 2u);
}

TEST_F(ZoneTest, ZonesKeepTheirFieldsThroughTheStore)
{
    TestDrawing* drawing = NewDrawing({0, 0});
    auto* trigger = NewZone<CQKDTriggerActiveZone>(&class_CQKDTriggerActiveZone);
    Step([&] {
        trigger->SetOwner(drawing);
        trigger->SetOrigin({1, 2});
        trigger->SetSize({3, 4});
        trigger->SetAngle(0.25);
        trigger->SetCursor(7);
        trigger->SetToolTip(L"not saved");
        trigger->SetToolTipID(12);
        trigger->SetClickCount(5);
    });
    // The trigger has an owner and a value for every field checked below, besides a tool tip and
    // its ID, which must not come back.
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { trigger->Serialize(archive); });

    auto* copy = NewZone<CQKDTriggerActiveZone>(&class_CQKDTriggerActiveZone);
    Step([&] {
        BytesArchive archive(bytes);
        copy->Serialize(archive.get());
    });
    EXPECT_EQ(copy->GetClickCount(), 5u);
    EXPECT_EQ(copy->GetCursor(), 7u);
    EXPECT_EQ(copy->GetOrigin(), TQKPoint<double>(1, 2));
    EXPECT_EQ(copy->GetSize(), TQKSize<double>(3, 4));
    EXPECT_EQ(copy->GetAngle(), 0.25);
    EXPECT_EQ(copy->GetGlobalOrigin(), trigger->GetGlobalOrigin());
    EXPECT_EQ(copy->GetToolTip(), L"");
    EXPECT_EQ(copy->GetToolTipID(), -1);

    // A clickable or text zone writes exactly the bytes of a plain zone.
    auto* plain = NewZone();
    auto* text = NewZone<CQKDEditTextActiveZone>(&class_CQKDEditTextActiveZone);
    auto* clickable = NewZone(&class_CQKDClicableActiveZone);
    // The zones compared here have no owner and no listeners, which keeps their bytes down to what
    // a zone writes at least.
    auto const body = [](CQKDActiveZone* zone) {
        return StoreBytes([zone](CQKArch* archive) { zone->Serialize(archive); });
    };
    EXPECT_EQ(body(text), body(plain));
    EXPECT_EQ(body(clickable), body(plain));
    // The values set on the trigger do not change the length, as numbers are written at a fixed
    // width. What remains is one listener reference of four bytes and the click count of four.
    EXPECT_EQ(body(trigger).size(), body(plain).size() + 4 + 4);  // its owner listens, and its count
}

// A zone's angle is written back as it was read, to the bit (an angle of
// -0 among them, which a new zone does not have), and undo and redo of a
// change of angle bring back each angle.
TEST_F(ZoneTest, AnglesComeBackToTheBitThroughTheStoreUndoAndRedo)
{
    // Compares the bit patterns, because 0.0 == -0.0 holds and a lost sign would go unnoticed.
    auto const bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    for (double const angle : {0.0, -0.0, 0.25, -1.5}) {
        CQKDActiveZone* zone = NewZone();
        Step([&] { zone->SetAngle(angle); });
        Bytes const bytes = StoreBytes([&](CQKArch* archive) { zone->Serialize(archive); });
        CQKDActiveZone* copy = NewZone();
        Step([&] {
            BytesArchive archive(bytes);
            copy->Serialize(archive.get());
        });
        EXPECT_EQ(bits(copy->GetAngle()), bits(angle)) << angle;
        // Writing the copy again must give the same bytes, so nothing in them may depend on which
        // of the two zones wrote them.
        EXPECT_EQ(StoreBytes([&](CQKArch* archive) { copy->Serialize(archive); }), bytes) << angle;

        // Two steps, so the first undo stops at 0.5 and the second at the loaded angle. Going
        // through 0.5 makes both of them real changes, even when the loaded angle is 0 or -0.
        Step([&] { copy->SetAngle(0.5); });
        Step([&] { copy->SetAngle(0.0); });
        ASSERT_TRUE(kernel.GetUndoManager()->Undo());
        EXPECT_EQ(copy->GetAngle(), 0.5) << angle;
        ASSERT_TRUE(kernel.GetUndoManager()->Undo());
        // The history compares records by value, as it always has: -0 after
        // a +0 is no change of its own.
        EXPECT_EQ(copy->GetAngle(), angle) << angle;
        ASSERT_TRUE(kernel.GetUndoManager()->Redo());
        ASSERT_TRUE(kernel.GetUndoManager()->Redo());
        // The redone angle is the +0 set above, also in the round that began with -0.
        EXPECT_EQ(bits(copy->GetAngle()), bits(0.0)) << angle;
    }
}

TEST_F(ZoneTest, AfterLoadingAZoneListensAgainAndTheStateManagerStandsForOutsiders)
{
    TestDrawing* drawing = NewDrawing({0, 0});
    CQKDActiveZone* zone = NewZone();
    CQKDStateManager* state = kernel.Manager()->GetStateManager();
    // The zone is written with two kinds of listener: its owner, a drawing, and the state manager,
    // which is added by hand.
    Step([&] {
        zone->SetOwner(drawing);
        zone->AddListener(state);
    });
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { zone->Serialize(archive); });
    // The test adds no listener to the copy itself. The one checked at the end has to come from
    // the stored list, once RestoreSerializedData has followed the read.
    CQKDActiveZone* copy = NewZone();
    Step([&] {
        BytesArchive archive(bytes);
        copy->Serialize(archive.get());
    });
    // Unbound references stand for listeners outside the store.
    copy->RestoreSerializedData(state);
    EXPECT_TRUE(copy->HasListener(state));
}

// The listener list ends a zone's bytes: a count the rest of the store
// cannot hold fails the read, and a sound list of several reads cleanly.
TEST_F(ZoneTest, AZoneListenerCountBeyondTheStoreFailsTheRead)
{
    TestDrawing* drawings[2] = {NewDrawing({0, 0}), NewDrawing({5, 5})};
    CQKDActiveZone* zone = NewZone();
    Step([&] {
        zone->AddListener(drawings[0]);
        zone->AddListener(drawings[1]);
    });
    Bytes const full = StoreBytes([&](CQKArch* archive) { zone->Serialize(archive); });
    // Counted from the end, the list is two references of four bytes, and before them stands the
    // count, also four bytes: 12 bytes back in all.
    std::size_t const countAt = full.size() - 4 - 2 * 4;
    struct Case {
        char const* what;
        std::int32_t count;
        bool failed;
    };
    // Only the count is altered. Three references would need 12 bytes where 8 are left, and 1 <<
    // 30 of them need 2^32 bytes, a product that wraps to 0 in 32 bits and must not pass for a
    // list that fits.
    Case const cases[] = {{"as written", 2, false}, {"one more than written", 3, true}, {"huge", 1 << 30, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = full;
        // Copied as raw bytes because the count may lie at an unaligned place in the buffer.
        std::memcpy(bytes.data() + countAt, &c.count, sizeof(c.count));
        CQKDActiveZone* copy = NewZone();
        bool failed = false;
        Step([&] {
            BytesArchive archive(bytes);
            copy->Serialize(archive.get());
            // Taken inside the step, as the archive is gone when the lambda ends.
            failed = archive->HasError();
        });
        EXPECT_EQ(failed, c.failed);
    }
}

// A zone without owner or listeners ends in its seven geometry numbers and
// an empty listener list; the store is cut that many bytes into them.
TEST_F(ZoneTest, AZoneCutShortInItsGeometryFailsTheReadAndKeepsWhatFitted)
{
    CQKDActiveZone* zone = NewZone();
    Step([&] {
        zone->SetOrigin({1, 2});
        zone->SetSize({3, 4});
        zone->SetAngle(0.25);
    });
    Bytes const full = StoreBytes([&](CQKArch* archive) { zone->Serialize(archive); });
    // The empty listener list leaves just its four-byte count at the end, and the seven doubles
    // before it take 56 bytes, so this is where the geometry starts.
    std::size_t const geometry = full.size() - 4 - 7 * sizeof(double);
    struct Case {
        std::size_t room;
        bool failed;
        TQKPoint<double> origin;
    };
    // The origin comes first and takes 16 bytes. With 15 it is not taken at all, not even its
    // complete first number, and with 16 it is. 55 is one byte short of the whole geometry, and 60
    // is the geometry with the list's count.
    Case const cases[] = {
        {0, true, {0, 0}}, {15, true, {0, 0}}, {16, true, {1, 2}}, {55, true, {1, 2}}, {60, false, {1, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.room);
        CQKDActiveZone* copy = NewZone();
        bool failed = false;
        Step([&] {
            BytesArchive archive(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(geometry + c.room)));
            copy->Serialize(archive.get());
            failed = archive->HasError();
        });
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(copy->GetOrigin(), c.origin);
        // After a failed read the test fixes the origin alone and leaves open what size and angle
        // hold.
        if (!c.failed) {
            EXPECT_EQ(copy->GetSize(), TQKSize<double>(3, 4));
            EXPECT_EQ(copy->GetAngle(), 0.25);
            EXPECT_EQ(copy->GetGlobalOrigin(), zone->GetGlobalOrigin());
        }
    }
}

TEST_F(ZoneTest, ClassesAnswerTheirRecordTreeAndResizeHandlesTheirCursor)
{
    auto* trigger = NewZone<CQKDTriggerActiveZone>(&class_CQKDTriggerActiveZone);
    // A zone answers for its own ancestors up to the root record, but not for the drawing class
    // checked after the loop.
    for (ClassID const* record : {&class_CQKDClicableActiveZone, &class_CQKDActiveZone, &class_CQKDObject,
                                  &class_CQKObject_RTTIObject})
        EXPECT_TRUE(trigger->IsKindOf(record)) << record->GetName();
    EXPECT_FALSE(trigger->IsKindOf(&class_CQKDDrawing));
    // The handles are seen here through the base class, so the cursor must come from the class the
    // record made. The service gives the same 2 for the left side.
    EXPECT_EQ(NewZone(&class_CQKDHRActiveZone)->GetCursor(), 2u);
    EXPECT_EQ(NewZone(&class_CQKDLTActiveZone)->GetCursor(), 3u);
    EXPECT_EQ(NewZone(&class_CQKDHRActiveZone)->GetClassID(), &class_CQKDHRActiveZone);
    EXPECT_EQ(IQKDActiveZoneService::Instance().GetResizeCursor(IQKDActiveZoneService::kSideLeft), 2u);
    EXPECT_EQ(IQKDActiveZoneService::Instance().GetStdCursor(), 1u);
}

TEST_F(ZoneTest, ADeletedObjectHearsNothingUntilUndoBringsItBack)
{
    CQKDActiveZone* speaker = NewZone();
    CQKDActiveZone* hearer = NewZone();
    Step([&] { speaker->AddListener(hearer); });
    EXPECT_EQ(hearer->GetOwner(), nullptr);
    // The deleted zone is still there to be asked, since undo has to bring back the same object:
    // it merely stops being enabled and stops being written.
    Step([&] { hearer->Delete(); });
    EXPECT_FALSE(hearer->IsEnabled());
    EXPECT_FALSE(hearer->IsCanSerialize());
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_TRUE(hearer->IsEnabled());
    EXPECT_TRUE(hearer->IsCanSerialize());
    ASSERT_TRUE(kernel.GetUndoManager()->Redo());
    EXPECT_FALSE(hearer->IsEnabled());
}

// The tool tip lives in the zone's undo record as a pointer that is null
// when empty: undo and redo bring each text back, a copy of the record does
// not share it, and setting an empty text on a zone without one is no change.
TEST_F(ZoneTest, ATooltipIsUndoneAndRedoneWithItsZone)
{
    CQKDActiveZone* zone = NewZone();
    // Three steps for three texts, so every undo below goes back by exactly one text.
    Step([&] { zone->SetToolTip(L"first"); });
    Step([&] { zone->SetToolTip(L"second"); });
    Step([&] { zone->SetToolTip(L""); });
    EXPECT_EQ(zone->GetToolTip(), L"");
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_EQ(zone->GetToolTip(), L"second");
    ASSERT_TRUE(kernel.GetUndoManager()->Undo());
    EXPECT_EQ(zone->GetToolTip(), L"first");
    ASSERT_TRUE(kernel.GetUndoManager()->Redo());
    EXPECT_EQ(zone->GetToolTip(), L"second");

    CQKDActiveZone* bare = NewZone();
    // Read after the bare zone was made, so that its creation does not count as a step of the
    // change tested.
    std::size_t const steps = kernel.GetUndoManager()->GetUndoCount();
    Step([&] { bare->SetToolTip(L""); });
    EXPECT_EQ(kernel.GetUndoManager()->GetUndoCount(), steps) << "empty and absent are the same text";

    // The record's copy is made before the second Set and must keep the first text.
    CQKDToolTipText original;
    original.Set(L"kept");
    CQKDToolTipText copy = original;
    original.Set(L"changed");
    EXPECT_EQ(copy.Get(), L"kept");
    EXPECT_FALSE(copy == original);
}

// Copies of a record share its tool tip text until one of them sets another:
// no copy ever sees the other's text, and the last holder frees it.
TEST(ToolTipTextTest, CopiesShareTheTextUntilOneSetsAnother)
{
    CQKDToolTipText original;
    original.Set(L"shared");
    CQKDToolTipText assigned;
    assigned.Set(L"before");
    // The target already holds a text of its own, which it has to give up before it shares the
    // other one.
    assigned = original;
    CQKDToolTipText const constructed(assigned);
    // Three holders share one text at this point, and the one that writes must part from the other
    // two without touching them.
    assigned.Set(L"own");
    EXPECT_EQ(original.Get(), L"shared");
    EXPECT_EQ(constructed.Get(), L"shared");
    EXPECT_EQ(assigned.Get(), L"own");
    EXPECT_TRUE(constructed == original);

    CQKDToolTipText& alias = original;
    // Source and target are the same object, so letting go of the old text must not lose the new
    // one.
    original = alias;
    EXPECT_EQ(original.Get(), L"shared") << "assigning a text to itself keeps it";

    CQKDToolTipText moved(std::move(original));
    EXPECT_EQ(moved.Get(), L"shared");
    // An object that was moved from may be assigned to again, and here it becomes equal to one
    // that never had a text.
    original = CQKDToolTipText();
    EXPECT_TRUE(original == CQKDToolTipText()) << "empty and absent are equal";
    original.Set(L"");
    EXPECT_FALSE(original == moved);
}

// The angle and the tool tip take a block only while one differs from a new
// zone's (an angle of -0 does), and copies of a record share the block until
// one of them writes: no copy sees the other's change.
TEST(ZoneRareFieldsTest, ABlockIsHeldWhileAFieldDiffersFromANewZonesAndCopiesShareIt)
{
    CQKDZoneRareFields fields;
    EXPECT_FALSE(fields.HoldsBlock());
    // Writing the values a new zone has must not take a block.
    fields.SetAngle(0.0);
    fields.SetToolTip(L"");
    EXPECT_FALSE(fields.HoldsBlock()) << "as made";
    // A plain comparison with 0.0 would take -0.0 for the default and drop its sign, so the check
    // for holding a block has to be stricter than the equality tested below.
    fields.SetAngle(-0.0);
    EXPECT_TRUE(fields.HoldsBlock()) << "-0 is kept as read";
    EXPECT_TRUE(std::signbit(fields.Angle()));
    EXPECT_TRUE(fields == CQKDZoneRareFields()) << "and compares as 0 does";
    fields.SetAngle(0.0);
    EXPECT_FALSE(fields.HoldsBlock());

    fields.SetToolTip(L"tip");
    CQKDZoneRareFields const copy = fields;
    // Writing to the shared block splits it: the writer takes the tip along and changes its angle,
    // while the copy keeps 0.0.
    fields.SetAngle(1.0);
    EXPECT_EQ(copy.Angle(), 0.0);
    EXPECT_EQ(copy.ToolTip().Get(), L"tip");
    EXPECT_EQ(fields.ToolTip().Get(), L"tip");
    EXPECT_FALSE(copy == fields);
    // Emptying the tip is not yet enough, as the angle is still 1.0. The block goes when the angle
    // is back at 0.0 too, and the copy's block is not affected.
    fields.SetToolTip(L"");
    fields.SetAngle(0.0);
    EXPECT_FALSE(fields.HoldsBlock()) << "back to what a new zone has";
    EXPECT_TRUE(copy.HoldsBlock());
    EXPECT_EQ(copy.ToolTip().Get(), L"tip");
}
