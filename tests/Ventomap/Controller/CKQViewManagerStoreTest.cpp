// The pages in the document: each page's record, field by field, inside
// the page view manager's item with the pages in ascending ID; loading it
// back links the page's drawings, rows and styles again, and what a file
// may hold beyond what we write is read soundly. Also the document preview.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQViewManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlRoot.h"
#include "CQKObjectManager_RTTIObject.h"
#include "FixedMetricRichTextService.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KQRelationManager.h"
#include "KQHyperLink.h"
#include "KQSingleHyperLink.h"
#include "PageRecordSupport.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKKernelProperty.h"
#include "ViewTestSupport.h"

namespace page_record_test {

using page_views_test::PageDocument;

// Objects of the document kernel and those of the page stores have different bases, so both are
// tried in turn. A null pointer or an object of neither base gives -1.
template <class T>
int StoreID(T const* object)
{
    if (auto const* kernelObject = dynamic_cast<IQKObject const*>(object))
        return static_cast<int>(kernelObject->GetID());
    auto const* stored = dynamic_cast<CQKObject_RTTIObject const*>(object);
    return stored != nullptr ? static_cast<int>(stored->GetID()) : -1;
}

// Equal bytes, or where they first differ (never the whole dump).
::testing::AssertionResult SameBytes(std::string const& a, std::string const& b)
{
    if (a == b)
        return ::testing::AssertionSuccess();
    // If one string is the beginning of the other, the walk stops at the shorter length: ab
    // against abc reports a difference at 2.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at;
}

// Every test starts from a document with one page and two named topics. The usual path is to save
// it, change the bytes if the case needs that, load them into a fresh PageDocument and compare.
// Objects keep their IDs across a load, so an ID taken from doc finds the matching object in the
// loaded document.
class PageRecordTest : public ::testing::Test {
protected:
    PageRecordTest()
    {
        page = doc.NewPage();
        central = doc.NewTopic(page);
        sub = doc.NewTopic(page);
        doc.Edit([&] {
            central->SetName(L"Plan");
            sub->SetName(L"Budget");
        });
    }
    // With p left at -1 the view manager chooses the page; tests use this on a loaded document,
    // which holds just one.
    CKQVozuDevViewController* Controller(PageDocument& d, int p = -1) { return d.Views().GetController(p); }
    IKQBranchPos* Pos(PageDocument& d, CKJTask* task) { return d.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    IKQBranchPos* PosOfTask(PageDocument& d, int taskID)
    {
        // The cast gives null both for an unknown ID and for an object that is not a task, and the
        // caller then gets null.
        auto* task = dynamic_cast<CKJTask*>(d.GetKernel()->GetObjectManager()->GetObjectByID(taskID));
        return task != nullptr ? Pos(d, task) : nullptr;
    }
    // The record our writer makes for the page, from its maps.
    RecordFields FieldsOf(CKQVozuDevViewController* controller)
    {
        // Only what the controller's maps and the page can tell is filled in. Divider, load flags,
        // scroll position, scroll-on-select and undo balance keep the defaults of RecordFields, so
        // a test that changes one of them must set it here too.
        RecordFields f;
        auto const& data = *controller->Data();
        f.page = page;
        for (auto const& [position, drawing] : data.m_topicDrawings)
            f.topicDrawings.emplace_back(StoreID(position), StoreID(drawing));
        // The pairs are compared in ascending ID, whatever order the map gives them in. The
        // relation drawings and style owners are sorted for the same reason.
        std::sort(f.topicDrawings.begin(), f.topicDrawings.end());
        for (auto const& [position, drawing] : data.m_relationDrawings)
            f.relationDrawings.emplace_back(StoreID(position), StoreID(drawing));
        std::sort(f.relationDrawings.begin(), f.relationDrawings.end());
        for (auto const& [position, entry] : data.m_attachedDrawings) {
            AttachedEntry a{StoreID(position), entry.second.x, entry.second.y, {}};
            for (IQKDDrawing* drawing : entry.first)
                a.drawings.push_back(StoreID(drawing));
            f.attached.push_back(a);
        }
        // TopicPositionsByID already gives the order, and a position without a row is left out.
        // Deleted positions do not appear in this walk either.
        for (IKQBranchPos* position : controller->TopicPositionsByID())
            if (CQKGridControlNode* node = controller->GetGridNode(position))
                f.rows.emplace_back(StoreID(position), StoreID(node));
        for (auto const& [item, style] : controller->GetPresetStyles())
            f.presetStyles.emplace_back(static_cast<int>(item), StoreID(style));
        for (auto const& [style, topic] : data.m_styleOwners)
            f.styleOwners.emplace_back(StoreID(style), StoreID(topic));
        std::sort(f.styleOwners.begin(), f.styleOwners.end());
        for (auto const& [position, ids] : data.m_ownAttributes) {
            OwnEntry e{StoreID(position), {}};
            for (EQKDStyleAttribID id : ids)
                e.attributes.push_back(static_cast<int>(id));
            f.own.push_back(e);
        }
        f.preset = data.m_nPresetID;
        f.backgroundData = ColourBytes(data.m_backgroundColor);
        f.pageIndex = doc.Page(page)->GetIndex();
        return f;
    }
    // Item 420 of one page with the given record in place of ours.
    std::string ItemWithRecord(SavedDocument const& saved, std::string const& record)
    {
        // The record is the last part of the item, so cutting its length off the end leaves the
        // count, the page ID and both stores. This holds only while the document has a single page
        // and has not changed since saved was taken; otherwise the lengths no longer agree.
        std::string const ours = Stored([&](CQKArch& ar) { Controller(doc, page)->Serialize(ar); });
        return saved.pages.substr(0, saved.pages.size() - ours.size()) + record;
    }

    // Declared before doc, so it is built first and destroyed last, and exists for the whole life
    // of the document.
    FixedMetricServiceFactory services{7.0, 14.0};
    PageDocument doc;
    int page = -1;
    CKJTask* central = nullptr;
    CKJTask* sub = nullptr;
};

TEST_F(PageRecordTest, ItemHoldsEachPageInAscendingIdWithItsRecordFieldByField)
{
    CKQVozuDevViewController* controller = Controller(doc, page);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Data()->m_topicDrawings.size(), 2u);
    IKQBranchPos* subPos = Pos(doc, sub);
    IQKDDrawing* subDrawing = controller->GetTopicDrawing(subPos);
    doc.Undo().BeginGroup(nullptr);
    // The topic's own drawing serves as its attached drawing, with offsets that show the sign and
    // the fraction survive. Attribute 14 gives the position one style attribute of its own.
    controller->Data()->m_attachedDrawings[subPos] = {{subDrawing}, TQKPoint<double>{3.5, -2.0}};
    controller->MapBranchPosOwnStyleAttrib(subPos, static_cast<EQKDStyleAttribID>(14));
    doc.Undo().EndGroup();
    controller->SetNoScrollOnSelect(1);
    controller->SetUndoRedoBalance(-2);

    SavedDocument const saved = Save(doc);
    RecordFields expected = FieldsOf(controller);
    // These checks make sure the rows, preset styles and attached list have entries, so that the
    // comparison of bytes covers them.
    ASSERT_EQ(expected.rows.size(), 2u);
    ASSERT_FALSE(expected.presetStyles.empty());
    EXPECT_EQ(expected.attached.size(), 1u);
    // FieldsOf does not read these two, so the values set on the controller above are repeated
    // here.
    expected.noScroll = 1;
    expected.undoBalance = -2;
    std::string const record = expected.Record();

    std::string const grid =
        Stored([&](CQKArch& ar) { doc.Views().GetGridKernel(page)->GetObjectManager()->Serialize(&ar); });
    std::string const drawings =
        Stored([&](CQKArch& ar) { doc.Views().GetDrawKernel(page)->GetObjectManager()->Serialize(&ar); });
    // The item is the page count, then for each page its ID, its outline store, its drawing store
    // and its record. With one page the first four bytes are 1, the next four the ID.
    EXPECT_TRUE(SameBytes(saved.pages, Bytes().Int(1).Int(page).Str() + grid + drawings + record));
    // Spot checks that do not lean on the builder: a divider never moved
    // is 0.0, load flags 0, reserved 0 at the end.
    std::string const tail = saved.pages.substr(saved.pages.size() - 16);
    // The last 16 bytes are four integers: load flags, page index, undo balance and the reserved
    // one.
    EXPECT_TRUE(SameBytes(tail, Bytes().Int(0).Int(expected.pageIndex).Int(-2).Int(0).Str()));

    // A second page, made first in the page bar's order, still follows.
    int const second = doc.NewPage();
    // The second ID is the higher one, so the item must begin with a count of 2 followed by the
    // first page's ID.
    ASSERT_GT(second, page);
    std::string const two = Save(doc).pages;
    EXPECT_TRUE(SameBytes(two.substr(0, 8), Bytes().Int(2).Int(page).Str()));
}

TEST_F(PageRecordTest, LoadingLinksThePageAgainAndSavingAgainGivesTheSameBytes)
{
    CKQVozuDevViewController* controller = Controller(doc, page);
    IKQBranchPos* subPos = Pos(doc, sub);
    doc.Undo().BeginGroup(nullptr);
    controller->Data()->m_attachedDrawings[subPos] = {{controller->GetTopicDrawing(subPos)}, TQKPoint<double>{1, 2}};
    controller->MapBranchPosOwnStyleAttrib(subPos, static_cast<EQKDStyleAttribID>(14));
    doc.Undo().EndGroup();
    controller->SetTempSplitPercent(0.25);
    SavedDocument const saved = Save(doc);

    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.All()));
    CKQVozuDevViewController* back = Controller(loaded);
    ASSERT_NE(back, nullptr);
    // The controller listens for changes again and the tables used to link IDs are empty, yet
    // IsLoadFile is still set: it is cleared only when the page is first shown.
    EXPECT_TRUE(back->IsHearing());
    EXPECT_TRUE(back->IsLoadFile());
    EXPECT_FALSE(back->IsLoading());
    EXPECT_TRUE(back->GetLoadTables().IsEmpty());
    // The page asked for no repaints while it was placed: its view takes
    // them again now.
    ASSERT_NE(back->GetVozuDevDrawManager(), nullptr);
    EXPECT_FALSE(back->GetVozuDevDrawManager()->IsUpdateLocked());
    EXPECT_DOUBLE_EQ(back->GetTempSplitPercent(), 0.25);
    ASSERT_NE(back->GetProject(), nullptr);
    int const loadedPage = static_cast<int>(back->GetProject()->GetID());
    EXPECT_EQ(loaded.Views().GetController(loadedPage), back);

    ASSERT_EQ(back->Data()->m_topicDrawings.size(), 2u);
    // The position is found through the task's ID, because pointers from doc mean nothing in the
    // loaded document.
    IKQBranchPos* backSub = PosOfTask(loaded, static_cast<int>(sub->GetID()));
    ASSERT_NE(backSub, nullptr);
    IKQTopicDrawing* drawing = back->GetTopicDrawing(backSub);
    ASSERT_NE(drawing, nullptr);
    // The link has to work in both directions, from position to drawing and back.
    EXPECT_EQ(back->FindBranchPosByDrawing(drawing), backSub);
    EXPECT_NE(back->GetGridNode(backSub), nullptr);
    EXPECT_TRUE(back->IsBranchPosHasOwnStyleAttrib(backSub, static_cast<EQKDStyleAttribID>(14)));
    ASSERT_EQ(back->Data()->m_attachedDrawings.size(), 1u);
    // The test put the entry into the map of attached drawings only. The reverse map from drawing
    // to owner must be made by the load, and at would throw if it were missing.
    EXPECT_EQ(back->Data()->m_drawingOwners.at(drawing), backSub);
    // An entry whose style ID did not resolve would show up here as a null style, named by its
    // preset item.
    for (auto const& [item, style] : back->GetPresetStyles())
        EXPECT_NE(style, nullptr) << static_cast<int>(item);
    ASSERT_NE(back->GetMapTextEditor(), nullptr);
    ASSERT_NE(back->GetGridTextEditor(), nullptr);

    // Saved again, the document gives the same kernel, outline and page
    // bytes: the page's objects kept the IDs the file gave them.
    SavedDocument const once = Save(loaded);
    EXPECT_TRUE(SameBytes(once.kernel, saved.kernel));
    EXPECT_TRUE(SameBytes(once.pages, saved.pages));
    // The outline store is compared apart from the whole item, so a difference in it can be told
    // from one in the drawings or the record.
    auto gridOf = [](PageDocument& d) {
        return Stored([&](CQKArch& ar) { d.Views().GetGridKernel(-1)->GetObjectManager()->Serialize(&ar); });
    };
    EXPECT_TRUE(SameBytes(gridOf(loaded), gridOf(doc)));
    PageDocument again;
    ASSERT_TRUE(Load(again, once.All()));
    SavedDocument const twice = Save(again);
    EXPECT_TRUE(SameBytes(twice.kernel, once.kernel));
    EXPECT_TRUE(SameBytes(twice.pages, once.pages));
    EXPECT_TRUE(SameBytes(gridOf(again), gridOf(loaded)));
    // This is the bare record, without the count, the page ID and the two stores around it.
    std::string const record = Stored([&](CQKArch& ar) { Controller(loaded)->Serialize(ar); });
    std::string const recordAgain = Stored([&](CQKArch& ar) { Controller(again)->Serialize(ar); });
    EXPECT_TRUE(SameBytes(recordAgain, record));
}

// Earlier writers stored a page's copies of the preset without a master:
// read, each inherits from the page's own default style again and keeps
// its attributes, and a second round gives the same bytes.
TEST_F(PageRecordTest, PresetCopiesReadWithoutAMasterInheritFromThePagesDefaultStyle)
{
    CKQVozuDevViewController* controller = Controller(doc, page);
    CQKDStyle* pageDefault = controller->GetVozuDevDrawManager()->GetStyleManager()->GetDefaultStyle();
    std::map<EKQPresetItem, std::vector<EQKDStyleAttribID>> attributes;
    ASSERT_FALSE(controller->GetPresetStyles().empty());
    doc.Undo().BeginGroup(nullptr);
    for (auto const& [item, copy] : controller->GetPresetStyles()) {
        // A copy starts with the page's default style as master. The master is then taken away to
        // imitate the older form, and the attribute IDs are noted for comparison after the load.
        EXPECT_EQ(copy->GetMasterStyleIn(), pageDefault) << "a new page's copy";
        copy->SetMasterStyle(nullptr);
        copy->GetAttribIDArray(attributes[item]);
    }
    doc.Undo().EndGroup();
    SavedDocument const saved = Save(doc);

    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.All()));
    CKQVozuDevViewController* back = Controller(loaded);
    CQKDStyle* backDefault = back->GetVozuDevDrawManager()->GetStyleManager()->GetDefaultStyle();
    // Equal sizes matter because the loop below walks only the loaded styles and would not notice
    // a missing one.
    ASSERT_EQ(back->GetPresetStyles().size(), attributes.size());
    for (auto const& [item, copy] : back->GetPresetStyles()) {
        ASSERT_NE(copy, nullptr) << static_cast<int>(item);
        EXPECT_EQ(copy->GetMasterStyleIn(), backDefault) << static_cast<int>(item);
        std::vector<EQKDStyleAttribID> ids;
        // Getting the master back must neither add attributes to the copy nor remove any, and
        // their order must stay the same.
        copy->GetAttribIDArray(ids);
        EXPECT_EQ(ids, attributes.at(item)) << static_cast<int>(item);
    }
    SavedDocument const once = Save(loaded);
    PageDocument again;
    ASSERT_TRUE(Load(again, once.All()));
    // The first save has copies without a master and the load gives them one, so the same bytes
    // can only be expected from the second save on.
    EXPECT_TRUE(SameBytes(Save(again).pages, once.pages));
}

// Class and ID of every object of a page's draw-kernel store, in ID order:
// where two saves differ, the listing names the objects that moved.
std::string DrawStoreListing(PageDocument& d, int p = -1)
{
    std::string listing;
    // Objects that are not written to the file are passed over, since a load could not bring them
    // back. The type name differs between compilers, so listings are only comparable within one
    // build.
    d.Views().GetDrawKernel(p)->GetObjectManager()->ForEachObject([&](auto* object) {
        if (object->IsCanSerialize())
            listing += std::to_string(object->GetID()) + ' ' + typeid(*object).name() + '\n';
    });
    return listing;
}

// A small page of every kind of drawing: a central topic with two
// subtopics, a relation between them, a note and a symbol; a topic made
// and deleted leaves gaps among the IDs of both page stores.
TEST_F(PageRecordTest, LoadThenSaveGivesTheSameBytesForEveryKindOfDrawing)
{
    CKJTask* first = nullptr;
    CKJTask* second = nullptr;
    CKJTask* gone = nullptr;
    doc.Edit([&] {
        gone = doc.Tasks()->NewTask(central, -1);
        first = doc.Tasks()->NewTask(central, -1);
        second = doc.Tasks()->NewTask(central, -1);
        first->SetName(L"Costs");
        second->SetName(L"Dates");
        second->SetNote(L"a note");
    });
    // Deleted in an edit of its own, after the one that made it, so the topic has had its position
    // and page objects before it goes.
    doc.Edit([&] { doc.Branches()->DeleteBranchPos(Pos(doc, gone)); });
    doc.Edit([&] { Pos(doc, first)->GetBranch()->InsertSymbol(3, 0); });
    auto* relations = doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>();
    doc.Edit([&] {
        // The relation needs the branches of both topics, so it comes after the edit that made
        // them.
        static_cast<IKQRelationManager*>(relations)->NewRelation(Pos(doc, first)->GetBranch(), Pos(doc, second)->GetBranch());
    });
    // Without this check a relation that got no drawing would leave its part of the record empty,
    // and the comparisons below would pass without testing it.
    ASSERT_EQ(Controller(doc, page)->Data()->m_relationDrawings.size(), 1u);
    SavedDocument const saved = Save(doc);

    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.All()));
    SavedDocument const once = Save(loaded);
    EXPECT_TRUE(SameBytes(once.kernel, saved.kernel));
    EXPECT_TRUE(SameBytes(once.pages, saved.pages));
    // The bytes say where two saves differ; the listing names the class and ID of the object that
    // moved.
    EXPECT_EQ(DrawStoreListing(loaded), DrawStoreListing(doc));

    // Save, load, save, load, save: from the first save on the same bytes
    // (no style attribute or icon zone made again by a load).
    PageDocument again;
    ASSERT_TRUE(Load(again, once.All()));
    SavedDocument const twice = Save(again);
    EXPECT_TRUE(SameBytes(twice.All(), once.All()));
    EXPECT_EQ(DrawStoreListing(again), DrawStoreListing(loaded));
    PageDocument third;
    ASSERT_TRUE(Load(third, twice.All()));
    // A change that built up by a little with each load would show in this third round, compared
    // with the first save of a loaded document.
    SavedDocument const thrice = Save(third);
    EXPECT_TRUE(SameBytes(thrice.All(), once.All()));
}

TEST_F(PageRecordTest, DividerNeverMovedIsStoredAsZeroAndReadsBackUnset)
{
    SavedDocument const saved = Save(doc);
    RecordFields const fields = FieldsOf(Controller(doc, page));
    // FieldsOf leaves the divider at the builder's default, so this comparison pins the stored
    // form. The loaded controller must then give -1.0, its value for a divider that is not set,
    // and not the stored number.
    EXPECT_TRUE(SameBytes(saved.pages.substr(saved.pages.size() - fields.Record().size()), fields.Record()));
    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.All()));
    EXPECT_DOUBLE_EQ(Controller(loaded)->GetTempSplitPercent(), -1.0);
}

// Fields our writer never sets: load flags, other background kinds.
TEST_F(PageRecordTest, StoredLoadFlagsRestoreZoomWithinLimitsAndScroll)
{
    SavedDocument const saved = Save(doc);
    struct Case {
        int flags;
        double zoom;
        double expectZoom;
        bool scroll;
    };
    // Bit 2 says that the zoom is stored and bit 4 that the scroll position is. Zoom 9.0 is cut to
    // 4.0 and 0.01 raised to 0.05, while -1.0 is no zoom at all and gives 1.0. With 1 and 8 set,
    // neither value is taken.
    Case const cases[] = {
        {2 | 4, 1.5, 1.5, true}, {2, 9.0, 4.0, false}, {2, 0.01, 0.05, false},
        {2, -1.0, 1.0, false},   {4, 0.0, 1.0, true},  {1 | 8, 0.0, 1.0, false},
    };
    for (Case const& c : cases) {
        RecordFields f = FieldsOf(Controller(doc, page));
        f.loadFlags = c.flags;
        f.zoom = c.zoom;
        // Both coordinates are set for every case, but they may reach the controller only when bit
        // 4 is set.
        f.scrollX = 120.0;
        f.scrollY = 40.5;
        PageDocument loaded;
        ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record()))) << c.flags;
        CKQVozuDevViewController* back = Controller(loaded);
        EXPECT_EQ(back->GetLoadFlags(), c.flags);
        EXPECT_DOUBLE_EQ(back->GetVozuDevDrawManager()->GetZoomX(), c.expectZoom) << c.flags << " " << c.zoom;
        if (c.scroll)
            EXPECT_EQ(back->GetTempScrollPos(), (TQKPoint<double>{120.0, 40.5}));
        else
            EXPECT_EQ(back->GetTempScrollPos(), (TQKPoint<double>{-1.0, -1.0}));
        // What this version writes: flags 0, nothing after them.
        std::string const again = Save(loaded).pages;
        // The flags are the first of the last four integers. Finding 0 there also shows that no
        // zoom or scroll values come between the flags and the page index.
        EXPECT_TRUE(SameBytes(again.substr(again.size() - 16, 4), Bytes().Int(0).Str()));
    }
}

// A window shows a page in the mode it was left in; a page read or made
// has none (the file keeps no mode) and takes the window's default. The
// first showing scrolls a page read with a scroll position there instead
// of centring it; later showings leave the scroll alone.
TEST_F(PageRecordTest, AShownPageKeepsItsModeAndAStoredScrollPositionReplacesCentringOnce)
{
    SavedDocument const saved = Save(doc);
    struct Case {
        int flags;
        bool centre;
    };
    // Only bit 4 matters for centring: flags 2 restore the zoom, but the page is still centred.
    for (Case const c : {Case{0, true}, Case{4, false}, Case{2, true}}) {
        SCOPED_TRACE(c.flags);
        RecordFields f = FieldsOf(Controller(doc, page));
        f.loadFlags = c.flags;
        f.zoom = 1.5;
        f.scrollX = 120.0;
        f.scrollY = 40.5;
        PageDocument loaded;
        ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record())));
        CKQVozuDevViewController* back = Controller(loaded);
        viewtest::StandInHost host;
        CQKView root{&host};
        // Joined to a view with a host, the page passes its scrolling on, and host.scroll shows
        // what was asked for.
        root.AddListener(back->GetVozuDevDrawManager());
        EXPECT_EQ(back->GetViewMode(), CKQVozuDevViewController::kViewModeNotSet);
        ASSERT_TRUE(back->IsLoadFile());
        // The argument is the window's default mode. The page has no mode yet, so 2 is taken; the
        // call also clears IsLoadFile, which makes this the first showing.
        CKQVozuDevViewController::ShowPlan const first = back->PrepareShow(2);
        EXPECT_EQ(first.viewMode, 2);
        EXPECT_EQ(first.centre, c.centre);
        EXPECT_FALSE(back->IsLoadFile());
        EXPECT_EQ(host.scroll, (c.centre ? TQKPoint<double>{} : TQKPoint<double>{120.0, 40.5}));
        back->SetViewMode(1);
        // Put back to zero, so that a second showing that scrolled would be seen.
        host.scroll = TQKPoint<double>{};
        CKQVozuDevViewController::ShowPlan const again = back->PrepareShow(2);
        // The page now has mode 1 of its own, and the default 2 passed in must not replace it.
        EXPECT_EQ(again.viewMode, 1);
        EXPECT_FALSE(again.centre);
        EXPECT_EQ(host.scroll, (TQKPoint<double>{}));
        // Taken off while both still exist: root is destroyed at the end of the pass, before the
        // document that holds the draw manager.
        root.RemoveListener(back->GetVozuDevDrawManager());
    }
    // A page that was made and not loaded follows the same rule with its own flag, which the first
    // showing clears.
    CKQVozuDevViewController* made = Controller(doc, page);
    EXPECT_TRUE(made->IsNewFile());
    EXPECT_EQ(made->PrepareShow(0).viewMode, 0);
    EXPECT_FALSE(made->IsNewFile());
}

TEST_F(PageRecordTest, BackgroundKindsReadTheirDataAndBitmapKindIsWrittenAsColour)
{
    auto* properties = doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>();
    ASSERT_NE(properties, nullptr);
    // A colour unlike white, so the cases that fall back on the document's property can be told
    // from those that give white.
    doc.Edit([&] { properties->SetPropertyValue(CKQVozuDevViewController::kBackgroundColorProperty, 0x00336699); });
    SavedDocument const saved = Save(doc);
    GY_COLOR fromProperty;
    fromProperty.SetValue(0x00336699);
    GY_COLOR white;
    white.SetColorRGB(GY_ARGB{0, 255, 255, 255});
    GYBMContext bitmap;
    ASSERT_TRUE(bitmap.Create(3, 2, GYPF_ARGB_PREMULTIPLIED));
    // A bitmap in the archive's own form, used as the data of kind 1.
    std::string const bitmapRecord = Stored([&](CQKArch& ar) { GYBMContext::SaveToStream(&bitmap, &ar); });

    struct Case {
        int kind;
        std::string data;
        GY_COLOR expect;
        int writtenKind;
    };
    // The kind decides which data follow it. Kinds 0 and 7 have none and take the document's
    // colour; kind 2 has one integer and gives white; kind 1 has a whole bitmap, gives white and
    // is written again as kind 3. Reading too few or too many bytes would shift every field after
    // them.
    Case const cases[] = {
        {0, "", fromProperty, 0},
        {7, "", fromProperty, 7},
        {2, Bytes().Int(1).Str(), white, 2},
        {1, bitmapRecord, white, 3},
    };
    for (Case const& c : cases) {
        RecordFields f = FieldsOf(Controller(doc, page));
        f.backgroundKind = c.kind;
        f.backgroundData = c.data;
        PageDocument loaded;
        ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record()))) << c.kind;
        CKQVozuDevViewController* back = Controller(loaded);
        EXPECT_EQ(back->Data()->m_backgroundColor, c.expect) << c.kind;
        // Written again, the page reads again with the same colour.
        SavedDocument const again = Save(loaded);
        PageDocument twice;
        ASSERT_TRUE(Load(twice, again.All())) << c.kind;
        // The written kind is checked through a second load, as the first controller only shows
        // what was read.
        EXPECT_EQ(Controller(twice)->GetBackgroundKind(), c.writtenKind) << c.kind;
        EXPECT_EQ(Controller(twice)->Data()->m_backgroundColor, c.expect) << c.kind;
    }
}

TEST_F(PageRecordTest, APageOfKindZeroOrAnUnknownKindPaintsNoBackground)
{
    // The document's background number, as a new document sets it.
    auto* properties = doc.GetKernel()->GetObjectManager()->GetManager<CQKKernelProperty>();
    doc.Edit([&] { properties->SetPropertyValue(CKQVozuDevViewController::kBackgroundColorProperty, 0xFEF6F4); });
    SavedDocument const saved = Save(doc);
    for (int kind : {0, 7}) {
        RecordFields f = FieldsOf(Controller(doc, page));
        // Neither kind is followed by data, so the colour bytes that FieldsOf put there have to
        // go.
        f.backgroundKind = kind;
        f.backgroundData.clear();
        PageDocument loaded;
        ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record()))) << kind;
        GYBMContext bitmap;
        ASSERT_TRUE(bitmap.Create(8, 8, GYPF_ARGB_PREMULTIPLIED));
        Controller(loaded)->FillContextBackground(&bitmap);
        // Index 3 is the alpha byte of the first pixel.
        EXPECT_EQ(bitmap.GetImagePixels()[3], 0) << kind << ": not opaque black, left transparent";
        // Nor does the document's preview paint one between its strips.
        GYBMContext* preview = loaded.Views().GetPrivewImage();
        ASSERT_NE(preview, nullptr);
        // The same alpha byte for the pixel at 320, 240, the middle of the preview: 240 rows down,
        // then 320 pixels of four bytes, plus 3.
        EXPECT_EQ(preview->GetImagePixels()[240 * preview->GetBytesPerRow() + 320 * 4 + 3], 0) << kind;
    }
}

TEST_F(PageRecordTest, ADividerOrAScrollPositionThatIsNoNumberReadsAsNotSet)
{
    SavedDocument const saved = Save(doc);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        double divider;
        double scrollX, scrollY;
        double expectDivider;
        TQKPoint<double> expectScroll;
    };
    TQKPoint<double> const notSet(-1.0, -1.0);
    // One bad coordinate is enough to drop both: 3.0 with infinity reads as -1, -1. A divider that
    // is a number but lies outside the range, such as 1.25, does not become unset; it comes back
    // as 0.25.
    Case const cases[] = {
        {nan, nan, 3.0, -1.0, notSet},
        {inf, 3.0, inf, -1.0, notSet},
        {-inf, -inf, -inf, -1.0, notSet},
        {1.25, 20.0, 30.0, 0.25, {20.0, 30.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.divider);
        RecordFields f = FieldsOf(Controller(doc, page));
        f.divider = c.divider;
        // Bit 4 makes the loader take the scroll position; without it the coordinates would be
        // ignored and the test would show nothing.
        f.loadFlags = 4;
        f.scrollX = c.scrollX;
        f.scrollY = c.scrollY;
        PageDocument loaded;
        ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record())));
        // Compared exactly, because a NaN that slipped through equals nothing and would fail here.
        EXPECT_EQ(Controller(loaded)->GetTempSplitPercent(), c.expectDivider);
        EXPECT_EQ(Controller(loaded)->GetTempScrollPos(), c.expectScroll);
    }
}

TEST_F(PageRecordTest, IdsResolveByKindAndTheFirstAttachedEntryWins)
{
    SavedDocument const saved = Save(doc);
    CKQVozuDevViewController* controller = Controller(doc, page);
    RecordFields f = FieldsOf(controller);
    int const centralPos = StoreID(Pos(doc, central));
    int const subPos = StoreID(Pos(doc, sub));
    int const centralDrawing = StoreID(controller->GetTopicDrawing(Pos(doc, central)));
    int const subDrawing = StoreID(controller->GetTopicDrawing(Pos(doc, sub)));
    // Any stored object that is neither a drawing nor a topic position will do as a wrong
    // reference; a preset style is at hand.
    int const style = f.presetStyles.front().second;
    int const task = static_cast<int>(sub->GetID());
    // The sub-topic's drawing pair names a style where a drawing belongs;
    // a task where a topic position belongs; both are dropped.
    f.topicDrawings = {{centralPos, centralDrawing}, {subPos, style}, {task, subDrawing}};
    // 99999 names no object, so the first entry keeps only the sub-topic's drawing. The second
    // entry repeats the position and must lose, and the third is keyed by a task and is dropped.
    f.attached = {{subPos, 1.0, 2.0, {subDrawing, 99999}}, {subPos, 5.0, 6.0, {centralDrawing}}, {task, 0, 0, {subDrawing}}};
    // The first pair has a real style but no such topic; the second has a real topic but a drawing
    // in place of the style.
    f.styleOwners = {{style, 99999}, {centralDrawing, static_cast<int>(central->GetID())}};
    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record())));
    CKQVozuDevViewController* back = Controller(loaded);
    auto const& data = *back->Data();
    ASSERT_EQ(data.m_topicDrawings.size(), 1u);
    EXPECT_EQ(StoreID(data.m_topicDrawings.begin()->first), centralPos);
    for (auto const& [key, value] : data.m_topicDrawings)
        EXPECT_NE(value, nullptr);
    // The sub-topic has no drawing pair left, yet its attached list still resolves: the drawing
    // itself was read with the store.
    ASSERT_EQ(data.m_attachedDrawings.size(), 1u);
    auto const& [position, entry] = *data.m_attachedDrawings.begin();
    EXPECT_EQ(StoreID(position), subPos);
    // The offsets 1, 2 belong to the first entry; 5, 6 would mean that the later one had replaced
    // it.
    EXPECT_EQ(entry.second, (TQKPoint<double>{1.0, 2.0}));
    ASSERT_EQ(entry.first.size(), 1u) << "a missing drawing is dropped";
    EXPECT_NE(entry.first.front(), nullptr);
    EXPECT_TRUE(data.m_styleOwners.empty()) << "pairs with a missing or wrong end are skipped";
}

// A row is bound to its topic whether or not the topic's drawing was read:
// the row of a topic without one finds the topic itself, and a row pair
// naming something else than a topic position is dropped.
TEST_F(PageRecordTest, EveryRowReadIsBoundToItsTopicWithOrWithoutADrawing)
{
    CKJTask* leaf = doc.NewTopic(page);
    CKJTask* last = doc.NewTopic(page);
    SavedDocument const saved = Save(doc);
    CKQVozuDevViewController* controller = Controller(doc, page);
    RecordFields f = FieldsOf(controller);
    int const style = f.presetStyles.front().second;
    struct Case {
        char const* what;
        CKJTask* task;
        bool keepsDrawing;
        bool keepsRow;
    };
    // Each topic stands for one way in which the pairs can be broken, so a single load covers all
    // four.
    Case const cases[] = {
        {"drawing read", central, true, true},
        {"drawing pair missing", sub, false, true},
        {"drawing pair naming a style", leaf, false, true},
        {"row pair naming the task", last, true, false},
    };
    for (Case const& c : cases) {
        int const position = StoreID(Pos(doc, c.task));
        // Looked up anew for each case, as erasing a pair in an earlier pass makes older iterators
        // invalid.
        auto const drawing = std::find_if(f.topicDrawings.begin(), f.topicDrawings.end(),
                                          [position](auto const& pair) { return pair.first == position; });
        ASSERT_NE(drawing, f.topicDrawings.end()) << c.what;
        if (c.task == sub)
            f.topicDrawings.erase(drawing);
        else if (!c.keepsDrawing)
            drawing->second = style;
        // The row keeps its own ID but now points to the task and not to the topic's position.
        if (!c.keepsRow)
            for (auto& row : f.rows)
                if (row.first == position)
                    row.first = static_cast<int>(c.task->GetID());
    }
    // Built after the changes, so the last topic's row is listed under its task ID. That case
    // leaves the loop before the lookup.
    std::map<int, int> const rowOfPosition(f.rows.begin(), f.rows.end());
    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, saved.kernel + ItemWithRecord(saved, f.Record())));
    CKQVozuDevViewController* back = Controller(loaded);
    ASSERT_NE(back->GetTopicDataManager(), nullptr);
    for (Case const& c : cases) {
        IKQBranchPos* position = PosOfTask(loaded, static_cast<int>(c.task->GetID()));
        ASSERT_NE(position, nullptr) << c.what;
        EXPECT_EQ(back->GetTopicDrawing(position) != nullptr, c.keepsDrawing) << c.what;
        CQKGridControlNode* node = back->GetGridNode(position);
        if (!c.keepsRow) {
            EXPECT_EQ(node, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.what;
        // The node must be the one the file named for this position, not a row made afresh.
        EXPECT_EQ(StoreID(node), rowOfPosition.at(StoreID(position))) << c.what;
        EXPECT_EQ(back->FindBranchPosByNode(node), position) << c.what;
        CQKGridControlRow* row = node->GetRow();
        ASSERT_NE(row, nullptr) << c.what;
        // The row's data must be the topic data object for this branch, the same one the data
        // manager gives out.
        EXPECT_EQ(row->GetData().itemData, static_cast<void*>(back->GetTopicDataManager()->GetData(position->GetBranch())))
            << c.what;
        // Binding the row left it the one record it was read into.
        EXPECT_TRUE(row->HoldsRecordsInside()) << c.what;
        EXPECT_EQ(row->GetRecordCount(), 1u) << c.what;
    }
}

TEST_F(PageRecordTest, EmbeddedPictureStoredAtZeroSizeGetsItsComputedSize)
{
    // Each call makes a new bitmap, since two documents each need their own.
    auto picture = [] {
        auto* bitmap = new GYBMContext;
        bitmap->Create(30, 20, GYPF_ARGB_PREMULTIPLIED);
        return bitmap;
    };
    int const id = doc.GetTopicPictures()->AddNewImage(picture());
    ASSERT_GE(id, 10000);
    IKQBranch* topic = Pos(doc, sub)->GetBranch();
    doc.Edit([&] {
        topic->SetImageID(id, true);
        topic->SetImageSize(TQKSize<double>(0.0, 0.0), true);
    });
    // Makes sure that zero was really stored and not replaced already while saving; otherwise the
    // load would have nothing to work out.
    ASSERT_EQ(topic->GetImageSize().Width(), 0.0);
    SavedDocument const saved = Save(doc);

    PageDocument loaded;
    // The picture goes in under the same ID before the load, because the size is worked out from
    // it and saved does not bring it along.
    ASSERT_EQ(loaded.GetTopicPictures()->AddNewImage(id, picture()), id);
    ASSERT_TRUE(Load(loaded, saved.All()));
    IKQBranch* back = PosOfTask(loaded, static_cast<int>(sub->GetID()))->GetBranch();
    TQKSize<double> const expected = Controller(loaded)->GetVozuDevDrawManager()->CalcEmbeddedImageDim(id);
    // The expected size comes from the loaded page itself, so it must be above zero, or two zeros
    // would compare equal.
    ASSERT_GT(expected.Width(), 0.0);
    EXPECT_EQ(back->GetImageSize().Width(), expected.Width());
    EXPECT_EQ(back->GetImageSize().Height(), expected.Height());
}

TEST_F(PageRecordTest, LinkToATopicIsWrittenAgainInThisDocumentsForm)
{
    // Builds the stored text for one link to a topic, so the expected strings come from the same
    // code as the input.
    auto linkText = [](int target, EKQHyperLinkSaveMode mode) {
        CKQSingleHyperLink links;
        links.Add(CKQHyperLink(target, eKQHyperLinkTopic, mode));
        return links.MakeString();
    };
    int const target = static_cast<int>(central->GetID());
    // Both links start in the absolute form. One leads to a task that exists in the document, the
    // other to an ID that does not.
    doc.Edit([&] {
        sub->SetHyperlink(linkText(target, eKQHyperLinkSaveAbsolute), target);
        central->SetHyperlink(linkText(987654, eKQHyperLinkSaveAbsolute), 987654);
    });
    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, Save(doc).All()));
    auto task = [&](CKJTask* t) {
        return dynamic_cast<CKJTask*>(loaded.GetKernel()->GetObjectManager()->GetObjectByID(static_cast<int>(t->GetID())));
    };
    // The task was found, so its link is written again without a save mode; a link with no target
    // must stay exactly as it was.
    EXPECT_EQ(task(sub)->GetHyperlink(), linkText(target, eKQHyperLinkSaveNone));
    EXPECT_EQ(task(central)->GetHyperlink(), linkText(987654, eKQHyperLinkSaveAbsolute)) << "no such task: kept";
}

TEST_F(PageRecordTest, RowsOfDeletedPositionsAreNotWritten)
{
    CKQVozuDevViewController* controller = Controller(doc, page);
    IKQBranchPos* subPos = Pos(doc, sub);
    CQKGridControlNode* row = controller->GetGridNode(subPos);
    ASSERT_NE(row, nullptr);
    doc.Edit([&] { doc.Tasks()->DeleteTask(sub); });
    // The position object outlives its task and is only marked as deleted, which makes it possible
    // to give it a row again below.
    ASSERT_TRUE(subPos->IsDelete());
    // As if the outline still held the row when the page is saved.
    controller->SetGridNode(subPos, row);
    ASSERT_EQ(controller->GetGridNode(subPos), row);
    RecordFields const f = FieldsOf(controller);
    // FieldsOf walks the positions by ID, and the deleted one is not among them although its row
    // is still in the map.
    ASSERT_EQ(f.rows.size(), 1u) << "only the central topic's row is the page's";
    std::string const record = Stored([&](CQKArch& ar) { controller->Serialize(ar); });
    EXPECT_TRUE(SameBytes(record, f.Record()));
}

TEST_F(PageRecordTest, DamagedItemsFailTheLoadWithoutHarm)
{
    SavedDocument const saved = Save(doc);
    std::string const record = Stored([&](CQKArch& ar) { Controller(doc, page)->Serialize(ar); });
    // Everything after the page count, so the block can be put behind another count.
    std::string const pageBlock = saved.pages.substr(4);
    // The first item keeps all the data behind the page ID and changes the ID alone. The last one
    // promises far more pages than follow, which must end in an error and not in an attempt to
    // make room for them.
    std::vector<std::pair<char const*, std::string>> items = {
        {"unknown page", Bytes().Int(1).Int(987654).Str() + saved.pages.substr(8)},
        {"page twice", Bytes().Int(2).Str() + pageBlock + pageBlock},
        {"huge page count", Bytes().Int(0x7FFFFFFF).Str() + pageBlock},
    };
    // A huge count inside the record.
    RecordFields f = FieldsOf(Controller(doc, page));
    std::string bad = f.Record();
    std::string const countAt = Bytes().Int(f.page).Int(static_cast<int>(f.topicDrawings.size())).Str();
    // Confirms that the record starts with the page ID and the number of topic pairs, so that the
    // replacement at offset 4 hits the count and nothing else.
    ASSERT_EQ(bad.substr(0, 8), countAt);
    bad.replace(4, 4, Bytes().Int(0x10000000).Str());
    items.emplace_back("huge pair count", ItemWithRecord(saved, bad));
    // Truncated anywhere in the record.
    for (std::size_t cut : {std::size_t{1}, std::size_t{9}, record.size() / 2, record.size() - 1})
        items.emplace_back("truncated record", saved.pages.substr(0, saved.pages.size() - cut));
    for (auto const& [what, item] : items) {
        PageDocument loaded;
        EXPECT_FALSE(Load(loaded, saved.kernel + item)) << what;
        // With the page given twice, the first copy is whole and may have been read, so nothing is
        // asked about the pages left. After every other failure there must be none.
        if (std::string(what) != "page twice") {
            EXPECT_TRUE(loaded.Views().GetPages().empty()) << what;
        }
    }
}

// A store whose read fails cancels the open transaction, which puts the
// page map back: every triple it names, and every one the manager owns,
// must still be sound when the document goes.
TEST_F(PageRecordTest, ReadFailingInsideAStoreOverExistingPagesLeavesEveryTripleSound)
{
    SavedDocument const saved = Save(doc);
    std::string const grid =
        Stored([&](CQKArch& ar) { doc.Views().GetGridKernel(page)->GetObjectManager()->Serialize(&ar); });
    // The page count and ID take 8 bytes. The first cut then falls in the middle of the outline
    // store, the second 100 bytes into the drawing store.
    for (std::size_t cut : {std::size_t{8} + grid.size() / 2, std::size_t{8} + grid.size() + 100}) {
        PageDocument target;
        int const existing = target.NewPage();
        // The item names this same page ID, so the load runs over a page that already exists.
        ASSERT_EQ(existing, page);
        target.NewTopic(existing);
        std::string item = saved.pages.substr(0, cut);
        CQKArch archive(item.data(), static_cast<QKULong>(item.size()), CQKArch::smLoad);
        // The load runs inside an open undo group, as the failing read has to undo what it did
        // there.
        target.Undo().BeginGroup(nullptr);
        target.Views().Serialize(archive);
        target.Undo().EndGroup();
        EXPECT_TRUE(archive.HasError()) << cut;
        // Pages may remain after the failure, but each must still have a controller with a
        // project. Destroying target at the end of the pass is part of the check.
        for (int p : target.Views().GetPages()) {
            CKQVozuDevViewController* controller = target.Views().GetController(p);
            ASSERT_NE(controller, nullptr);
            EXPECT_NE(controller->GetProject(), nullptr);
        }
    }
}

TEST_F(PageRecordTest, TextsOfOlderWritersAreRepairedOnLoadAndOursAreLeftAlone)
{
    // The two texts differ only in the word after rtf1. The one with ansi loses its closing
    // paragraph and the line ends around the last brace; the one with mac must come through letter
    // for letter.
    std::wstring const foreign = L"{\\rtf1\\ansi Plan\\par\r\n}\r\n";
    std::wstring const ours = L"{\\rtf1\\mac Plan\\par\r\n}\r\n";
    doc.Edit([&] {
        central->SetName(foreign);
        sub->SetName(ours);
    });
    PageDocument loaded;
    ASSERT_TRUE(Load(loaded, Save(doc).All()));
    auto task = [&](CKJTask* t) {
        return dynamic_cast<CKJTask*>(loaded.GetKernel()->GetObjectManager()->GetObjectByID(static_cast<int>(t->GetID())));
    };
    EXPECT_EQ(task(central)->GetName(), L"{\\rtf1\\ansi Plan}");
    EXPECT_EQ(task(sub)->GetName(), ours);
}

// A service that notes each batch of texts it is asked to measure ahead,
// and how many pages the document had read at the time.
class AheadRecordingService : public FixedMetricRichTextService {
public:
    struct Call {
        std::vector<std::pair<std::wstring, double>> texts;
        std::size_t pagesRead;
    };
    // Static, because the factory is a plain function that makes the instances itself: the test
    // never holds one, and all of them add to the same list.
    static std::vector<Call>& Calls()
    {
        static std::vector<Call> calls;
        return calls;
    }
    static CKQViewManager*& Views()
    {
        static CKQViewManager* views = nullptr;
        return views;
    }
    static IQKRichTextService* Make(CQKView*, bool, bool, bool) { return new AheadRecordingService; }

    AheadRecordingService() : FixedMetricRichTextService(7.0, 14.0) {}
    void MeasureAhead(std::vector<std::pair<std::wstring, double>> texts) override
    {
        // The page count is taken at the moment of the call, which is how the test can tell the
        // order of measuring and reading. Without a view manager it is 0.
        Calls().push_back({std::move(texts), Views() != nullptr ? Views()->GetPages().size() : 0});
    }
};

TEST_F(PageRecordTest, TopicNamesAreMeasuredAheadBeforeThePagesAreRead)
{
    // Saved before the recording factory is installed, so that only the load adds calls.
    std::string const saved = Save(doc).All();
    PageDocument loaded;
    AheadRecordingService::Calls().clear();
    AheadRecordingService::Views() = &loaded.Views();
    IQKRichTextService::SetFactory(&AheadRecordingService::Make);
    bool const read = Load(loaded, saved);
    // Both are reset before the first assertion, since ASSERT_TRUE leaves the test when it fails
    // and would leave the factory and a pointer to a destroyed document behind.
    IQKRichTextService::SetFactory(nullptr);
    AheadRecordingService::Views() = nullptr;
    ASSERT_TRUE(read);

    // Every topic's name, at the width a topic is made with, asked for
    // while no page was read yet.
    auto const& calls = AheadRecordingService::Calls();
    ASSERT_FALSE(calls.empty());
    // No page in the manager yet at the first call, so its batch was asked for ahead of the pages.
    EXPECT_EQ(calls.front().pagesRead, 0u);
    // A default set of drawing fields gives the width of a new topic, so the test follows if that
    // default changes.
    double const width = CKQTopicDrawingFields().m_dPreferredTextWidth;
    for (CKJTask* task : {central, sub})
        EXPECT_NE(std::find(calls.front().texts.begin(), calls.front().texts.end(), std::pair(task->GetName(), width)),
                  calls.front().texts.end())
            << platform::text::WideToUtf8(task->GetName());
}

TEST_F(PageRecordTest, PreviewOfAnEmptyFirstPageIsTheBackgroundBetweenTwoGreyStrips)
{
    PageDocument empty;
    EXPECT_EQ(empty.Views().GetPrivewImage(), nullptr) << "no page, no preview";
    int const first = empty.NewPage();
    CKQVozuDevViewController* controller = empty.Views().GetController(first);
    empty.Undo().BeginGroup(nullptr);
    controller->Data()->m_backgroundColor.SetColorRGB(GY_ARGB{0, 0x20, 0x40, 0xC0});
    empty.Undo().EndGroup();
    GYBMContext* preview = empty.Views().GetPrivewImage();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 640);
    EXPECT_EQ(preview->GetHeight(), 480);
    // Returns the bytes as alpha, red, green, blue, the reverse of their order in memory.
    auto pixel = [&](int x, int y) {
        unsigned char const* p = preview->GetImagePixels() + y * preview->GetBytesPerRow() + x * 4;
        // Premultiplied ARGB32 in native order: B, G, R, A on little-endian.
        return std::array<int, 4>{p[3], p[2], p[1], p[0]};
    };
    EXPECT_EQ(pixel(320, 240), (std::array<int, 4>{255, 0x20, 0x40, 0xC0}));
    // Columns 15 and 624 are the outermost that show the background, so each strip is 15 pixels
    // wide: 0 to 14 and 625 to 639.
    EXPECT_EQ(pixel(15, 0), (std::array<int, 4>{255, 0x20, 0x40, 0xC0}));
    EXPECT_EQ(pixel(624, 479), (std::array<int, 4>{255, 0x20, 0x40, 0xC0}));
    for (int x : {0, 14, 625, 639}) {
        auto const strip = pixel(x, 100);
        EXPECT_EQ(strip[0], 0x15) << x;
        // The grey 0x80 is multiplied by the alpha 0x15: 128 times 21 over 255 is about 10.5, so
        // 10 and 11 are both accepted, depending on the rounding.
        EXPECT_NEAR(strip[1], 0x80 * 0x15 / 255, 1) << x;
        EXPECT_EQ(strip[1], strip[2]) << x;
        EXPECT_EQ(strip[2], strip[3]) << x;
    }
}

}  // namespace page_record_test
