// Gestures played through the map's draw manager and its interaction
// states: a live drag of a topic, its cancel, the freehand switch to a user
// drag, and the in-place editors the page registers and the rich-text
// messages they send.

#include <gtest/gtest.h>

#include "CQKCustomInplaceEdit.h"
#include "CQKRichTextNotificationMessage.h"
#include "MapDrawingFixture.h"
#include "QKDShapeDrawing.h"
#include "QKDShapeFigure.h"
#include "QKDStateManager.h"
#include "QKDStateManagerNotification.h"
#include "QKDWYSIWYGManager.h"
#include "ViewTestSupport.h"

using namespace maptest;

namespace {

// The states entered and the events told, in order, as one log.
class MapGestureLog : public CQKListener, public CQKEventListenerT<CQKDDrawKernelEventEnum> {
public:
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        auto* change = dynamic_cast<CQKDStateManagerNotification*>(n);
        if (change != nullptr && change->GetKind() == CQKDStateManagerNotification::kAfterChange && states != nullptr)
            entries.push_back("state " + std::to_string(states->GetStateID(change->GetState())));
        return 0;
    }
    QKLong OnEventHandler(Event* event) override
    {
        entries.push_back("event " + std::to_string(event->GetClassID()));
        if (auto* end = dynamic_cast<CQKDDrawKernelEventEndUserDrag*>(event)) {
            endDrawing = CQKDDrawing::FromInterface(end->m_drawing);
            endPoint = end->m_point;
        }
        return 0;
    }
    int Count(std::string const& entry) const
    {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }

    CQKDStateManager* states = nullptr;
    std::vector<std::string> entries;
    CQKDDrawing* endDrawing = nullptr;
    Pt endPoint{0, 0};
};

// An editor that counts what its host asks of it.
class MapCountingEditor : public CQKCustomInplaceEdit {
public:
    void ShowEditor(TQKRect<double>& /*rect*/, unsigned firstChar) override
    {
        ++shown;
        typed = firstChar;
    }
    void ShowEditor(TQKRect<double>& /*rect*/, TQKPoint<double> /*caret*/) override { ++shown; }
    void HideEditor() override { ++hidden; }
    void DataToControl() override {}
    void ControlToData() override { ++written; }

    int shown = 0;
    int hidden = 0;
    int written = 0;
    unsigned typed = 0;
};

// A topic at (100, 100)-(200, 140) on a page shown 1:1 in a 400 x 300 view.
class MapGestureTest : public MapDrawingFixture {
protected:
    MapGestureTest() : root(&host)
    {
        host.frame = TQKRect<double>(0, 0, 400, 300);
        host.contentFrame = TQKRect<double>(0, 0, 400, 300);
        root.AddListener(Manager());
        topic = Topic(100, 100);
        log.states = Manager()->GetStateManager();
        Manager()->GetStateManager()->AddListener(&log);
        Manager()->AddListener(static_cast<CQKEventListenerT<CQKDDrawKernelEventEnum>*>(&log));
    }
    ~MapGestureTest() override
    {
        Manager()->GetStateManager()->RemoveListener(&log);
        Manager()->RemoveListener(static_cast<CQKEventListenerT<CQKDDrawKernelEventEnum>*>(&log));
    }

    void MoveTo(double x, double y) { Manager()->OnMouseMove(Pt(x, y), 0, 0); }
    void Press(double x, double y) { Manager()->OnMouseLBDown(Pt(x, y), 0, 1); }
    void Release(double x, double y) { Manager()->OnMouseLBUp(Pt(x, y), 0, 1); }
    // Presses on the topic's lower edge and drags beyond the hold distance.
    void StartDrag()
    {
        MoveTo(150, 135);
        Press(150, 135);
        MoveTo(160, 145);
    }
    TQKDState State() const { return Manager()->GetStateManager()->GetStateNumber(); }

    viewtest::StandInHost host;
    CQKView root;
    MapGestureLog log;
    CKQTopicDrawing* topic = nullptr;
};

}  // namespace

TEST_F(MapGestureTest, ALiveDragOfATopicEndsInOneMoveOfItsOwn)
{
    StartDrag();
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    EXPECT_TRUE(Manager()->IsInWYSIWYGMode());
    // The clone follows the pointer; the topic waits for the release.
    MoveTo(170, 155);
    MoveTo(180, 165);
    EXPECT_EQ(State(), kQKDStateWYSIWYG);
    EXPECT_EQ(topic->GetOrigin(), Pt(100, 100));
    EXPECT_EQ(Manager()->GetWYSIWYGManager()->drSize(), 1u);
    Release(180, 165);

    EXPECT_EQ(log.Count("event " + std::to_string(kDKMoveDrawing)), 1);
    EXPECT_EQ(log.Count("event " + std::to_string(kDKEndUserDrag)), 0);
    EXPECT_EQ(topic->GetOrigin(), Pt(130, 130));
    EXPECT_FALSE(Manager()->IsInWYSIWYGMode());
    EXPECT_TRUE(Manager()->GetWYSIWYGManager()->drEmpty());
    EXPECT_NE(State(), kQKDStateWYSIWYG);
}

TEST_F(MapGestureTest, ALiveDragOfASubtopicLeavesItsParentOneTailPerChild)
{
    CKQTopicDrawing* child = Child(topic, 250, 200);
    ASSERT_EQ(topic->GetChildTails().size(), 1u);
    std::size_t const tails = map->Live<CKQTopicTail>().size();
    MoveTo(300, 235);
    Press(300, 235);
    MoveTo(310, 245);
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    MoveTo(320, 255);
    // The clone's tail is no child tail of the parent.
    EXPECT_EQ(topic->GetChildTails().size(), 1u);
    Release(320, 255);
    EXPECT_EQ(child->GetOrigin(), Pt(270, 220));
    ASSERT_EQ(topic->GetChildTails().size(), 1u);
    EXPECT_EQ(topic->GetChildTails().begin()->Get(), child->GetTopicTail());
    // The clone's tail went with the clone.
    EXPECT_EQ(map->Live<CKQTopicTail>().size(), tails);
}

TEST_F(MapGestureTest, ACancelledLiveDragLeavesTheMapAsItWas)
{
    Select(topic);
    // The pointer rests over the topic from here on: a save while it does
    // holds the hover's empty entry in the topic's record.
    MoveTo(150, 135);
    Bytes const before = map->Save();
    std::size_t const steps = undo.GetUndoCount();
    // Outside a live drag there is nothing to cancel.
    TQKDState const hovering = State();
    Manager()->CancelWYSIWYG();
    EXPECT_EQ(State(), hovering);

    StartDrag();
    MoveTo(200, 200);
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    log.entries.clear();
    Manager()->CancelWYSIWYG();
    EXPECT_EQ(log.entries, std::vector<std::string>{"state 0"});
    EXPECT_FALSE(Manager()->IsInWYSIWYGMode());
    EXPECT_TRUE(Manager()->GetWYSIWYGManager()->drEmpty());
    CQKDActiveZone* held = Manager()->GetStateManager()->GetActiveZone();
    EXPECT_TRUE(held == nullptr || !held->IsPreviewCopy());
    // The release that follows moves nothing.
    Release(200, 200);
    EXPECT_EQ(log.Count("event " + std::to_string(kDKMoveDrawing)), 0);
    EXPECT_EQ(log.Count("event " + std::to_string(kDKBeforeEndMoving)), 0);
    EXPECT_EQ(topic->GetOrigin(), Pt(100, 100));
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_EQ(map->Save(), before);
}

TEST_F(MapGestureTest, InFreehandModeALiveDragOfATopicBecomesOneUserDrag)
{
    Step([&] { Manager()->SetFreehandMode(true); });
    std::size_t const steps = undo.GetUndoCount();
    // The page answers the end of the drag by moving the topic.
    struct Mover : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        CKQTopicDrawing* topic = nullptr;
        QKLong OnEventHandler(Event* event) override
        {
            if (auto* end = dynamic_cast<CQKDDrawKernelEventEndUserDrag*>(event))
                topic->SetOrigin(end->m_point);
            return 0;
        }
    } mover;
    mover.topic = topic;
    Manager()->AddListener(&mover);

    // The move that starts the live drag hands it on to the user drag.
    StartDrag();
    EXPECT_EQ(State(), kQKDStateUserDrag);
    EXPECT_FALSE(Manager()->IsInWYSIWYGMode());
    EXPECT_TRUE(Manager()->GetWYSIWYGManager()->drEmpty());
    // In the user drag the answer is no: the drag stays where it is.
    MoveTo(190, 175);
    EXPECT_EQ(State(), kQKDStateUserDrag);
    EXPECT_EQ(Manager()->GetDragPoint(), Pt(190, 175));
    Release(190, 175);
    Manager()->RemoveListener(&mover);

    EXPECT_EQ(log.Count("event " + std::to_string(kDKEndUserDrag)), 1);
    EXPECT_EQ(log.Count("event " + std::to_string(kDKMoveDrawing)), 0);
    EXPECT_EQ(log.endDrawing, topic);
    EXPECT_EQ(log.endPoint, Pt(190, 175));
    EXPECT_EQ(log.Count("state " + std::to_string(kQKDStateWYSIWYG)), 1);
    EXPECT_EQ(log.Count("state " + std::to_string(kQKDStateUserDrag)), 1);
    EXPECT_NE(State(), kQKDStateUserDrag);
    EXPECT_FALSE(topic->IsHighlighted());
    EXPECT_EQ(topic->GetOrigin(), Pt(190, 175));
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    undo.OnUndo();
    EXPECT_EQ(topic->GetOrigin(), Pt(100, 100));
}

TEST_F(MapGestureTest, OnlyATopicInALiveDragWithFreehandOnChangesTheState)
{
    Step([&] { Manager()->SetFreehandMode(true); });
    CQKDShapeDrawing* shape = nullptr;
    Step([&] {
        shape = dynamic_cast<CQKDShapeDrawing*>(Manager()->CreateDrawing(&class_CQKDShapeDrawing));
        Manager()->InitLastShapeDrawingStyle();
        shape->CreateFigure();
        shape->SetStyleFromData(Manager()->GetLastShapeFormat());
        shape->SetSize(Sz(40, 40));
        shape->SetOrigin(Pt(10, 10));
        Pt const corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int n = 0; n < 4; ++n)
            shape->AddLine(corners[n], corners[n + 1]);
        shape->GetFigure(0)->CloseFigure(false);
        shape->RecalcInvalidateRect();
    });
    // A selected free shape dragged live stays in the live drag.
    Select(shape);
    MoveTo(30, 30);
    Press(30, 30);
    MoveTo(40, 40);
    ASSERT_EQ(State(), kQKDStateWYSIWYG);
    MoveTo(50, 50);
    EXPECT_EQ(State(), kQKDStateWYSIWYG);
    Release(50, 50);

    Step([&] { Manager()->SetFreehandMode(false); });
    StartDrag();
    MoveTo(170, 155);
    EXPECT_EQ(State(), kQKDStateWYSIWYG);
    EXPECT_FALSE(Manager()->IsChangeState(Pt(170, 155)));
    Release(170, 155);
}

TEST_F(MapGestureTest, AReplacedEditorLeavesOneEditorRegisteredAndItsTextKept)
{
    MapCountingEditor first;
    MapCountingEditor second;
    MapCountingEditor late;
    auto* host = static_cast<CQKSubstrateInplaceEdit*>(Manager());
    Manager()->AddInplaceEdit(0, &first);
    TQKRect<double> rect(0, 0, 50, 20);
    Manager()->BeginEdit(&first, nullptr, rect, 0u);
    ASSERT_EQ(Manager()->GetActiveInplaceEdit(), &first);

    Manager()->ReplaceInplaceEdit(0, &second);
    EXPECT_EQ(Manager()->GetInplaceEdit(0), &second);
    EXPECT_EQ(second.GetHost(), host);
    EXPECT_EQ(first.GetHost(), nullptr);
    // The running edit of the displaced editor was committed, not dropped.
    EXPECT_EQ(first.written, 1);
    EXPECT_EQ(Manager()->GetActiveInplaceEdit(), nullptr);

    // Adding keeps the registered editor; replacing by itself keeps it too.
    Manager()->AddInplaceEdit(0, &late);
    Manager()->ReplaceInplaceEdit(0, &second);
    EXPECT_EQ(Manager()->GetInplaceEdit(0), &second);
    EXPECT_EQ(second.GetHost(), host);
    EXPECT_EQ(late.GetHost(), nullptr);
    // Another ID is another slot.
    Manager()->ReplaceInplaceEdit(1, &late);
    EXPECT_EQ(Manager()->GetInplaceEdit(0), &second);
    EXPECT_EQ(Manager()->GetInplaceEdit(1), &late);
    // Null takes the editor away.
    Manager()->ReplaceInplaceEdit(1, nullptr);
    EXPECT_EQ(Manager()->GetInplaceEdit(1), nullptr);
    EXPECT_EQ(late.GetHost(), nullptr);
}

TEST_F(MapGestureTest, TheEditorsPostAndCancelMessagesEndTheEditThroughTheHost)
{
    MapCountingEditor editor;
    Manager()->AddInplaceEdit(0, &editor);
    Select(topic);
    TQKRect<double> rect(0, 0, 50, 20);
    struct Case {
        QKLong id;
        int written;
    };
    for (Case const& c : {Case{CKQVozuDevDrawManager::kRichTextPost, 1}, Case{CKQVozuDevDrawManager::kRichTextCancel, 0}}) {
        editor.written = 0;
        Manager()->BeginEdit(&editor, nullptr, rect, 0u);
        host.invalidated.clear();
        CQKRichTextNotificationMessage message(c.id, 36, 0);
        EXPECT_EQ(Manager()->OnNotify(nullptr, &message), 1) << c.id;
        EXPECT_EQ(editor.written, c.written) << c.id;
        EXPECT_EQ(Manager()->GetActiveInplaceEdit(), nullptr) << c.id;
        // A cancel repaints the topic whose text went back.
        bool const repainted = std::any_of(host.invalidated.begin(), host.invalidated.end(), [](auto const& r) {
            return r.left <= 100 && r.top <= 100 && r.right >= 200 && r.bottom >= 140;
        });
        EXPECT_EQ(repainted, c.id == CKQVozuDevDrawManager::kRichTextCancel) << c.id;
    }
    // Other reports of the service are left to the editor.
    Manager()->BeginEdit(&editor, nullptr, rect, 0u);
    CQKRichTextNotificationMessage other(5, 36, 0);
    Manager()->OnNotify(nullptr, &other);
    EXPECT_EQ(Manager()->GetActiveInplaceEdit(), &editor);
    Manager()->CancelEdit();
    // Without an edit both are answered and change nothing.
    CQKRichTextNotificationMessage post(CKQVozuDevDrawManager::kRichTextPost, 36, 0);
    EXPECT_EQ(Manager()->OnNotify(nullptr, &post), 1);
    EXPECT_EQ(editor.written, 0);
}



TEST_F(MapGestureTest, TypingOnASelectedTopicOpensThePagesTextEditorOnTheTopicsText)
{
    MapCountingEditor editor;
    MapCountingEditor other;
    CQKInplaceEditBaseData text;
    Manager()->AddInplaceEdit(CKQVozuDevDrawManager::kTopicTextEditorID, &editor);
    Manager()->AddInplaceEdit(1, &other);
    // The page gives each topic its text zone and text record.
    Step([&] { topic->InitTopicParams(); });
    topic->iSetInplaceEditData(&text);
    Select(topic);
    Manager()->OnChar('a', 0);
    ASSERT_EQ(Manager()->GetActiveInplaceEdit(), &editor);
    EXPECT_EQ(editor.GetData(), &text);
    EXPECT_EQ(editor.shown, 1);
    EXPECT_EQ(editor.typed, static_cast<unsigned>('a'));
    EXPECT_EQ(other.shown, 0);
    // Return in the editor: its service reports the post.
    CQKRichTextNotificationMessage post(CKQVozuDevDrawManager::kRichTextPost, 36, 0);
    Manager()->OnNotify(nullptr, &post);
    EXPECT_EQ(editor.written, 1);
    EXPECT_EQ(Manager()->GetActiveInplaceEdit(), nullptr);

    // Only the text zone has an editor; a topic of a page without one opens none.
    EXPECT_EQ(topic->GetInplaceEditForActiveZone(topic), nullptr);
    Manager()->ReplaceInplaceEdit(CKQVozuDevDrawManager::kTopicTextEditorID, nullptr);
    Manager()->OnChar('b', 0);
    EXPECT_EQ(Manager()->GetActiveInplaceEdit(), nullptr);
    EXPECT_EQ(editor.shown, 1);
}
