/*
 * Drives topic drawings through a live map and checks what they own, store and bring back. The
 * tests build topics with the fixture and change them inside steps. They then look at the topic,
 * its tail, its picture drawing and its active zones, or compare the bytes the map saves. Where a
 * test loads those bytes, it does so into a separate kernel and finds the topic again there. The
 * undo tests depend on the order of their steps, since each undo or redo is matched with a state
 * noted earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "CKQRelationDrawing.h"
#include "MapDrawingFixture.h"
#include "QKDResizeActiveZone.h"
#include "QKDWYSIWYGManager.h"

using namespace maptest;

namespace {

// Adds two helpers to the fixture: one gives the bytes of a single drawing, the other finds a
// topic in a kernel by its text. The second is needed after a load, because pointers into the
// saved map do not lead to the objects the other kernel made.
class TopicDrawingTest : public MapDrawingFixture {
protected:
    static Bytes Stored(CQKDDrawing* drawing, bool ownPart)
    {
        // The call qualified with CQKDDrawing bypasses virtual dispatch and writes just the base
        // drawing's part, while the plain call writes the topic's full record. The record test
        // relies on the first result being a prefix of the second, and cuts it off to get the
        // topic's own fields.
        return archive_bytes::StoreBytes([&](CQKArch* archive) {
            if (ownPart)
                drawing->Serialize(archive);
            else
                drawing->CQKDDrawing::Serialize(archive);
        });
    }
    // Returns the first live topic whose text matches exactly, so a test must give the topic it
    // looks for a text no other topic in that kernel has. The result is null when nothing matches,
    // for instance when a read changed the text; check it before use.
    CKQTopicDrawing* OnlyTopicWithText(MapKernel& kernel, std::wstring const& text)
    {
        for (CKQTopicDrawing* topic : kernel.Live<CKQTopicDrawing>()) {
            if (topic->GetText() == text)
                return topic;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(TopicDrawingTest, ANewTopicHasAHiddenTailAnEmptyPictureAndTheDefaults)
{
    CKQTopicDrawing* topic = Topic(10, 10);
    CKQTopicTail* tail = topic->GetTopicTail();
    // The checks on the tail and on the picture below dereference these pointers, so a missing one
    // has to stop the test here rather than merely be counted as a failure.
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->GetSource(), topic);
    EXPECT_EQ(tail->GetDestination(), nullptr);
    EXPECT_FALSE(tail->IsVisible());
    EXPECT_FALSE(tail->IsActive());
    // The tail is a page drawing beside the topic, beneath it.
    EXPECT_EQ(tail->GetOwner(), static_cast<CQKDObject*>(Manager()));
    CQKDLayer* layer = Manager()->GetCurrentLayer();
    EXPECT_LT(layer->drFind(tail), layer->drFind(topic));

    ASSERT_EQ(topic->drSize(), 1u);
    auto* image = dynamic_cast<CKQTopicImageDrawing*>(topic->drGet(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, topic->GetImageDrawing());
    EXPECT_FALSE(image->IsActive());
    EXPECT_EQ(image->GetSize().Width(), 0.0);
    EXPECT_EQ(image->GetSize().Height(), 0.0);

    EXPECT_NE(topic->azFindByClassID(&class_CQKDHLActiveZone), nullptr);
    EXPECT_NE(topic->azFindByClassID(&class_CQKDHRActiveZone), nullptr);
    EXPECT_EQ(topic->azFindByClassID(&class_CQKDVTActiveZone), nullptr);
    CKQTopicDrawingFields const& props = topic->TopicProps();
    EXPECT_EQ(props.m_nIconWidth, 20);
    EXPECT_EQ(props.m_nIconHeight, 20);
    EXPECT_EQ(props.m_nImageID, -1);
    EXPECT_EQ(props.m_nBGImageID, -1);
    EXPECT_EQ(props.m_dPreferredTextWidth, 227.0);
    EXPECT_EQ(props.m_nCalloutPointer, 2);
    EXPECT_EQ(topic->iGetParent(), nullptr);
    EXPECT_FALSE(topic->iGetShowHideState());
}

TEST_F(TopicDrawingTest, APreferredWidthIsAtLeastThirtyAndWhole)
{
    CKQTopicDrawing* topic = Topic(0, 0);
    // Each pair is the width asked for and the width kept: 12 is raised to the minimum of 30,
    // 150.7 loses its fraction and becomes 150 rather than 151, and 30 itself passes unchanged.
    for (std::pair<double, double> const& widths : {std::pair{12.0, 30.0}, std::pair{150.7, 150.0}, std::pair{30.0, 30.0}}) {
        Step([&] { topic->OnChangePreferredTextWidth(widths.first); });
        EXPECT_EQ(topic->GetPreferredTextAZWidth(), widths.second) << widths.first;
    }
}

TEST_F(TopicDrawingTest, TheShowHideButtonGoesWithTheLastChildLine)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* first = Child(parent, 200, -50);
    CKQTopicDrawing* second = Child(parent, 200, 50);
    Step([&] { parent->iSetShowHide(true); });
    ASSERT_NE(parent->GetZone(CKQTopicDrawing::kShowHideZone), nullptr);
    EXPECT_EQ(parent->GetChildTails().size(), 2u);

    // Taking the parent from one of two children leaves one line, so the button has to stay
    // active. It may go only when the count falls from 1 to 0.
    Step([&] { first->iSetParent(nullptr); });
    EXPECT_EQ(parent->GetChildTails().size(), 1u);
    EXPECT_TRUE(parent->GetZone(CKQTopicDrawing::kShowHideZone)->IsActive());

    // Deleting the last line's topic takes the button down too.
    Step([&] { second->Delete(); });
    EXPECT_TRUE(parent->GetChildTails().empty());
    // The button's zone is switched off, not taken out of the topic: the parent still gives a zone
    // here, and only its active flag has changed.
    EXPECT_FALSE(parent->GetZone(CKQTopicDrawing::kShowHideZone)->IsActive());
}

// Setting the parent again, to the same topic or to none, leaves the line
// as it is; setting another moves it: the line leads to the parent last set
// and only that parent counts it among its lines.
TEST_F(TopicDrawingTest, TheLineLeadsToTheParentLastSetAndOnlyThatParentHoldsIt)
{
    CKQTopicDrawing* first = Topic(0, 0);
    CKQTopicDrawing* second = Topic(0, 400);
    CKQTopicDrawing* child = Child(first, 200, 50);
    // The child starts under first, so step 0 sets the parent it already has. Steps 1 and 2 move
    // it to second and repeat that, 3 and 4 take the parent away twice, 5 and 6 attach it to first
    // again from nothing and repeat, and step 7 moves it straight from one parent to the other.
    std::vector<CKQTopicDrawing*> const parents = {first, second, second, nullptr, nullptr, first, first, second};
    for (std::size_t step = 0; step < parents.size(); ++step) {
        Step([&] { child->iSetParent(parents[step]); });
        EXPECT_EQ(child->GetParentTopic(), parents[step]) << "step " << step;
        // With a null parent both comparisons are false, so both topics must count 0 lines. In the
        // other steps one counts 1 and the other 0, which shows a line left behind at the old
        // parent as well as one counted twice.
        EXPECT_EQ(first->GetChildTails().size(), parents[step] == first ? 1u : 0u) << "step " << step;
        EXPECT_EQ(second->GetChildTails().size(), parents[step] == second ? 1u : 0u) << "step " << step;
    }
}

TEST_F(TopicDrawingTest, ACloneCopiesTheTopicButNotItsLinesOrRelations)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* topic = Child(parent, 200, 0);
    // This child gives the topic a line of its own. Without it, the check that the clone has no
    // child lines would hold even if the clone took over the original's list.
    Child(topic, 400, 0);
    CKQRelationDrawing* relation = nullptr;
    Step([&] {
        topic->SetText(L"{\\rtf1 Plan}");
        topic->SetAutoNumber(L"1.2");
        topic->SetIcons({4, 0, 7});
        topic->SetImageID(10002);
        topic->SetEmbImageSize(Sz(54, 34));
        topic->iSetNote(true);
        topic->iSetHyperlink(true);
        relation = dynamic_cast<CKQRelationDrawing*>(Manager()->CreateDrawing(&class_CKQRelationDrawing));
        topic->AddTopicRelation(relation);
    });
    CKQTopicDrawing* copy = nullptr;
    Step([&] { copy = dynamic_cast<CKQTopicDrawing*>(topic->Clone()); });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), L"{\\rtf1 Plan}");
    EXPECT_EQ(copy->TopicProps().m_sAutoNumber, L"1.2");
    // The zero in the middle of the list is an icon like the others, and the copy has to keep it
    // in its place.
    EXPECT_EQ(copy->GetIcons(), (std::vector<QKLong>{4, 0, 7}));
    EXPECT_EQ(copy->iGetImageID(), 10002);
    EXPECT_EQ(copy->GetEmbImageSize().Width(), 54.0);
    ASSERT_NE(copy->GetZone(CKQTopicDrawing::kNoteZone), nullptr);
    // The clone needs a zone object of its own. If both topics held the same one, switching the
    // note button off on one would switch it off on the other.
    EXPECT_NE(copy->GetZone(CKQTopicDrawing::kNoteZone), topic->GetZone(CKQTopicDrawing::kNoteZone));
    EXPECT_TRUE(copy->GetZone(CKQTopicDrawing::kNoteZone)->IsActive());
    EXPECT_TRUE(copy->GetZone(CKQTopicDrawing::kHyperlinkZone)->IsActive());
    EXPECT_EQ(copy->GetZone(CKQTopicDrawing::kTaskInfoZone), nullptr);
    EXPECT_EQ(copy->GetNumberOfRelations(), 0);
    EXPECT_TRUE(copy->GetChildTails().empty());
    // The parent is carried over although the lines are not: the copy hangs from the same parent
    // as the original, by a tail of its own.
    EXPECT_EQ(copy->iGetParent(), parent);
    EXPECT_NE(copy->GetTopicTail(), topic->GetTopicTail());
    EXPECT_EQ(copy->drSize(), 1u);
    EXPECT_EQ(topic->GetNumberOfRelations(), 1);
}

TEST_F(TopicDrawingTest, APreviewCopyLeavesItsParentsLinesAndTakesItsLineAlongWhenItGoes)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* topic = Child(parent, 200, 0);
    // Counts the tails of the whole map, not just the parent's lines. A preview copy that left its
    // own tail behind would not show in the parent's list, but it would raise this number.
    int const tailsBefore = static_cast<int>(map->Live<CKQTopicTail>().size());
    Bytes const before = map->Save();
    CQKDWYSIWYGManager* preview = Manager()->GetWYSIWYGManager();
    ASSERT_NE(preview, nullptr);
    Step([&] { preview->drAdd(topic); });
    ASSERT_EQ(preview->drSize(), 1u);
    // The preview copy must not enter itself among the parent's lines: the count stays 1 while the
    // copy exists. The saved bytes stay the same too, so a preview never reaches the stored map.
    EXPECT_EQ(parent->GetChildTails().size(), 1u);
    EXPECT_EQ(map->Save(), before);
    Step([&] { preview->drClear(); });
    EXPECT_EQ(parent->GetChildTails().size(), 1u);
    EXPECT_EQ(static_cast<int>(map->Live<CKQTopicTail>().size()), tailsBefore);
    EXPECT_EQ(map->Save(), before);
}

TEST_F(TopicDrawingTest, RelationsShowOnlyWhenBothTheirTopicsShow)
{
    CKQTopicDrawing* a = Topic(0, 0);
    CKQTopicDrawing* b = Topic(300, 0);
    CKQRelationDrawing* relation = nullptr;
    Step([&] {
        relation = dynamic_cast<CKQRelationDrawing*>(Manager()->CreateDrawing(&class_CKQRelationDrawing));
        relation->InitConnector(a, b, 1);
        a->AddTopicRelation(relation);
        // The relation is added to this topic twice on purpose. Entries are not merged, so the
        // count is 2, the valid indices are 0 and 1, and both 2 and -1 must give null.
        a->AddTopicRelation(relation);
        b->AddTopicRelation(relation);
    });
    EXPECT_EQ(a->GetNumberOfRelations(), 2);
    EXPECT_EQ(a->GetRelationDrawing(2), nullptr);
    EXPECT_EQ(a->GetRelationDrawing(-1), nullptr);
    Step([&] { a->SetRelationsVisible(false); });
    EXPECT_FALSE(relation->IsVisible());
    // One topic now asks for its relations to show while the topic at the other end is hidden. The
    // relation has to look at both ends, so the request alone does not make it visible.
    Step([&] {
        b->Hide();
        a->SetRelationsVisible(true);
    });
    EXPECT_FALSE(relation->IsVisible());
    Step([&] {
        b->Show();
        a->SetRelationsVisible(true);
    });
    EXPECT_TRUE(relation->IsVisible());
    // Removing takes out one entry, not every entry for that relation: the count goes from 2 to 1.
    // Removing null finds nothing and returns false.
    Step([&] { EXPECT_TRUE(a->RemoveTopicRelation(relation)); });
    EXPECT_EQ(a->GetNumberOfRelations(), 1);
    Step([&] { EXPECT_FALSE(b->RemoveTopicRelation(nullptr)); });
}

TEST_F(TopicDrawingTest, OnlyTheFormatAttributesMakeATopicsStyleItsOwn)
{
    CKQTopicDrawing* topic = Topic(0, 0);
    EXPECT_FALSE(topic->HasAnyoneCustomStyle());
    // The font face is written straight into the topic's custom style, so that style now holds a
    // value, yet the topic must still not count as having a style of its own. Attribute 286, set
    // afterwards, does make it count.
    Step([&] {
        dynamic_cast<CQKDStyleAttribVariant*>(topic->GetCustomStyle()->GetAttribIn(kQKDAttrFontFace, true, true))
            ->SetValue(L"Helvetica");
    });
    EXPECT_FALSE(topic->HasAnyoneCustomStyle());
    SetInteger(topic, 286, 4);
    EXPECT_TRUE(topic->HasAnyoneCustomStyle());
}

TEST_F(TopicDrawingTest, ATextFromAnotherPlatformIsReadEndingAtItsBrace)
{
    CKQTopicDrawing* foreign = Topic(0, 0);
    CKQTopicDrawing* mac = Topic(0, 100);
    Step([&] {
        // The two texts differ in their platform word alone. After the read, the ansi text has
        // lost the paragraph mark and line break before its closing brace and the line break after
        // it, while the mac text comes back character for character. The change is looked for in
        // the loaded kernel, not in the topics set here.
        foreign->SetText(L"{\\rtf1\\ansi Plan\\par\r\n}\r\n");
        mac->SetText(L"{\\rtf1\\mac Plan\\par\r\n}\r\n");
    });
    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    EXPECT_NE(OnlyTopicWithText(read, L"{\\rtf1\\ansi Plan}"), nullptr);
    EXPECT_NE(OnlyTopicWithText(read, L"{\\rtf1\\mac Plan\\par\r\n}\r\n"), nullptr);
}

TEST_F(TopicDrawingTest, TheTopicRecordHasItsFieldsInOrderAndReadsBackTheSame)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* topic = Child(parent, 300, 100, 120, 40);
    CKQTopicDrawing* child = Child(topic, 500, 200, 80, 30);
    Step([&] {
        // The numbers differ within each group of sizes and origins, so two fields written in the
        // wrong order change the bytes and fail the comparison.
        topic->SetANumSize(Sz(10, 12));
        topic->SetIconsSize(Sz(40, 20));
        topic->SetEmbImageSize(Sz(54, 34));
        topic->SetTextSize(Sz(70, 14));
        topic->SetANumOrigin(Pt(1, 2));
        topic->SetIconsOrigin(Pt(3, 4));
        topic->SetImageOrigin(Pt(5, 6));
        topic->SetTextOrigin(Pt(7, 8));
        topic->SetInnerBound(TQKRect<double>(0, 0, 120, 40));
        topic->SetAutoNumber(L"2");
        topic->SetText(L"{\\rtf1 Go}");
        topic->SetImageID(10001);
        topic->SetIcons({5, 0});
        topic->SetCallout(true);
        topic->SetCalloutPointer(3);
    });
    CKQTopicDrawingFields const& p = topic->TopicProps();
    MapBytes own;
    // The expected record is built by hand, field by field. First come four sizes, for the number,
    // the icons, the picture and the text, then their four origins in the same order, then the
    // inner bound. A field added to the record, or moved within it, has to be added or moved here
    // too.
    own.F64(10).F64(12).F64(40).F64(20).F64(54).F64(34).F64(70).F64(14);
    own.F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).F64(7).F64(8);
    own.F64(0).F64(0).F64(120).F64(40);
    // The fourth reference is the show/hide zone. Its ID is read from the live topic, as are those
    // of the tail, the picture and the child's tail below, because the kernel hands these out;
    // fixed numbers would tie the test to the order in which objects are made.
    own.I32(-1).I32(-1).I32(-1).I32(p.m_pShowHideZone.GetID()).I32(-1);
    own.I32(20).I32(20).F64(227.0).I32(10001).I32(-1).F64(-1.0);
    own.Text("2").Text("{\\rtf1 Go}");
    own.I32(topic->GetTopicTail()->GetID()).I32(topic->GetImageDrawing()->GetID());
    // A list is stored as its count followed by its entries: two icons give 2, 5, 0. The child
    // lines further down follow the same pattern, with the count 1 and then the ID of the child's
    // tail.
    own.I32(2).I32(5).I32(0);
    own.I32(0);
    own.I32(1).I32(child->GetTopicTail()->GetID());
    for (double value : p.m_dSubExtent)
        own.F64(value);
    for (double value : p.m_dSubOffset)
        own.F64(value);
    own.I32(1).I32(3).I32(0);
    Bytes const drawingPart = Stored(topic, false);
    Bytes const whole = Stored(topic, true);
    ASSERT_GT(whole.size(), drawingPart.size());
    // The base part has to stand unchanged at the front of the full record. The next check starts
    // right after it, at the offset given by its size.
    EXPECT_TRUE(std::equal(drawingPart.begin(), drawingPart.end(), whole.begin()));
    EXPECT_EQ(Bytes(whole.begin() + static_cast<std::ptrdiff_t>(drawingPart.size()), whole.end()), own.bytes);

    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    CKQTopicDrawing* loaded = OnlyTopicWithText(read, L"{\\rtf1 Go}");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->GetTopicTail(), nullptr);
    EXPECT_EQ(loaded->drSize(), 1u);
    EXPECT_EQ(loaded->GetChildTails().size(), 1u);
    EXPECT_EQ(loaded->iGetImageID(), 10001);
    EXPECT_TRUE(loaded->IsCallout());
    EXPECT_EQ(loaded->GetDirty(), ~0u);
    // A topic read makes no second line or picture of its own.
    EXPECT_EQ(read.Live<CKQTopicTail>().size(), 3u);
    EXPECT_EQ(read.Live<CKQTopicImageDrawing>().size(), 3u);
    // The round trip is compared between two saves made after a load, not with the bytes of the
    // first map.
    Bytes const once = read.Save();
    MapKernel again;
    ASSERT_TRUE(again.Load(once));
    EXPECT_EQ(again.Save(), once);
}

TEST_F(TopicDrawingTest, IconZonesKeepSymbolZeroThroughReadsAndUndo)
{
    CKQTopicDrawing* topic = Topic(0, 0);
    Step([&] {
        topic->SetText(L"{\\rtf1 Icons}");
        topic->SetIcons({0, 3});
        CQKDActiveZone* zero = topic->CreateActiveZone(1, &class_CQKDTriggerActiveZone);
        CQKDActiveZone* three = topic->CreateActiveZone(1, &class_CQKDTriggerActiveZone);
        auto* data = const_cast<CKQTopicDrawingFields*>(&topic->TopicProps());
        // The map goes from a zone's ID to the icon symbol it stands for, so both zones must exist
        // before it can be filled. TopicProps gives read-only fields, hence the cast. Symbol 0 is
        // a real entry here and not an empty slot.
        data->m_mapIconZones = {{zero->GetID(), 0}, {three->GetID(), 3}};
    });
    Bytes bytes = map->Save();
    std::size_t const size = bytes.size();
    // Each round loads what the round before saved, so an entry lost or added in every read builds
    // up and shows. The length is compared rather than the bytes: it holds steady even if the
    // objects get other IDs on the way.
    for (int cycle = 0; cycle < 10; ++cycle) {
        MapKernel read;
        ASSERT_TRUE(read.Load(bytes));
        CKQTopicDrawing* loaded = OnlyTopicWithText(read, L"{\\rtf1 Icons}");
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->GetIconZones().size(), 2u) << cycle;
        EXPECT_EQ(std::count_if(loaded->GetIconZones().begin(), loaded->GetIconZones().end(),
                                [](auto const& entry) { return entry.second == 0; }),
                  1);
        bytes = read.Save();
        EXPECT_EQ(bytes.size(), size) << cycle;
    }
}

TEST_F(TopicDrawingTest, IconCountsBeyondTheBytesLeftFailTheRead)
{
    CKQTopicDrawing* topic = Topic(0, 0);
    Step([&] {
        topic->SetText(L"{\\rtf1 Count}");
        topic->SetIcons({9});
    });
    Bytes bytes = map->Save();
    // The icon count follows the picture drawing's reference.
    Bytes const marker = MapBytes().I32(1).I32(9).I32(0).bytes;
    auto const at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    // One count is far larger than the bytes left could hold, the other is negative. Only the four
    // bytes of the count are overwritten, so the record is otherwise intact and the read has to
    // fail because of the count alone.
    for (std::int32_t count : {0x7FFFFFFF, -5}) {
        Bytes damaged = bytes;
        Bytes const huge = MapBytes().I32(count).bytes;
        std::copy(huge.begin(), huge.end(), damaged.begin() + (at - bytes.begin()));
        MapKernel read;
        EXPECT_FALSE(read.Load(damaged)) << count;
    }
}

TEST_F(TopicDrawingTest, UndoTakesATopicAwayWithItsLineAndPictureAndRedoBringsThemBack)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* child = Child(parent, 300, 0);
    Bytes const withChild = map->Save();
    ASSERT_EQ(map->Live<CKQTopicDrawing>().size(), 2u);
    // From here on the test does not use the child pointer again. It counts the live objects
    // instead, since the delete takes the topic, its tail and its picture away together. The one
    // tail left is the parent's own.
    Step([&] { child->Delete(); });
    EXPECT_EQ(map->Live<CKQTopicDrawing>().size(), 1u);
    EXPECT_EQ(map->Live<CKQTopicTail>().size(), 1u);
    EXPECT_TRUE(parent->GetChildTails().empty());
    ASSERT_TRUE(undo.OnUndo());
    EXPECT_EQ(map->Live<CKQTopicDrawing>().size(), 2u);
    EXPECT_EQ(map->Live<CKQTopicTail>().size(), 2u);
    EXPECT_EQ(map->Live<CKQTopicImageDrawing>().size(), 2u);
    EXPECT_EQ(parent->GetChildTails().size(), 1u);
    // Equal bytes say more than equal counts: the topic, its line and its picture must come back
    // with the same references between them as before the delete.
    EXPECT_EQ(map->Save(), withChild);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_EQ(map->Live<CKQTopicDrawing>().size(), 1u);
    EXPECT_EQ(map->Live<CKQTopicImageDrawing>().size(), 1u);
}

namespace {

// Class, flag, cursor, place and size of each resize handle a drawing lists.
using HandleFacts = std::vector<std::tuple<ClassID const*, bool, QKULong, TQKPoint<double>, TQKSize<double>>>;

// Picks the resize handles out of all the zones a drawing lists, by comparing class IDs with the
// eight sides, and skips empty entries. The list keeps the drawing's order, so comparing two
// results with == also notices handles that changed places.
HandleFacts HandlesOf(CQKDDrawing const* drawing)
{
    static ClassID const* const sides[] = {&class_CQKDHLActiveZone, &class_CQKDHRActiveZone, &class_CQKDVTActiveZone,
                                           &class_CQKDVBActiveZone, &class_CQKDRTActiveZone, &class_CQKDRBActiveZone,
                                           &class_CQKDLBActiveZone, &class_CQKDLTActiveZone};
    HandleFacts facts;
    for (auto it = drawing->azBegin(); it != drawing->azEnd(); ++it) {
        CQKDActiveZone const* zone = it->Get();
        if (zone != nullptr && std::find(std::begin(sides), std::end(sides), zone->GetClassID()) != std::end(sides))
            facts.emplace_back(zone->GetClassID(), zone->IsActive(), zone->GetCursor(), zone->GetOrigin(),
                               zone->GetSize());
    }
    return facts;
}

}  // namespace

// A topic's two side handles and its picture's eight hold nothing the
// drawings' sizes do not give: placed again once made, resized, undone,
// redone or read from a store, they stay as they are, and a
// picture-less image drawing (every handle but two of a plain topic) takes
// no hit at any of them.
TEST_F(TopicDrawingTest, EveryHandleOfATopicFollowsItsDrawingsSizeAndNoneOfAnEmptyPictureIsHit)
{
    CKQTopicDrawing* first = Topic(10, 10);
    CKQTopicDrawing* second = Topic(300, 10, 60, 24);
    // Topics stand at the even places and their pictures at the odd ones; the hit test at the end
    // takes entries 1 and 3 to get the pictures.
    std::vector<CQKDDrawing*> drawings{first, first->GetImageDrawing(), second, second->GetImageDrawing()};
    // Notes the handles, places them again and expects no difference. The kernel is a parameter
    // because the step has to run on the map that owns the drawings, which for the loaded ones is
    // not the fixture's.
    auto asMade = [&](MapKernel& kernel, std::vector<CQKDDrawing*> const& all) {
        for (CQKDDrawing* drawing : all) {
            HandleFacts const before = HandlesOf(drawing);
            kernel.Step([&] { drawing->ResetZones(); });
            EXPECT_EQ(HandlesOf(drawing), before) << drawing->GetID();
        }
    };
    ASSERT_EQ(HandlesOf(first).size(), 2u);
    ASSERT_EQ(HandlesOf(first->GetImageDrawing()).size(), 8u);
    asMade(*map, drawings);

    HandleFacts const made = HandlesOf(first);
    Step([&] { first->SetSize(Sz(140, 52)); });
    asMade(*map, drawings);
    HandleFacts const resized = HandlesOf(first);
    // The resize must really move the handles. Otherwise the comparisons after undo and redo would
    // hold even if neither did anything.
    EXPECT_NE(resized, made);
    Bytes const saved = map->Save();
    // A single undo has to reach the first size, although asMade has run its steps since the
    // resize. Placing handles where they already stand must therefore not count as a change to
    // undo, and by the same token must not cost the redo that follows.
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(HandlesOf(first), made);
    asMade(*map, drawings);
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(HandlesOf(first), resized);
    EXPECT_EQ(map->Save(), saved);

    MapKernel loaded;
    ASSERT_TRUE(loaded.Load(saved));
    std::vector<CQKDDrawing*> back;
    for (CKQTopicDrawing* topic : loaded.Live<CKQTopicDrawing>()) {
        back.push_back(topic);
        back.push_back(topic->GetImageDrawing());
    }
    ASSERT_EQ(back.size(), 4u);
    asMade(loaded, back);
    // A fresh kernel gives the objects it reads new IDs: what it writes,
    // read and written once more, gives its bytes back.
    Bytes const once = loaded.Save();
    EXPECT_EQ(once.size(), saved.size());
    MapKernel again;
    ASSERT_TRUE(again.Load(once));
    EXPECT_EQ(again.Save(), once);

    for (CQKDDrawing* drawing : {drawings[1], drawings[3]}) {
        ASSERT_FALSE(drawing->IsActive());
        for (auto it = drawing->azBegin(); it != drawing->azEnd(); ++it) {
            // The area is built from the zone's place on the page, not its origin within the
            // drawing, and its centre is the point tried. The result need not be null; it just
            // must not be this zone.
            TQKRect<double> const area((*it)->GetGlobalOrigin(), (*it)->GetSize());
            CQKDActiveZone* hit = drawing->MouseOn(area.Centre());
            EXPECT_NE(hit, it->Get());
        }
    }
}

namespace {

// Every zone a topic lists, as placed: class, origin, size and place on the page.
using ZoneFacts = std::vector<std::tuple<ClassID const*, TQKPoint<double>, TQKSize<double>, TQKPoint<double>>>;

// Unlike HandlesOf, this takes every zone that is not null and leaves out the active flag and the
// cursor. It adds the place on the page, so a zone that ends up elsewhere shows even if its origin
// within the drawing is the same.
ZoneFacts ZonesOf(CQKDDrawing const* drawing)
{
    ZoneFacts facts;
    for (auto it = drawing->azBegin(); it != drawing->azEnd(); ++it)
        if (CQKDActiveZone const* zone = it->Get())
            facts.emplace_back(zone->GetClassID(), zone->GetOrigin(), zone->GetSize(), zone->GetGlobalOrigin());
    return facts;
}

}  // namespace

// A topic's size, changed, places its zones once (in the drawing's own
// SetSize); set again unchanged, it still places them, since a new text
// may have moved its zone. Either way, in the same step as a change of the
// text's place and size, every zone (handles, buttons, text zone,
// show/hide button) stands where placing the zones again puts it, and
// undo and redo bring back each step's places.
TEST_F(TopicDrawingTest, ATopicsZonesStandWhereItsSizeAndTextPutThemWhetherItsSizeChangedOrNot)
{
    CKQTopicDrawing* parent = Topic(10, 10);
    CKQTopicDrawing* topic = Child(parent, 300, 10);
    Child(topic, 500, 10);
    Step([&] {
        topic->iSetNoteHint(L"a note");
        topic->iSetNote(true);
        topic->iSetShowHide(true);
        topic->InitTopicParams();
    });
    // The two side handles, the note button, the text zone and the show/hide button make five.
    // With fewer, the comparisons below would pass without covering the zones they are meant for.
    ASSERT_GE(ZonesOf(topic).size(), 5u);
    // Takes the places noted after a case and returns true only if a further ResetZones moves
    // nothing. This runs as a step of its own, after the one that changed the size.
    auto placedAgain = [&](ZoneFacts const& now) {
        Step([&] { topic->ResetZones(); });
        return ZonesOf(topic) == now;
    };
    struct Case {
        char const* name;
        TQKSize<double> size;
        TQKSize<double> text;
    };
    // The middle case keeps the size of 160 by 52 from the first and widens just the text, from
    // 120 to 140. It covers a SetSize that changes no size but still has zones to place.
    Case const cases[] = {
        {"grown", Sz(160, 52), Sz(120, 30)},
        {"kept, with a wider text", Sz(160, 52), Sz(140, 30)},
        {"shrunk", Sz(90, 30), Sz(60, 14)},
    };
    std::vector<ZoneFacts> steps{ZonesOf(topic)};
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        Step([&] {
            topic->SetTextOrigin(Pt(4, 6));
            topic->SetTextSize(each.text);
            // The size is set last because that call places the zones, and it needs the text's new
            // origin and size to be there already.
            topic->SetSize(each.size);
        });
        EXPECT_EQ(topic->GetSize(), each.size);
        ZoneFacts const now = ZonesOf(topic);
        // Each case must differ from the one before, the one with the same size included; if
        // nothing had moved, placing the zones again would prove nothing.
        EXPECT_NE(now, steps.back());
        EXPECT_TRUE(placedAgain(now));
        steps.push_back(now);
    }
    // The list has four entries, the state before any case and one after each. The first undo,
    // with n at 3, must therefore give entry 2, and the last gives entry 0. One undo per case is
    // enough only if the extra step in placedAgain, which moves nothing, leaves no entry of its
    // own.
    for (std::size_t n = steps.size() - 1; n > 0; --n) {
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(ZonesOf(topic), steps[n - 1]) << n;
    }
    for (std::size_t n = 1; n < steps.size(); ++n) {
        ASSERT_TRUE(undo.Redo());
        EXPECT_EQ(ZonesOf(topic), steps[n]) << n;
    }
}

// A move writes the drawing's origin, none of the topic's own fields: the
// versions before and after it hold one block of them. A write to those
// fields after the move takes a block of its own, so the older versions
// keep theirs, and undo and redo bring back the page's very bytes.
TEST_F(TopicDrawingTest, AMoveSharesTheTopicsOwnFieldsAndALaterWriteLeavesTheOlderVersionsAlone)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* topic = Child(parent, 300, 0);
    Step([&] { topic->SetText(L"{\\rtf1 Before}"); });
    // Looks up the record of a given version and returns its holder of the topic's own fields. The
    // return type is spelled out because a lambda without one would return a copy instead of the
    // reference. The static cast relies on a topic's records being of this type.
    auto fieldsOf = [topic](QKLong version) -> TQKDSharedFields<CKQTopicDrawingFields> const& {
        return static_cast<CKQTopicDrawingProp const*>(topic->GetRecord(version))->m_topic;
    };
    QKLong const unmoved = topic->GetReferenceRecord()->GetVersion();
    Bytes const beforeMove = map->Save();
    Step([&] { topic->SetOrigin(Pt(320, 60)); });
    QKLong const moved = topic->GetReferenceRecord()->GetVersion();
    // If the move had not made a new version, the sharing check below would compare a block with
    // itself and pass for no reason.
    ASSERT_NE(moved, unmoved) << "the move is a version of its own";
    EXPECT_TRUE(fieldsOf(moved).SharesWith(fieldsOf(unmoved)));
    Bytes const afterMove = map->Save();
    EXPECT_NE(afterMove, beforeMove);

    Step([&] { topic->SetText(L"{\\rtf1 After}"); });
    QKLong const written = topic->GetReferenceRecord()->GetVersion();
    EXPECT_FALSE(fieldsOf(written).SharesWith(fieldsOf(moved)));
    // Checked again after the write: the new version has split off, while the two older ones must
    // still share their block, with the old text in it.
    EXPECT_TRUE(fieldsOf(moved).SharesWith(fieldsOf(unmoved)));
    EXPECT_EQ(fieldsOf(moved).Get().m_sText, L"{\\rtf1 Before}");
    Bytes const afterWrite = map->Save();

    // The first undo takes back the text and the second the move, so the bytes must match the
    // saves in reverse order. The redos then walk the same states forward.
    ASSERT_TRUE(undo.OnUndo());
    EXPECT_EQ(topic->GetText(), std::wstring(L"{\\rtf1 Before}"));
    EXPECT_EQ(map->Save(), afterMove);
    ASSERT_TRUE(undo.OnUndo());
    EXPECT_EQ(map->Save(), beforeMove);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_EQ(map->Save(), afterMove);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_EQ(topic->GetText(), std::wstring(L"{\\rtf1 After}"));
    EXPECT_EQ(map->Save(), afterWrite);
}

// The same for the fields every drawing has (style, layer, zones,
// attachments): a move leaves them as they were, so the moved drawing's
// versions before and after it hold one block of them. A later write to one
// of them (the alignment) takes a block of its own and leaves the older
// versions theirs; undo and redo bring back the bytes.
TEST_F(TopicDrawingTest, AMoveSharesTheDrawingsBaseFieldsAndALaterWriteLeavesTheOlderVersionsAlone)
{
    CKQTopicDrawing* parent = Topic(0, 0);
    CKQTopicDrawing* topic = Child(parent, 300, 0);
    Step([&] { topic->SetText(L"{\\rtf1 Before}"); });
    // Works like the lookup in the test before, but reads the part of the record that belongs to
    // the base drawing, so it needs only the base record type.
    auto baseOf = [topic](QKLong version) -> TQKDSharedFields<CQKDDrawingFields> const& {
        return static_cast<CQKDDrawingProp const*>(topic->GetRecord(version))->m_base;
    };
    auto version = [topic] { return topic->GetReferenceRecord()->GetVersion(); };
    QKLong const unmoved = version();
    QKLong const alignment = topic->GetAlignment();
    std::size_t const zones = topic->azSize();
    Bytes const beforeMove = map->Save();
    Step([&] { topic->SetOrigin(Pt(320, 60)); });
    QKLong const moved = version();
    ASSERT_NE(moved, unmoved) << "the move is a version of its own";
    EXPECT_TRUE(baseOf(moved).SharesWith(baseOf(unmoved)));
    Bytes const afterMove = map->Save();
    EXPECT_NE(afterMove, beforeMove);

    // The value just has to differ from the present one; adding 1 makes sure the write is a real
    // change, whatever the topic started with.
    Step([&] { topic->SetAlignment(alignment + 1); });
    QKLong const written = version();
    EXPECT_FALSE(baseOf(written).SharesWith(baseOf(moved)));
    EXPECT_TRUE(baseOf(moved).SharesWith(baseOf(unmoved)));
    EXPECT_EQ(baseOf(moved).Get().m_alignment, alignment);
    EXPECT_EQ(baseOf(written).Get().m_alignment, alignment + 1);
    // The new block begins as a copy of the old one, so writing one field must not empty the
    // others. The zone count taken before the move shows that.
    EXPECT_EQ(baseOf(written).Get().m_zones.size(), zones) << "the copy keeps the zone list";
    Bytes const afterWrite = map->Save();
    // The alignment is part of what is saved. Were it not, the byte comparisons after undo and
    // redo could not tell this step from the one before it.
    EXPECT_NE(afterWrite, afterMove);

    ASSERT_TRUE(undo.OnUndo());
    EXPECT_EQ(topic->GetAlignment(), alignment);
    EXPECT_EQ(map->Save(), afterMove);
    ASSERT_TRUE(undo.OnUndo());
    EXPECT_EQ(map->Save(), beforeMove);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_EQ(map->Save(), afterMove);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_EQ(topic->GetAlignment(), alignment + 1);
    EXPECT_EQ(map->Save(), afterWrite);
}
