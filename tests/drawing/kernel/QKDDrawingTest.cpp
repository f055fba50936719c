/*
 * Builds small trees of boxes and checks how drawings paint, take hits, change owners, place their
 * zones, keep their order in a layer, and handle text, styles and visibility. Model changes mostly
 * run inside Step; the checks then read the drawing, its owner, the layer and the manager, so a
 * link is compared from both sides. Box takes a rectangle relative to the parent's origin, or to
 * the page without a parent. Several tests go on from the state their earlier steps left, so the
 * order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "../graphics/DeviceTestSupport.h"
#include "DrawingTestSupport.h"
#include "QKDEditTextActiveZone.h"
#include "QKDLayer.h"
#include "QKDResizeActiveZone.h"
#include "QKDStyleAttribVariant.h"
#include "QKDTextDrawing.h"
#include "QKDTriggerActiveZone.h"

using namespace kerneltest;

namespace {

class DrawingTest : public DrawingFixture {};

GY_COLOR Paint(PaintedBox* box, int red, int green, int blue)
{
    box->painted = true;
    box->colour = device_test::Rgb(red, green, blue);
    return box->colour;
}

}  // namespace

TEST_F(DrawingTest, ChildrenPaintOverTheirParentInListOrderAndTheLastIsHitFirst)
{
    // On the page the parent covers 10 to 90 on both axes, a 10 to 40, b 20 to 50 and c 30 to 60,
    // so the overlaps show who is painted last.
    PaintedBox* parent = Box({10, 10, 90, 90});
    PaintedBox* a = Box({0, 0, 30, 30}, parent);
    PaintedBox* b = Box({10, 10, 40, 40}, parent);
    PaintedBox* c = Box({20, 20, 50, 50}, parent);
    Paint(parent, 255, 255, 0);
    Paint(a, 255, 0, 0);
    Paint(b, 0, 255, 0);
    Paint(c, 0, 0, 255);
    manager->SetOffscreenRendering(true);
    device_test::Canvas canvas(100);
    parent->Draw(canvas.device.get(), nullptr, false);

    // Page points: the children stand at the parent's origin (10, 10) plus their own.
    struct Point {
        int x, y;
        bitmap_test::Rgba colour;
    };
    Point const points[] = {
        {85, 85, {255, 255, 0, 255}},  // the parent alone
        {12, 12, {255, 0, 0, 255}},    // a alone
        {25, 25, {0, 255, 0, 255}},    // a and b: b
        {35, 35, {0, 0, 255, 255}},    // a, b and c: c
        {55, 55, {0, 0, 255, 255}},    // b and c: c
        {5, 5, {0, 0, 0, 0}},          // outside
    };
    for (Point const& point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(canvas.At(point.x, point.y), point.colour);
    }
    // (45, 45) lies in b and c and gives c, (22, 22) lies in a and b and gives b, and (85, 85)
    // lies in no child and falls to the parent.
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(45, 45)), c);
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(22, 22)), b);
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(85, 85)), parent);

    Step([&] { parent->Hide(); });
    EXPECT_FALSE(c->IsVisible());
    // A second canvas is needed because the first still holds the pixels of the visible tree,
    // which would count as ink.
    device_test::Canvas hidden(100);
    parent->Draw(hidden.device.get(), nullptr, false);
    EXPECT_FALSE(hidden.IsInked(35, 35));
    EXPECT_FALSE(hidden.IsInked(85, 85));
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(45, 45)), nullptr);
}

TEST_F(DrawingTest, AClipOutsideADrawingKeepsItAndItsChildrenUnpainted)
{
    PaintedBox* box = Box({0, 0, 20, 20});
    Paint(box, 255, 0, 0);
    manager->SetOffscreenRendering(true);
    device_test::Canvas canvas(60);
    // The box ends at 20 and this clip begins at 40. This case must come first: both draws share
    // one canvas, and ink from the other clip would stay on it.
    TQKRect<double> const far(40, 40, 60, 60);
    box->Draw(canvas.device.get(), &far, false);
    EXPECT_FALSE(canvas.IsInked(10, 10));
    TQKRect<double> const near(10, 10, 60, 60);
    box->Draw(canvas.device.get(), &near, false);
    EXPECT_TRUE(canvas.IsInked(10, 10));
}

TEST_F(DrawingTest, AddingRefusesNullItselfAndItsAncestorsAndMovesOthers)
{
    PaintedBox* root = Box({0, 0, 100, 100});
    PaintedBox* middle = Box({10, 10, 50, 50}, root);
    PaintedBox* leaf = Box({5, 5, 10, 10}, middle);
    PaintedBox* other = Box({200, 0, 300, 100});
    struct Case {
        char const* name;
        CQKDDrawing* target;
        CQKDDrawing* added;
    };
    Case const refused[] = {
        {"null", leaf, nullptr}, {"itself", leaf, leaf}, {"its parent", leaf, middle}, {"its grandparent", leaf, root},
        {"its own child", middle, leaf},
    };
    for (Case const& c : refused) {
        SCOPED_TRACE(c.name);
        Step([&] { c.target->iAddDrawing(c.added); });
        // The cases share one tree, which must look the same after each of them; one wrong add
        // would also upset the cases that follow.
        EXPECT_EQ(root->drFind(middle), 0);
        EXPECT_EQ(middle->drFind(leaf), 0);
        EXPECT_EQ(leaf->drSize(), 0u);
        EXPECT_EQ(manager->drFind(root), 0);
    }

    // A drawing of another parent (or top-level) moves, with its links.
    Step([&] { other->iAddDrawing(leaf); });
    // A move has to change both ends: list entry, owner, listeners in both directions and
    // attachment. Anything left on middle would tie leaf to a drawing that no longer owns it.
    EXPECT_EQ(middle->drFind(leaf), -1);
    EXPECT_EQ(other->drFind(leaf), 0);
    EXPECT_EQ(leaf->GetOwner(), other);
    EXPECT_FALSE(middle->HasListener(leaf));
    EXPECT_TRUE(other->HasListener(leaf));
    EXPECT_TRUE(leaf->HasListener(other));
    EXPECT_EQ(leaf->GetAttachedTo(), (std::vector<CQKDDrawingRef>{CQKDDrawingRef(other)}));
    EXPECT_TRUE(middle->GetAttachings().empty());
    // A top-level drawing stands in the manager's list and in its layer's; becoming a child takes
    // it out of both, yet it still answers with that layer.
    Step([&] { root->drAdd(other); });
    EXPECT_EQ(manager->drFind(other), -1);
    EXPECT_EQ(manager->lGet(0)->drFind(other), -1);
    EXPECT_EQ(other->GetLayer(), manager->lGet(0));

    Step([&] {
        leaf->SetAlignment(1);
        // By now leaf sits below root only through other, so root must refuse; it takes the direct
        // owner to remove it.
        EXPECT_FALSE(root->drRemove(leaf));
        EXPECT_TRUE(other->drRemove(leaf));
    });
    EXPECT_EQ(leaf->GetOwner(), nullptr);
    EXPECT_EQ(leaf->GetAlignment(), 0);
    EXPECT_EQ(leaf->iGetParent(), nullptr);
}

TEST_F(DrawingTest, GlobalOriginsOfZonesAndChildrenFollowMovesAndNewOwners)
{
    PaintedBox* parent = Box({100, 100, 200, 200});
    PaintedBox* child = Box({10, 10, 30, 30}, parent);
    Step([&] { child->EnableResizing(CQKDDrawing::kResizeLeft); });
    CQKDActiveZone* handle = child->azGet(0);
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(110, 110));
    // The child's own origin stays (10, 10) while its place on the page goes from 100 + 10 to 300
    // + 10. The handle sits 10 to its left, at 300.
    Step([&] { parent->SetOrigin({300, 100}); });
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(310, 110));
    EXPECT_EQ(handle->GetGlobalOrigin(), TQKPoint<double>(300, 110));
    // Hit where it is now, not where it was.
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(325, 125)), child);
    EXPECT_EQ(manager->MouseOn(TQKPoint<double>(125, 125)), nullptr);

    PaintedBox* other = Box({0, 500, 50, 550});
    Step([&] { other->drAdd(child); });
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(10, 510));
    EXPECT_EQ(handle->GetGlobalOrigin(), TQKPoint<double>(0, 510));
    Step([&] { other->drRemove(child); });
    EXPECT_EQ(child->GetGlobalOrigin(), TQKPoint<double>(10, 10));
}

// A place on the page is the zone's origin plus its owners', nearest first:
// with these fractions another order of the sum lands on other bits.
TEST_F(DrawingTest, AWholeTreeGetsTheGlobalOriginsItsZonesFindOneByOne)
{
    PaintedBox* root = Box({0.1, 0.1, 100, 100});
    PaintedBox* child = Box({0.4, 0.4, 50, 50}, root);
    PaintedBox* grandchild = Box({0.1, 0.1, 20, 20}, child);
    CQKDActiveZone* zone = nullptr;
    Step([&] {
        grandchild->EnableResizing(CQKDDrawing::kResizeAll);
        zone = grandchild->CreateActiveZone(1, &class_CQKDActiveZone);
        zone->SetOrigin({0.1, 0.1});
    });
    std::vector<CQKDActiveZone*> placed{root, child, grandchild};
    for (unsigned n = 0; n < grandchild->azSize(); ++n)
        placed.push_back(grandchild->azGet(n));
    // Three drawings and the zone made by hand are four, so a fifth entry proves that resize
    // handles are in the list too.
    ASSERT_GT(placed.size(), 4u);
    // Started at child, the walk must add what root contributes from above; started at root, it
    // works that out on the way.
    for (CQKDDrawing* from : std::initializer_list<CQKDDrawing*>{root, child}) {
        std::vector<TQKPoint<double>> together;
        std::vector<TQKPoint<double>> alone;
        Step([&] {
            // The walk's results are all read before a zone is updated by itself, otherwise the
            // second way would overwrite the values it is compared with.
            from->UpdateGlobalOrigins();
            for (CQKDActiveZone* at : placed)
                together.push_back(at->GetGlobalOrigin());
            for (CQKDActiveZone* at : placed) {
                at->UpdateGlobalOrigin();
                alone.push_back(at->GetGlobalOrigin());
            }
        });
        EXPECT_EQ(together, alone);
    }
    // From the zone outwards: its own 0.1, then 0.1 of grandchild, 0.4 of child and 0.1 of root.
    // The brackets fix that order.
    double const x = ((0.1 + 0.1) + 0.4) + 0.1;
    EXPECT_EQ(zone->GetGlobalOrigin(), TQKPoint<double>(x, x));
}

// A drawing owns zones of any zone class but no drawing, nor an object of
// another kind or of no class; asked again, each class answers the same
// (the answer is remembered per class), and a zone made is of the class
// asked, owned by the drawing and listed by it.
TEST_F(DrawingTest, AZoneIsMadeOfEveryZoneClassAndOfNoOtherClassEachTimeItIsAsked)
{
    PaintedBox* box = Box({10, 20, 50, 60});
    struct Case {
        ClassID const* zoneClass;
        bool made;
    };
    // Drawing classes are refused even though a drawing can itself be used as a zone, as the list
    // placed in the test above shows.
    Case const cases[] = {
        {&class_CQKDActiveZone, true},  {&class_CQKDHLActiveZone, true}, {&class_CQKDLTActiveZone, true},
        {&class_CQKDTriggerActiveZone, true}, {&class_CQKDEditTextActiveZone, true}, {&class_CQKDDrawing, false},
        {&class_CPaintedBox, false},    {&class_CQKDLayer, false},       {nullptr, false},
    };
    for (int round = 0; round < 2; ++round) {
        for (Case const& each : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", "
                                            << (each.zoneClass != nullptr ? each.zoneClass->GetName() : "none"));
            unsigned const before = box->azSize();
            CQKDActiveZone* zone = nullptr;
            Step([&] { zone = box->CreateActiveZone(7, each.zoneClass); });
            EXPECT_EQ(zone != nullptr, each.made);
            EXPECT_EQ(box->azSize(), before + (each.made ? 1u : 0u));
            if (zone == nullptr)
                continue;
            EXPECT_EQ(zone->GetClassID(), each.zoneClass);
            EXPECT_EQ(zone->GetOwner(), static_cast<CQKDObject*>(box));
            EXPECT_EQ(zone->GetCursor(), 7u);
            EXPECT_EQ(box->azGet(before), zone);
            EXPECT_EQ(zone->GetGlobalOrigin(), TQKPoint<double>(10, 20));
        }
    }
}

// The walk that places a drawing's zones and children keeps its lists from
// walk to walk: a wide walk, a narrow one after it and a wide one again
// each place every zone where its own walk over its owners puts it.
TEST_F(DrawingTest, WalksOfPlacesOneAfterAnotherPlaceEveryZoneAsItsOwnersPutIt)
{
    PaintedBox* root = Box({0.5, 0.25, 4000, 100});
    std::vector<PaintedBox*> children;
    for (int n = 0; n < 1500; ++n)
        children.push_back(Box({n * 2.5, 1.0, n * 2.5 + 2, 3}, root));
    PaintedBox* lone = Box({300, 300, 340, 340});
    Step([&] {
        children.front()->EnableResizing(CQKDDrawing::kResizeAll);
        lone->EnableResizing(CQKDDrawing::kResizeLeft);
    });
    // Tells whether the places left by the last walk agree with each zone's own sum. They are
    // copied first because UpdateGlobalOrigin overwrites them, and the zones keep the places found
    // alone afterwards.
    auto placedAsAlone = [](CQKDDrawing* drawing) {
        std::vector<TQKPoint<double>> walked;
        std::vector<CQKDActiveZone*> zones{drawing};
        for (unsigned n = 0; n < drawing->azSize(); ++n)
            zones.push_back(drawing->azGet(n));
        for (CQKDActiveZone* zone : zones)
            walked.push_back(zone->GetGlobalOrigin());
        for (CQKDActiveZone* zone : zones)
            zone->UpdateGlobalOrigin();
        for (std::size_t n = 0; n < zones.size(); ++n)
            if (zones[n]->GetGlobalOrigin() != walked[n])
                return false;
        return true;
    };
    TQKPoint<double> const moves[] = {{10.125, 3.5}, {-7.75, 0.5}};
    // Each round goes wide (root with 1500 children), narrow (lone with none) and wide again, so
    // entries left over from a longer walk would show up as wrong places.
    for (TQKPoint<double> const& to : moves) {
        Step([&] { root->SetOrigin(to); });
        Step([&] { lone->SetOrigin(to + TQKPoint<double>(300, 300)); });
        EXPECT_TRUE(placedAsAlone(lone));
        Step([&] { root->SetOrigin(to + TQKPoint<double>(1, 1)); });
        for (PaintedBox* child : {children.front(), children[750], children.back()})
            EXPECT_TRUE(placedAsAlone(child)) << child->GetID();
    }
}

TEST_F(DrawingTest, ZOrderMovesStayWithinTheLayer)
{
    PaintedBox* boxes[4] = {Box({0, 0, 5, 5}), Box({0, 0, 5, 5}), Box({0, 0, 5, 5}), Box({0, 0, 5, 5})};
    CQKDLayer* layer = manager->lGet(0);
    // Gives the position of each box, not the box at each position: {2, 0, 1, 3} means boxes[0]
    // stands third and boxes[1] first.
    auto order = [&] {
        std::vector<int> positions;
        for (PaintedBox* box : boxes)
            positions.push_back(layer->drFind(box));
        return positions;
    };
    struct Case {
        char const* name;
        int box;
        enum { kIncrease, kDecrease, kBefore, kFront, kBack } operation;
        // A number of steps for kIncrease and kDecrease, the index of the other box for kBefore,
        // and not read for kFront and kBack.
        unsigned amount;
        std::vector<int> positions;
    };
    Case const cases[] = {
        {"the last one up by 1", 3, Case::kIncrease, 1, {0, 1, 2, 3}},
        {"the first one up by 2", 0, Case::kIncrease, 2, {2, 0, 1, 3}},
        {"position 2 down by 5", 0, Case::kDecrease, 5, {2, 0, 1, 3}},
        {"position 2 down by 2", 0, Case::kDecrease, 2, {0, 1, 2, 3}},
        {"already before the other", 0, Case::kBefore, 3, {0, 1, 2, 3}},
        {"after the other", 3, Case::kBefore, 1, {0, 2, 3, 1}},
        {"to the front", 0, Case::kFront, 0, {3, 1, 2, 0}},
        {"to the back", 0, Case::kBack, 0, {0, 2, 3, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Step([&] {
            PaintedBox* box = boxes[c.box];
            switch (c.operation) {
            case Case::kIncrease: box->IncreasePosition(c.amount); break;
            case Case::kDecrease: box->DecreasePosition(c.amount); break;
            case Case::kBefore: box->SetPosBeforeOtherDrawing(boxes[c.amount]); break;
            case Case::kFront: box->iSendToForeground(); break;
            case Case::kBack: box->iSendToBackground(); break;
            }
        });
        EXPECT_EQ(order(), c.positions);
    }
    // A child stands in no layer list and does not move.
    PaintedBox* child = Box({0, 0, 2, 2}, boxes[0]);
    Step([&] { child->SendToBackground(); });
    EXPECT_EQ(layer->drFind(child), -1);
}

TEST_F(DrawingTest, TheTextLivesInAChildTextDrawingMadeOnlyForAText)
{
    PaintedBox* box = Box({0, 0, 50, 20});
    // Null on a box without text makes no child, while the empty text further down does make one.
    Step([&] { box->SetText(nullptr); });
    EXPECT_EQ(box->drSize(), 0u);
    EXPECT_EQ(box->GetText(), nullptr);
    PaintedBox* first = Box({0, 0, 5, 5}, box);
    Step([&] { box->SetText(L""); });
    ASSERT_EQ(box->drSize(), 2u);
    // The other child was there first, yet the text drawing takes index 0, so it is painted
    // beneath that child.
    auto* text = dynamic_cast<CQKDTextDrawing*>(box->drGet(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(box->drGet(1), first);
    EXPECT_EQ(manager->drFind(text), -1);
    EXPECT_STREQ(box->GetText(), L"");
    Step([&] { box->SetText(L"Hello"); });
    EXPECT_EQ(box->GetTextLength(), 5);
    Step([&] { box->SetText(L"Bye"); });
    ASSERT_TRUE(Undo());
    EXPECT_STREQ(box->iGetText(), L"Hello");
    Step([&] { text->SetText(nullptr); });
    EXPECT_STREQ(text->GetText(), L"");
}

TEST_F(DrawingTest, StylesByIDFallBackToTheDefaultStyleAndCustomStylesComeAndGo)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    CQKDStyle* defaults = kernel.Default();
    CQKDStyle* shared = nullptr;
    Step([&] { shared = kernel.Styles()->DublicateStyle(defaults, true); });
    struct Case {
        char const* name;
        QKLong id;
        CQKDStyle* style;
    };
    // An ID picks a style only if it belongs to one; 0, the ID of a layer and an unused ID give
    // the default. The box must also listen to the style it ended up with, or later changes to
    // that style would not reach it.
    Case const cases[] = {
        {"0", 0, defaults},
        {"a shared style", shared->GetID(), shared},
        {"an object that is no style", manager->lGet(0)->GetID(), defaults},
        {"no object", 999999, defaults},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Step([&] { box->SetStyleID(c.id); });
        EXPECT_EQ(box->GetStyle(false), c.style);
        EXPECT_TRUE(c.style->HasListener(box));
    }
    // A shared style that goes leaves the default style in its place.
    Step([&] { box->SetStyleID(shared->GetID()); });
    Step([&] { kernel.Styles()->RemoveStyle(shared); });
    EXPECT_EQ(box->GetStyle(false), defaults);

    CQKDStyle* custom = nullptr;
    // The first call makes the custom style and the second returns the same one. From then on the
    // box listens to it and no longer to the default style.
    Step([&] { custom = box->GetCustomStyle(); });
    EXPECT_EQ(box->GetCustomStyle(), custom);
    EXPECT_EQ(kernel.Styles()->GetStyles().size(), 1u);
    EXPECT_TRUE(custom->HasListener(box));
    EXPECT_FALSE(defaults->HasListener(box));
    Step([&] { box->RemoveCustomStyle(); });
    EXPECT_TRUE(custom->IsDelete());
    EXPECT_EQ(box->GetStyle(true), nullptr);
    EXPECT_TRUE(defaults->HasListener(box));
    // Earlier steps may have logged style events too; once cleared, the list can only show the one
    // set off by the new line width.
    box->events.clear();
    Step([&] {
        static_cast<CQKDStyleAttribVariant*>(defaults->GetAttribIn(kQKDAttrLineWidth, false, false))->SetValue(4.0);
    });
    EXPECT_NE(std::find(box->events.begin(), box->events.end(), "style"), box->events.end());
}

TEST_F(DrawingTest, CanAlignReadsTheAlignmentBitsOfTheStyle)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    Step([&] {
        auto* bits = static_cast<CQKDStyleAttribVariant*>(
            box->GetCustomStyle()->GetAttribIn(kQKDAttrAlignment, true, true));
        bits->SetValue(static_cast<unsigned char>(5));
    });
    // The value 5 has the bits worth 1 and 4 set. Alignment 1 reads the bit worth 1, alignment 2
    // the bit worth 2, alignment 3 the bit worth 4 and alignment 4 the bit worth 8, so 1 and 3 are
    // allowed and the rest are not.
    bool const expected[] = {false, true, false, true, false, false};
    for (QKLong alignment = 0; alignment <= 5; ++alignment) {
        SCOPED_TRACE(alignment);
        EXPECT_EQ(box->iCanAlign(alignment), expected[alignment]);
    }
}

TEST_F(DrawingTest, ShowAndHideTellTheListenersOnceAndReachTheChildren)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    PaintedBox* child = Box({0, 0, 5, 5}, box);
    MessageListener listener;
    box->AddListener(&listener);
    // The first call changes the state and is announced; the second finds the box hidden already
    // and adds nothing to the count.
    Step([&] { box->iHide(); });
    Step([&] { box->Hide(); });
    EXPECT_EQ(listener.visibility, 1);
    EXPECT_FALSE(child->IsVisible());
    Step([&] { box->iShow(); });
    EXPECT_EQ(listener.visibility, 2);
    EXPECT_TRUE(child->iIsVisible());
    // The listener is a local variable and goes before the box does, so it must be taken off or
    // the box would keep a dangling pointer.
    box->RemoveListener(&listener);
}
