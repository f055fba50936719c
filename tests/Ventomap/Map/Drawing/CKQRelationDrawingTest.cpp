/*
 * Checks the curve that a relation draws between two topics: its control vectors and ends, hit
 * testing, handles, stored record and painting. The tests place topics, join them through Relate
 * inside a step, and compare the relation's getters with values worked out by hand. OnCurve
 * computes a point of the curve from those getters alone, which gives the hit and paint tests a
 * place where the stroke has to be. After changing the line or the vectors, a test runs UpdateAll
 * in a step before it measures anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CKQRelationActiveZone.h"
#include "CKQRelationDrawing.h"
#include "CQKAngle.h"
#include "MapDrawingFixture.h"

using namespace maptest;

namespace {

constexpr double kRelPi = CQKAngle::PI();
constexpr double kRelHalfPi = CQKAngle::PI_2();

// A source topic at (100, 100) and relations drawn from it; the relation's
// line is opaque red, 3 wide, unless a test says otherwise.
class RelationDrawingTest : public MapDrawingFixture {
protected:
    // Makes, orients and connects a relation in one step. The orientation pairs are set before
    // Connect, so they are in force when the first vectors are worked out. In the source pair, 1
    // or 0 first means right or left, and 3 or 2 second means below or above; the destination pair
    // stays at (1, 3).
    CKQRelationDrawing* Relate(CQKDDrawing* from, CQKDDrawing* to, QKLong sourceH = 1, QKLong sourceV = 3)
    {
        CKQRelationDrawing* relation = nullptr;
        Step([&] {
            relation = dynamic_cast<CKQRelationDrawing*>(Manager()->CreateDrawing(&class_CKQRelationDrawing));
            relation->SetSourceOrientation(sourceH, sourceV);
            relation->SetDestinationOrientation(1, 3);
            relation->Connect(from, to);
        });
        return relation;
    }
    // Gives the drawing its own line colour and width through its custom style. Tests that measure
    // the line afterwards run UpdateAll in a further step first.
    void Redden(CQKDDrawing* drawing)
    {
        Step([&] {
            GY_COLOR red;
            red.SetColorARGB(GY_ARGB{255, 255, 0, 0});
            dynamic_cast<CQKDStyleAttribColor*>(
                drawing->GetCustomStyle()->GetAttribIn(kQKDAttrLineColor, true, true))
                ->SetValue(red);
        });
        SetInteger(drawing, kQKDAttrLineWidth, 3);
    }
    // The curve's point at parameter t.
    static Pt OnCurve(CKQRelationDrawing const* relation, double t)
    {
        // The vectors are offsets from their own ends, not places on the page, so each inner
        // control point is the end plus its vector.
        Pt const p0 = relation->GetBeginPoint();
        Pt const p3 = relation->GetEndPoint();
        Pt const p1(p0.x + relation->GetBeginVectorPoint().x, p0.y + relation->GetBeginVectorPoint().y);
        Pt const p2(p3.x + relation->GetEndVectorPoint().x, p3.y + relation->GetEndVectorPoint().y);
        double const u = 1.0 - t;
        // The cubic Bezier weights for one coordinate. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8,
        // so two control points 94.3 to the right of their ends push the middle of the curve 0.75
        // * 94.3, about 70.7, to the right of the chord.
        auto mix = [&](double a, double b, double c, double d) {
            return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        };
        return Pt(mix(p0.x, p1.x, p2.x, p3.x), mix(p0.y, p1.y, p2.y, p3.y));
    }
};

void ExpectPoint(Pt const& actual, Pt const& expected, char const* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

}  // namespace

// Pins the vectors that Connect gives a new relation, for a destination on each side of the source
// and for one that overlaps it.
TEST_F(RelationDrawingTest, FreshControlVectorsLeaveOnTheSourcesSide)
{
    // Source rectangle [100, 200] x [100, 140].
    struct Case {
        char const* name;
        double x, y;
        QKLong sourceH, sourceV;
        Pt begin, end;
    };
    // The length of the sideways part is the root of the squared half gaps. For the stacked pair
    // the vertical gap is 300 - 140 = 160 and the horizontal one 100 - 200 = -100, so halves of 80
    // and 50 give about 94.3. Side by side, 400 - 200 = 200 and 100 - 140 = -40 give about 102.
    double const dStacked = std::sqrt(50.0 * 50.0 + 80.0 * 80.0);    // gaps 160 and -100
    double const dBeside = std::sqrt(100.0 * 100.0 + 20.0 * 20.0);   // gaps 200 and -40
    // The long part points to the side the source pair names: its first number decides for stacked
    // topics, its second for topics side by side. The short part is 10 and points towards the
    // other topic, so it has opposite signs at the two ends. Overlapping topics get a plain (0,
    // 50) at both ends.
    Case const cases[] = {
        {"lower, source right", 100, 300, 1, 3, Pt(dStacked, 10), Pt(dStacked, -10)},
        {"higher, source right", 100, -100, 1, 3, Pt(dStacked, -10), Pt(dStacked, 10)},
        {"lower, source left", 100, 300, 0, 3, Pt(-dStacked, 10), Pt(-dStacked, -10)},
        {"right, source below", 400, 100, 1, 3, Pt(10, dBeside), Pt(-10, dBeside)},
        {"left, source above", -200, 100, 1, 2, Pt(-10, -dBeside), Pt(10, -dBeside)},
        {"overlapping", 120, 110, 1, 3, Pt(0, 50), Pt(0, 50)},
    };
    CKQTopicDrawing* source = Topic(100, 100);
    for (Case const& c : cases) {
        CKQRelationDrawing* relation = Relate(source, Topic(c.x, c.y), c.sourceH, c.sourceV);
        ExpectPoint(relation->GetBeginVectorPoint(), c.begin, c.name);
        ExpectPoint(relation->GetEndVectorPoint(), c.end, c.name);
        Pt arrow;
        // The begin point has to agree with FindBoundPoint asked for the direction of the begin
        // vector, and the arrow point with the one that call hands back. This ties the stored ends
        // to the function that the next tests pin on its own.
        ExpectPoint(relation->GetBeginPoint(),
                    relation->FindBoundPoint(source, CKQRelationDrawing::GetAngle(c.begin), &arrow), c.name);
        ExpectPoint(relation->GetBeginArrowPoint(), arrow, c.name);
        EXPECT_TRUE(relation->IsBoundValid()) << c.name;
    }
}

// Angles run from the centre with up as positive, although y grows downwards: pi/2 meets the top
// edge. The arrow point lies on the rectangle and the result 10 outside it.
TEST_F(RelationDrawingTest, FindBoundPointPicksTheSideByAngle)
{
    // [100, 200] x [100, 140]: centre (150, 120), diagonal angle atan(0.4).
    CKQTopicDrawing* topic = Topic(100, 100);
    // About 0.38 radians, the angle at which the ray from the centre passes through the upper
    // right corner. At this angle and at pi - a two sides meet, so these cases settle which side
    // owns a corner.
    double const a = std::atan2(40.0, 100.0);
    struct Case {
        char const* name;
        double angle;
        Pt arrow, result;
    };
    // The corner at a belongs to the right side and the one at pi - a to the top. The result need
    // not lie on the ray: at pi - a the ray reaches y 90 at x 150 - 30 / 0.4 = 75, but the end is
    // held at 90, which is 10 outside the left edge. The last two rows are one direction given as
    // two angles, a full turn apart.
    Case const cases[] = {
        {"straight up", kRelHalfPi, Pt(150, 100), Pt(150, 90)},
        {"right", 0.0, Pt(200, 120), Pt(210, 120)},
        {"the diagonal: right side", a, Pt(200, 100), Pt(210, 97)},
        {"pi - a: top side", kRelPi - a, Pt(100, 100), Pt(90, 90)},
        {"left", kRelPi, Pt(100, 120), Pt(90, 120)},
        {"-pi/2: bottom", -kRelHalfPi, Pt(150, 140), Pt(150, 150)},
        {"3pi/2: bottom", 3 * kRelHalfPi, Pt(150, 140), Pt(150, 150)},
    };
    // The relation serves just to make the call; topic and angle are passed in, so its own ends
    // play no part.
    CKQRelationDrawing* relation = Relate(topic, Topic(100, 300));
    for (Case const& c : cases) {
        // No case expects (-1, -1), so an arrow point left unwritten cannot pass.
        Pt arrow(-1, -1);
        Pt const result = relation->FindBoundPoint(topic, c.angle, &arrow);
        EXPECT_NEAR(arrow.x, c.arrow.x, 1e-4) << c.name;
        EXPECT_NEAR(arrow.y, c.arrow.y, 1e-4) << c.name;
        EXPECT_NEAR(result.x, c.result.x, 1e-4) << c.name;
        EXPECT_NEAR(result.y, c.result.y, 1e-4) << c.name;
    }
    // Without a drawing: the origin, and the arrow point left alone.
    Pt untouched(7, 7);
    ExpectPoint(relation->FindBoundPoint(nullptr, 0.0, &untouched), Pt(0, 0), "no drawing");
    ExpectPoint(untouched, Pt(7, 7), "no drawing");
}

// Sweeps a full turn round two extreme shapes, where a diagonal angle near pi/2 or a height of 0
// makes the choice of side and the divisions delicate.
TEST_F(RelationDrawingTest, ThinAndFlatTopicsKeepEndsBesideThem)
{
    // A thousandth as wide as high; a topic squeezed to no height.
    CKQTopicDrawing* thin = Topic(100, 100, 2, 2000);
    CKQTopicDrawing* flat = Topic(300, 100, 100, 40);
    Step([&] { flat->SetSizeProp(Sz(100, 0)); });
    // The sweep is worth something for the flat topic only if its height is exactly 0, so the test
    // stops here if the resize was not taken in full.
    ASSERT_EQ(flat->GetBoundRect().Height(), 0.0);
    CKQRelationDrawing* relation = Relate(thin, flat);
    for (int step = 0; step < 720; ++step) {
        // Half a degree a step, about 0.0087 radians. The top of the thin topic spans just 0.001
        // radians either side of pi/2, so step 180 is the one that lands in it and its neighbours
        // already fall on the long sides.
        double const angle = step * kRelPi / 360.0;
        Pt arrow;
        relation->FindBoundPoint(thin, angle, &arrow);
        bool const up = std::fabs(arrow.y - 100.0) < 1e-9 && std::fabs(arrow.x - 101.0) < 1e-9;
        bool const side = arrow.x == 100.0 || arrow.x == 102.0;
        // Straight down the stored constants put t just past pi + a.
        bool const down = step == 540 && std::fabs(arrow.x - 101.0) < 1e-6 && arrow.y == 2100.0;
        EXPECT_TRUE(up || side || down) << "a thin topic has only up, right and left, angle " << angle;
        // A flat topic divides by a tangent near 0: the end stays within
        // 10 of it, never billions away.
        Pt const end = relation->FindBoundPoint(flat, angle, &arrow);
        ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y)) << angle;
        // The flat topic is the line from (300, 100) to (400, 100); grown by 10 on each side it
        // gives these four limits.
        EXPECT_GE(end.x, 290.0);
        EXPECT_LE(end.x, 410.0);
        EXPECT_GE(end.y, 90.0);
        EXPECT_LE(end.y, 110.0);
    }
    Step([&] { relation->UpdateAll(); });
    // An end thrown far away would stretch the relation's own bounds. Both topics lie between x
    // 100 and 400, so a sound curve stays well under this width.
    EXPECT_LT(relation->GetSize().Width(), 1000.0);
}

// A hit has to be near the stroke itself; lying inside the curve's bounds or between curve and
// chord is not enough.
TEST_F(RelationDrawingTest, TheStrokeHitsButTheBulgeAndTheBoundDoNot)
{
    CKQTopicDrawing* source = Topic(100, 100);
    CKQRelationDrawing* relation = Relate(source, Topic(100, 300));
    Redden(relation);
    Step([&] { relation->UpdateAll(); });
    // Both topics share the same x range, so the curve is symmetric and runs straight down at its
    // middle. Moving sideways from there therefore measures the true distance to the stroke.
    Pt const middle = OnCurve(relation, 0.5);
    Pt const chord((relation->GetBeginPoint().x + relation->GetEndPoint().x) / 2,
                   (relation->GetBeginPoint().y + relation->GetEndPoint().y) / 2);
    TQKRect<double> const bound = relation->GetBoundRect();
    EXPECT_EQ(relation->MouseOn(middle), relation);
    // Width 3 + 15: 9 either side of the curve (a line 1 wide would
    // reach 8 only).
    EXPECT_EQ(relation->MouseOn(Pt(middle.x - 8.6, middle.y)), relation);
    EXPECT_EQ(relation->MouseOn(Pt(middle.x + 11, middle.y)), nullptr);
    // Halfway between chord and curve, some 35 from the stroke: a test against the closed shape
    // would hit here, a test against the line must not.
    EXPECT_EQ(relation->MouseOn(Pt((chord.x + middle.x) / 2, middle.y)), nullptr) << "the bulge";
    EXPECT_EQ(relation->MouseOn(Pt(bound.right - 1, bound.top + 1)), nullptr) << "the bound's corner";
    EXPECT_FALSE(relation->IsPointInBound(Pt(bound.right - 1, bound.top + 1)));
    EXPECT_EQ(Manager()->MouseOn(middle), relation);
    // The rectangle query returns a list. The relation is not selected, so it answers with itself
    // alone and not with a handle.
    CQKDActiveZoneRefs const inRect = relation->MouseOn(TQKRect<double>(middle.x - 2, middle.y - 2, middle.x + 2, middle.y + 2));
    ASSERT_EQ(inRect.size(), 1u);
    EXPECT_EQ(inRect[0].Get(), relation);

    // Without its source the relation answers nothing.
    Step([&] { source->Delete(); });
    EXPECT_EQ(relation->GetSource(), nullptr);
    EXPECT_FALSE(relation->IsBoundValid());
    EXPECT_EQ(relation->MouseOn(middle), nullptr);
    EXPECT_TRUE(relation->MouseOn(TQKRect<double>(middle.x - 2, middle.y - 2, middle.x + 2, middle.y + 2)).empty());
}

// Shows that selection changes who answers a point: the same place gives the topic on top first
// and the relation's handle afterwards.
TEST_F(RelationDrawingTest, ASelectedRelationsHandlesWinOverDrawingsUnderThem)
{
    CKQTopicDrawing* source = Topic(100, 100);
    CKQRelationDrawing* relation = Relate(source, Topic(100, 300));
    ASSERT_EQ(relation->azSize(), 4u);
    Pt const one(relation->GetBeginPoint().x + relation->GetBeginVectorPoint().x,
                 relation->GetBeginPoint().y + relation->GetBeginVectorPoint().y);
    // A topic lying under the first control point, above the relation.
    CKQTopicDrawing* under = Topic(one.x - 20, one.y - 20, 40, 40);
    CQKDActiveZone* handleOne = relation->GetHandle(CKQRelationDrawing::kHandleOne);
    CQKDActiveZone* handleBegin = relation->GetHandle(CKQRelationDrawing::kHandleBegin);
    ASSERT_NE(handleOne, nullptr);
    EXPECT_TRUE(handleOne->IsKindOf(&class_CKQRelationActiveZoneOne));
    EXPECT_EQ(handleOne->GetCursor(), CKQRelationDrawing::kHandleCursor);
    ExpectPoint(handleOne->GetBoundRect().Centre(), one, "handle One");
    // The end handles sit on the arrow point at the topic's edge, not on the end of the curve 10
    // further out.
    ExpectPoint(handleBegin->GetBoundRect().Centre(), relation->GetBeginArrowPoint(), "handle Begin");

    // Without a selection there is no early stage, so the manager finds the topic in the usual
    // order. Once the relation is selected, its handles are asked before the drawings.
    EXPECT_FALSE(relation->HasPreStage());
    EXPECT_EQ(relation->PreMouseOn(one), nullptr);
    EXPECT_EQ(Manager()->MouseOn(one), under);
    Select(relation);
    EXPECT_TRUE(relation->HasPreStage());
    EXPECT_EQ(relation->PreMouseOn(one), handleOne);
    EXPECT_EQ(Manager()->MouseOn(one), handleOne);
    CQKDActiveZoneRefs const inRect = relation->MouseOn(TQKRect<double>(one.x - 1, one.y - 1, one.x + 1, one.y + 1));
    ASSERT_EQ(inRect.size(), 1u);
    EXPECT_EQ(inRect[0].Get(), handleOne);
}

// Builds the relation's part of the stored record by hand and compares it byte for byte, so a
// change in the order or width of a field shows up here. The orientation pair (0, 2) differs from
// the destination's (1, 3), so swapped pairs would be noticed.
TEST_F(RelationDrawingTest, TheRecordIsWrittenFieldByFieldAfterTheConnector)
{
    CKQTopicDrawing* source = Topic(100, 100);
    CKQTopicDrawing* destination = Topic(400, 100);
    CKQRelationDrawing* relation = Relate(source, destination, 0, 2);
    CKQRelationDrawingProp const& rel = relation->Rel();
    MapBytes expected;
    // Two ids of 4 bytes, ten points of two doubles and four zero doubles make 8 + 160 + 32 = 200
    // bytes before the colour.
    expected.I32(static_cast<std::int32_t>(source->GetID()))
        .I32(static_cast<std::int32_t>(destination->GetID()));
    for (Pt const& p : {rel.m_ptBegin, rel.m_ptEnd, rel.m_ptRealBegin, rel.m_ptRealEnd, rel.m_ptBeginArrow,
                        rel.m_ptEndArrow, rel.m_ptSourceCentre, rel.m_ptDestCentre, rel.m_ptBeginVector,
                        rel.m_ptEndVector})
        expected.F64(p.x).F64(p.y);
    expected.F64(0).F64(0).F64(0).F64(0);
    // The colour's bytes come from serializing a default GY_COLOR, so this test does not depend on
    // how a colour is laid out.
    Bytes const colour = archive_bytes::StoreBytes([](CQKArch* archive) {
        GY_COLOR reserved;
        reserved.Serialize(*archive);
    });
    expected.bytes.insert(expected.bytes.end(), colour.begin(), colour.end());
    // The handles are stored by id, in the order of the enumeration, followed by the source pair
    // and the destination pair.
    for (int handle = 0; handle < CKQRelationDrawing::kHandleCount; ++handle)
        expected.I32(static_cast<std::int32_t>(
            relation->GetHandle(static_cast<CKQRelationDrawing::EHandle>(handle))->GetID()));
    expected.I32(0).I32(2).I32(1).I32(3);

    Bytes const written = archive_bytes::StoreBytes([&](CQKArch* archive) { relation->Serialize(archive); });
    // Something has to come before the relation's own fields, and the subtraction below needs at
    // least that many bytes to stay inside the buffer.
    ASSERT_GT(written.size(), expected.bytes.size());
    Bytes const tail(written.end() - static_cast<std::ptrdiff_t>(expected.bytes.size()), written.end());
    EXPECT_EQ(tail, expected.bytes);
    // The spot values that make the layout above readable.
    EXPECT_EQ(rel.m_ptBeginVector.x, 10.0);
    EXPECT_EQ(rel.m_ptRealBegin.x, rel.m_ptBegin.x);
}

// Reading must restore the stored curve as it was, and must reuse the stored handles instead of
// adding new ones to them.
TEST_F(RelationDrawingTest, ReadingKeepsTheShapeAndMakesNoSpareHandles)
{
    CKQTopicDrawing* source = Topic(100, 100);
    CKQRelationDrawing* relation = Relate(source, Topic(100, 300), 0, 3);
    // A hand-shaped curve: its vectors must survive reading and the first
    // recomputation after it.
    Step([&] {
        relation->SetBeginVectorPoint(Pt(-70, 33));
        relation->SetEndVectorPoint(Pt(-55, -21));
        // Cleared before UpdateAll; the values set by hand are then expected to outlast this
        // recomputation and the one after reading.
        relation->SetNewConnect(false);
        relation->UpdateAll();
    });
    // A copy, taken after UpdateAll, so it holds the values that go into the file.
    CKQRelationDrawingProp const before = relation->Rel();
    Bytes saved = map->Save();
    std::size_t const firstSize = saved.size();
    // Each round reads what the round before wrote, so a single handle left over from reading
    // would add up. The live handle counts catch it in memory and the unchanged size catches it in
    // the file.
    for (int cycle = 0; cycle < 10; ++cycle) {
        MapKernel copy;
        ASSERT_TRUE(copy.Load(saved));
        ASSERT_EQ(copy.Live<CKQRelationActiveZoneOne>().size(), 1u) << cycle;
        ASSERT_EQ(copy.Live<CKQRelationActiveZoneEnd>().size(), 1u) << cycle;
        saved = copy.Save();
        EXPECT_EQ(saved.size(), firstSize) << cycle;
    }
    MapKernel reread;
    ASSERT_TRUE(reread.Load(saved));
    std::vector<CKQRelationDrawing*> const relations = reread.Live<CKQRelationDrawing>();
    ASSERT_EQ(relations.size(), 1u);
    CKQRelationDrawing* read = relations[0];
    CKQRelationDrawingProp const& after = read->Rel();
    // Compares the ten points before any recomputation, so a value that was merely worked out
    // afresh cannot hide one that was read wrongly.
    for (auto field : {&CKQRelationDrawingProp::m_ptBegin, &CKQRelationDrawingProp::m_ptEnd,
                       &CKQRelationDrawingProp::m_ptRealBegin, &CKQRelationDrawingProp::m_ptRealEnd,
                       &CKQRelationDrawingProp::m_ptBeginArrow, &CKQRelationDrawingProp::m_ptEndArrow,
                       &CKQRelationDrawingProp::m_ptSourceCentre, &CKQRelationDrawingProp::m_ptDestCentre,
                       &CKQRelationDrawingProp::m_ptBeginVector, &CKQRelationDrawingProp::m_ptEndVector})
        ExpectPoint(after.*field, before.*field, "a point of the record");
    // Values that no stored pair has here, so a call that writes nothing would fail.
    QKLong h = -1, v = -1;
    read->GetSourceOrientation(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(read->GetNewConnect());
    EXPECT_TRUE(read->IsBoundValid());
    // The record holds the source as an id; after reading it must lead to a live topic again.
    ASSERT_NE(read->GetSource(), nullptr);
    // The step is taken on the kernel that owns this relation, not on the fixture's map.
    reread.Step([&] { read->UpdateAll(); });
    ExpectPoint(read->GetBeginVectorPoint(), Pt(-70, 33), "begin vector after UpdateAll");
    ExpectPoint(read->GetEndVectorPoint(), Pt(-55, -21), "end vector after UpdateAll");
    ExpectPoint(read->GetBeginPoint(), before.m_ptBegin, "begin after UpdateAll");
    EXPECT_EQ(read->MouseOn(OnCurve(read, 0.5)), read);
}

// Samples single pixels: the middle of the curve, the middle of the chord, and one spot inside
// each arrowhead.
TEST_F(RelationDrawingTest, PaintsAnOpenCurveWithTheStylesArrows)
{
    // Source [100, 200] x [60, 100], destination [100, 200] x [260, 300]:
    // the curve leaves both on the right and bulges to the right.
    CKQTopicDrawing* source = Topic(100, 60);
    CKQRelationDrawing* relation = Relate(source, Topic(100, 260));
    Redden(relation);
    Step([&] { relation->UpdateAll(); });
    // Walks a distance from the arrow's tip along the vector. The tip is on the topic's edge and
    // the curve starts 10 outside it, so 4 along lies in the gap: a head covers it, and without
    // one the 3 wide line does not reach it.
    auto alongFromTip = [](Pt tip, Pt vector, double distance) {
        double const length = std::hypot(vector.x, vector.y);
        return Pt(tip.x + vector.x / length * distance, tip.y + vector.y / length * distance);
    };
    Pt const beginHead = alongFromTip(relation->GetBeginArrowPoint(), relation->GetBeginVectorPoint(), 4);
    Pt const endHead = alongFromTip(relation->GetEndArrowPoint(), relation->GetEndVectorPoint(), 4);
    Pt const middle = OnCurve(relation, 0.5);
    Pt const chord((relation->GetBeginPoint().x + relation->GetEndPoint().x) / 2, middle.y);
    struct Case {
        int beginKind, endKind;
        bool wysiwyg;
    };
    for (Case const c : {Case{0, 0, false}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, true}}) {
        // Both kinds are set each time, because the attributes stay on the relation from one case
        // to the next.
        SetInteger(relation, kQKDAttrArrowBegin, c.beginKind);
        SetInteger(relation, kQKDAttrArrowEnd, c.endKind);
        relation->SetWYSIWYGMode(c.wysiwyg);
        std::unique_ptr<GYBMContext> bitmap = PaintAtOrigin(relation, 400, 400);
        MapPixel const curve = PixelAt(*bitmap, static_cast<int>(middle.x), static_cast<int>(middle.y));
        if (c.wysiwyg) {
            // Half-transparent red over white.
            EXPECT_GT(curve.red, 230);
            // Half of opaque red over white leaves green near 128, so the limits lie either side
            // of that.
            EXPECT_GT(curve.green, 100);
            EXPECT_LT(curve.green, 160);
        } else {
            EXPECT_TRUE(curve.IsInk());
        }
        EXPECT_TRUE(PixelAt(*bitmap, static_cast<int>(chord.x), static_cast<int>(chord.y)).IsPaper())
            << "no closing chord";
        EXPECT_EQ(!PixelAt(*bitmap, static_cast<int>(beginHead.x), static_cast<int>(beginHead.y)).IsPaper(),
                  c.beginKind != 0)
            << c.beginKind;
        EXPECT_EQ(!PixelAt(*bitmap, static_cast<int>(endHead.x), static_cast<int>(endHead.y)).IsPaper(),
                  c.endKind != 0)
            << c.endKind;
    }
    relation->SetWYSIWYGMode(false);
}

// Paints the same relation unselected, selected and as a live copy, and reads the marks and
// control lines at known places.
TEST_F(RelationDrawingTest, ASelectedRelationShowsItsHandlesAndControlLines)
{
    // The page lends the marks: blue for control points, green for ends.
    auto solid = [](int r, int g, int b) {
        std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(10, 10);
        cairo_t* context = bitmap->GetContext();
        cairo_set_source_rgb(context, r / 255.0, g / 255.0, b / 255.0);
        cairo_paint(context);
        return bitmap;
    };
    std::unique_ptr<GYBMContext> const controlMark = solid(0, 0, 255);
    std::unique_ptr<GYBMContext> const endMark = solid(0, 160, 0);
    // The manager is handed plain pointers while the bitmaps stay owned by the test, so both
    // images are taken back at the end, before the bitmaps go.
    Manager()->SetSpecialImage(IQKDStockImageProvider::kControlPoint, controlMark.get());
    Manager()->SetSpecialImage(IQKDStockImageProvider::kActivePoint, endMark.get());

    CKQTopicDrawing* source = Topic(100, 60);
    CKQRelationDrawing* relation = Relate(source, Topic(100, 260));
    Redden(relation);
    Step([&] { relation->UpdateAll(); });
    // Paints both stages onto one bitmap, the early one first. The shift to the global origin
    // makes page coordinates usable as pixel positions.
    auto paint = [&] {
        std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(400, 400);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        graphics->PushTransform();
        graphics->Translate(relation->GetGlobalOrigin().x, relation->GetGlobalOrigin().y);
        relation->PreDrawSelf(graphics.get());
        relation->DrawSelf(graphics.get());
        graphics->PopTransform();
        return bitmap;
    };
    auto centre = [&](CKQRelationDrawing::EHandle handle) {
        return relation->GetHandle(handle)->GetBoundRect().Centre();
    };
    auto between = [](Pt from, Pt to, double f) {
        return Pt(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
    };
    // Points three quarters along each control line, well off the curve.
    Pt const lines[] = {
        between(centre(CKQRelationDrawing::kHandleBegin), centre(CKQRelationDrawing::kHandleOne), 0.75),
        between(centre(CKQRelationDrawing::kHandleEnd), centre(CKQRelationDrawing::kHandleTwo), 0.75)};
    for (Pt const& p : lines) {
        // Guards the test's own sample points: with the stroke 1.5 wide either side, anything more
        // than 5 from the curve cannot pick up red instead of grey.
        double nearest = 1e9;
        for (int i = 0; i <= 200; ++i) {
            Pt const c = OnCurve(relation, i / 200.0);
            nearest = std::min(nearest, std::hypot(c.x - p.x, c.y - p.y));
        }
        ASSERT_GT(nearest, 5.0);
    }
    auto at = [](GYBMContext& bitmap, Pt p) {
        return PixelAt(bitmap, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    // Grey means three nearly equal channels, with limits that leave out white paper as well as
    // black.
    auto isGrey = [](MapPixel const& p) {
        return std::abs(p.red - p.green) < 8 && std::abs(p.green - p.blue) < 8 && p.red < 0xF0 && p.red > 0x60;
    };

    // Unselected: the curve alone.
    {
        std::unique_ptr<GYBMContext> const bitmap = paint();
        for (auto handle : {CKQRelationDrawing::kHandleOne, CKQRelationDrawing::kHandleTwo,
                            CKQRelationDrawing::kHandleBegin, CKQRelationDrawing::kHandleEnd})
            EXPECT_TRUE(at(*bitmap, centre(handle)).IsPaper()) << handle;
        for (Pt const& p : lines)
            EXPECT_TRUE(at(*bitmap, p).IsPaper());
        EXPECT_TRUE(at(*bitmap, OnCurve(relation, 0.5)).IsInk());
    }
    // Selected: control points blue, ends green, grey lines from each end
    // to its control point, the curve still red.
    Select(relation);
    for (bool const preview : {false, true}) {
        relation->SetWYSIWYGMode(preview);
        std::unique_ptr<GYBMContext> const bitmap = paint();
        for (auto handle : {CKQRelationDrawing::kHandleOne, CKQRelationDrawing::kHandleTwo}) {
            MapPixel const p = at(*bitmap, centre(handle));
            EXPECT_TRUE(p.red < 40 && p.green < 40 && p.blue > 220) << handle << " " << preview;
        }
        for (auto handle : {CKQRelationDrawing::kHandleBegin, CKQRelationDrawing::kHandleEnd}) {
            MapPixel const p = at(*bitmap, centre(handle));
            EXPECT_TRUE(p.red < 40 && p.green > 140 && p.green < 180 && p.blue < 40) << handle << " " << preview;
        }
        for (Pt const& p : lines) {
            MapPixel const pixel = at(*bitmap, p);
            EXPECT_TRUE(isGrey(pixel)) << p.x << "," << p.y << ": " << pixel.red << " " << pixel.green << " "
                                       << pixel.blue;
        }
        // In preview the line may be paler than red ink, so the check asks merely that something
        // was painted.
        EXPECT_FALSE(at(*bitmap, OnCurve(relation, 0.5)).IsPaper());
    }
    relation->SetWYSIWYGMode(false);
    // A live copy shows the look even when not selected.
    Select(nullptr);
    relation->SetWYSIWYGMode(true);
    EXPECT_FALSE(at(*paint(), centre(CKQRelationDrawing::kHandleOne)).IsPaper());
    relation->SetWYSIWYGMode(false);
    Manager()->SetSpecialImage(IQKDStockImageProvider::kControlPoint, nullptr);
    Manager()->SetSpecialImage(IQKDStockImageProvider::kActivePoint, nullptr);
}
