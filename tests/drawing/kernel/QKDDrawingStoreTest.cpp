#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DrawingTestSupport.h"
#include "QKDClicableActiveZone.h"
#include "QKDLayer.h"
#include "QKDResizeActiveZone.h"
#include "QKDShapeBezier.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeEllipse.h"
#include "QKDShapeLine.h"
#include "QKDTextDrawing.h"

using namespace kerneltest;

namespace {

class StoreTest : public DrawingFixture {
protected:
    // The top-level drawings of a kernel.
    static std::vector<CQKDDrawing*> TopLevel(TestKernel& other)
    {
        CQKDDrawManager* drawings = other.Manager();
        return {drawings->drBegin(), drawings->drEnd()};
    }
    CQKDStyle* SharedStyle(TestKernel& in, std::wstring const& name)
    {
        CQKDStyle* style = nullptr;
        in.Step([&] {
            style = in.Styles()->DublicateStyle(in.Default(), true);
            style->SetName(name);
        });
        return style;
    }
    // Who listens to the zone of the given size: "boxN" for the Nth
    // top-level drawing, "state" for the state manager, sorted.
    static std::vector<std::string> HeardBy(TestKernel& in, TQKSize<double> const& size)
    {
        CQKDActiveZone* zone = nullptr;
        in.GetObjectManager()->ForEachObject([&](CQKObjectT<ClassID const*>* object) {
            if (auto* found = dynamic_cast<CQKDActiveZone*>(object); found != nullptr && found->GetSize() == size)
                zone = found;
        });
        std::vector<std::string> heard;
        if (zone == nullptr)
            return heard;
        std::vector<CQKDDrawing*> const top = TopLevel(in);
        for (CQKListener* listener : zone->GetListeners()) {
            auto const at = std::find(top.begin(), top.end(), dynamic_cast<CQKDDrawing*>(listener));
            heard.push_back(listener == in.Manager()->GetStateManager() ? std::string("state")
                            : at != top.end() ? "box" + std::to_string(at - top.begin())
                                              : std::string("other"));
        }
        std::sort(heard.begin(), heard.end());
        return heard;
    }
    // Lists on the box exactly the zones of `made` at the positions given.
    static void ListZones(TestDrawing* box, std::vector<CQKDActiveZone*> const& made, std::vector<int> const& positions)
    {
        std::vector<CQKDActiveZone*> listed;
        for (int n : positions)
            listed.push_back(made[static_cast<std::size_t>(n)]);
        box->ZonesExactly(listed);
    }
    // A kernel whose objects get other IDs than this one's.
    static void Renumber(TestKernel& other, int layers)
    {
        other.Step([&] {
            for (int n = 0; n < layers; ++n)
                other.Manager()->CreateLayer();
        });
    }
};

}  // namespace

TEST_F(StoreTest, ADrawingWritesItsFieldsAfterTheZonePartAndTheChildren)
{
    PaintedBox* parent = Box({0, 0, 100, 100});
    PaintedBox* box = Box({10, 10, 50, 50}, parent);
    PaintedBox* child = Box({1, 1, 5, 5}, box);
    CQKDStyle* custom = nullptr;
    CQKDActiveZone* zones[2] = {};
    Step([&] {
        custom = box->GetCustomStyle();
        zones[0] = box->CreateActiveZone(1, &class_CQKDActiveZone);
        zones[1] = box->CreateActiveZone(1, &class_CQKDClicableActiveZone);
        box->SetAlignment(3);
    });
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { box->Serialize(archive); });
    ByteWriter tail;
    tail.I32(1).I32(child->GetID());
    tail.U8(1).I32(3).I32(custom->GetID()).I32(0).I32(-1);
    tail.I32(2).I32(zones[0]->GetID()).I32(zones[1]->GetID());
    ASSERT_GE(bytes.size(), tail.bytes.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<std::ptrdiff_t>(tail.bytes.size()), bytes.end()), tail.bytes);
}

TEST_F(StoreTest, ATreeOfDrawingsComesBackWithItsSharedStyleRenumbered)
{
    PaintedBox* parent = Box({10, 20, 110, 120});
    PaintedBox* child = Box({5, 5, 15, 15}, parent);
    // Made after the drawing: the style's record follows the drawing's.
    CQKDStyle* shared = SharedStyle(kernel, L"Shared");
    Step([&] {
        parent->SetStyleID(shared->GetID());
        parent->SetText(L"not written");
        child->SetAlignment(2);
        parent->EnableResizing(CQKDDrawing::kResizeAll);
    });
    TestKernel other;
    Renumber(other, 3);
    ASSERT_TRUE(Load(other, Save(kernel)));

    std::vector<CQKDDrawing*> const top = TopLevel(other);
    ASSERT_EQ(top.size(), 1u);
    CQKDDrawing* loaded = top[0];
    EXPECT_EQ(loaded->GetClassID(), &class_CPaintedBox);
    EXPECT_NE(loaded->GetID(), parent->GetID());
    CQKDStyle* style = loaded->GetStyle(false);
    ASSERT_NE(style, other.Default());
    EXPECT_EQ(style->GetName(), L"Shared");
    EXPECT_EQ(loaded->GetStyleID(), style->GetID());
    EXPECT_TRUE(style->HasListener(loaded));
    ASSERT_EQ(loaded->drSize(), 2u);
    auto* text = dynamic_cast<CQKDTextDrawing*>(loaded->drGet(0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(loaded->GetText(), L"");
    CQKDDrawing* loadedChild = loaded->drGet(1);
    EXPECT_EQ(loadedChild->GetOwner(), loaded);
    EXPECT_EQ(loadedChild->GetAlignment(), 2);
    EXPECT_EQ(loadedChild->GetGlobalOrigin(), TQKPoint<double>(15, 25));
    EXPECT_EQ(loaded->azSize(), 8u);
    EXPECT_EQ(loaded->GetLayer(), other.Manager()->GetCurrentLayer());
    // Parent and child hear each other again, so the aligned child stays put.
    other.Step([&] { loaded->SetOrigin({50, 20}); });
    EXPECT_EQ(loadedChild->GetGlobalOrigin(), TQKPoint<double>(15, 25));
    // The attach lists were rebuilt, so deleting and undoing links them again.
    other.Step([&] { other.Manager()->drDelete(loaded); });
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_TRUE(loadedChild->HasListener(loaded));
    EXPECT_EQ(loadedChild->GetAttachedTo(), (std::vector<CQKDDrawingRef>{CQKDDrawingRef(loaded)}));
}

TEST_F(StoreTest, ListsReadFromAStoreFormATree)
{
    PaintedBox* parent = Box({0, 0, 100, 100});
    PaintedBox* child = Box({1, 1, 10, 10}, parent);
    PaintedBox* gone = Box({1, 1, 10, 10}, parent);
    Step([&] {
        gone->Delete();
        // Second entries, the parent itself, an entry that names a deleted
        // drawing, and a loop back from the child.
        parent->ListExactly({child, child, parent, gone});
        child->ListExactly({parent});
        // A top-level entry the store writes as naming nothing.
        manager->drAppend(gone);
        manager->lGet(0)->drAppend(child);
    });
    TestKernel other;
    ASSERT_TRUE(Load(other, Save(kernel)));
    std::vector<CQKDDrawing*> const top = TopLevel(other);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(top[0]->drSize(), 1u);
    CQKDDrawing* loadedChild = top[0]->drGet(0);
    EXPECT_EQ(loadedChild->GetOwner(), top[0]);
    EXPECT_EQ(loadedChild->drSize(), 0u);
    EXPECT_EQ(other.Manager()->MouseOn(TQKPoint<double>(5, 5)), loadedChild);
    EXPECT_EQ(other.Manager()->lGet(0)->drSize(), 1u);
    EXPECT_EQ(other.Manager()->lGet(0)->drGet(0), top[0]);
    // What loads saves and loads again to the same.
    Bytes const once = Save(other);
    TestKernel again;
    ASSERT_TRUE(Load(again, once));
    EXPECT_EQ(Save(again), once);
}

// The zone entries that stay are told by their origins' x: 1 and 2 for the
// box's two sound zones, 3 for a deleted one and 4 for its child drawing.
TEST_F(StoreTest, ZoneListsReadFromAStoreKeepTheSoundEntriesInOrder)
{
    struct Case {
        char const* what;
        std::vector<int> listed;
        std::vector<double> kept;
    };
    Case const cases[] = {
        {"sound", {1, 2}, {1, 2}},
        {"a repeat", {1, 2, 1}, {1, 2}},
        {"a deleted zone first", {3, 1, 2}, {1, 2}},
        {"a drawing in between", {1, 4, 2}, {1, 2}},
        {"nothing sound", {4, 3}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        PaintedBox* box = nullptr;
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            box = dynamic_cast<PaintedBox*>(drawings->CreateDrawing(&class_CPaintedBox));
            drawings->drAdd(box);
            auto* child = dynamic_cast<PaintedBox*>(drawings->CreateDrawing(&class_CPaintedBox));
            box->drAdd(child);
            child->SetOrigin({4, 0});
            std::vector<CQKDActiveZone*> made{nullptr};
            for (double x : {1.0, 2.0, 3.0}) {
                made.push_back(box->CreateActiveZone(1, &class_CQKDActiveZone));
                made.back()->SetOrigin({x, 0});
            }
            made[3]->Delete();
            made.push_back(child);
            ListZones(box, made, c.listed);
        });
        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, Save(source)));
        std::vector<CQKDDrawing*> const top = TopLevel(loaded);
        ASSERT_EQ(top.size(), 1u);
        std::vector<double> kept;
        for (unsigned n = 0; n < top[0]->azSize(); ++n) {
            CQKDActiveZone* zone = top[0]->azGet(n);
            kept.push_back(zone->GetOrigin().x);
            EXPECT_EQ(zone->GetOwner(), top[0]);
            EXPECT_TRUE(zone->HasListener(top[0]));
            EXPECT_EQ(zone->GetDrawing(), top[0]);
        }
        EXPECT_EQ(kept, c.kept);
        ASSERT_EQ(top[0]->drSize(), 1u);
        EXPECT_EQ(top[0]->drGet(0)->GetOwner(), top[0]);
        Bytes const once = Save(loaded);
        TestKernel again;
        ASSERT_TRUE(Load(again, once));
        EXPECT_EQ(Save(again), once);
    }
}

// The zones of a drawing in list order: "HL", "HR", "VT" for side handles
// and "zone" otherwise, "+" when active.
std::string ZoneStates(CQKDDrawing const* drawing)
{
    std::string states;
    for (unsigned n = 0; n < drawing->azSize(); ++n) {
        CQKDActiveZone const* zone = drawing->azGet(n);
        ClassID const* kind = zone->GetClassID();
        states += kind == &class_CQKDHLActiveZone   ? "HL"
                  : kind == &class_CQKDHRActiveZone ? "HR"
                  : kind == &class_CQKDVTActiveZone ? "VT"
                                                    : "zone";
        states += zone->IsActive() ? "+ " : "- ";
    }
    return states;
}

TEST_F(StoreTest, ARestoreThatEnablesSidesSetsTheFirstHandleOfEachSideKeptAndMakesTheMissingOnes)
{
    struct Case {
        char const* what;
        std::vector<int> listed;
        std::string loaded;
    };
    // 0 nothing, 1 left (off), 2 right (off), 3 top (on), 4 another left
    // (off), 5 a deleted right, 6 a child drawing, 7 a plain zone (on).
    Case const cases[] = {
        {"every side there", {1, 2, 3}, "HL+ HR+ VT- "},
        {"a side missing", {1, 3}, "HL+ VT- HR+ "},
        {"a second handle of a side", {4, 1, 2}, "HL+ HL- HR+ "},
        {"repeats, a deleted handle and a drawing", {1, 5, 6, 1, 7, 2}, "HL+ zone+ HR+ "},
        {"no handle", {7}, "zone+ HL+ HR+ "},
        {"nothing sound", {0, 5}, "HL+ HR+ "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            auto* box = dynamic_cast<HandledBox*>(drawings->CreateDrawing(&class_CHandledBox));
            drawings->drAdd(box);
            box->SetSize({100, 50});
            auto* child = dynamic_cast<PaintedBox*>(drawings->CreateDrawing(&class_CPaintedBox));
            box->drAdd(child);
            std::vector<CQKDActiveZone*> made{nullptr};
            for (ClassID const* kind : {&class_CQKDHLActiveZone, &class_CQKDHRActiveZone, &class_CQKDVTActiveZone,
                                        &class_CQKDHLActiveZone, &class_CQKDHRActiveZone})
                made.push_back(box->CreateActiveZone(1, kind));
            for (CQKDActiveZone* zone : made) {
                if (zone != nullptr)
                    zone->SetActive(zone->GetClassID() == &class_CQKDVTActiveZone);
            }
            made[5]->Delete();
            made.push_back(child);
            made.push_back(box->CreateActiveZone(1, &class_CQKDActiveZone));
            ListZones(box, made, c.listed);
        });
        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, Save(source)));
        std::vector<CQKDDrawing*> const top = TopLevel(loaded);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(ZoneStates(top[0]), c.loaded);
        for (unsigned n = 0; n < top[0]->azSize(); ++n)
            EXPECT_EQ(top[0]->azGet(n)->GetOwner(), top[0]);
        // The restore's shortcut ends with the read: the sides enabled
        // again later are all set again.
        loaded.Step([&] {
            for (unsigned n = 0; n < top[0]->azSize(); ++n) {
                if (CQKDActiveZone* zone = top[0]->azGet(n); zone->GetClassID() != &class_CQKDActiveZone)
                    zone->SetActive(false);
            }
            top[0]->EnableResizing(HandledBox::kSides);
        });
        EXPECT_EQ(ZoneStates(top[0]), c.loaded);
        Bytes const once = Save(loaded);
        TestKernel again;
        ASSERT_TRUE(Load(again, once));
        EXPECT_EQ(Save(again), once);
    }
}

TEST_F(StoreTest, PastingRenumbersTheSharedStyleItBringsAndDropsOneThatIsNoStyle)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    CQKDStyle* shared = SharedStyle(kernel, L"Shared");
    Step([&] { box->SetStyleID(shared->GetID()); });
    auto copy = [&](std::vector<int> ids) {
        return StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, ids); });
    };
    auto paste = [](TestKernel& into, Bytes const& bytes) {
        QKPastedIDs pairs;
        into.Step([&] {
            BytesArchive archive(bytes);
            into.GetObjectManager()->Paste(archive.get(), {}, pairs);
        });
        return pairs;
    };

    TestKernel withStyle;
    Renumber(withStyle, 2);
    QKPastedIDs const pairs = paste(withStyle, copy({box->GetID(), shared->GetID()}));
    auto* pasted = dynamic_cast<CQKDDrawing*>(withStyle.Object(pairs.at(box->GetID())));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetStyleID(), pairs.at(shared->GetID()));
    EXPECT_TRUE(withStyle.Styles()->GetStyles().front()->HasListener(pasted));

    // Without the style, its ID names a layer in the other kernel.
    TestKernel withoutStyle;
    while (withoutStyle.GetObjectManager()->GetNextID() <= shared->GetID())
        Renumber(withoutStyle, 1);
    ASSERT_NE(dynamic_cast<CQKDLayer*>(withoutStyle.Object(shared->GetID())), nullptr);
    QKPastedIDs const alone = paste(withoutStyle, copy({box->GetID()}));
    auto* lone = dynamic_cast<CQKDDrawing*>(withoutStyle.Object(alone.at(box->GetID())));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetStyleID(), 0);
    EXPECT_EQ(lone->GetStyle(false), withoutStyle.Default());

    // Into the same kernel the shared style stays.
    QKPastedIDs const same = paste(kernel, copy({box->GetID()}));
    auto* twin = dynamic_cast<CQKDDrawing*>(kernel.Object(same.at(box->GetID())));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetStyleID(), shared->GetID());
}

TEST_F(StoreTest, AssignKeepsMatchingChildrenAndRebuildsOthers)
{
    PaintedBox* source = Box({0, 0, 40, 40});
    PaintedBox* sourceChild = Box({3, 4, 13, 14}, source);
    PaintedBox* target = Box({100, 100, 120, 120});
    PaintedBox* targetChild = Box({0, 0, 1, 1}, target);
    Step([&] { target->assign(*source); });
    EXPECT_EQ(target->GetSize(), TQKSize<double>(40, 40));
    EXPECT_EQ(target->GetOrigin(), TQKPoint<double>(0, 0));
    ASSERT_EQ(target->drSize(), 1u);
    EXPECT_EQ(target->drGet(0), targetChild);
    EXPECT_EQ(targetChild->GetOrigin(), TQKPoint<double>(3, 4));

    PaintedBox* extra = Box({0, 0, 1, 1}, target);
    Step([&] { target->SetText(L"kept"); });
    Step([&] { target->assign(*source); });
    EXPECT_TRUE(targetChild->IsDelete());
    EXPECT_TRUE(extra->IsDelete());
    ASSERT_EQ(target->drSize(), 2u);
    EXPECT_STREQ(target->GetText(), L"kept");
    CQKDDrawing* cloned = target->drGet(1);
    EXPECT_NE(cloned, sourceChild);
    EXPECT_EQ(cloned->GetClassID(), &class_CPaintedBox);
    EXPECT_EQ(cloned->GetOrigin(), TQKPoint<double>(3, 4));
    EXPECT_EQ(cloned->GetOwner(), target);
}

TEST_F(StoreTest, CopiedZonesStandWhereTheirNewDrawingIs)
{
    PaintedBox* source = Box({0, 0, 40, 40});
    PaintedBox* target = Box({100, 100, 140, 140});
    CQKDActiveZone* zone = nullptr;
    Step([&] {
        zone = source->CreateActiveZone(1, &class_CQKDClicableActiveZone);
        zone->SetOrigin({5, 6});
    });
    Step([&] { target->assign(*source); });
    ASSERT_EQ(target->azSize(), 1u);
    CQKDActiveZone* copy = target->azGet(0);
    EXPECT_NE(copy, zone);
    EXPECT_EQ(copy->GetClassID(), &class_CQKDClicableActiveZone);
    EXPECT_EQ(copy->GetOwner(), target);
    EXPECT_EQ(copy->GetGlobalOrigin(), TQKPoint<double>(5, 6));
    Step([&] { target->SetOrigin({100, 100}); });
    EXPECT_EQ(copy->GetGlobalOrigin(), TQKPoint<double>(105, 106));
}

TEST_F(StoreTest, AssignListensToExactlyTheStyleItEndsWith)
{
    PaintedBox* source = Box({0, 0, 10, 10});
    PaintedBox* target = Box({0, 0, 10, 10});
    CQKDStyle* mine = nullptr;
    Step([&] { mine = target->GetCustomStyle(); });
    // A source without a custom style leaves the target's in place.
    Step([&] { target->assign(*source); });
    EXPECT_EQ(target->GetStyle(true), mine);

    CQKDStyle* theirs = nullptr;
    Step([&] { theirs = source->GetCustomStyle(); });
    Step([&] { target->assign(*source); });
    CQKDStyle* now = target->GetStyle(true);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, mine);
    EXPECT_NE(now, theirs);
    EXPECT_TRUE(mine->IsDelete());
    auto const& styles = kernel.Styles()->GetStyles();
    EXPECT_EQ(std::count(styles.begin(), styles.end(), CQKDStyleRef(mine)), 0);
    int listened = 0;
    for (CQKBroadcaster* broadcaster : target->GetBroadcasters())
        listened += broadcaster->IsKindOf(&class_CQKDStyle) ? 1 : 0;
    EXPECT_EQ(listened, 1);
    EXPECT_TRUE(now->HasListener(target));
}

TEST_F(StoreTest, ClonesBelongToNoOneAndTheKernelMakesNoTextDrawings)
{
    PaintedBox* box = Box({5, 6, 25, 26});
    Step([&] { box->SetText(L"text"); });
    CQKDDrawing* copy = nullptr;
    Step([&] { copy = dynamic_cast<CQKDDrawing*>(box->iClone()); });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClassID(), &class_CPaintedBox);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(copy->GetLayer(), nullptr);
    EXPECT_EQ(copy->GetOrigin(), TQKPoint<double>(5, 6));
    EXPECT_STREQ(copy->GetText(), L"text");
    CQKDDrawing* text = box->drGet(0);
    CQKDDrawing* textCopy = reinterpret_cast<CQKDDrawing*>(1);
    Step([&] { textCopy = text->Clone(); });
    EXPECT_EQ(textCopy, nullptr);
}

// A drawing tool takes free Bezier segments from the draw manager, whatever
// segment class it names; they stay in the store outside every list, and
// undo takes them back.
TEST_F(StoreTest, TheDrawManagerMakesFreeBezierSegmentsWhateverClassIsNamed)
{
    Box({0, 0, 10, 10});
    std::vector<CQKDDrawing*> const before = TopLevel(kernel);
    unsigned const onLayer = manager->GetCurrentLayer()->drSize();
    ClassID const* const named[] = {&class_CQKDShapeBezier, &class_CQKDShapeLine, &class_CQKDShapeEllipse,
                                    &class_CQKDShapeDrawing, nullptr};
    for (ClassID const* record : named) {
        CQKDShape* segment = nullptr;
        Step([&] { segment = manager->CreateShape(record); });
        ASSERT_NE(segment, nullptr) << (record != nullptr ? record->GetName() : "null");
        EXPECT_EQ(segment->GetClassID(), &class_CQKDShapeBezier);
        EXPECT_EQ(kernel.Object(segment->GetID()), segment);
        EXPECT_EQ(segment->GetOwner(), nullptr);
    }
    EXPECT_EQ(kernel.CountLive<CQKDShapeBezier>(), 5);
    EXPECT_EQ(TopLevel(kernel), before);
    EXPECT_EQ(manager->GetCurrentLayer()->drSize(), onLayer);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(kernel.CountLive<CQKDShapeBezier>(), 4);
}

TEST_F(StoreTest, PreCopyBringsZonesChildrenAndTheCustomStyle)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    PaintedBox* child = Box({0, 0, 5, 5}, box);
    PaintedBox* grandchild = Box({0, 0, 2, 2}, child);
    CQKDStyle* custom = nullptr;
    CQKDActiveZone* zone = nullptr;
    Step([&] {
        custom = box->GetCustomStyle();
        zone = child->CreateActiveZone(1, &class_CQKDActiveZone);
    });
    std::vector<int> ids{box->GetID()};
    CQKPreCopyObjectList<ClassID const*> list(&ids, kernel.GetObjectManager());
    box->PreCopy(list);
    for (CQKDObject* object : std::initializer_list<CQKDObject*>{child, grandchild, custom, zone}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), object->GetID()), ids.end());
    }
    EXPECT_EQ(std::count(ids.begin(), ids.end(), box->GetID()), 1);
}

// Opening a store is no editing step: the history ends with the load, the
// loaded objects undo and redo their edits from their loaded state, and the
// undo manager records again afterwards.
TEST_F(StoreTest, ALoadedStoreStartsWithNothingToUndo)
{
    Box({10, 20, 110, 120});
    Bytes const bytes = Save(kernel);
    TestKernel other;
    Renumber(other, 2);
    ASSERT_TRUE(other.GetUndoManager()->CanUndo());
    ASSERT_TRUE(Load(other, bytes));
    EXPECT_FALSE(other.GetUndoManager()->CanUndo());
    EXPECT_TRUE(other.GetUndoManager()->IsEnabled());

    std::vector<CQKDDrawing*> const top = TopLevel(other);
    ASSERT_EQ(top.size(), 1u);
    CQKDDrawing* loaded = top[0];
    other.Step([&] { loaded->SetOrigin({50, 60}); });
    other.Step([&] { other.Manager()->drDelete(loaded); });
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_FALSE(loaded->IsDelete());
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_EQ(loaded->GetOrigin(), TQKPoint<double>(10, 20));
    EXPECT_FALSE(other.GetUndoManager()->CanUndo());
    ASSERT_TRUE(other.GetUndoManager()->Redo());
    EXPECT_EQ(loaded->GetOrigin(), TQKPoint<double>(50, 60));
    EXPECT_EQ(Save(other).size(), bytes.size());
}

// Repairing and restoring what a read brought gives the reader's pulse
// every so many drawings, twice over (the repair's walk, then the restore):
// a big page's set-up keeps its progress moving. Once the reader has taken
// its pulse back, an edit calls nothing.
TEST_F(StoreTest, TheEndOfAReadPulsesEverySoManyDrawings)
{
    constexpr int kDrawings = 3000;
    kernel.Step([&] {
        CQKDDrawManager* drawings = kernel.Manager();
        for (int n = 0; n < kDrawings; ++n)
            drawings->drAdd(drawings->CreateDrawing(&class_CPaintedBox));
    });
    Bytes const bytes = Save(kernel);
    TestKernel other;
    int pulses = 0;
    other.Manager()->SetReadPulse([&pulses] { ++pulses; });
    ASSERT_TRUE(Load(other, bytes));
    EXPECT_EQ(pulses, 2 * (kDrawings / 1024));
    other.Manager()->SetReadPulse({});
    other.Step([&] { other.Manager()->drDelete(other.Manager()->drGet(0)); });
    EXPECT_EQ(pulses, 2 * (kDrawings / 1024));
}

// Only a whole read outside any change leaves the history: a failed read
// keeps it, and a read or paste inside a change is part of that change.
TEST_F(StoreTest, AFailedReadAndAReadInsideAChangeKeepTheHistory)
{
    PaintedBox* box = Box({0, 0, 10, 10});
    Bytes bytes = Save(kernel);
    TestKernel other;
    Renumber(other, 1);

    Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_FALSE(Load(other, truncated));
    EXPECT_TRUE(TopLevel(other).empty());
    EXPECT_TRUE(other.GetUndoManager()->IsEnabled());
    ASSERT_TRUE(other.GetUndoManager()->CanUndo());

    bool loaded = false;
    other.Step([&] { loaded = Load(other, bytes); });
    ASSERT_TRUE(loaded);
    ASSERT_EQ(TopLevel(other).size(), 1u);
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_TRUE(TopLevel(other).empty());

    Bytes const copied = StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, {box->GetID()}); });
    QKPastedIDs pairs;
    BytesArchive archive(copied);
    ASSERT_TRUE(other.GetObjectManager()->Paste(archive.get(), {}, pairs));
    auto* pasted = dynamic_cast<CQKDDrawing*>(other.Object(pairs.at(box->GetID())));
    ASSERT_NE(pasted, nullptr);
    EXPECT_FALSE(pasted->IsDelete());
    ASSERT_TRUE(other.GetUndoManager()->Undo());
    EXPECT_TRUE(other.Object(pairs.at(box->GetID())) == nullptr || pasted->IsDelete());
}

namespace {

// Everything a read leaves in a kernel's zones and drawings, one line per
// live zone: its owner, its place on the page to the bit, who hears it, and
// for a drawing its children, zones, attach lists and layer. Zones are named
// by their rank in the store, other objects by class, so that two stores
// that number their objects differently compare.
std::vector<std::string> DrawingState(TestKernel& in)
{
    std::vector<CQKDActiveZone*> live;
    in.GetObjectManager()->ForEachObject([&live](CQKObjectT<ClassID const*>* object) {
        if (auto* zone = dynamic_cast<CQKDActiveZone*>(object); zone != nullptr && !zone->IsDelete())
            live.push_back(zone);
    });
    auto nameOf = [&live](CQKListener const* object) -> std::string {
        if (object == nullptr)
            return "none";
        if (auto found = std::find(live.begin(), live.end(), dynamic_cast<CQKDActiveZone const*>(object));
            found != live.end())
            return "z" + std::to_string(found - live.begin());
        auto const* kernelObject = dynamic_cast<CQKDObject const*>(object);
        return kernelObject != nullptr ? kernelObject->GetClassID()->GetName() : "other";
    };
    auto names = [&nameOf](auto const& list) {
        std::string text = "[";
        for (auto const& entry : list)
            text += nameOf(&*entry) + " ";
        return text + "]";
    };
    std::vector<std::string> lines;
    for (CQKDActiveZone* zone : live) {
        char place[96];
        std::snprintf(place, sizeof place, "(%a %a)", zone->GetGlobalOrigin().x, zone->GetGlobalOrigin().y);
        std::string line = nameOf(zone) + " owner " + nameOf(zone->GetOwner()) + " at " + place + " heard by " +
                           names(zone->GetListeners());
        if (CQKDDrawing* drawing = zone->AsDrawing()) {
            std::vector<CQKDDrawing*> const children(drawing->drBegin(), drawing->drEnd());
            std::vector<CQKDActiveZone*> zones;
            for (unsigned n = 0; n < drawing->azSize(); ++n)
                zones.push_back(drawing->azGet(n));
            std::vector<CQKDDrawing*> attachings, attachedTo;
            for (CQKDDrawingRef const& reference : drawing->GetAttachings())
                attachings.push_back(reference.Get());
            for (CQKDDrawingRef const& reference : drawing->GetAttachedTo())
                attachedTo.push_back(reference.Get());
            line += " children " + names(children) + " zones " + names(zones) + " attachings " + names(attachings) +
                    " attached to " + names(attachedTo) + " layer " + nameOf(drawing->GetLayer());
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

// A read repairs the lists and places every zone on the page as it goes; the
// result is what placing each top-level drawing again, one walk per drawing,
// gives, and for a sound store what the edits that made it left. The origins
// are such that the sums come out differently when added in another order,
// and the damaged store holds stale places.
TEST_F(StoreTest, AReadLeavesTheDrawingStateThatStepByStepPlacingGives)
{
    struct Case {
        char const* what;
        bool damaged;
    };
    Case const cases[] = {{"sound", false}, {"damaged", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        std::vector<PaintedBox*> boxes;
        std::vector<CQKDActiveZone*> zones;
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            // Two top-level drawings, each with a chain three deep below it
            // and a zone at every level.
            for (int top = 0; top < 2; ++top) {
                PaintedBox* parent = nullptr;
                for (int depth = 0; depth < 4; ++depth) {
                    auto* box = dynamic_cast<PaintedBox*>(drawings->CreateDrawing(&class_CPaintedBox));
                    if (parent != nullptr)
                        parent->drAdd(box);
                    box->SetOrigin({0.1 * (depth + 1) + top, 1e16 / (depth + 1)});
                    CQKDActiveZone* zone = box->CreateActiveZone(1, &class_CQKDActiveZone);
                    zone->SetOrigin({0.7, 3.0 + depth});
                    boxes.push_back(box);
                    zones.push_back(zone);
                    parent = box;
                }
            }
            if (!c.damaged)
                return;
            for (CQKDActiveZone* zone : zones)
                zone->SetGlobalOriginProp({-5.0, -5.0});
            for (PaintedBox* box : boxes)
                box->SetGlobalOriginProp({-7.0, -7.0});
            // A zone listed by two drawings, a child listed twice and by a
            // drawing below it, a drawing among zones.
            boxes[1]->ZonesExactly({zones[1], zones[5], boxes[6]});
            boxes[2]->ListExactly({boxes[3], boxes[3], boxes[0]});
            boxes[7]->ListExactly({boxes[2]});
        });
        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, Save(source)));
        std::vector<std::string> const state = DrawingState(loaded);
        if (!c.damaged) {
            EXPECT_EQ(state, DrawingState(source));
        }
        loaded.Step([&] {
            for (CQKDDrawing* drawing : TopLevel(loaded))
                drawing->UpdateGlobalOrigins();
        });
        EXPECT_EQ(state, DrawingState(loaded));
    }
}

// The repair walk links each kept zone to the listeners it was stored with
// (a drawing elsewhere in the tree; the state manager for one outside the
// store) and leaves the drawing's other styles while it holds them, and the
// restore that closes the read leaves those to it. Restoring every drawing
// again then changes nothing, by a load as by a paste, a sound store loads
// as it was saved, and every drawing hears its own style alone.
TEST_F(StoreTest, ZonesReadListenAsStoredOnceTheReadEnds)
{
    struct Case {
        char const* what;
        bool damaged;
        bool paste;
    };
    Case const cases[] = {
        {"sound load", false, false}, {"damaged load", true, false}, {"sound paste", false, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        std::vector<PaintedBox*> boxes;
        std::vector<CQKDActiveZone*> zones;
        CQKDStyle* shared = SharedStyle(source, L"Shared");
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            PaintedBox* parent = nullptr;
            for (int depth = 0; depth < 3; ++depth) {
                auto* box = dynamic_cast<PaintedBox*>(drawings->CreateDrawing(&class_CPaintedBox));
                if (parent != nullptr)
                    parent->drAdd(box);
                box->SetOrigin({1.0 + depth, 2.0});
                zones.push_back(box->CreateActiveZone(1, &class_CQKDActiveZone));
                boxes.push_back(box);
                parent = box;
            }
            zones[0]->AddListener(boxes[2]);
            zones[1]->AddListener(drawings->GetStateManager());
            zones[2]->AddListener(boxes[0]);
            boxes[1]->SetStyleID(shared->GetID());
            if (c.damaged)
                boxes[1]->ZonesExactly({zones[1], zones[1], zones[2]});
        });
        TestKernel loaded;
        std::vector<CQKDDrawing*> tops;
        if (c.paste) {
            std::vector<int> ids;
            source.GetObjectManager()->ForEachObject([&ids](CQKObjectT<ClassID const*>* object) {
                if (dynamic_cast<CQKDActiveZone*>(object) != nullptr)
                    ids.push_back(object->GetID());
            });
            Bytes const bytes =
                StoreBytes([&](CQKArch* archive) { source.GetObjectManager()->Copy(archive, ids); });
            QKPastedIDs pairs;
            loaded.Step([&] {
                BytesArchive archive(bytes);
                loaded.GetObjectManager()->Paste(archive.get(), {}, pairs);
            });
            // A pasted drawing that no pasted drawing owns stands nowhere.
            tops.push_back(dynamic_cast<CQKDDrawing*>(loaded.Object(pairs.at(boxes[0]->GetID()))));
            ASSERT_NE(tops.front(), nullptr);
        } else {
            ASSERT_TRUE(Load(loaded, Save(source)));
            tops = TopLevel(loaded);
        }
        std::vector<std::string> const state = DrawingState(loaded);
        if (!c.damaged && !c.paste) {
            EXPECT_EQ(state, DrawingState(source));
        }
        loaded.GetObjectManager()->ForEachObject([](CQKObjectT<ClassID const*>* object) {
            auto* drawing = dynamic_cast<CQKDDrawing*>(object);
            if (drawing == nullptr)
                return;
            std::vector<CQKBroadcaster*> heard;
            for (CQKBroadcaster* broadcaster : drawing->GetBroadcasters()) {
                if (dynamic_cast<CQKDStyle*>(broadcaster) != nullptr)
                    heard.push_back(broadcaster);
            }
            EXPECT_EQ(heard, std::vector<CQKBroadcaster*>{drawing->GetStyle(false)});
        });
        loaded.Step([&] {
            for (CQKDDrawing* drawing : tops)
                drawing->RestoreSerializedData(loaded.Manager()->GetStateManager());
        });
        EXPECT_EQ(state, DrawingState(loaded));
    }
}

// A zone listens after a load to the listeners it was saved with, however
// many, in a renumbered store as well; one outside the store comes back as
// the state manager. The drawing that keeps the zone hears it whether it
// was saved among them or not, and when a damaged store lists the zone
// first under another drawing, the owner it was saved with still hears it.
TEST_F(StoreTest, AReadZoneListensAgainToEveryListenerItWasSavedWith)
{
    struct Case {
        char const* what;
        bool owner;      // box 1, the zone's drawing, listens when saved
        bool state;      // the state manager does
        bool box2;       // and box 2
        bool box0Lists;  // box 0 lists the zone too, ahead of box 1
        std::vector<std::string> heard;
    };
    Case const cases[] = {
        {"its drawing alone", true, false, false, false, {"box1"}},
        {"another box instead", false, false, true, false, {"box1", "box2"}},
        {"its drawing and the state manager", true, true, false, false, {"box1", "state"}},
        {"its drawing, the state manager and a box", true, true, true, false, {"box1", "box2", "state"}},
        {"its drawing alone, listed first by another", true, false, false, true, {"box0", "box1"}},
        {"the state manager alone, listed first by another", false, true, false, true, {"box0", "state"}},
    };
    TQKSize<double> const mark(13, 17);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        source.Step([&] {
            std::vector<PaintedBox*> boxes;
            for (int n = 0; n < 3; ++n)
                boxes.push_back(dynamic_cast<PaintedBox*>(source.Manager()->CreateDrawing(&class_CPaintedBox)));
            CQKDActiveZone* zone = boxes[1]->CreateActiveZone(1, &class_CQKDActiveZone);
            zone->SetSize(mark);
            if (!c.owner)
                zone->RemoveListener(boxes[1]);
            if (c.state)
                zone->AddListener(source.Manager()->GetStateManager());
            if (c.box2)
                zone->AddListener(boxes[2]);
            if (c.box0Lists)
                boxes[0]->ZonesExactly({zone});
        });
        Bytes const saved = Save(source);
        for (int const layers : {0, 2}) {
            SCOPED_TRACE(layers);
            TestKernel loaded;
            Renumber(loaded, layers);
            ASSERT_TRUE(Load(loaded, saved));
            EXPECT_EQ(HeardBy(loaded, mark), c.heard);
        }
    }
}

// A drawing is a zone too: a child saved hearing its parent alone, which a
// damaged store lists first under another drawing, is heard after the load
// by the drawing that keeps it and by the parent it was saved with.
TEST_F(StoreTest, AReadChildKeptByAnotherDrawingIsStillHeardByItsSavedParent)
{
    TQKSize<double> const mark(13, 17);
    TestKernel source;
    source.Step([&] {
        std::vector<PaintedBox*> boxes;
        for (int n = 0; n < 3; ++n)
            boxes.push_back(dynamic_cast<PaintedBox*>(source.Manager()->CreateDrawing(&class_CPaintedBox)));
        boxes[1]->drAdd(boxes[2]);
        boxes[2]->SetSize(mark);
        boxes[0]->ListExactly({boxes[2]});
    });
    ASSERT_EQ(HeardBy(source, mark), std::vector<std::string>{"box1"});
    TestKernel loaded;
    ASSERT_TRUE(Load(loaded, Save(source)));
    ASSERT_EQ(TopLevel(loaded).size(), 2u);
    EXPECT_EQ(HeardBy(loaded, mark), (std::vector<std::string>{"box0", "box1"}));
}

// Layers read from a store hold each top-level drawing once, in the first
// layer that lists it; a top-level drawing no layer lists joins its own
// layer or else the current one, and an entry of a drawing that is not
// top-level goes, unless the manager owns it.
TEST_F(StoreTest, ATopLevelDrawingReadWithAnotherOwnerBecomesOursWhereverTheWalkMeetsIt)
{
    struct Case {
        char const* what;
        // Who owned box 1 (the second of three top-level boxes) when it was
        // saved: -1 the manager, 0 or 2 that box, 3 a zone of box 2.
        int owner;
        // Whether that owner also lists box 1 among its children.
        bool listed;
    };
    Case const cases[] = {
        {"the manager", -1, false},      {"an earlier top-level drawing", 0, false},
        {"a later top-level drawing", 2, false}, {"a later one listing it", 2, true},
        {"an earlier one listing it", 0, true},  {"a zone of a later one", 3, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        source.Step([&] {
            std::vector<PaintedBox*> boxes;
            for (int n = 0; n < 3; ++n) {
                boxes.push_back(dynamic_cast<PaintedBox*>(source.Manager()->CreateDrawing(&class_CPaintedBox)));
                boxes.back()->SetOrigin({10.0 * n, 5.0});
            }
            CQKDActiveZone* zone = boxes[2]->CreateActiveZone(1, &class_CQKDActiveZone);
            zone->SetOrigin({1, 1});
            if (c.owner >= 0) {
                CQKDDrawing* owner = boxes[static_cast<std::size_t>(std::min(c.owner, 2))];
                boxes[1]->SetOwnerProp(c.owner == 3 ? static_cast<CQKDObject*>(zone) : owner);
                if (c.listed)
                    static_cast<PaintedBox*>(owner)->ListExactly({boxes[1]});
            }
        });
        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, Save(source)));
        std::vector<CQKDDrawing*> const top = TopLevel(loaded);
        ASSERT_EQ(top.size(), 3u);
        CQKDDrawManager* drawings = loaded.Manager();
        for (std::size_t n = 0; n < top.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(top[n]->GetOwner(), drawings);
            EXPECT_TRUE(top[n]->HasListener(drawings));
            EXPECT_EQ(top[n]->GetLayer(), drawings->lGet(0));
            EXPECT_EQ(top[n]->GetGlobalOrigin(), TQKPoint<double>(10.0 * static_cast<double>(n), 5.0));
            EXPECT_EQ(top[n]->drSize(), 0u);
        }
        std::vector<CQKDDrawing*> const layered(drawings->lGet(0)->drBegin(), drawings->lGet(0)->drEnd());
        EXPECT_EQ(layered, top);
        Bytes const once = Save(loaded);
        TestKernel again;
        ASSERT_TRUE(Load(again, once));
        EXPECT_EQ(Save(again), once);
    }
}

TEST_F(StoreTest, LayerListsReadFromAStoreHoldEachTopLevelDrawingOnce)
{
    struct Case {
        char const* what;
        // Per layer, the boxes listed (0, 1: top-level; 2: a child of 0;
        // 3: owned by the manager but not top-level).
        std::vector<std::vector<int>> listed;
        std::vector<std::vector<int>> kept;
        // The layer each top-level box ends in.
        std::vector<int> layerOf;
        // Whether box 0 is recorded in no layer.
        bool layerless = false;
    };
    Case const cases[] = {
        {"sound", {{0}, {1}}, {{0}, {1}}, {0, 1}},
        {"in two layers", {{1, 0}, {0}}, {{1, 0}, {}}, {0, 0}},
        {"twice in one", {{0, 0}, {1, 1}}, {{0}, {1}}, {0, 1}},
        {"in none", {{}, {1}}, {{0}, {1}}, {0, 1}},
        {"in none and recorded in none", {{}, {1}}, {{}, {1, 0}}, {1, 1}, true},
        {"a child and a stray", {{2, 0, 3}, {1}}, {{0, 3}, {1}}, {0, 1}},
        {"in order with a stray between", {{0, 3, 1}, {}}, {{0, 3, 1}, {}}, {0, 0}},
        {"in order, then again", {{0, 1, 0}, {1}}, {{0, 1}, {}}, {0, 0}},
        {"in order across layers, then again", {{0}, {1, 0}}, {{0}, {1}}, {0, 1}},
        {"in order, one in none", {{0}, {}}, {{0}, {1}}, {0, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        std::vector<CQKDDrawing*> boxes;
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            CQKDLayer* layers[2] = {drawings->lGet(0), drawings->CreateLayer()};
            for (int n = 0; n < 4; ++n) {
                boxes.push_back(drawings->CreateDrawing(&class_CPaintedBox));
                boxes.back()->SetOrigin({10.0 * n, 0});
            }
            boxes[0]->drAdd(boxes[2]);
            drawings->CQKDDrawingStorage::drRemove(boxes[3]);
            // Box 0 was made in the current layer, box 1 is recorded in the second.
            drawings->SetCurrentLayer(layers[1]);
            for (int n = 0; n < 4; ++n)
                boxes[static_cast<std::size_t>(n)]->SetLayerProp(layers[n == 1 ? 1 : 0]);
            if (c.layerless)
                boxes[0]->SetLayerProp(nullptr);
            for (std::size_t l = 0; l < 2; ++l) {
                layers[l]->drClear();
                for (int n : c.listed[l])
                    layers[l]->drAppend(boxes[static_cast<std::size_t>(n)]);
            }
        });
        TestKernel loaded;
        ASSERT_TRUE(Load(loaded, Save(source)));
        CQKDDrawManager* drawings = loaded.Manager();
        ASSERT_EQ(drawings->lSize(), 2u);
        auto indexOf = [](CQKDDrawing const* drawing) { return static_cast<int>(drawing->GetOrigin().x / 10.0); };
        for (unsigned l = 0; l < 2; ++l) {
            std::vector<int> kept;
            for (auto it = drawings->lGet(l)->drBegin(); it != drawings->lGet(l)->drEnd(); ++it)
                kept.push_back(indexOf(*it));
            EXPECT_EQ(kept, c.kept[l]) << "layer " << l;
        }
        std::vector<int> layerOf;
        for (CQKDDrawing* drawing : TopLevel(loaded))
            layerOf.push_back(drawings->lFind(drawing->GetLayer()));
        EXPECT_EQ(layerOf, c.layerOf);
    }
}

// Every drawing read names the store's own shared style again, whether the
// repair meets it in a tree or no list holds it.
TEST_F(StoreTest, EveryDrawingReadGetsItsSharedStyleRenumbered)
{
    enum class Place { TopLevel, Child, InNoList };
    struct Case {
        char const* what;
        Place place;
    };
    Case const cases[] = {{"top-level", Place::TopLevel}, {"a child", Place::Child}, {"in no list", Place::InNoList}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TestKernel source;
        // Made first: the style's record follows the drawings'.
        CQKDDrawing* parent = nullptr;
        CQKDDrawing* box = nullptr;
        source.Step([&] {
            CQKDDrawManager* drawings = source.Manager();
            parent = drawings->CreateDrawing(&class_CPaintedBox);
            box = drawings->CreateDrawing(&class_CPaintedBox);
            box->SetOrigin({42, 0});
            if (c.place == Place::Child)
                parent->drAdd(box);
            if (c.place == Place::InNoList) {
                drawings->CQKDDrawingStorage::drRemove(box);
                drawings->lGet(0)->CQKDDrawingStorage::drRemove(box);
            }
        });
        CQKDStyle* shared = SharedStyle(source, L"Shared");
        source.Step([&] {
            parent->SetStyleID(shared->GetID());
            box->SetStyleID(shared->GetID());
        });
        TestKernel loaded;
        Renumber(loaded, 3);
        ASSERT_TRUE(Load(loaded, Save(source)));
        std::vector<CQKDDrawing*> read;
        loaded.GetObjectManager()->ForEachObject([&read](CQKObjectT<ClassID const*>* object) {
            if (auto* drawing = dynamic_cast<CQKDDrawing*>(object); drawing != nullptr && !drawing->IsDelete())
                read.push_back(drawing);
        });
        ASSERT_EQ(read.size(), 2u);
        for (CQKDDrawing* drawing : read) {
            SCOPED_TRACE(drawing->GetOrigin().x);
            CQKDStyle* style = drawing->GetStyle(false);
            ASSERT_NE(style, loaded.Default());
            EXPECT_EQ(style->GetName(), L"Shared");
            EXPECT_EQ(drawing->GetStyleID(), style->GetID());
        }
    }
}
