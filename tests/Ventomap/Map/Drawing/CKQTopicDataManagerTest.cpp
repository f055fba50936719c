/*
 * Checks the manager that sizes topics, links them to their drawings, keeps data per topic and
 * saves that data with the pictures. Two kernels take part: one holds the mind map's topics, the
 * other the drawings, and the manager's link between a branch position and a drawing joins them.
 * The fixture gives both sides the same picture lists, so an image ID means the same in each. The
 * tests reach the manager by direct calls, by kernel messages and events, through undo, and by
 * writing its bytes and reading them into a second manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ArchiveBytes.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDataManager.h"
#include "CQKRichTextService.h"
#include "CVJImageList.h"
#include "IKQTopicDataDocument.h"
#include "KQPresetItemType.h"
#include "MapDrawingFixture.h"
#include "MindMapFixture.h"

namespace {

using DSz = TQKSize<double>;

// The document as the topic data manager sees it: the map's kernel, the
// presets and the two picture lists.
class TopicDocumentStandIn : public IKQTopicDataDocument {
public:
    CQKKernel* GetTopicKernel() override { return kernel; }
    CKQStylePresetManager* GetTopicStylePresets() override { return presets; }
    CVJImageList* GetBackgroundPictures() override { return &backgrounds; }
    CVJImageList* GetTopicPictures() override { return &topicPictures; }
    bool IsOldPictureSaveFmt() const override { return false; }

    // The fixture sets the kernel before it creates a manager. The presets stay null except in the
    // test that asks for a default size.
    CQKKernel* kernel = nullptr;
    CKQStylePresetManager* presets = nullptr;
    CVJImageList backgrounds{true, 0};
    // The saved picture test relies on this 10000: it expects the IDs given to pictures read back
    // to be at least that.
    CVJImageList topicPictures{true, 10000};
};

GYBMContext* NewPicture(int width, int height)
{
    auto* picture = new GYBMContext;
    picture->Create(width, height, GYPF_ARGB_PREMULTIPLIED);
    return picture;
}

class TopicDataManagerTest : public kernel_test::MindMap {
protected:
    TopicDataManagerTest()
    {
        document.kernel = m_kernel.Kernel();
        // As the document makes it: inside an undo group, so it joins undo.
        m_kernel.Edit([&] { manager = std::make_unique<CKQTopicDataManager>(&document, &m_kernel.Undo()); });
        manager->Init();
        // The drawings must look up their images in the very lists the document hands to the
        // manager; otherwise an ID set on one side would name nothing on the other.
        draw.Manager()->SetEmbeddedImages(&document.topicPictures);
        draw.Manager()->SetBackgroundImages(&document.backgrounds);
        central = NewMap(&page);
    }

    // The drawing of a topic, linked to its position.
    CKQTopicDrawing* DrawingOf(CKJTask* task)
    {
        CKQTopicDrawing* drawing = nullptr;
        draw.Step([&] {
            drawing = draw.Manager()->CreateTopicDrawing();
            drawing->InitTopicDrawing(manager.get());
        });
        manager->SetBranchDrawingLink(Pos(task), drawing);
        return drawing;
    }

    // The answer comes back in the message itself, so the caller gets the message after the
    // broadcast and reads its size.
    CVJBranchSizeKernelMessage Ask(CKJTask* task, bool useDefault)
    {
        CVJBranchSizeKernelMessage message;
        message.m_pBranchPos = Pos(task);
        message.m_bUseDefaultSize = useDefault;
        m_kernel.Kernel()->GetMessager()->BroadcastKernelMessage(&message);
        return message;
    }

    maptest::Bytes SaveItem()
    {
        return archive_bytes::StoreBytes([this](CQKArch* archive) { manager->Serialize(archive); });
    }

    // A second manager over the same kernel reads the bytes.
    std::unique_ptr<CKQTopicDataManager> ReadItem(maptest::Bytes const& bytes, bool* ok = nullptr)
    {
        // The reader shares the document and thus its picture lists, so pictures it reads are
        // added beside those already there. It starts with no drawing links.
        auto reader = std::make_unique<CKQTopicDataManager>(&document, &m_kernel.Undo());
        archive_bytes::OwnedLoadArchive archive(bytes);
        reader->Serialize(archive.get());
        // The error state belongs to the archive, which is gone when this function returns, so it
        // is copied out here.
        if (ok != nullptr)
            *ok = !archive.get()->HasError();
        return reader;
    }

    FixedMetricServiceFactory metrics{7.0, 14.0};
    // Members are built in this order and destroyed in reverse. The undo manager must precede the
    // map that takes its address, and the topic data manager must follow the document it points
    // to.
    CQKStateUndoManager drawUndo;
    maptest::MapKernel draw{&drawUndo};
    TopicDocumentStandIn document;
    std::unique_ptr<CKQTopicDataManager> manager;
    CKJProject* page = nullptr;
    CKJTask* central = nullptr;
};

TEST_F(TopicDataManagerTest, LaysOutALinkedDrawingFromItsTopic)
{
    CKJTask* task = NewTask(central, L"abcd");
    // Numbering is switched off so that no number adds to the widths summed below.
    SetAutoNumbering(false);
    m_kernel.Edit([&] {
        Topic(task)->InsertSymbol(1, 0);
        Topic(task)->InsertSymbol(2, 1);
        Topic(task)->InsertSymbol(3, 2);
        Topic(task)->SetImageSize(DSz(30, 30), true);
    });
    CKQTopicDrawing* drawing = DrawingOf(task);
    DSz const size = manager->CalcTopicBounds(L"abcd", nullptr, drawing, nullptr);
    // Icons 64 x 20, picture 30 x 30, text 28 x 14; three paddings of 5.
    EXPECT_EQ(size, DSz(64 + 30 + 28 + 10 + 40, 30 + 40));
    CKQTopicDrawingFields const& props = drawing->TopicProps();
    EXPECT_EQ(props.m_szIcons, DSz(64, 20));
    EXPECT_EQ(props.m_szText, DSz(28, 14));
    // The total is 172 x 70, and a margin of 20 on every side leaves an inner rectangle from (20,
    // 20) to (152, 50). Text positions are relative to it: the text starts at 104 and ends at 104
    // + 28 = 132, the inner width, and is centred in height at (30 - 14) / 2 = 8.
    EXPECT_EQ(props.m_rcInner, TQKRect<double>(20, 20, 152, 50));
    EXPECT_EQ(props.m_ptText, TQKPoint<double>(64 + 5 + 30 + 5, 8));

    // Without a drawing: the text alone, wrapped at 227.
    EXPECT_EQ(manager->CalcTopicBounds(std::wstring(40, L'x'), nullptr, nullptr, nullptr), DSz(224 + 40, 28 + 40));
}

// A page being opened names each drawing's topic rather than having it
// looked up: what the topic adds (number, symbols, picture) is the same.
TEST_F(TopicDataManagerTest, ANamedTopicLaysOutAsTheLinkedOneDoes)
{
    // The middle cases add one thing at a time, so a failure points at the part that differs; the
    // last combines all three.
    struct Case {
        char const* what;
        bool numbered;
        int symbols;
        DSz picture;
    } const cases[] = {
        {"plain", false, 0, DSz(0, 0)},
        {"numbered", true, 0, DSz(0, 0)},
        {"symbols", false, 2, DSz(0, 0)},
        {"picture", false, 0, DSz(24, 18)},
        {"all", true, 3, DSz(24, 18)},
    };
    for (auto const& c : cases) {
        SetAutoNumbering(c.numbered);
        CKJTask* task = NewTask(central, L"abcd");
        m_kernel.Edit([&] {
            for (int i = 0; i < c.symbols; ++i)
                Topic(task)->InsertSymbol(i + 1, i);
            Topic(task)->SetImageSize(c.picture, true);
        });
        CKQTopicDrawing* drawing = DrawingOf(task);
        // The tuple holds copies of the fields. That matters because the second sizing writes into
        // the same drawing: with references, the comparison would only compare the fields with
        // themselves.
        auto const layout = [drawing] {
            CKQTopicDrawingFields const& p = drawing->TopicProps();
            return std::tuple(p.m_szIcons, p.m_szANum, p.m_sAutoNumber, p.m_rcInner, p.m_ptText, p.m_ptImage);
        };
        // With a null last argument the manager has to find the topic through the drawing's link;
        // the call below names it instead.
        DSz const looked = manager->CalcTopicBounds(L"abcd", nullptr, drawing, nullptr);
        auto const lookedLayout = layout();
        EXPECT_EQ(manager->CalcTopicBounds(L"abcd", nullptr, drawing, Pos(task)), looked) << c.what;
        EXPECT_TRUE(layout() == lookedLayout) << c.what;
    }
}

// Sizing a topic again keeps what did not change and rewrites what did:
// after each step the drawing sized all along holds the layout a new
// drawing is given.
TEST_F(TopicDataManagerTest, ResizingLeavesTheLayoutANewDrawingWouldHave)
{
    // The second step repeats the first, so nothing changes. The next four change the text, the
    // numbering, the symbols and the picture in turn, and the last two take several things away at
    // once.
    struct Sizing {
        wchar_t const* text;
        bool numbered;
        int symbols;
        DSz picture;
    } const steps[] = {
        {L"abcd", false, 0, DSz(0, 0)},       {L"abcd", false, 0, DSz(0, 0)},
        {L"abcdefgh", false, 0, DSz(0, 0)},   {L"abcdefgh", true, 0, DSz(0, 0)},
        {L"abcdefgh", true, 2, DSz(0, 0)},    {L"abcdefgh", true, 2, DSz(24, 18)},
        {L"ab", false, 1, DSz(24, 18)},       {L"abcd", false, 0, DSz(0, 0)},
    };
    CKJTask* task = NewTask(central, L"abcd");
    CKQTopicDrawing* kept = DrawingOf(task);
    auto const layout = [](CKQTopicDrawing* drawing) {
        CKQTopicDrawingFields const& p = drawing->TopicProps();
        return std::tuple(p.m_szIcons, p.m_szANum, p.m_szText, p.m_rcInner, p.m_ptANum, p.m_ptIcons, p.m_ptImage,
                          p.m_ptText, p.m_sAutoNumber);
    };
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        Sizing const& step = steps[n];
        SetAutoNumbering(step.numbered);
        m_kernel.Edit([&] {
            auto* topic = Topic(task);
            // The same task goes through all steps, so the symbols of the previous step have to go
            // before the new ones are inserted.
            while (topic->GetSymbolCount() > 0)
                topic->DeleteSymbolByIndex(0);
            for (int i = 0; i < step.symbols; ++i)
                topic->InsertSymbol(i + 1, i);
            topic->SetImageSize(step.picture, true);
        });
        // The topic must be named here: from the second step on, the link belongs to the fresh
        // drawing of the step before, and a lookup from the kept drawing would find no topic.
        DSz const size = manager->CalcTopicBounds(step.text, nullptr, kept, Pos(task));
        CKQTopicDrawing* fresh = DrawingOf(task);
        EXPECT_EQ(manager->CalcTopicBounds(step.text, nullptr, fresh, Pos(task)), size) << "step " << n;
        // Comparing with the fresh drawing catches a field that was kept although its input
        // changed, such as the icon size after the symbols have gone.
        EXPECT_TRUE(layout(kept) == layout(fresh)) << "step " << n;
        // Seven by fourteen a letter, on one line.
        EXPECT_EQ(kept->TopicProps().m_szText, DSz(7.0 * std::wcslen(step.text), 14)) << "step " << n;
    }
}

TEST_F(TopicDataManagerTest, AnswersTheKernelsSizeQuestion)
{
    CKJTask* task = NewTask(central, L"abcd");
    CKQTopicDrawing* drawing = DrawingOf(task);
    SetAutoNumbering(false);

    CVJBranchSizeKernelMessage const current = Ask(task, false);
    // Without the default flag, the answer must match sizing with the drawing and its own style.
    EXPECT_EQ(current.m_szSize, manager->CalcTopicBounds(L"abcd", drawing->GetStyle(false), drawing, nullptr));
    EXPECT_NE(manager->DataMap().count(Topic(task)), 0u);

    // The default size is the preset style's, drawing or not.
    CVJImageList shapes(true, 0);
    CKQStylePresetManager presets(&draw.kernel, &shapes);
    presets.InitDefaultPreset();
    document.presets = &presets;
    EKQPresetItem const item = KQPresetItemType::Of(Pos(task));
    EXPECT_EQ(item, eKQPresetLevel1);
    CQKDStyle* style = presets.GetCurrentPresetItemStyle(item);
    // A null style must stop the test here, because the comparison below would otherwise measure
    // something else than the preset.
    ASSERT_NE(style, nullptr);
    CVJBranchSizeKernelMessage const preset = Ask(task, true);
    EXPECT_EQ(preset.m_szSize, manager->CalcTopicBounds(L"abcd", style, nullptr, nullptr));

    // Another question is not this manager's.
    struct OtherQuestion : CVJBranchSizeKernelMessage {
        // The type still derives from the size message and only the code differs, so the manager
        // has to go by the code. It returns 0 and leaves the size as it was.
        OtherQuestion() { m_nCode = 4097; }
    } other;
    EXPECT_EQ(manager->QKOnKernelMessage(&other), 0);
    EXPECT_EQ(other.m_szSize, DSz(50, 50));
}

TEST_F(TopicDataManagerTest, PresetSlotsFollowKindAndDepth)
{
    CKJTask* one = NewTask(central, L"1");
    CKJTask* two = NewTask(one, L"2");
    CKJTask* six = two;
    // Five rounds take the chain from level 2 down to level 7. The table below expects the level 5
    // slot for it, so deeper topics share the last slot.
    for (int level = 3; level <= 7; ++level)
        six = NewTask(six, L"deep");
    // A floating topic hangs from the page's root task, beside the central topic and not below it;
    // that is what sets its slot apart from level 1.
    CKJTask* floating = NewTask(RootTask(page), L"floating");
    CKJTask* underFloating = NewTask(floating, L"under");
    struct {
        CKJTask* task;
        EKQPresetItem item;
    } const cases[] = {{central, eKQPresetMainTopic}, {one, eKQPresetLevel1},        {two, eKQPresetLevel2},
                       {six, eKQPresetLevel5},        {floating, eKQPresetFloating}, {underFloating, eKQPresetFloatingSub}};
    for (auto const& c : cases)
        EXPECT_EQ(KQPresetItemType::Of(Pos(c.task)), c.item);
}

TEST_F(TopicDataManagerTest, LinksStayInverseWhenRelinked)
{
    CKJTask* a = NewTask(central, L"a");
    CKJTask* b = NewTask(central, L"b");
    CKQTopicDrawing* first = DrawingOf(a);
    CKQTopicDrawing* second = DrawingOf(a);
    // The second drawing took over the position, so the first must have lost its way back as well.
    // A link left in one direction only would let a drawing answer for a topic that no longer
    // shows it.
    EXPECT_EQ(manager->GetTDByBP(Pos(a)), second);
    EXPECT_EQ(manager->GetBranchPosByTopicDrawing(first), nullptr);
    // Taking another position's drawing is told; a position taking a new
    // drawing is not.
    EXPECT_FALSE(manager->SetBranchDrawingLink(Pos(b), second));
    EXPECT_EQ(manager->GetTDByBP(Pos(a)), nullptr);
    EXPECT_EQ(manager->GetBranchPosByTopicDrawing(second), Pos(b));
    // This succeeds because the first drawing has been free since the second displaced it. A null
    // position is refused.
    EXPECT_TRUE(manager->SetBranchDrawingLink(Pos(a), first));
    EXPECT_FALSE(manager->SetBranchDrawingLink(nullptr, first));
    // Made again, the same link stays in both directions.
    EXPECT_TRUE(manager->SetBranchDrawingLink(Pos(b), second));
    EXPECT_EQ(manager->GetTDByBP(Pos(b)), second);
    EXPECT_EQ(manager->GetBranchPosByTopicDrawing(second), Pos(b));
    manager->DestroyBranchDrawingLink(Pos(b));
    EXPECT_EQ(manager->GetBranchPosByTopicDrawing(second), nullptr);
    // With no drawing linked, the current size is empty and not an error.
    EXPECT_EQ(manager->CalcCurrentTopicBounds(Pos(b)), DSz(0, 0));
}

TEST_F(TopicDataManagerTest, TopicDataFollowsTopicEvents)
{
    CKJTask* task = NewTask(central, L"abcd");
    CKQEventBranchAdd added;
    added.m_pObject = Topic(task);
    // The events are handed over directly, and the result tells what became of them: 0 for an
    // added topic, 1 for a deleted one and -1 for an event the manager does not handle.
    EXPECT_EQ(manager->OnEventHandler(&added), 0);
    CVJMTopicData* data = manager->GetData(Topic(task));
    EXPECT_EQ(data->GetTopicText(), L"abcd");
    CKQEventBranchDel deleted;
    deleted.m_pObject = Topic(task);
    EXPECT_EQ(manager->OnEventHandler(&deleted), 1);
    // The pointer is still read after the deletion: the data leaves the map and is marked as
    // deleted, but the object lives on, which lets undo bring it back.
    EXPECT_TRUE(data->IsDelete());
    EXPECT_EQ(manager->DataMap().count(Topic(task)), 0u);
    CKQEventBranchUpdateSize other;
    EXPECT_EQ(manager->OnEventHandler(&other), -1);
}

TEST_F(TopicDataManagerTest, UndoBringsADeletedTopicsDataBack)
{
    // The manager has to listen before the task is made, since the lookup by at() below throws if
    // the topic has no data yet.
    m_kernel.Kernel()->GetExternalEventManager()->AddListener(manager.get());
    CKJTask* task = NewTask(central, L"abcd");
    IKQBranch* topic = Topic(task);
    CVJMTopicData* data = manager->DataMap().at(topic);
    m_kernel.Edit([&] { Tasks()->DeleteTask(task); });
    EXPECT_EQ(manager->DataMap().count(topic), 0u);
    EXPECT_TRUE(data->IsDelete());
    ASSERT_TRUE(m_kernel.Undo().OnUndo());
    ASSERT_EQ(manager->DataMap().count(topic), 1u);
    // Undo must restore the same object, not build an equal one, and must clear its deleted mark.
    EXPECT_EQ(manager->DataMap().at(topic), data);
    EXPECT_FALSE(data->IsDelete());
    m_kernel.Kernel()->GetExternalEventManager()->RemoveListener(manager.get());
}

TEST_F(TopicDataManagerTest, ItemWritesTopicDataInObjectIDOrder)
{
    CKJTask* a = NewTask(central, L"a");
    CKJTask* b = NewTask(central, L"b");
    // Off the kernel's channel, so only these two have data; added in
    // reverse, written by ID.
    manager = std::make_unique<CKQTopicDataManager>(&document, &m_kernel.Undo());
    // These are added by hand in the order b, a, so the saved order cannot simply be the order of
    // adding.
    manager->Add(Topic(b));
    manager->Add(Topic(a));
    QKLong const idA = Topic(a)->GetID();
    QKLong const idB = Topic(b)->GetID();
    maptest::MapBytes expected;
    // The layout is the number of entries, then two IDs for each, which are equal here. The two
    // zeros at the end are the counts of topic pictures and of backgrounds.
    expected.I32(2).I32(idA).I32(idA).I32(idB).I32(idB).I32(0).I32(0);
    EXPECT_EQ(SaveItem(), expected.bytes);
}

TEST_F(TopicDataManagerTest, SharedPictureIsOneRecordAndReadsBackAsOneID)
{
    CKJTask* a = NewTask(central, L"a");
    CKJTask* b = NewTask(central, L"b");
    int const picture = document.topicPictures.AddNewImage(NewPicture(4, 3));
    int const background = document.backgrounds.AddNewImage(NewPicture(2, 2));
    m_kernel.Edit([&] {
        Topic(a)->SetImageID(picture, true);
        Topic(b)->SetImageID(picture, true);
    });
    DrawingOf(a);
    CKQTopicDrawing* drawingB = DrawingOf(b);
    // The background is set on the drawing, while the picture IDs above are set on the topics. The
    // manager can only save it by way of the link that DrawingOf made.
    draw.Step([&] { drawingB->iSetBGImageID(background); });
    maptest::Bytes const bytes = SaveItem();
    {
        // One record lists both topics; the background its position.
        archive_bytes::OwnedLoadArchive archive(bytes);
        CQKArch& in = *archive.get();
        QKLong count = 0;
        in >> count;
        // Each data entry is two IDs, so twice the count has to be read past to reach the
        // pictures.
        std::vector<QKLong> skipped(2 * static_cast<std::size_t>(count));
        for (QKLong& id : skipped)
            in >> id;
        QKLong records = 0, listed = 0, first = 0, second = 0;
        in >> records;
        EXPECT_EQ(records, 1);
        // Loading the picture also moves the archive on to the list of IDs that follows it, so
        // this call cannot be left out.
        EXPECT_NE(GYBMContext::LoadFromStream(&in), nullptr);
        in >> listed >> first >> second;
        EXPECT_EQ(std::vector<QKLong>({listed, first, second}),
                  std::vector<QKLong>({2, Topic(a)->GetID(), Topic(b)->GetID()}));
        in >> records;
        EXPECT_EQ(records, 1);
        EXPECT_NE(GYBMContext::LoadFromStream(&in), nullptr);
        in >> listed >> first;
        // Backgrounds are listed by the ID of the branch position, not by that of the topic as
        // pictures are.
        EXPECT_EQ(std::vector<QKLong>({listed, first}), std::vector<QKLong>({1, Pos(b)->GetID()}));
    }

    // The IDs are cleared first, so that whatever the topics hold afterwards can only have come
    // from the bytes.
    m_kernel.Edit([&] {
        Topic(a)->SetImageID(-1, true);
        Topic(b)->SetImageID(-1, true);
    });
    bool ok = false;
    std::unique_ptr<CKQTopicDataManager> reader = ReadItem(bytes, &ok);
    ASSERT_TRUE(ok);
    // The list now holds the original and one picture read back; a copy for each topic would make
    // it three. Both topics get the same new ID.
    EXPECT_EQ(document.topicPictures.GetCount(), 2u);
    EXPECT_GE(Topic(a)->GetImageID(), 10000);
    EXPECT_NE(Topic(a)->GetImageID(), picture);
    EXPECT_EQ(Topic(a)->GetImageID(), Topic(b)->GetImageID());

    // The background reaches the drawing once the view asks for it.
    ASSERT_EQ(reader->PendingBackgrounds().size(), 1u);
    // The reader has no links of its own, so the drawing must be linked to it before the
    // background can be restored. Clearing the drawing's ID in between shows that the restore sets
    // it.
    reader->SetBranchDrawingLink(Pos(b), drawingB);
    draw.Step([&] { drawingB->iSetBGImageID(-1); });
    draw.Step([&] { reader->RestoreTopicBGImage(Pos(b)); });
    EXPECT_EQ(drawingB->iGetBGImageID(), reader->PendingBackgrounds().at(Pos(b)));
    // The ID differs from the old one because reading added the background to the shared list as a
    // new image.
    EXPECT_NE(drawingB->iGetBGImageID(), background);
}

TEST_F(TopicDataManagerTest, ReadingRefusesWhatTheBytesCannotHold)
{
    CKJTask* a = NewTask(central, L"a");
    CKJTask* b = NewTask(central, L"b");
    QKLong const idA = Topic(a)->GetID();
    QKLong const idB = Topic(b)->GetID();
    // The bytes run in saving order: the entry count with its pairs, the picture records, the
    // background records. Of the three pairs in the third case, the first names two topics and the
    // second an ID expected to name none, so only (idB, idB) is left and one entry results.
    struct {
        char const* name;
        maptest::MapBytes bytes;
        bool ok;
        std::size_t entries;
    } const cases[] = {
        {"negative counts read as empty", maptest::MapBytes().I32(-3).I32(-1).I32(-7), true, 0},
        {"a count beyond the bytes left", maptest::MapBytes().I32(1000000).I32(idA).I32(idA), false, 0},
        {"entries naming two topics or none are skipped",
         maptest::MapBytes().I32(3).I32(idA).I32(idB).I32(999999).I32(999999).I32(idB).I32(idB).I32(0).I32(0),
         true, 1},
        {"a picture whose IDs run past the end", maptest::MapBytes().I32(0).I32(1).I32(0).I32(0).I32(0).I32(50),
         false, 0},
        {"a picture that does not decode names nobody",
         maptest::MapBytes().I32(0).I32(1).I32(2).I32(2).I32(4).I32(0x64636261).I32(1).I32(idA).I32(0), true, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        std::unique_ptr<CKQTopicDataManager> reader = ReadItem(c.bytes.bytes, &ok);
        // A damaged picture need not be an archive error: the last case expects reading to
        // succeed, with the picture's list of topics consumed but not applied.
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(reader->DataMap().size(), c.entries);
    }
    // The cases share one document, so these two checks after the loop cover them all: no read may
    // have given topic a an image or left a picture in the list.
    EXPECT_LT(Topic(a)->GetImageID(), 0);
    EXPECT_EQ(document.topicPictures.GetCount(), 0u);
}

TEST_F(TopicDataManagerTest, PangoWrapsAt227ByWholeLines)
{
    CQKRichTextService::RegisterFactory();
    // The factory is registered before this manager is made, and the manager is a local one so
    // that the fixture's fixed metrics play no part in what it measures.
    CKQTopicDataManager pango(&document, &m_kernel.Undo());
    DSz const word = pango.CalcTopicBounds(L"Word", nullptr, nullptr, nullptr);
    std::wstring paragraph;
    for (int n = 0; n < 30; ++n)
        paragraph += L"Word ";
    DSz const wrapped = pango.CalcTopicBounds(paragraph, nullptr, nullptr, nullptr);
    // The font's measures are not known here, so a single word gives the line height once the two
    // margins of 20 are taken off. With a line of 18, for instance, a wrapped height of 94 would
    // be (94 - 40) / 18 = 3 lines.
    double const line = word.Height() - 40.0;
    ASSERT_GT(line, 0.0);
    double const lines = (wrapped.Height() - 40.0) / line;
    EXPECT_GE(lines, 2.0);
    // The height must be close to a whole number of lines; the tolerance leaves room for rounding
    // in the font's measures.
    EXPECT_NEAR(lines, std::round(lines), 0.05);
    EXPECT_LE(wrapped.Width() - 40.0, 227.0);
    // The lower bound makes sure that the lines are filled towards 227 and not broken far too
    // early.
    EXPECT_GT(wrapped.Width() - 40.0, 150.0);
}

}  // namespace
