/*
 * Drives the map's draw manager from outside: drawings are made through it, key, wheel and pointer
 * notifications go straight into its OnNotify, and the outcome is read from layer order,
 * selection, host scroll and the messages sent to listeners. The fixture joins a host of fixed
 * size, a root view the manager listens to, and two logs that listen to the manager. Its helpers
 * change drawings inside Step, which brackets the change in one context update and so makes it one
 * undo step; the drag and ordering tests depend on that. Expected scroll values follow from the
 * host's frame and the fixed text metrics.
 */
#include <gtest/gtest.h>

#include "CQKNotificationKey.h"
#include "CQKNotificationMouse.h"
#include "CQKRichTextNotificationMessage.h"
#include "MapDrawingFixture.h"
#include "QKDShapeDrawing.h"
#include "QKDrawKernelNotificationMessage.h"
#include "ViewTestSupport.h"

using namespace maptest;

namespace {

// Keeps the zoom requests and mode messages it hears.
class MapMessageLog : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        // Other kinds of notification fail the cast and are passed over with 0.
        auto* message = dynamic_cast<CQKDrawKernelNotificationMessage*>(n);
        if (message == nullptr)
            return 0;
        // For a zoom, the first value is the address of a request, so the request is copied here
        // while the notification is being handled. For the two mode messages the value is the mode
        // itself, such as 1 when freehand mode goes on.
        if (message->GetID() == CKQVozuDevDrawManager::kMessageZoom)
            zooms.push_back(*reinterpret_cast<SKQZoomRequest const*>(message->GetFirst()));
        else if (message->GetID() == CKQVozuDevDrawManager::kMessageFreehandMode ||
                 message->GetID() == CKQVozuDevDrawManager::kMessageFloatingMode)
            modes.push_back({message->GetID(), static_cast<int>(message->GetFirst())});
        return 0;
    }
    // Kept in the order heard, so a test finds the answer to its first wheel turn at index 0.
    std::vector<SKQZoomRequest> zooms;
    // The message code is paired with its value, so one comparison checks both.
    std::vector<std::pair<QKLong, int>> modes;
};

// The draw manager shown in a host of 400 x 300.
class MapDrawManagerTest : public MapDrawingFixture {
protected:
    MapDrawManagerTest() : root(&host)
    {
        host.frame = TQKRect<double>(0, 0, 400, 300);
        // Two links are made here: the manager hears the root view, and both logs hear the
        // manager.
        root.AddListener(Manager());
        Manager()->AddListener(&messages);
        Manager()->AddListener(&events);
    }
    ~MapDrawManagerTest() override
    {
        // The manager belongs to the base fixture and outlives the members of this class, so the
        // logs must leave it before they are destroyed.
        Manager()->RemoveListener(&messages);
        Manager()->RemoveListener(&events);
    }
    CQKDShapeDrawing* Shape(double x)
    {
        CQKDShapeDrawing* shape = nullptr;
        // Creating and placing the shape share one update, so a single undo takes it off the layer
        // again, which the ordering test uses on its fourth shape.
        Step([&] {
            shape = dynamic_cast<CQKDShapeDrawing*>(Manager()->CreateDrawing(&class_CQKDShapeDrawing));
            shape->SetOrigin(Pt(x, 0));
            shape->SetSize(Sz(10, 10));
        });
        return shape;
    }
    // Calls the manager directly instead of going through the root view, and hands back its
    // answer, which is 1 where the tests expect the key to be handled. Flags 2 mean control and 3
    // control with shift, as the ordering test names them.
    QKLong Key(EQKKeyboardCommand command, QKLong key, QKULong flags = 0)
    {
        CQKNotificationKey n(command, key, flags);
        return Manager()->OnNotify(nullptr, &n);
    }
    // The pointer stays at (100, 50), so a zoom request can be checked for carrying that point.
    void Wheel(int delta, QKULong flags)
    {
        CQKNotificationMouse n(qkMouseWheel, Pt(100, 50), flags, delta);
        Manager()->OnNotify(nullptr, &n);
    }
    // Index 0 is the bottom of the layer, so a smaller index means further beneath.
    std::vector<CQKDDrawing*> LayerOrder() const
    {
        CQKDLayer* layer = Manager()->GetCurrentLayer();
        std::vector<CQKDDrawing*> order;
        for (unsigned n = 0; n < layer->drSize(); ++n)
            order.push_back(layer->drGet(n));
        return order;
    }

    // Declared before root, whose constructor takes its address: members are built in this order
    // and destroyed in reverse, so the host outlives the view.
    viewtest::StandInHost host;
    CQKView root;
    MapMessageLog messages;
    EventLog events;
};

}  // namespace

TEST_F(MapDrawManagerTest, FreeShapesStayBeneathTheTopicsInTheOrderAdded)
{
    CKQTopicDrawing* a = Topic(0, 100);
    CKQTopicDrawing* b = Topic(200, 100);
    CQKDShapeDrawing* s1 = Shape(0);
    CQKDShapeDrawing* s2 = Shape(20);
    CQKDShapeDrawing* s3 = Shape(40);
    std::vector<CQKDDrawing*> const order = LayerOrder();
    // Five drawings are made here, yet seven entries are required: the layer holds more than the
    // topics and shapes themselves, so indexes above the shapes should not be counted by hand.
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(order[0], s1);
    EXPECT_EQ(order[1], s2);
    EXPECT_EQ(order[2], s3);
    // The shapes fill 0 to 2, so each topic must sit at 3 or higher even though both topics were
    // made first.
    EXPECT_GT(std::find(order.begin(), order.end(), a) - order.begin(), 2);
    EXPECT_GT(std::find(order.begin(), order.end(), b) - order.begin(), 2);
    EXPECT_EQ(Manager()->GetShapesBorder(), 3);
    // The border is the number of shapes at the bottom, so deleting the middle one lowers it from
    // 3 to 2.
    Step([&] { Manager()->drDelete(s2); });
    EXPECT_EQ(Manager()->GetShapesBorder(), 2);

    // A read counts the shapes it put at the bottom; removing one of them
    // never drives the border below zero.
    MapKernel read;
    ASSERT_TRUE(read.Load(map->Save()));
    EXPECT_EQ(read.Manager()->GetShapesBorder(), 2);
    std::vector<CQKDShapeDrawing*> shapes = read.Live<CQKDShapeDrawing>();
    // Must hold before the loop below, or the border of 0 would not show that two deletions were
    // counted.
    ASSERT_EQ(shapes.size(), 2u);
    read.Step([&] {
        for (CQKDShapeDrawing* shape : shapes)
            read.Manager()->drDelete(shape);
    });
    EXPECT_EQ(read.Manager()->GetShapesBorder(), 0);
    // A topic removed leaves the border alone.
    read.Step([&] { read.Manager()->drRemove(read.Live<CKQTopicDrawing>().front()); });
    EXPECT_EQ(read.Manager()->GetShapesBorder(), 0);
}

TEST_F(MapDrawManagerTest, ArrowsWalkBetweenParentsChildrenAndSiblings)
{
    CKQTopicDrawing* main = Topic(0, 0, 100, 40);
    // Seen from main, rightLow's origin is 60 lower and rightHigh's 100 higher, yet the step right
    // is expected to reach rightHigh: vertical distance does not decide which child is taken.
    CKQTopicDrawing* rightHigh = Child(main, 250, -100);
    CKQTopicDrawing* rightLow = Child(main, 250, 60);
    CKQTopicDrawing* leftHigh = Child(main, -250, -100);
    CKQTopicDrawing* leftLow = Child(main, -250, 200);
    // A shape nearer below leftHigh than its sibling, but no sibling.
    Shape(-230);
    struct Case {
        CQKDDrawing* from;
        int direction;
        CQKDDrawing* to;
    };
    // The last case has no sibling further down, so the selection is expected to stay on leftLow
    // rather than become empty.
    Case const cases[] = {
        {leftHigh, CKQVozuDevDrawManager::kSearchRight, main},
        {rightLow, CKQVozuDevDrawManager::kSearchLeft, main},
        {main, CKQVozuDevDrawManager::kSearchRight, rightHigh},
        {main, CKQVozuDevDrawManager::kSearchLeft, leftHigh},
        {leftHigh, CKQVozuDevDrawManager::kSearchDown, leftLow},
        {rightHigh, CKQVozuDevDrawManager::kSearchDown, rightLow},
        {rightLow, CKQVozuDevDrawManager::kSearchUp, rightHigh},
        {leftLow, CKQVozuDevDrawManager::kSearchDown, leftLow},
    };
    for (Case const& c : cases) {
        // Selecting afresh makes the cases independent of where the previous step ended.
        Select(c.from);
        Step([&] {
            switch (c.direction) {
            case CKQVozuDevDrawManager::kSearchRight: Manager()->SelectRight(); break;
            case CKQVozuDevDrawManager::kSearchLeft: Manager()->SelectLeft(); break;
            case CKQVozuDevDrawManager::kSearchUp: Manager()->SelectUp(); break;
            default: Manager()->SelectDown(); break;
            }
        });
        EXPECT_EQ(Selected(), c.to) << "case from " << c.from->GetID() << " direction " << c.direction;
        // An arrow replaces the selection; leaving the old drawing selected as well would give 2.
        EXPECT_EQ(Manager()->GetSelectionManager()->drSize(), 1u);
    }
    Select(nullptr);
    // The search starts from the selected drawing, so without one the answer is null.
    EXPECT_EQ(Manager()->FindNearestDrawing(CKQVozuDevDrawManager::kSearchRight), nullptr);
}

// The third topic lies 40 across and 200 down from current, about 204 away against 300 for
// farFound. Distance alone would pick it, but its direction is much nearer to vertical than to the
// right.
TEST_F(MapDrawManagerTest, TheFirstFoundStaysNearestUnlessANearerOneLiesInTheQuarter)
{
    CKQTopicDrawing* current = Topic(0, 0, 20, 20);
    CKQTopicDrawing* farFound = Topic(300, 0, 20, 20);
    Topic(40, 200, 20, 20);  // nearer but far outside the horizontal quarter
    Select(current);
    CQKDDrawing* found = nullptr;
    Step([&] { found = Manager()->FindNearestDrawing(CKQVozuDevDrawManager::kSearchRight); });
    EXPECT_EQ(found, farFound);
}

TEST_F(MapDrawManagerTest, ArrowKeysScrollByTenOnlyWithNothingSelected)
{
    struct Case {
        QKLong key;
        Pt scroll;
    };
    for (Case const& c : {Case{0x7B, Pt(-10, 0)}, Case{0x7C, Pt(10, 0)}, Case{0x7E, Pt(0, -10)},
                          Case{0x7D, Pt(0, 10)}}) {
        // Reset for each key, since the scroll would otherwise add up from case to case.
        host.scroll = Pt(0, 0);
        EXPECT_EQ(Key(qkKeyDown, c.key), 1);
        EXPECT_EQ(host.scroll.x, c.scroll.x) << c.key;
        EXPECT_EQ(host.scroll.y, c.scroll.y) << c.key;
    }
    // With a topic selected the same key that moved the view by 10 must leave it where it is.
    Select(Topic(0, 0));
    host.scroll = Pt(0, 0);
    Key(qkKeyDown, 0x7C);
    EXPECT_EQ(host.scroll.x, 0.0);
    // Page keys scroll by the frame's height.
    EXPECT_EQ(Key(qkKeyUp, 0x79), 1);
    // The page key works although the topic is still selected, and moves from 0 by the full 300 of
    // the frame.
    EXPECT_EQ(host.scroll.y, 300.0);
}

TEST_F(MapDrawManagerTest, TheWheelZoomsByATenthWithControlAndScrollsOtherwise)
{
    // Only the sign of the movement counts for zooming: 3 gives a factor of 1.1, not 1.3, and -3
    // gives 0.9.
    Wheel(3, 2);
    Wheel(-3, 2);
    ASSERT_EQ(messages.zooms.size(), 2u);
    EXPECT_NEAR(messages.zooms[0].scaleX, 1.1, 1e-12);
    EXPECT_NEAR(messages.zooms[0].scaleY, 1.1, 1e-12);
    EXPECT_NEAR(messages.zooms[1].scaleX, 0.9, 1e-12);
    // The request carries the pointer's position along with the factors.
    EXPECT_EQ(messages.zooms[0].point.x, 100.0);
    // No movement asks for no zoom at all.
    Wheel(0, 2);
    EXPECT_EQ(messages.zooms.size(), 2u);
    host.scroll = Pt(0, 0);
    // Scrolling, unlike zooming, uses the size of the movement: 5 moves the view by -5, across
    // with flag 1 and down the page axis with no flag.
    Wheel(5, 1);
    EXPECT_EQ(host.scroll.x, -5.0);
    EXPECT_EQ(host.scroll.y, 0.0);
    Wheel(5, 0);
    EXPECT_EQ(host.scroll.y, -5.0);
}

// The longer side is brought down to 200 and the other follows in proportion, then 4 is added to
// both. So 400 x 100 is halved to 200 x 50 and shown as 204 x 54, while 50 x 30 is not enlarged
// and becomes 54 x 34.
TEST(MapEmbeddedImageSize, APictureIsShownAtMostTwoHundredPlusItsFrame)
{
    struct Case {
        double w, h, shownW, shownH;
    };
    for (Case const& c : {Case{400, 100, 204, 54}, Case{50, 30, 54, 34}, Case{100, 400, 54, 204},
                          Case{200, 200, 204, 204}}) {
        TQKSize<double> const shown = CKQVozuDevDrawManager::EmbeddedDimOf(c.w, c.h);
        EXPECT_EQ(shown.Width(), c.shownW) << c.w << " x " << c.h;
        EXPECT_EQ(shown.Height(), c.shownH) << c.w << " x " << c.h;
    }
}

TEST_F(MapDrawManagerTest, UnknownPicturesHaveNoSize)
{
    // No picture has been added to this kernel, so negative, small and large IDs must all end in a
    // zero size and a null image.
    for (int id : {-1, 5, 10000}) {
        EXPECT_EQ(Manager()->CalcEmbeddedImageDim(id).Width(), 0.0) << id;
        EXPECT_EQ(Manager()->GetEmbImageByID(id), nullptr) << id;
    }
    EXPECT_EQ(Manager()->GetShape(1), nullptr);
    EXPECT_EQ(Manager()->GetBGImageByID(0), nullptr);
    EXPECT_EQ(Manager()->GetIconByID(3), nullptr);
}

TEST_F(MapDrawManagerTest, AFreehandDragEndsInOneUndoStepWithEventSix)
{
    CKQTopicDrawing* topic = Topic(0, 0);
    Select(topic);
    Step([&] { Manager()->SetFreehandMode(true); });
    ASSERT_EQ(messages.modes.size(), 1u);
    EXPECT_EQ(messages.modes[0], (std::pair<QKLong, int>{CKQVozuDevDrawManager::kMessageFreehandMode, 1}));
    // Outside a live drag a press changes no state.
    EXPECT_FALSE(Manager()->IsChangeState(Pt(50, 20)));
    Manager()->DoUserDrag_Initialize();
    // 50 is the middle of the 100 wide topic and also the x of the press tried above.
    EXPECT_EQ(Manager()->GetDragPoint().x, 50.0);
    Manager()->DoUserDrag_Move(0, Pt(80, 90));
    EXPECT_EQ(Manager()->GetDragPoint().y, 90.0);
    // Counted after the mode change and the moves, so that the difference below covers just the
    // release and the end of the drag.
    std::size_t const stepsBefore = undo.GetUndoCount();
    // A listener answering the event changes the topic: one step for both.
    struct Mover : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        CKQTopicDrawing* topic = nullptr;
        QKLong OnEventHandler(Event* event) override
        {
            // The handler opens no update of its own, so its two changes join the drag's undo step
            // only if the event goes out while the manager's update is open.
            if (event->GetClassID() == kDKEndUserDrag) {
                topic->SetOrigin(Pt(80, 90));
                topic->SetText(L"{\\rtf1 moved}");
            }
            return 0;
        }
    } mover;
    // A local struct cannot use the test's local variables, so the topic is handed over through a
    // member.
    mover.topic = topic;
    Manager()->AddListener(&mover);
    Manager()->DoUserDrag_LBUp(0, Pt(80, 90));
    Manager()->DoUserDrag_Finalize();
    // The mover lives on this test's stack and the manager outlives it, so it has to be removed
    // here.
    Manager()->RemoveListener(&mover);
    EXPECT_EQ(events.Count(kDKEndUserDrag), 1);
    EXPECT_EQ(undo.GetUndoCount(), stepsBefore + 1);
    // One undo brings back both the origin and the empty text, which shows that the two changes
    // share the step.
    undo.OnUndo();
    EXPECT_EQ(topic->GetOrigin().x, 0.0);
    EXPECT_EQ(topic->GetText(), L"");
}

TEST_F(MapDrawManagerTest, ControlChordsReorderOnlyShapesAndJumpToTheContentsCorners)
{
    CQKDShapeDrawing* low = Shape(0);
    CQKDShapeDrawing* high = Shape(20);
    CKQTopicDrawing* topic = Topic(100, 100);
    auto position = [this](CQKDDrawing* drawing) { return Manager()->GetCurrentLayer()->drFind(drawing); };
    Select(low);
    struct Case {
        QKLong key;
        QKULong flags;
        bool lowAboveHigh;
    };
    // The cases build on each other: low stays selected and every chord starts from the order the
    // last one left, so their sequence matters.
    for (Case const& c : {Case{0x1D, 2, true}, Case{0x1B, 2, false}, Case{0x1E, 3, true}, Case{0x21, 3, false}}) {
        Step([&] { EXPECT_EQ(Key(qkKeyUp, c.key, c.flags), 1); });
        EXPECT_EQ(position(low) > position(high), c.lowAboveHigh) << c.key << " " << c.flags;
    }
    // A topic is not reordered by the chords.
    int const topicAt = position(topic);
    Select(topic);
    // This chord sends a selected shape to the back, so a topic that obeyed it would change its
    // index.
    Step([&] { Key(qkKeyUp, 0x21, 3); });
    EXPECT_EQ(position(topic), topicAt);

    // The edges are left, top, right and bottom. The first jump lands on the left and top edges;
    // the second on 100, 100, which equals the right and bottom edges less half the frame: 300 -
    // 200 and 250 - 150.
    host.contentFrame = TQKRect<double>(-100, -50, 300, 250);
    Key(qkKeyUp, 0x73, 2);
    EXPECT_EQ(host.scroll.x, -100.0);
    EXPECT_EQ(host.scroll.y, -50.0);
    Key(qkKeyUp, 0x77, 2);
    EXPECT_EQ(host.scroll.x, 100.0);
    EXPECT_EQ(host.scroll.y, 100.0);
}

// The ordering chords move a shape only among the shapes beneath the
// topics, so that neither it nor a shape added after it lies above a topic.
TEST_F(MapDrawManagerTest, OrderingChordsKeepShapesBeneathTheTopics)
{
    CQKDShapeDrawing* s1 = Shape(0);
    CQKDShapeDrawing* s2 = Shape(20);
    CQKDShapeDrawing* s3 = Shape(40);
    CKQTopicDrawing* a = Topic(0, 100);
    CKQTopicDrawing* b = Topic(200, 100);
    std::vector<CQKDDrawing*> const shapes{s1, s2, s3};
    CQKDLayer* layer = Manager()->GetCurrentLayer();
    // Every free shape lies beneath both topics.
    auto beneathTopics = [&](CQKDDrawing* shape) {
        return layer->drFind(shape) < layer->drFind(a) && layer->drFind(shape) < layer->drFind(b);
    };
    // Keeps the shapes alone, bottom first, so the expected lists need not name the other drawings
    // on the layer.
    auto shapeOrder = [&] {
        std::vector<CQKDDrawing*> order;
        for (CQKDDrawing* drawing : LayerOrder())
            if (dynamic_cast<CQKDShapeDrawing*>(drawing) != nullptr)
                order.push_back(drawing);
        return order;
    };
    constexpr QKULong kControl = 2;
    constexpr QKULong kControlShift = 3;
    struct Case {
        char const* what;
        QKLong key;
        QKULong flags;
        CQKDShapeDrawing* selected;
        std::vector<CQKDDrawing*> expected;
    };
    // Chords that cannot move the shape any further, such as the top shape to the front, are still
    // answered with 1 but leave the order as it was.
    Case const cases[] = {
        {"the bottom shape to the front", 0x1E, kControlShift, s1, {s2, s3, s1}},
        {"the top shape to the front", 0x1E, kControlShift, s3, {s1, s2, s3}},
        {"a shape one step forward", 0x1D, kControl, s2, {s1, s3, s2}},
        {"the top shape one step forward", 0x1D, kControl, s3, {s1, s2, s3}},
        {"a shape one step back", 0x1B, kControl, s2, {s2, s1, s3}},
        {"the bottom shape one step back", 0x1B, kControl, s1, {s1, s2, s3}},
        {"the top shape to the back", 0x21, kControlShift, s3, {s3, s1, s2}},
    };
    for (Case const& c : cases) {
        // Restores s1, s2, s3 before each case. Going upwards matters: once shape n is placed,
        // indexes 0 to n are final and later moves do not disturb them.
        Step([&] {
            for (unsigned n = 0; n < shapes.size(); ++n)
                layer->drPutToPos(shapes[n], n);
        });
        Select(c.selected);
        Step([&] { EXPECT_EQ(Key(qkKeyUp, c.key, c.flags), 1); });
        EXPECT_EQ(shapeOrder(), c.expected) << c.what;
        for (CQKDDrawing* shape : shapes)
            EXPECT_TRUE(beneathTopics(shape)) << c.what;
        // Reordering must not alter the count, because new shapes are placed by it.
        EXPECT_EQ(Manager()->GetShapesBorder(), 3) << c.what;
    }

    // A shape added after the chords joins the shapes beneath the topics.
    CQKDShapeDrawing* added = Shape(60);
    EXPECT_TRUE(beneathTopics(added));
    EXPECT_EQ(layer->drFind(added), 3);
    // Undo takes a shape off the layer but not off the count: the next
    // shape still goes beneath the topics.
    undo.OnUndo();
    ASSERT_EQ(layer->drFind(added), -1);
    CQKDShapeDrawing* next = Shape(80);
    EXPECT_TRUE(beneathTopics(next));
    // The count still stands at 4 after the undo, while three shapes are left. Used as an index, 4
    // would put the new shape above a drawing that is not a shape, so index 3 is expected and the
    // count ends at 4, not 5.
    EXPECT_EQ(layer->drFind(next), 3);
    EXPECT_EQ(Manager()->GetShapesBorder(), 4);
}

TEST_F(MapDrawManagerTest, AGrowingEditorAndAReleasedPointerKeepTheirTopicInView)
{
    CKQTopicDrawing* topic = Topic(500, 400, 100, 40);
    Step([&] { topic->SetText(L"{\\rtf1 abc}"); });
    Select(topic);
    // The editor is now 121 wide: the text (21 wide) grew by 100.
    CQKRichTextNotificationMessage grown(CQKRichTextNotificationMessage::kNotKeyID, 121, 14);
    host.scroll = Pt(0, 0);
    EXPECT_EQ(Manager()->OnNotify(nullptr, &grown), 1);
    // The topic's right edge of 600 moves to 700 with the growth, and 10 are kept free: 710 - 400
    // = 310. The height of 14 is still one line, so downwards it is 440 + 10 - 300 = 150.
    EXPECT_EQ(host.scroll.x, 310.0);
    EXPECT_EQ(host.scroll.y, 150.0);

    // With nothing selected, the topic to show has to be found from the pointer's position.
    Select(nullptr);
    host.scroll = Pt(0, 0);
    CQKNotificationMouse released(qkMouseLBUp, Pt(550, 420), 0, 1);
    Manager()->OnNotify(nullptr, &released);
    EXPECT_EQ(host.scroll.x, 210.0);
    EXPECT_EQ(host.scroll.y, 150.0);
}

TEST_F(MapDrawManagerTest, TheTopicUnderAReleasedPointerIsShownAtEveryZoom)
{
    Topic(500, 400, 100, 40);
    struct Case {
        double zoom;
        Pt scroll;
    };
    // The 400 x 300 frame shows content (scroll + frame) / zoom: the
    // topic's right (600) and bottom (440) edges land 10 units inside it.
    Case const cases[] = {{0.5, {0, 0}}, {1.0, {210, 150}}, {2.0, {820, 600}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.zoom);
        // The margin of 10 grows with the zoom: at 2.0 the right edge gives 610 * 2 - 400 = 820
        // and the bottom 450 * 2 - 300 = 600. At 0.5 the topic ends at 305 by 225, already inside
        // the frame, so nothing scrolls.
        Manager()->GetViewTool()->SetZoom(c.zoom, c.zoom);
        host.scroll = Pt(0, 0);
        // The pointer is given in view units, so the content point (550, 420) is scaled to stay
        // over the topic.
        CQKNotificationMouse released(qkMouseLBUp, Pt(550 * c.zoom, 420 * c.zoom), 0, 1);
        Manager()->OnNotify(nullptr, &released);
        EXPECT_EQ(host.scroll.x, c.scroll.x);
        EXPECT_EQ(host.scroll.y, c.scroll.y);
    }
}
