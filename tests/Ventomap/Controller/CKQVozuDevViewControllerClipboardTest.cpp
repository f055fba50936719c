// Copy, cut and paste of branches through the branch record, between two
// documents and within one: what a record carries and drops, how pictures
// are added once, where free drawings land, and that a damaged record
// changes nothing.

#include "BranchRecordSource.h"
#include "CKQBranchRecord.h"
#include "CKQGridKernel.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVFRasterImageManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CQKArch.h"
#include "CQKClipboardController.h"
#include "CQKNotificationMessage.h"
#include "CraftedPictures.h"
#include "GYPictureLimits.h"
#include "ClipboardFormats.h"
#include "IKJTreeItem.h"
#include "IKQApplicationPictures.h"
#include "IKQBranch.h"
#include "IKQRelation.h"
#include "IQKClipboardController.h"
#include "KQMapStyleAttribs.h"
#include "KQMemoryPasteboard.h"
#include "KQTempRTS.h"
#include "IQKRichTextService.h"
#include "KQRelationManager.h"
#include "PageDocumentFixture.h"
#include "QKDContext.h"
#include "QKDShapeDrawing.h"
#include "QKDStyle.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKDVectorDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace map_clipboard_test {

using Controller = CKQVozuDevViewController;

using branch_record_source::Bitmap;
using branch_record_source::PictureDocument;

// The window's answer to which pane has the focus.
class FocusedPane : public CQKListener {
public:
    int pane = 0;
    QKLong OnNotify(CQKBroadcaster const*, CQKNotification* n) override
    {
        auto* question = QKRttiCast<CQKNotificationMessage>(n);
        if (question == nullptr || question->GetID() != Controller::kAskFocusedPane)
            return 0;
        question->SetSecond(pane);
        return 1;
    }
};

// A clipboard that cannot be written.
class LockedClipboard : public CQKClipboardController {
public:
    using CQKClipboardController::CQKClipboardController;
    bool Open(OpenMode mode) override { return mode == kOpenRead && CQKClipboardController::Open(mode); }
};

// One page of a document with its controller.
struct Page {
    explicit Page(PictureDocument& document, IQKClipboardController* clipboard) : doc(document)
    {
        id = doc.NewPage();
        controller = doc.Views().GetController(id);
        controller->SetClipboardController(clipboard);
        central = Pos(doc.NewTopic(id));
        Map()->AddListener(&focus);
    }
    ~Page() { Map()->RemoveListener(&focus); }
    IKQBranchPos* Pos(CKJTask* task) const { return doc.Branches()->GetBranchPos(task->GetTreeItemMasterIn()); }
    IKQBranchPos* Sub(IKQBranchPos* parent, std::wstring const& name)
    {
        IKQBranchPos* made = nullptr;
        doc.Edit([&] {
            made = doc.Branches()->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
            made->GetBranch()->GetTask()->SetName(name);
        });
        return made;
    }
    CKQVozuDevDrawManager* Map() const { return controller->GetVozuDevDrawManager(); }
    CKQTopicDrawing* Drawing(IKQBranchPos* position) const
    {
        return dynamic_cast<CKQTopicDrawing*>(controller->FindDrawingByBranchPos(position));
    }
    void Select(std::vector<CQKDDrawing*> const& drawings)
    {
        doc.Undo().BeginGroup(nullptr);
        Map()->ClearSelection();
        for (CQKDDrawing* drawing : drawings)
            Map()->SelectDrawing(drawing);
        doc.Undo().EndGroup();
    }
    void SelectTopics(std::vector<IKQBranchPos*> const& topics)
    {
        std::vector<CQKDDrawing*> drawings;
        for (IKQBranchPos* topic : topics)
            drawings.push_back(Drawing(topic));
        Select(drawings);
    }
    IKQRelationManager* Relations() const
    {
        return static_cast<IKQRelationManager*>(
            doc.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
    }
    IKQRelation* Relate(IKQBranchPos* from, IKQBranchPos* to)
    {
        IKQRelation* relation = nullptr;
        doc.Edit([&] { relation = Relations()->NewRelation(from->GetBranch(), to->GetBranch()); });
        return relation;
    }
    // The manager lists a relation under both its topics.
    std::size_t RelationCount() const
    {
        std::set<IKQRelation*> relations;
        for (auto it = Relations()->CreateIterator(); !it.IsEnd(); ++it)
            relations.insert(*it);
        return relations.size();
    }
    std::size_t TopicCount() const { return doc.Branches()->GetAllPageBranches(doc.Page(id)).size(); }
    std::vector<std::wstring> ChildNames(IKQBranchPos* parent) const
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < parent->GetSubBranchPosCount(); ++i)
            names.push_back(parent->GetSubBranchPos(i)->GetBranch()->GetTask()->GetName());
        return names;
    }
    // A free drawing made as the draw manager makes one.
    CQKDDrawing* FreePicture(int width, int height, unsigned char shade, TQKPoint<double> origin)
    {
        std::vector<CQKDDrawing*> before = controller->SelectedDrawings();
        controller->PasteBitmap(std::shared_ptr<GYBMContext>(Bitmap(width, height, shade)), &origin, nullptr, true,
                                false);
        std::vector<CQKDDrawing*> const now = controller->SelectedDrawings();
        return now.empty() ? nullptr : now.front();
    }
    // The bytes of a record of the selection.
    std::vector<unsigned char> Record()
    {
        CQKArch out(nullptr, 0, CQKArch::smStore);
        std::wstring text;
        std::wstring rtf;
        controller->CollectAllCopyData(controller->SelectedDrawings(), &out, nullptr, text, rtf);
        auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
        return std::vector<unsigned char>(bytes, bytes + out.Tell());
    }
    bool Paste(std::vector<unsigned char> bytes, IKQBranchPos* target, TQKPoint<double> const* point = nullptr,
               bool reuse = false)
    {
        CQKArch in(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
        std::vector<CQKDDrawing*> pasted;
        bool const done = controller->PasteBranchesInTreeItem(&in, point, target->GetTreeItem(), pasted, reuse);
        lastPasted = pasted;
        return done;
    }

    PictureDocument& doc;
    int id = 0;
    Controller* controller = nullptr;
    IKQBranchPos* central = nullptr;
    FocusedPane focus;
    std::vector<CQKDDrawing*> lastPasted;
};

class ClipboardTest : public ::testing::Test {
protected:
    // Names are compared as the plain service keeps them, whatever service
    // an earlier test left installed.
    ClipboardTest()
    {
        RegisterClipboardFormats();
        IQKRichTextService::SetFactory(nullptr);
        CKQTempRTS::ClearPool();
    }
    ~ClipboardTest() override
    {
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(nullptr);
    }
    KQMemoryPasteboard pasteboard;
    CQKClipboardController clipboard{pasteboard};
    PictureDocument sourceDoc;
    PictureDocument targetDoc;
    Page source{sourceDoc, &clipboard};
    Page target{targetDoc, &clipboard};
};

// A main topic with two sub-topics related to each other and to an outside
// topic: the copy takes the three once (the sub-topic selected with its
// parent is not written twice) and the inner relation only.
TEST_F(ClipboardTest, ACopiedSubTreeComesOnceWithItsInnerRelationOnly)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    IKQBranchPos* first = source.Sub(main, L"First");
    IKQBranchPos* second = source.Sub(main, L"Second");
    IKQBranchPos* outside = source.Sub(source.central, L"Outside");
    source.Relate(first, second);
    source.Relate(second, outside);
    source.SelectTopics({main, first});
    std::vector<unsigned char> const record = source.Record();

    IKQBranchPos* destination = target.Sub(target.central, L"Here");
    std::size_t const topics = target.TopicCount();
    std::size_t const steps = targetDoc.Undo().GetUndoCount();
    ASSERT_TRUE(target.Paste(record, destination));
    EXPECT_EQ(target.TopicCount(), topics + 3);
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps + 1);
    ASSERT_EQ(target.ChildNames(destination), std::vector<std::wstring>{L"Main"});
    EXPECT_EQ(target.ChildNames(destination->GetSubBranchPos(0)), (std::vector<std::wstring>{L"First", L"Second"}));
    EXPECT_EQ(target.RelationCount(), 1u);
    // The pasted topics, and only they, are what the paste answers.
    EXPECT_EQ(target.lastPasted.size(), 3u);

    targetDoc.Undo().Undo();
    EXPECT_EQ(target.TopicCount(), topics);
    EXPECT_EQ(target.RelationCount(), 0u);
}

// A record with every section filled, into another document: the topics,
// the relation, each picture once, the shape attached to its topic at the
// same offset, the free picture with the first copied topic.
TEST_F(ClipboardTest, AFullRecordBringsEverySectionIntoAnotherDocument)
{
    branch_record_source::RichPage rich(sourceDoc);
    rich.Fill();
    ASSERT_NE(rich.shape, nullptr);
    ASSERT_NE(rich.picture, nullptr);
    TQKPoint<double> const shapeFromTopic(rich.shape->GetOrigin().x - rich.second->GetPos().x,
                                          rich.shape->GetOrigin().y - rich.second->GetPos().y);
    std::vector<unsigned char> const record = rich.Record();

    std::size_t const topicPictures = targetDoc.GetTopicPictures()->GetCount();
    std::size_t const backgrounds = targetDoc.GetBackgroundPictures()->GetCount();
    ASSERT_TRUE(target.Paste(record, target.central));
    EXPECT_EQ(target.RelationCount(), 1u);
    EXPECT_EQ(targetDoc.GetTopicPictures()->GetCount(), topicPictures + 1);
    EXPECT_EQ(targetDoc.GetBackgroundPictures()->GetCount(), backgrounds + 1);
    ASSERT_EQ(target.ChildNames(target.central), std::vector<std::wstring>{L"Main"});
    IKQBranchPos* main = target.central->GetSubBranchPos(0);
    ASSERT_EQ(target.ChildNames(main), (std::vector<std::wstring>{L"First", L"Second"}));
    IKQBranchPos* second = main->GetSubBranchPos(1);
    auto const& attached = target.controller->Data()->m_attachedDrawings;
    auto const found = attached.find(second);
    ASSERT_NE(found, attached.end());
    ASSERT_EQ(found->second.first.size(), 1u);
    auto* shape = dynamic_cast<CQKDDrawing*>(found->second.first.front());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(TQKPoint<double>(shape->GetOrigin().x - second->GetPos().x, shape->GetOrigin().y - second->GetPos().y),
              shapeFromTopic);
    EXPECT_EQ(target.Drawing(main->GetSubBranchPos(0))->iGetImageID(), 10000 + static_cast<int>(topicPictures));
    // Topics first, then the free drawings: the shape and the picture.
    EXPECT_EQ(target.lastPasted.size(), 5u);
}

// A paste of hundreds of topics asks the page for no repaint topic by topic
// and repaints it whole at its end: the page takes repaints again after it,
// and a page its caller locked stays locked.
TEST_F(ClipboardTest, ABigPasteLeavesThePageTakingRepaintsAsItFoundIt)
{
    auto* task = dynamic_cast<CKJTask*>(source.central->GetBranch()->GetTask());
    ASSERT_NE(task, nullptr);
    std::vector<CKJTask*> const made = sourceDoc.AddTree(task, 3, 99);
    ASSERT_EQ(made.size(), 300u);
    source.SelectTopics({source.central});
    std::vector<unsigned char> const record = source.Record();

    std::size_t const before = target.TopicCount();
    ASSERT_TRUE(target.Paste(record, target.central));
    EXPECT_EQ(target.TopicCount(), before + 301);
    EXPECT_FALSE(target.Map()->IsUpdateLocked());
    for (CQKDDrawing* drawing : target.lastPasted)
        EXPECT_TRUE(drawing->IsVisible());

    target.Map()->LockUpdate();
    ASSERT_TRUE(target.Paste(record, target.central));
    EXPECT_EQ(target.TopicCount(), before + 2 * 301);
    EXPECT_TRUE(target.Map()->IsUpdateLocked());
    target.Map()->UnlockUpdate();
}

// A record cut short or with a count bit flipped anywhere pastes nothing:
// no topic, no relation, no picture, no undo step.
TEST_F(ClipboardTest, ADamagedRecordChangesNothing)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    IKQBranchPos* first = source.Sub(main, L"First");
    IKQBranchPos* second = source.Sub(main, L"Second");
    source.Relate(first, second);
    sourceDoc.Edit([&] {
        int const id = sourceDoc.GetTopicPictures()->AddNewImage(Bitmap(4, 3, 0x40).release());
        first->GetBranch()->SetImageID(id, false);
    });
    source.FreePicture(20, 10, 0x80, {300.0, 300.0});
    std::vector<CQKDDrawing*> selection{source.Drawing(main)};
    selection.push_back(source.controller->SelectedDrawings().front());
    source.Select(selection);
    std::vector<unsigned char> const record = source.Record();
    ASSERT_GT(record.size(), 100u);

    std::size_t const topics = target.TopicCount();
    std::size_t const steps = targetDoc.Undo().GetUndoCount();
    auto expectUnchanged = [&](std::vector<unsigned char> const& damaged, std::size_t where) {
        EXPECT_FALSE(target.Paste(damaged, target.central)) << where;
        EXPECT_EQ(target.TopicCount(), topics) << where;
        EXPECT_EQ(target.RelationCount(), 0u) << where;
        EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps) << where;
        EXPECT_TRUE(target.lastPasted.empty()) << where;
    };
    std::size_t const stride = std::max<std::size_t>(1, record.size() / 97);
    for (std::size_t cut = 0; cut < record.size(); cut += stride)
        expectUnchanged(std::vector<unsigned char>(record.begin(), record.begin() + cut), cut);
    expectUnchanged(std::vector<unsigned char>(record.begin(), record.end() - 1), record.size() - 1);
    // A huge count in the tail: the last bytes are the raster section's.
    for (std::size_t back : {4u, 8u, 40u}) {
        std::vector<unsigned char> damaged = record;
        std::fill_n(damaged.end() - back, 4, 0x7F);
        if (!target.Paste(damaged, target.central))
            expectUnchanged(damaged, back);
        else
            targetDoc.Undo().Undo();
    }
    // The whole record still pastes.
    EXPECT_TRUE(target.Paste(record, target.central));
    EXPECT_EQ(target.TopicCount(), topics + 3);
}

// IDs in the record's sections that name nothing pasted are skipped: a
// relation naming two topics of the target is not made.
TEST_F(ClipboardTest, AnIDThePastesMapsLackIsNeverUsedAsRead)
{
    // The target's topics get IDs that no object of the copy had in the
    // source, so that no map may hold them.
    for (int n = 0; n < 10; ++n)
        target.Sub(target.central, L"Pad");
    IKQBranchPos* a = target.Sub(target.central, L"A");
    IKQBranchPos* b = target.Sub(target.central, L"B");
    IKQBranchPos* copied = source.Sub(source.central, L"Copied");
    ASSERT_LT(copied->GetTreeItem()->GetID() + 20, a->GetTreeItem()->GetID());
    source.SelectTopics({copied});
    // The record's streams as our writer makes them, then a tail that names
    // the target's own topics.
    CQKArch out(nullptr, 0, CQKArch::smStore);
    std::vector<int> items{static_cast<int>(copied->GetTreeItem()->GetID())};
    sourceDoc.GetKernel()->GetObjectManager()->Copy(&out, items);
    source.controller->GetDrawKernel()->GetObjectManager()->Copy(&out, {});
    source.controller->GetGridKernel()->GetObjectManager()->Copy(&out, {});
    CKQBranchRecord tail;
    int const aItem = static_cast<int>(a->GetTreeItem()->GetID());
    int const bItem = static_cast<int>(b->GetTreeItem()->GetID());
    tail.relations.push_back({0, aItem, bItem});
    tail.plainTopics = {aItem, bItem};
    tail.offsets.push_back({aItem, 500.0, 500.0});
    tail.imageSizes.push_back({aItem, 77.0, 77.0});
    tail.Write(&out);
    auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
    std::vector<unsigned char> const record(bytes, bytes + out.Tell());

    TQKPoint<double> const point(100.0, 100.0);
    ASSERT_TRUE(target.Paste(record, target.central, &point));
    EXPECT_EQ(target.RelationCount(), 0u);
    EXPECT_NE(a->GetPos(), TQKPoint<double>(600.0, 600.0)) << "moved by an offset meant for a pasted topic";
    EXPECT_EQ(a->GetBranch()->GetImageSize(), TQKSize<double>(0.0, 0.0));
    EXPECT_TRUE(target.lastPasted.empty());
}

// Pictures: a paste into the document copied from adds none while they are
// unchanged; into another document each once, and with the cache none
// again; after a source picture changed, that one and every later one.
TEST_F(ClipboardTest, PicturesAreAddedOnceAndAgainOnlyFromTheFirstChangedOne)
{
    std::vector<IKQBranchPos*> shown;
    std::vector<int> ids;
    for (unsigned char shade : {0x10, 0x20, 0x30}) {
        IKQBranchPos* topic = source.Sub(source.central, L"Pictured");
        sourceDoc.Edit([&] {
            ids.push_back(sourceDoc.GetTopicPictures()->AddNewImage(Bitmap(3, 3, shade).release()));
            topic->GetBranch()->SetImageID(ids.back(), false);
        });
        shown.push_back(topic);
    }
    source.SelectTopics(shown);
    source.controller->DoCopy();
    auto pictureCount = [](PictureDocument& doc) { return doc.GetTopicPictures()->GetCount(); };

    std::size_t const sourcePictures = pictureCount(sourceDoc);
    source.SelectTopics({});
    source.controller->DoPaste();
    EXPECT_EQ(pictureCount(sourceDoc), sourcePictures);

    std::size_t const targetPictures = pictureCount(targetDoc);
    target.controller->DoPaste();
    EXPECT_EQ(pictureCount(targetDoc), targetPictures + 3);
    target.SelectTopics({});
    target.controller->DoPaste();
    EXPECT_EQ(pictureCount(targetDoc), targetPictures + 3) << "the cache stands in";

    // A free picture pasted under the same clipboard content does not make
    // the next branch paste take the cache for its own.
    source.SelectTopics(shown);
    source.controller->DoCopy();
    PictureDocument thirdDoc;
    Page third(thirdDoc, &clipboard);
    third.controller->PasteBitmap(std::shared_ptr<GYBMContext>(Bitmap(2, 2, 0x11)), nullptr, nullptr, true, false);
    std::size_t const thirdPictures = pictureCount(thirdDoc);
    third.SelectTopics({});
    third.controller->DoPaste();
    EXPECT_EQ(pictureCount(thirdDoc), thirdPictures + 3);

    // After a new copy the second picture changes in the source: it and
    // the third come anew, the first is still the document's.
    source.SelectTopics(shown);
    source.controller->DoCopy();
    sourceDoc.GetTopicPictures()->DeleteImage(ids[1]);
    sourceDoc.GetTopicPictures()->AddNewImage(ids[1], Bitmap(3, 3, 0x55).release());
    std::size_t const before = pictureCount(sourceDoc);
    source.SelectTopics({});
    source.controller->DoPaste();
    EXPECT_EQ(pictureCount(sourceDoc), before + 2);
}

// Free drawings alone: their centre lands on the point, or on the view's
// centre, cascading by 10 when the same content is pasted again.
TEST_F(ClipboardTest, FreeDrawingsAloneCentreOnThePointOrCascade)
{
    CQKDDrawing* picture = source.FreePicture(40, 20, 0x90, {100.0, 100.0});
    ASSERT_NE(picture, nullptr);
    source.Select({picture});
    source.controller->DoCopy();

    auto centreOf = [](CQKDDrawing* drawing) {
        return TQKRect<double>(drawing->GetGlobalOrigin(), drawing->GetSize()).Centre();
    };
    target.controller->SetPastePoint(TQKPoint<double>(500.0, 400.0));
    target.controller->DoPaste();
    ASSERT_EQ(target.controller->SelectedDrawings().size(), 1u);
    EXPECT_EQ(centreOf(target.controller->SelectedDrawings().front()), TQKPoint<double>(500.0, 400.0));

    target.controller->SetPastePoint(std::nullopt);
    std::vector<TQKPoint<double>> centres;
    for (int n = 0; n < 3; ++n) {
        target.SelectTopics({});
        target.controller->DoPaste();
        ASSERT_EQ(target.controller->SelectedDrawings().size(), 1u);
        centres.push_back(centreOf(target.controller->SelectedDrawings().front()));
    }
    EXPECT_EQ(centres[1].x - centres[0].x, 10.0);
    EXPECT_EQ(centres[2].y - centres[0].y, 20.0);
}

// Into the page's root, callouts become plain topics.
TEST_F(ClipboardTest, CalloutsPastedIntoThePageRootBecomePlainTopics)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    IKQBranchPos* callout = nullptr;
    sourceDoc.Edit([&] {
        callout = sourceDoc.Branches()->CreateBranchPosForCallout(main, 0.0, 0.0, true, nullptr);
        callout->GetBranch()->SetCallout(true);
    });
    source.SelectTopics({callout});
    std::vector<unsigned char> const record = source.Record();
    IKQBranchPos* root = target.central->GetParent();
    std::size_t const topics = target.TopicCount();
    ASSERT_TRUE(target.Paste(record, root));
    ASSERT_EQ(target.TopicCount(), topics + 1);
    ASSERT_EQ(root->GetSubBranchPosCount(), 2);
    EXPECT_FALSE(root->GetSubBranchPos(1)->GetBranch()->IsCallout());
}

// Copy offers the record with a picture from the map, with the outline text
// from the outline, never rich text; paste prefers the record to text.
TEST_F(ClipboardTest, CopyOffersByPaneAndPastePrefersTheRecord)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    IKQBranchPos* noted = source.Sub(main, L"Noted");
    source.Sub(main, L"Last");
    sourceDoc.Edit([&] { noted->GetBranch()->GetTask()->SetNote(L"A note"); });
    source.SelectTopics({main});

    source.focus.pane = Controller::kPaneMap;
    ASSERT_TRUE(source.controller->DoCopy());
    EXPECT_TRUE(clipboard.IsFormatAvailable(cbdf_id_CBF_KQ_BRANCH));
    EXPECT_TRUE(clipboard.IsFormatAvailable(cbdf_id_QK_IMAGE));
    EXPECT_FALSE(clipboard.IsFormatAvailable(cbdf_id_QK_UNICODE_STRING));
    EXPECT_FALSE(clipboard.IsFormatAvailable(cbdf_id_QK_RTF_TEXT));

    source.focus.pane = Controller::kPaneOutline;
    ASSERT_TRUE(source.controller->DoCopy());
    EXPECT_TRUE(clipboard.IsFormatAvailable(cbdf_id_CBF_KQ_BRANCH));
    EXPECT_FALSE(clipboard.IsFormatAvailable(cbdf_id_QK_IMAGE));
    EXPECT_FALSE(clipboard.IsFormatAvailable(cbdf_id_QK_RTF_TEXT));
    EXPECT_EQ(clipboard.GetText().value_or(L""), L"Main\r\n\tNoted\r\n\tA note\r\n\tLast\r\n");

    std::size_t const topics = target.TopicCount();
    target.SelectTopics({target.central});
    target.controller->DoPaste();
    EXPECT_EQ(target.TopicCount(), topics + 3) << "the record, not a topic of the text";
}

// The picture beside a copy has the copied things' size, fitted within
// 4,096 pixels a side.
TEST_F(ClipboardTest, TheCopysPictureFitsWithin4096Pixels)
{
    CQKDDrawing* near = source.FreePicture(20, 20, 0x20, {0.0, 0.0});
    CQKDDrawing* far = source.FreePicture(20, 20, 0x20, {9000.0, 100.0});
    source.Select({near, far});
    source.focus.pane = Controller::kPaneMap;
    ASSERT_TRUE(source.controller->DoCopy());
    GYBMContext* picture = nullptr;
    ASSERT_TRUE(clipboard.GetBitmap(&picture));
    std::unique_ptr<GYBMContext> owned(picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 4096);
    EXPECT_LT(picture->GetHeight(), 100);
}

// Copying leaves the page as it was: the style copies made for the record
// go again, so the page saves the same bytes and has no new undo step.
TEST_F(ClipboardTest, CopyingChangesNeitherThePagesBytesNorItsUndo)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    source.SelectTopics({main});
    auto pageBytes = [&] {
        CQKArch out(nullptr, 0, CQKArch::smStore);
        source.controller->GetDrawKernel()->GetObjectManager()->Serialize(&out);
        auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
        return std::vector<unsigned char>(bytes, bytes + out.Tell());
    };
    std::vector<unsigned char> const before = pageBytes();
    std::size_t const steps = sourceDoc.Undo().GetUndoCount();
    ASSERT_TRUE(source.controller->DoCopy());
    EXPECT_EQ(pageBytes(), before);
    EXPECT_EQ(sourceDoc.Undo().GetUndoCount(), steps);
}

// Cut is one undo step, and deletes nothing when the copy did not reach
// the clipboard.
TEST_F(ClipboardTest, CutIsOneStepAndDeletesOnlyWhatWasCopied)
{
    IKQBranchPos* main = source.Sub(source.central, L"Main");
    source.Sub(main, L"Below");
    std::size_t const topics = source.TopicCount();

    LockedClipboard locked(pasteboard);
    source.controller->SetClipboardController(&locked);
    source.SelectTopics({main});
    source.controller->DoCut();
    EXPECT_EQ(source.TopicCount(), topics);

    source.controller->SetClipboardController(&clipboard);
    source.SelectTopics({main});
    std::size_t const steps = sourceDoc.Undo().GetUndoCount();
    source.controller->DoCut();
    EXPECT_EQ(source.TopicCount(), topics - 2);
    EXPECT_EQ(sourceDoc.Undo().GetUndoCount(), steps + 1);
    sourceDoc.Undo().Undo();
    EXPECT_EQ(source.TopicCount(), topics);
}

// Enablers: copy and cut need a selection that starts with no relation,
// cut not the central topic alone; paste takes no relation first.
TEST_F(ClipboardTest, Enablers)
{
    IKQBranchPos* a = source.Sub(source.central, L"A");
    IKQBranchPos* b = source.Sub(source.central, L"B");
    IKQRelation* relation = source.Relate(a, b);
    CKQRelationDrawing* drawing =
        source.controller->GetRelationDrawing(relation->FindRelationPosByPage(sourceDoc.Page(source.id)));
    ASSERT_NE(drawing, nullptr);
    struct Case {
        std::vector<CQKDDrawing*> selection;
        bool copy, cut, paste;
    } const cases[] = {
        {{}, false, false, true},
        {{drawing}, false, false, false},
        {{source.Drawing(source.central)}, true, false, true},
        {{source.Drawing(a), drawing}, true, true, true},
    };
    for (Case const& c : cases) {
        source.Select(c.selection);
        EXPECT_EQ(source.controller->CanCopy(), c.copy);
        EXPECT_EQ(source.controller->CanCut(), c.cut);
        EXPECT_EQ(source.controller->CanPaste(), c.paste);
    }
    pasteboard.Write({});
    EXPECT_FALSE(source.controller->CanPaste(0));
    clipboard.Open(IQKClipboardController::kOpenWrite);
    clipboard.PutBitmap(*Bitmap(2, 2, 0x10));
    clipboard.Close();
    EXPECT_TRUE(source.controller->CanPaste(0));
    EXPECT_FALSE(source.controller->CanPaste(1)) << "the outline takes no picture";
}

// Text: one topic of all its lines, cut at 64,000 characters, never inside
// a surrogate pair.
TEST_F(ClipboardTest, PastedTextMakesOneTopicOfAtMost64000Characters)
{
    struct Case {
        std::wstring text;
        std::size_t kept;
        bool throughClipboard;  // a lone surrogate is no text a clipboard carries
    } const cases[] = {
        {L"one\r\ntwo", 8, true},
        {std::wstring(70000, L'x'), 64000, true},
        {std::wstring(63999, L'x') + std::wstring(1, wchar_t(0xD83D)) + std::wstring(10, L'y'), 63999, false},
    };
    // Rich text beyond 64,000 characters keeps the first 64,000.
    std::string const rtf = "{\\rtf1\\ansi " + std::string(70000, 'r') + "}";
    clipboard.Open(IQKClipboardController::kOpenWrite);
    clipboard.PutRichText(rtf, std::wstring(70000, L'r'));
    clipboard.Close();
    target.SelectTopics({target.central});
    target.controller->DoPaste();
    IKQBranchPos* rich = target.central->GetSubBranchPos(target.central->GetSubBranchPosCount() - 1);
    CKQTempRTS service;
    service->SetText(rich->GetBranch()->GetTask()->GetName());
    std::wstring plain = service->GetText(false);
    while (!plain.empty() && (plain.back() == L'\n' || plain.back() == L'\r'))
        plain.pop_back();
    EXPECT_EQ(plain, std::wstring(64000, L'r'));

    for (Case const& c : cases) {
        EXPECT_EQ(Controller::CutPastedText(c.text).size(), c.kept);
        if (!c.throughClipboard)
            continue;
        clipboard.Open(IQKClipboardController::kOpenWrite);
        clipboard.PutUnicodeString(c.text.c_str());
        clipboard.Close();
        target.SelectTopics({target.central});
        std::size_t const topics = target.TopicCount();
        target.controller->DoPaste();
        ASSERT_EQ(target.TopicCount(), topics + 1);
        IKQBranchPos* made = target.central->GetSubBranchPos(target.central->GetSubBranchPosCount() - 1);
        EXPECT_EQ(made->GetBranch()->GetTask()->GetName().size(), std::min(c.kept, c.text.size()));
    }
}

// A picture pasted three times without a point cascades by 10 from the
// view's centre; a large one starts at 300 a side at most.
TEST_F(ClipboardTest, PastedPicturesCascadeAndShrinkTo300)
{
    clipboard.Open(IQKClipboardController::kOpenWrite);
    clipboard.PutBitmap(*Bitmap(600, 400, 0x33));
    clipboard.Close();
    std::vector<TQKRect<double>> placed;
    for (int n = 0; n < 3; ++n) {
        target.SelectTopics({});
        target.controller->DoPaste();
        ASSERT_EQ(target.controller->SelectedDrawings().size(), 1u);
        CQKDDrawing* picture = target.controller->SelectedDrawings().front();
        placed.emplace_back(picture->GetGlobalOrigin(), picture->GetSize());
    }
    EXPECT_EQ(placed[0].Size(), TQKSize<double>(300.0, 200.0));
    EXPECT_EQ(placed[1].left - placed[0].left, 10.0);
    EXPECT_EQ(placed[2].top - placed[0].top, 20.0);
}

}  // namespace map_clipboard_test

namespace map_clipboard_test {

// Insert Picture on free space: a 600 by 400 picture starts at 300 by 200,
// centred in the view, in one undo step; a file that is no picture inserts
// nothing.
TEST_F(ClipboardTest, AnInsertedPictureIsShrunkAndCentredInOneStep)
{
    std::filesystem::path const folder = std::filesystem::temp_directory_path() / "ventomap-insert-picture";
    std::filesystem::create_directories(folder);
    std::filesystem::path const file = folder / "wide.png";
    ASSERT_TRUE(Bitmap(600, 400, 0x44)->SaveToFile(file.wstring().c_str(), GYGFT_UNKNOWN, 1.0));
    std::filesystem::path const text = folder / "not-a-picture.png";
    std::ofstream(text) << "no picture";

    target.SelectTopics({});
    std::size_t const steps = targetDoc.Undo().GetUndoCount();
    EXPECT_FALSE(target.controller->DoImportGraphicFile(text.wstring(), false));
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps);
    ASSERT_TRUE(target.controller->DoImportGraphicFile(file.wstring(), false));
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps + 1);
    ASSERT_EQ(target.controller->SelectedDrawings().size(), 1u);
    CQKDDrawing* picture = target.controller->SelectedDrawings().front();
    TQKRect<double> const placed(picture->GetGlobalOrigin(), picture->GetSize());
    EXPECT_EQ(placed.Size(), TQKSize<double>(300.0, 200.0));
    CKQVozuDevDrawManager* map = target.Map();
    TQKRect<double> const frame = map->GetFrame();
    TQKPoint<double> const scroll = map->GetScrollPos();
    EXPECT_EQ(placed.Centre(), TQKPoint<double>((scroll.x + frame.Width() / 2) / map->GetZoomX(),
                                                (scroll.y + frame.Height() / 2) / map->GetZoomY()));
    std::filesystem::remove_all(folder);
}

}  // namespace map_clipboard_test

namespace map_clipboard_test {

namespace {

// The integer a topic's own style holds for the attribute; -1 without one.
int OwnInteger(CKQTopicDrawing* drawing, EKQMapStyleAttrib id)
{
    CQKDStyle* own = drawing->GetCustomStyle();
    auto* attrib = own != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(own->GetAttribIn(KQAttrib(id), true, false))
                                  : nullptr;
    return attrib != nullptr ? attrib->Value().AsInteger() : -1;
}

// The application's clipart: one picture, ID 3.
class OneClipart : public IKQApplicationPictures {
public:
    static constexpr int kID = 3;
    GYBMContext* GetClipartImage(int id) override { return id == kID ? m_picture.get() : nullptr; }
    GYBMContext* GetSymbolImage(int) override { return nullptr; }

private:
    std::unique_ptr<GYBMContext> m_picture = Bitmap(40, 30, 0x66);
};

}  // namespace

// A picture dropped on a topic goes where the part under the point says:
// the sides put it beside the text, the body makes it the shape's
// background, the outer band a picture sub-topic (when the drop allows),
// no point the topic's picture; each one undo step.
TEST_F(ClipboardTest, APictureDroppedOnATopicGoesWhereTheAreaUnderThePointSays)
{
    enum class Goes { Beside, Background, SubTopic, Picture };
    struct Case {
        double x, y;  // of the topic's size
        bool asSubTopic;
        int area;
        Goes goes;
        int side;  // attribute 289 for Beside
    } const cases[] = {
        {0.2, 0.5, true, 3, Goes::Beside, 0},      {0.8, 0.5, true, 4, Goes::Beside, 1},
        {0.5, 0.3, true, 5, Goes::Beside, 2},      {0.5, 0.7, true, 6, Goes::Beside, 3},
        {0.1, 0.1, true, 2, Goes::Background, -1}, {0.02, 0.5, true, 1, Goes::SubTopic, -1},
        {0.02, 0.5, false, 1, Goes::Picture, -1},  {-1.0, -1.0, true, 0, Goes::Picture, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.area);
        IKQBranchPos* topic = target.Sub(target.central, L"Dropped on");
        CKQTopicDrawing* drawing = target.Drawing(topic);
        ASSERT_NE(drawing, nullptr);
        TQKPoint<double> const origin = drawing->GetGlobalOrigin();
        TQKSize<double> const size = drawing->GetSize();
        TQKPoint<double> const relative(c.x * size.Width(), c.y * size.Height());
        TQKPoint<double> const point(origin.x + relative.x, origin.y + relative.y);
        bool const withPoint = c.x >= 0.0;
        if (withPoint) {
            ASSERT_EQ(drawing->GetHighlitedArea(relative), c.area);
        }
        std::size_t const steps = targetDoc.Undo().GetUndoCount();
        std::size_t const backgrounds = targetDoc.GetBackgroundPictures()->GetCount();
        int const subTopics = topic->GetSubBranchPosCount();
        target.controller->PasteBitmap(std::shared_ptr<GYBMContext>(Bitmap(8, 6, 0x70)), withPoint ? &point : nullptr,
                                       drawing, true, c.asSubTopic);
        EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps + 1);
        switch (c.goes) {
        case Goes::Beside:
            EXPECT_EQ(OwnInteger(drawing, kKQAttrImagePosition), c.side);
            EXPECT_TRUE(target.controller->IsBranchPosHasOwnStyleAttrib(topic, KQAttrib(kKQAttrImagePosition)));
            [[fallthrough]];
        case Goes::Picture:
            EXPECT_GE(topic->GetBranch()->GetImageID(), 10000);
            EXPECT_EQ(topic->GetSubBranchPosCount(), subTopics);
            break;
        case Goes::Background:
            ASSERT_EQ(targetDoc.GetBackgroundPictures()->GetCount(), backgrounds + 1);
            EXPECT_GE(drawing->iGetBGImageID(), 0);
            EXPECT_EQ(OwnInteger(drawing, kKQAttrTopicShape), static_cast<int>(eShapeImage));
            EXPECT_EQ(topic->GetBranch()->GetImageID(), -1);
            break;
        case Goes::SubTopic: {
            ASSERT_EQ(topic->GetSubBranchPosCount(), subTopics + 1);
            IKQBranchPos* made = topic->GetSubBranchPos(subTopics);
            EXPECT_GE(made->GetBranch()->GetImageID(), 10000);
            EXPECT_TRUE(made->GetBranch()->GetTask()->GetName().empty());
            EXPECT_EQ(topic->GetBranch()->GetImageID(), -1);
            EXPECT_TRUE(target.controller->IsBranchPosHasOwnStyleAttrib(made, KQAttrib(kKQAttrTopicMargins)));
            targetDoc.Undo().Undo();
            EXPECT_EQ(topic->GetSubBranchPosCount(), subTopics) << "one step takes the sub-topic back";
            break;
        }
        }
    }
}

// A clipart item on the clipboard: with nothing selected a free picture of
// its own copy, with topics selected their picture by ID; an ID that names
// no picture or a record of another size changes nothing.
TEST_F(ClipboardTest, AClipartItemPastesAsAFreePictureOrIntoTheSelectedTopics)
{
    OneClipart clipart;
    target.Map()->SetApplicationPictures(&clipart);
    auto putClipart = [&](std::vector<unsigned char> const& bytes) {
        clipboard.Open(IQKClipboardController::kOpenWrite);
        clipboard.PutData(cbdf_id_CBF_KQ_CLIPART, bytes.data(), static_cast<unsigned long>(bytes.size()));
        clipboard.Close();
    };
    auto idBytes = [](std::int32_t id) {
        std::vector<unsigned char> bytes(sizeof(id));
        std::memcpy(bytes.data(), &id, sizeof(id));
        return bytes;
    };
    IKQBranchPos* topic = target.Sub(target.central, L"Clipart");
    target.SelectTopics({topic});
    std::size_t const steps = targetDoc.Undo().GetUndoCount();
    for (std::vector<unsigned char> const& refused :
         {idBytes(99), idBytes(-1), std::vector<unsigned char>{3, 0, 0}, std::vector<unsigned char>{3, 0, 0, 0, 0}}) {
        putClipart(refused);
        target.controller->DoPaste();
        EXPECT_EQ(topic->GetBranch()->GetImageID(), -1);
    }
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps);

    putClipart(idBytes(OneClipart::kID));
    target.controller->DoPaste();
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(topic->GetBranch()->GetImageID(), OneClipart::kID);
    EXPECT_EQ(topic->GetBranch()->GetImageSize(), target.Map()->CalcEmbeddedImageDim(OneClipart::kID));

    target.SelectTopics({});
    std::size_t const topicPictures = targetDoc.GetTopicPictures()->GetCount();
    target.controller->DoPaste();
    ASSERT_EQ(target.controller->SelectedDrawings().size(), 1u);
    CQKDDrawing* picture = target.controller->SelectedDrawings().front();
    EXPECT_FALSE(picture->IsKindOf(&class_CKQTopicDrawing));
    EXPECT_EQ(picture->GetSize(), TQKSize<double>(40.0, 30.0));
    EXPECT_EQ(targetDoc.GetTopicPictures()->GetCount(), topicPictures) << "the clipart stays the application's";
    target.Map()->SetApplicationPictures(nullptr);
}

}  // namespace map_clipboard_test

namespace map_clipboard_test {

// A picture whose file is small but whose pixels pass the drawing
// library's limit for one picture fails the record: nothing is pasted, no
// picture is added and no undo step is left.
TEST_F(ClipboardTest, ARecordWithAPictureBeyondTheLimitPastesNothing)
{
    IKQBranchPos* copied = source.Sub(source.central, L"Copied");
    CQKArch out(nullptr, 0, CQKArch::smStore);
    std::vector<int> const items{static_cast<int>(copied->GetTreeItem()->GetID())};
    sourceDoc.GetKernel()->GetObjectManager()->Copy(&out, items);
    source.controller->GetDrawKernel()->GetObjectManager()->Copy(&out, {});
    source.controller->GetGridKernel()->GetObjectManager()->Copy(&out, {});
    // The tail as our writer makes it, up to its six picture sections
    // (each an empty count), then a topic picture of 9,000 by 9,000.
    CQKArch tail(nullptr, 0, CQKArch::smStore);
    CKQBranchRecord().Write(&tail);
    constexpr QKULong kPictureSections = 6;
    out.Write(tail.GetMemoryFile()->GetBuffer(), tail.Tell() - kPictureSections * 4, IQKBaseFile::dtBytes);
    constexpr QKLong kSide = 9000;
    ASSERT_GT(std::int64_t{kSide} * kSide, kGYMaxDecodedPicturePixels);
    crafted_pictures::Bytes const png = crafted_pictures::BlankPng(kSide, kSide);
    out << static_cast<unsigned int>(1) << 10000 << kSide << kSide << static_cast<QKULong>(png.size());
    out.Write(png.data(), static_cast<QKULong>(png.size()), IQKBaseFile::dtBytes);
    for (QKULong section = 1; section < kPictureSections; ++section)
        out << static_cast<unsigned int>(0);
    auto const* bytes = static_cast<unsigned char const*>(out.GetMemoryFile()->GetBuffer());
    std::vector<unsigned char> const record(bytes, bytes + out.Tell());

    std::size_t const topics = target.TopicCount();
    std::size_t const pictures = targetDoc.GetTopicPictures()->GetCount();
    std::size_t const steps = targetDoc.Undo().GetUndoCount();
    EXPECT_FALSE(target.Paste(record, target.central));
    EXPECT_EQ(target.TopicCount(), topics);
    EXPECT_EQ(targetDoc.GetTopicPictures()->GetCount(), pictures);
    EXPECT_EQ(targetDoc.Undo().GetUndoCount(), steps);
    EXPECT_TRUE(target.lastPasted.empty());
}

}  // namespace map_clipboard_test

namespace map_clipboard_test {

// The cascade of pasted pictures is each page's: pastes in one page do not
// move the first paste of the same content in another.
TEST_F(ClipboardTest, ThePictureCascadeIsThePagesOwn)
{
    clipboard.Open(IQKClipboardController::kOpenWrite);
    clipboard.PutBitmap(*Bitmap(60, 40, 0x22));
    clipboard.Close();
    for (int n = 0; n < 2; ++n) {
        target.SelectTopics({});
        target.controller->DoPaste();
    }
    source.SelectTopics({});
    source.controller->DoPaste();
    ASSERT_EQ(source.controller->SelectedDrawings().size(), 1u);
    CQKDDrawing* picture = source.controller->SelectedDrawings().front();
    CKQVozuDevDrawManager* map = source.Map();
    TQKRect<double> const frame = map->GetFrame();
    TQKPoint<double> const scroll = map->GetScrollPos();
    EXPECT_EQ(TQKRect<double>(picture->GetGlobalOrigin(), picture->GetSize()).Centre(),
              TQKPoint<double>((scroll.x + frame.Width() / 2) / map->GetZoomX(),
                               (scroll.y + frame.Height() / 2) / map->GetZoomY()));
}

}  // namespace map_clipboard_test
