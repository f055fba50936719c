// Places on the page after undo, redo and a cancelled bracket. A step that
// moves a drawing keeps the drawing's record, not one of each zone below it;
// when records go back, every zone below is placed again from its owners.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../graphics/DeviceTestSupport.h"
#include "DrawingTestSupport.h"

using namespace kerneltest;

namespace {

// Its own origin plus its owners', nearest first, as a place adds them.
TQKPoint<double> WalkedPlace(CQKDActiveZone* zone)
{
    TQKPoint<double> place = zone->GetOrigin();
    for (CQKDObject* owner = zone->GetOwner(); owner != nullptr;) {
        CQKDActiveZone* above = owner->AsActiveZone();
        if (above == nullptr)
            break;
        place += above->GetOrigin();
        owner = above->GetOwner();
    }
    return place;
}

// Three nested boxes and one beside them, each with its resize handles and
// a zone of its own, in colours of their own.
class PlacedTree : public DrawingFixture {
protected:
    PlacedTree()
    {
        top = Box({10, 10, 130, 130});
        child = Box({5, 5, 95, 95}, top);
        leaf = Box({10, 10, 50, 50}, child);
        other = Box({140, 0, 190, 50});
        Step([&] {
            for (PaintedBox* box : Boxes()) {
                box->EnableResizing(CQKDDrawing::kResizeAll);
                box->CreateActiveZone(1, &class_CQKDActiveZone)->SetOrigin({1.0, 1.0});
            }
        });
        Colour(top, 255, 255, 0);
        Colour(child, 0, 255, 0);
        Colour(leaf, 0, 0, 255);
        Colour(other, 255, 0, 0);
        manager->SetOffscreenRendering(true);
    }

    std::vector<PaintedBox*> Boxes() const { return {top, child, leaf, other}; }

    // Every zone of the boxes, the boxes included.
    std::vector<CQKDActiveZone*> Zones() const
    {
        std::vector<CQKDActiveZone*> zones;
        for (PaintedBox* box : Boxes()) {
            zones.push_back(box);
            for (unsigned n = 0; n < box->azSize(); ++n)
                zones.push_back(box->azGet(n));
        }
        return zones;
    }

    std::vector<TQKPoint<double>> Places() const
    {
        std::vector<TQKPoint<double>> places;
        for (CQKDActiveZone* zone : Zones())
            places.push_back(zone->GetGlobalOrigin());
        return places;
    }

    // Each zone stands where its owners put it, and the innermost box is
    // hit and painted there.
    void ExpectEachWhereItsOwnersAre(std::string const& when)
    {
        SCOPED_TRACE(when);
        for (CQKDActiveZone* zone : Zones())
            EXPECT_EQ(zone->GetGlobalOrigin(), WalkedPlace(zone));
        device_test::Canvas canvas(200);
        for (CQKDDrawingRef const& reference : manager->drEntries())
            if (CQKDDrawing* drawing = reference.Get())
                drawing->Draw(canvas.device.get(), nullptr, false);
        TQKPoint<double> const centre = leaf->GetGlobalOrigin() + TQKPoint<double>(20.0, 20.0);
        CQKDActiveZone* hit = manager->MouseOn(centre);
        EXPECT_TRUE(hit == leaf || (hit != nullptr && hit->GetOwner() == static_cast<CQKDObject*>(leaf)))
            << centre.x << "," << centre.y;
        EXPECT_EQ(canvas.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), Expected(leaf))
            << centre.x << "," << centre.y;
    }

    PaintedBox* top = nullptr;
    PaintedBox* child = nullptr;
    PaintedBox* leaf = nullptr;
    PaintedBox* other = nullptr;

private:
    void Colour(PaintedBox* box, int red, int green, int blue)
    {
        box->painted = true;
        box->colour = device_test::Rgb(red, green, blue);
        m_colours.push_back({box, bitmap_test::Rgba{red, green, blue, 255}});
    }
    bitmap_test::Rgba Expected(PaintedBox* box) const
    {
        for (auto const& entry : m_colours)
            if (entry.first == box)
                return entry.second;
        return {};
    }

    std::vector<std::pair<PaintedBox*, bitmap_test::Rgba>> m_colours;
};

// A zone whose owner a change replaced, and the owner it had.
using CQKActiveZonePair = std::pair<CQKDActiveZone*, CQKDObject*>;

struct TreeChange {
    char const* name;
    std::function<void(PaintedBox* top, PaintedBox* child, PaintedBox* leaf, PaintedBox* other)> change;
};

class PlacesAfterUndo : public PlacedTree, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(PlacesAfterUndo, EveryZoneIsHitAndPaintedWhereItsOwnersAreAfterUndoAndRedo)
{
    std::vector<TQKPoint<double>> const before = Places();
    ExpectEachWhereItsOwnersAre("before");
    Step([&] { GetParam().change(top, child, leaf, other); });
    std::vector<TQKPoint<double>> const after = Places();
    ASSERT_NE(after, before);
    ExpectEachWhereItsOwnersAre("after the step");

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Places(), before);
    ExpectEachWhereItsOwnersAre("after undo");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Places(), after);
    ExpectEachWhereItsOwnersAre("after redo");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlacesAfterUndo,
    ::testing::Values(
        TreeChange{"TopMoves", [](PaintedBox* top, PaintedBox*, PaintedBox*, PaintedBox*) { top->SetOrigin({40, 70}); }},
        TreeChange{"MiddleMoves",
                   [](PaintedBox*, PaintedBox* child, PaintedBox*, PaintedBox*) { child->SetOrigin({25, 20}); }},
        TreeChange{"TopAndLeafMoveInOneStep",
                   [](PaintedBox* top, PaintedBox*, PaintedBox* leaf, PaintedBox*) {
                       leaf->SetOrigin({20, 15});
                       top->SetOrigin({30, 60});
                   }},
        TreeChange{"MiddleTakesAnotherOwner",
                   [](PaintedBox*, PaintedBox* child, PaintedBox*, PaintedBox* other) { other->drAdd(child); }},
        TreeChange{"MiddleTakesAnotherOwnerAndMoves",
                   [](PaintedBox*, PaintedBox* child, PaintedBox*, PaintedBox* other) {
                       other->drAdd(child);
                       child->SetOrigin({0, 60});
                   }},
        TreeChange{"LeafTakesAnotherOwnerAndItsOldOwnerMoves",
                   [](PaintedBox*, PaintedBox* child, PaintedBox* leaf, PaintedBox* other) {
                       other->drAdd(leaf);
                       child->SetOrigin({20, 25});
                   }},
        TreeChange{"NewOwnerMovesAfterTakingTheMiddle",
                   [](PaintedBox*, PaintedBox* child, PaintedBox*, PaintedBox* other) {
                       other->drAdd(child);
                       other->SetOrigin({140, 100});
                   }}),
    [](::testing::TestParamInfo<TreeChange> const& info) { return std::string(info.param.name); });

class PlacesOfAMove : public PlacedTree {};

// What the step keeps: the moved drawing's record, while the zones and
// drawings below it keep the records they had.
TEST_F(PlacesOfAMove, AMoveKeepsARecordOfTheMovedDrawingAlone)
{
    std::vector<CQKDActiveZone*> below{child, leaf};
    for (PaintedBox* box : {child, leaf})
        for (unsigned n = 0; n < box->azSize(); ++n)
            below.push_back(box->azGet(n));
    ASSERT_GT(below.size(), 10u);
    std::vector<std::size_t> records;
    for (CQKDActiveZone* zone : below)
        records.push_back(zone->GetRecordCount());
    std::size_t const topRecords = top->GetRecordCount();

    Step([&] { top->SetOrigin({40, 70}); });
    EXPECT_GT(top->GetRecordCount(), topRecords);
    for (std::size_t n = 0; n < below.size(); ++n)
        EXPECT_EQ(below[n]->GetRecordCount(), records[n]) << n;
    EXPECT_EQ(leaf->GetGlobalOrigin(), TQKPoint<double>(55, 85));
}

TEST_F(PlacesOfAMove, ACancelledBracketPutsEveryZoneBack)
{
    std::vector<TQKPoint<double>> const before = Places();
    kernel.GetContext()->BeginUpdate();
    top->SetOrigin({40, 70});
    other->drAdd(leaf);
    EXPECT_NE(Places(), before);
    kernel.GetContext()->CancelUpdate();
    EXPECT_EQ(Places(), before);
    ExpectEachWhereItsOwnersAre("after the cancel");
}

// Drawings deleted in the step that moved their owner come back with its
// undo: the restored drawings and their zones all owe a place, the zones
// are placed by their drawing's walk and passed by after it, and each one
// stands where its owners are, undo after undo.
TEST_F(PlacesOfAMove, DrawingsDeletedWithTheirOwnersMoveComeBackWhereTheirOwnersAre)
{
    std::vector<TQKPoint<double>> const before = Places();
    Step([&] {
        top->SetOrigin({40, 70});
        top->iDeleteDrawing(child);
    });
    ASSERT_TRUE(leaf->IsDelete());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        EXPECT_FALSE(leaf->IsDelete());
        EXPECT_EQ(Places(), before);
        ExpectEachWhereItsOwnersAre("after undo");
        ASSERT_TRUE(Redo());
        EXPECT_TRUE(child->IsDelete());
    }
}

// The places of a kernel's live zones, in order.
std::vector<std::pair<double, double>> LivePlaces(TestKernel const& kernel)
{
    std::vector<std::pair<double, double>> places;
    kernel.GetObjectManager()->ForEachObject([&places](CQKObjectT<ClassID const*>* object) {
        auto* zone = dynamic_cast<CQKDActiveZone*>(object);
        if (zone != nullptr && !zone->IsDelete())
            places.emplace_back(zone->GetGlobalOrigin().x, zone->GetGlobalOrigin().y);
    });
    std::sort(places.begin(), places.end());
    return places;
}

// Places are stored with each zone: what undo and redo put back is saved as
// it was, and read back where it was.
TEST_F(PlacesOfAMove, TheStoreAfterUndoingAndRedoingMovesIsTheStoreBeforeThem)
{
    Step([&] { top->SetOrigin({30, 40}); });
    Step([&] {
        leaf->SetOrigin({20, 25});
        child->SetOrigin({15, 10});
    });
    Step([&] { other->SetOrigin({150, 60}); });
    Bytes const saved = Save(kernel);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(Undo());
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(Redo());
    EXPECT_EQ(Save(kernel), saved);

    TestKernel loaded;
    ASSERT_TRUE(Load(loaded, saved));
    EXPECT_EQ(LivePlaces(loaded), LivePlaces(kernel));
}

// Owner changes inside a step, undone and redone: the listeners a zone is
// saved with follow its owner, so the store after undo is the store before
// the step and the store after redo the store after it, cycle after cycle,
// and only the owner of the moment hears of the zone.
struct OwnerChange {
    char const* name;
    std::function<CQKActiveZonePair(PaintedBox* top, PaintedBox* child, PaintedBox* leaf, PaintedBox* other)> change;
};

class ListenersAfterUndo : public PlacedTree, public ::testing::WithParamInterface<OwnerChange> {
protected:
    // Listeners of the zone that are kernel objects, in order.
    static std::vector<CQKDObject*> ObjectListeners(CQKDActiveZone* zone)
    {
        std::vector<CQKDObject*> objects;
        for (CQKListener* listener : zone->GetListeners())
            if (auto* object = dynamic_cast<CQKDObject*>(listener))
                objects.push_back(object);
        return objects;
    }
    static void ExpectHeardByItsOwnerAlone(CQKDActiveZone* zone, CQKDObject* gone, std::string const& when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(zone->HasListener(zone->GetOwner()));
        EXPECT_FALSE(zone->HasListener(gone));
    }
};

TEST_P(ListenersAfterUndo, TheStoreAfterUndoAndRedoIsTheStoreBeforeAndAfterTheStep)
{
    Bytes const before = Save(kernel);
    CQKActiveZonePair moved;
    Step([&] { moved = GetParam().change(top, child, leaf, other); });
    CQKDActiveZone* const zone = moved.first;
    CQKDObject* const oldOwner = moved.second;
    CQKDObject* const newOwner = zone->GetOwner();
    ASSERT_NE(oldOwner, newOwner);
    Bytes const after = Save(kernel);
    ASSERT_NE(after, before);
    std::size_t const listeners = ObjectListeners(zone).size();
    ExpectHeardByItsOwnerAlone(zone, oldOwner, "after the step");
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(zone->GetOwner(), oldOwner);
        EXPECT_EQ(Save(kernel), before);
        ExpectHeardByItsOwnerAlone(zone, newOwner, "after undo");
        ASSERT_TRUE(Redo());
        EXPECT_EQ(zone->GetOwner(), newOwner);
        EXPECT_EQ(ObjectListeners(zone).size(), listeners);
        EXPECT_EQ(Save(kernel), after);
        ExpectHeardByItsOwnerAlone(zone, oldOwner, "after redo");
    }
}

// A cancelled bracket puts the records back as undo does: the store after
// it is the store before the bracket, and only the owner of the moment
// hears of the zone.
TEST_P(ListenersAfterUndo, TheStoreAfterACancelledBracketIsTheStoreBeforeIt)
{
    Bytes const before = Save(kernel);
    kernel.GetContext()->BeginUpdate();
    CQKActiveZonePair const moved = GetParam().change(top, child, leaf, other);
    CQKDActiveZone* const zone = moved.first;
    CQKDObject* const oldOwner = moved.second;
    CQKDObject* const newOwner = zone->GetOwner();
    ASSERT_NE(oldOwner, newOwner);
    kernel.GetContext()->CancelUpdate();
    EXPECT_EQ(zone->GetOwner(), oldOwner);
    ExpectHeardByItsOwnerAlone(zone, newOwner, "after the cancel");
    EXPECT_EQ(Save(kernel), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ListenersAfterUndo,
    ::testing::Values(
        OwnerChange{"MiddleDrawingTakesAnotherOwner",
                    [](PaintedBox* top, PaintedBox* child, PaintedBox*, PaintedBox* other) {
                        other->drAdd(child);
                        return CQKActiveZonePair{child, top};
                    }},
        OwnerChange{"TopLevelDrawingGoesUnderAnother",
                    [](PaintedBox* top, PaintedBox*, PaintedBox*, PaintedBox* other) {
                        CQKDObject* manager = other->GetOwner();
                        top->drAdd(other);
                        return CQKActiveZonePair{other, manager};
                    }},
        OwnerChange{"NestedDrawingTakesAnotherOwner",
                    [](PaintedBox*, PaintedBox* child, PaintedBox* leaf, PaintedBox* other) {
                        other->drAdd(leaf);
                        return CQKActiveZonePair{leaf, child};
                    }},
        OwnerChange{"NestedDrawingMovesUpAndItsOldOwnerMoves",
                    [](PaintedBox* top, PaintedBox* child, PaintedBox* leaf, PaintedBox*) {
                        top->drAdd(leaf);
                        child->SetOrigin({20, 25});
                        return CQKActiveZonePair{leaf, child};
                    }},
        OwnerChange{"ZoneHandedToAnotherDrawing",
                    [](PaintedBox*, PaintedBox* child, PaintedBox*, PaintedBox* other) {
                        CQKDActiveZone* zone = child->azGet(child->azSize() - 1);
                        other->azAttach(zone);
                        return CQKActiveZonePair{zone, child};
                    }},
        OwnerChange{"NestedZoneHandedUp",
                    [](PaintedBox* top, PaintedBox*, PaintedBox* leaf, PaintedBox*) {
                        CQKDActiveZone* zone = leaf->azGet(leaf->azSize() - 1);
                        top->azAttach(zone);
                        return CQKActiveZonePair{zone, leaf};
                    }}),
    [](::testing::TestParamInfo<OwnerChange> const& info) { return std::string(info.param.name); });

}  // namespace
