#include <gtest/gtest.h>

#include <map>

#include "CQKCustomInplaceEdit.h"
#include "IKQApplicationPictures.h"
#include "KQTopicButtonImages.h"
#include "MapDrawingFixture.h"
#include "QKDTriggerActiveZone.h"
#include "QKDWYSIWYGManager.h"
#include "ViewTestSupport.h"

using namespace maptest;

namespace zonetest {

// Records the tips the map registers, updates and takes down.
class ZoneTipHost : public viewtest::StandInHost {
public:
    int AddToolTip(TQKRect<double> const& rect, wchar_t const* text) override
    {
        // Ids start at 1 and rise, and none is handed out twice, so a stale id can't match a later
        // tip.
        tips[next] = {rect, text};
        return next++;
    }
    void UpdateToolTip(int id, TQKRect<double> const& rect, wchar_t const* text) override
    {
        ++updates;
        // Writing through operator[] would bring back an entry already removed, so an update to a
        // dead tip shows up in the size of tips.
        tips[id] = {rect, text};
    }
    void RemoveToolTip(int id) override { tips.erase(id); }
    std::map<int, std::pair<TQKRect<double>, std::wstring>> tips;
    int next = 1;
    int updates = 0;
};

// A bitmap of one colour, 16 pixels square.
std::unique_ptr<GYBMContext> ColourBitmap(double red, double green, double blue)
{
    std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(16, 16);
    cairo_t* context = bitmap->GetContext();
    cairo_save(context);
    cairo_set_source_rgb(context, red, green, blue);
    cairo_paint(context);
    cairo_restore(context);
    return bitmap;
}

using viewtest::SilentEditor;

// Marker symbols, all painted blue.
class BlueSymbols : public IKQApplicationPictures {
public:
    GYBMContext* GetClipartImage(int) override { return nullptr; }
    // Each icon gets the same picture, so a blue pixel tells that an icon is there but not which
    // one.
    GYBMContext* GetSymbolImage(int) override { return symbol.get(); }
    std::unique_ptr<GYBMContext> symbol = ColourBitmap(0, 0, 1);
};

class TopicZonesTest : public MapDrawingFixture {
protected:
    TopicZonesTest() : root(&host)
    {
        root.AddListener(Manager());
        Manager()->AddListener(&events);
        Manager()->SetApplicationPictures(&symbols);
        // Red note, green task information, plus and minus in two greys.
        pictures.push_back(ColourBitmap(1, 0, 0));
        pictures.push_back(ColourBitmap(0, 1, 0));
        pictures.push_back(ColourBitmap(1, 1, 0));
        // The two greys come out near 0.2 * 255 = 51 and 0.6 * 255 = 153, which the show/hide test
        // tells apart with limits of 80, 130 and 180.
        pictures.push_back(ColourBitmap(0.2, 0.2, 0.2));
        pictures.push_back(ColourBitmap(0.6, 0.6, 0.6));
        // The image ids double as indexes into pictures, so the order of the push_back calls has
        // to match the enum from note to minus.
        for (int id = eKQSpecialNote; id <= eKQSpecialMinus; ++id)
            Manager()->SetSpecialImage(id, pictures[static_cast<std::size_t>(id)].get());
    }
    ~TopicZonesTest() override
    {
        // The manager is reached through the base class, which is destroyed after the members, so
        // it must drop its pointers to events and symbols here.
        Manager()->RemoveListener(&events);
        Manager()->SetApplicationPictures(nullptr);
    }

    // The topic's zones painted where the topic lies, shifted by (20, 20)
    // so that the buttons above its top edge show.
    std::unique_ptr<GYBMContext> PaintZones(CKQTopicDrawing* topic, bool printing = false)
    {
        std::unique_ptr<GYBMContext> bitmap = WhiteBitmap(480, 240);
        std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap.get());
        graphics->SetPrintingFlag(printing);
        graphics->PushTransform();
        // Zones are placed in the topic's own coordinates, so the topic's global origin is added
        // here: for a topic at (0, 0) the note button at (99, -9) lands at (119, 11).
        graphics->Translate(topic->GetGlobalOrigin().x + 20, topic->GetGlobalOrigin().y + 20);
        topic->DrawClicableZones(graphics.get());
        graphics->PopTransform();
        graphics.reset();
        return bitmap;
    }
    // The colour in the middle of a zone painted by PaintZones.
    static MapPixel Middle(GYBMContext& bitmap, CQKDActiveZone* zone)
    {
        // The 20 repeats the shift in PaintZones; the two have to change together.
        TQKPoint<double> const at = zone->GetGlobalOrigin();
        return PixelAt(bitmap, static_cast<int>(at.x + 20 + zone->GetSize().Width() / 2),
                       static_cast<int>(at.y + 20 + zone->GetSize().Height() / 2));
    }
    static Pt OriginOf(CQKDActiveZone* zone) { return zone->GetOrigin(); }
    // A click as the library delivers it to an active trigger.
    void Click(CQKDActiveZone* zone)
    {
        // A click can change the model, as with the show/hide button, so it runs inside a step.
        Step([&] { zone->mClickMe(zone->GetGlobalOrigin()); });
    }
    CKQTopicDrawing* TopicWithIcons(std::vector<int> const& icons)
    {
        CKQTopicDrawing* topic = Topic(0, 0, 120, 40);
        Step([&] {
            // The icons' origin counts from the inner bound: (2, 3) plus (4, 10) puts the first
            // icon at (6, 13).
            topic->SetIconsOrigin(Pt(4, 10));
            topic->SetInnerBound(TQKRect<double>(2, 3, 118, 37));
            // DeleteAllAZIcons and AddAZIcon change the row; iUpdateIcons then brings the zones
            // into line with it.
            topic->DeleteAllAZIcons();
            for (int icon : icons)
                topic->AddAZIcon(icon);
            topic->iUpdateIcons();
        });
        return topic;
    }

    // host is declared before root, which is built with its address, and outlives it, as members
    // are destroyed in reverse order.
    ZoneTipHost host;
    CQKView root;
    EventLog events;
    BlueSymbols symbols;
    std::vector<std::unique_ptr<GYBMContext>> pictures;
};

}  // namespace zonetest

using namespace zonetest;

TEST_F(TopicZonesTest, ButtonsStandInARowStraddlingTheTopEdge)
{
    CKQTopicDrawing* topic = Topic(0, 0, 120, 40);
    Step([&] {
        topic->iSetNote(true);
        topic->iSetTaskInfo(true);
        topic->iSetHyperlink(true);
    });
    struct Case {
        int index;
        Pt origin;
    };
    // The buttons step left by 15 from the note at 99, that is 120 - 21, and reach from -9 to 7
    // across the top edge at 0. From left to right the row is task information, hyperlink, note.
    for (Case const& c : {Case{CKQTopicDrawing::kNoteZone, Pt(99, -9)}, Case{CKQTopicDrawing::kTaskInfoZone, Pt(69, -9)},
                          Case{CKQTopicDrawing::kHyperlinkZone, Pt(84, -9)}}) {
        CQKDActiveZone* zone = topic->GetZone(c.index);
        ASSERT_NE(zone, nullptr) << c.index;
        EXPECT_TRUE(zone->IsActive());
        EXPECT_EQ(OriginOf(zone).x, c.origin.x) << c.index;
        EXPECT_EQ(OriginOf(zone).y, c.origin.y) << c.index;
        EXPECT_EQ(zone->GetSize().Width(), 16.0);
        EXPECT_EQ(zone->GetSize().Height(), 16.0);
        EXPECT_EQ(zone->GetCursor(), 0x6C696E6Bu);
    }
    // The row follows the topic's width.
    Step([&] { topic->SetSize(Sz(150, 40)); });
    // 150 - 21 = 129: the distance from the right edge is kept, with no call to ResetZones.
    EXPECT_EQ(OriginOf(topic->GetZone(CKQTopicDrawing::kNoteZone)).x, 129.0);
    // Hidden again, the same zone stays, inactive.
    CQKDActiveZone* note = topic->GetZone(CKQTopicDrawing::kNoteZone);
    Step([&] { topic->iSetNote(false); });
    EXPECT_EQ(topic->GetZone(CKQTopicDrawing::kNoteZone), note);
    EXPECT_FALSE(note->IsActive());
    // A negative index names nothing; the text zone has its own cursor.
    EXPECT_EQ(topic->ActivateActiveZone(-1, true, true), nullptr);
    CQKDActiveZone* text = nullptr;
    Step([&] { text = topic->ActivateActiveZone(CKQTopicDrawing::kTextZone, true, true); });
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetCursor(), CKQTopicDrawing::kTextCursor);
}

TEST_F(TopicZonesTest, AHintMakesAnInactiveButtonThatIsNeitherPaintedNorClicked)
{
    CKQTopicDrawing* topic = Topic(30, 30, 120, 40);
    Step([&] { topic->iSetNoteHint(L"Buy milk"); });
    // The hint is kept on the zone, so setting it creates the zone even before the button is
    // shown.
    CQKDActiveZone* note = topic->GetZone(CKQTopicDrawing::kNoteZone);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->IsActive());
    EXPECT_TRUE(topic->IsAZNowTextNote(note));
    EXPECT_FALSE(topic->IsAZNowTaskInfo(note));
    EXPECT_EQ(note->GetToolTip(), L"Buy milk");
    std::unique_ptr<GYBMContext> bitmap = PaintZones(topic);
    // Where the middle of the button would be: topic at 30, shift of 20, zone at 99 and -9, half
    // its size 8, giving (157, 49).
    EXPECT_TRUE(PixelAt(*bitmap, 30 + 20 + 99 + 8, 30 + 20 - 9 + 8).IsPaper());
    EXPECT_EQ(note->MouseOn(Pt(30 + 99 + 8, 30 - 1)), nullptr);
    events.codes.clear();
    Click(note);
    EXPECT_TRUE(events.codes.empty());
    EXPECT_TRUE(host.tips.empty());

    // Shown, it is painted with the note picture and keeps its hint.
    Step([&] { topic->iSetNote(true); });
    bitmap = PaintZones(topic);
    MapPixel const red = Middle(*bitmap, note);
    EXPECT_GT(red.red, 200);
    EXPECT_LT(red.green, 60);
    ASSERT_EQ(host.tips.size(), 1u);
    EXPECT_EQ(host.tips.begin()->second.second, L"Buy milk");
}

TEST_F(TopicZonesTest, AnIconKeepsItsZoneWhileItIsAwayFromTheRow)
{
    CKQTopicDrawing* topic = TopicWithIcons({3, 7});
    CQKDActiveZone* three = topic->GetAZByIconID(3);
    CQKDActiveZone* seven = topic->GetAZByIconID(7);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(seven, nullptr);
    EXPECT_NE(three, seven);
    EXPECT_EQ(seven->GetCursor(), CKQTopicDrawing::kIconCursor);
    // One row, 2 apart, inside the inner bound.
    EXPECT_EQ(OriginOf(three).x, 2 + 4.0);
    EXPECT_EQ(OriginOf(seven).x, 2 + 4.0 + 20 + 2);
    EXPECT_EQ(OriginOf(seven).y, 3 + 10.0);
    EXPECT_EQ(seven->GetSize().Width(), 20.0);
    EXPECT_TRUE(topic->IsAZNowIcon(seven));
    EXPECT_EQ(topic->GetIconIDByAZID(seven->GetID()), 7);

    Step([&] {
        topic->DeleteAllAZIcons();
        topic->AddAZIcon(3);
        topic->iUpdateIcons();
    });
    // The zone of icon 7 is put away but not deleted, and stays tied to its icon; that is why
    // adding 7 again yields the same pointer below.
    EXPECT_FALSE(seven->IsActive());
    EXPECT_FALSE(topic->IsAZNowIcon(seven));
    EXPECT_TRUE(three->IsActive());
    Step([&] {
        topic->AddAZIcon(7);
        topic->iUpdateIcons();
    });
    EXPECT_EQ(topic->GetAZByIconID(7), seven);
    EXPECT_TRUE(seven->IsActive());
    EXPECT_EQ(topic->GetIconZones().size(), 2u);
    // A zone not listed for an icon counts as no icon.
    EXPECT_EQ(topic->GetIconIDByAZID(12345), -1);
    EXPECT_EQ(topic->GetAZByIconID(8), nullptr);
}

TEST_F(TopicZonesTest, EachClickRaisesItsEventAndAnIconItsPosition)
{
    CKQTopicDrawing* topic = TopicWithIcons({4, 9, 2});
    Step([&] {
        topic->iSetNote(true);
        topic->iSetTaskInfo(true);
        topic->iSetHyperlink(true);
        topic->iSetShowHide(true);
    });
    // The event carries the icon's place in the row, not its id: icon 9 in {4, 9, 2} is at 1.
    int position = -1;
    IQKDDrawing* clicked = nullptr;
    struct Catch : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        QKLong OnEventHandler(Event* event) override
        {
            if (auto* icon = dynamic_cast<CQKDTopicIconClickEvent*>(event)) {
                *position = icon->m_index;
                *drawing = icon->m_drawing;
            }
            return 0;
        }
        // A local class can't reach the test's local variables, so it is given pointers to them.
        int* position;
        IQKDDrawing** drawing;
    } catcher;
    catcher.position = &position;
    catcher.drawing = &clicked;
    Manager()->AddListener(&catcher);
    events.codes.clear();
    Click(topic->GetAZByIconID(9));
    // The manager was given the address of a local object, so the listener has to come off before
    // it goes out of scope.
    Manager()->RemoveListener(&catcher);
    ASSERT_EQ(events.codes.size(), 1u);
    EXPECT_EQ(events.codes[0], kDKTopicIconClick);
    EXPECT_EQ(position, 1);
    // The cast turns the topic into the same interface pointer the event carries before the two
    // are compared.
    EXPECT_EQ(clicked, static_cast<IQKDDrawing*>(topic));

    struct Case {
        int index;
        CQKDDrawKernelEventEnum code;
    };
    for (Case const& c : {Case{CKQTopicDrawing::kNoteZone, kDKTopicTaskNoteButtonClick},
                          Case{CKQTopicDrawing::kTaskInfoZone, kDKTopicTaskInfoButtonClick},
                          Case{CKQTopicDrawing::kHyperlinkZone, kDKTopicHyperlinkButtonClick},
                          Case{CKQTopicDrawing::kShowHideZone, kDKTopicShowHideButtonClick}}) {
        events.codes.clear();
        Click(topic->GetZone(c.index));
        ASSERT_EQ(events.codes.size(), 1u) << c.index;
        EXPECT_EQ(events.codes[0], c.code) << c.index;
    }
    // An icon whose zone is still active but that left the row raises
    // nothing.
    events.codes.clear();
    CQKDActiveZone* two = topic->GetAZByIconID(2);
    // Without iUpdateIcons the zone stays active while its icon is gone from the row, which is the
    // state this click needs.
    Step([&] { topic->DeleteAllAZIcons(); });
    Click(two);
    EXPECT_TRUE(events.codes.empty());
}

TEST_F(TopicZonesTest, IconsArePrintedAndButtonsAreNot)
{
    CKQTopicDrawing* topic = TopicWithIcons({5});
    Step([&] { topic->iSetNote(true); });
    CQKDActiveZone* icon = topic->GetAZByIconID(5);
    CQKDActiveZone* note = topic->GetZone(CKQTopicDrawing::kNoteZone);
    std::unique_ptr<GYBMContext> screen = PaintZones(topic);
    // Limits of 200 and 60 rather than 255 and 0 leave room for blending while still telling blue
    // from red and both from white paper.
    EXPECT_GT(Middle(*screen, icon).blue, 200);
    EXPECT_LT(Middle(*screen, icon).red, 60);
    EXPECT_GT(Middle(*screen, note).red, 200);
    EXPECT_LT(Middle(*screen, note).blue, 60);

    std::unique_ptr<GYBMContext> printed = PaintZones(topic, true);
    EXPECT_GT(Middle(*printed, icon).blue, 200);
    EXPECT_TRUE(Middle(*printed, note).IsPaper());
    // Nor are they in a picture the page renders into a bitmap.
    Manager()->SetRenderingToBitmap(true);
    std::unique_ptr<GYBMContext> rendered = PaintZones(topic);
    // The flag belongs to the manager and would affect the paintings that follow, so it is cleared
    // at once.
    Manager()->SetRenderingToBitmap(false);
    EXPECT_GT(Middle(*rendered, icon).blue, 200);
    EXPECT_TRUE(Middle(*rendered, note).IsPaper());
}

TEST_F(TopicZonesTest, TheShowHideButtonStandsAwayFromTheParentAndShowsItsState)
{
    CKQTopicDrawing* parent = Topic(0, 0, 100, 40);
    CKQTopicDrawing* right = Child(parent, 300, 100, 80, 30);
    CKQTopicDrawing* left = Child(parent, -300, 100, 80, 30);
    Step([&] {
        right->iSetShowHide(true);
        left->iSetShowHide(true);
        parent->iSetShowHide(true);
    });
    // The button stands on the side away from the parent: at the topic's width, 80, when the
    // parent is to the left, and at minus the button's own width, -16, when it is to the right.
    EXPECT_EQ(OriginOf(right->GetZone(CKQTopicDrawing::kShowHideZone)).x, 80.0);
    EXPECT_EQ(OriginOf(left->GetZone(CKQTopicDrawing::kShowHideZone)).x, -16.0);
    // Without a parent: on the right, at mid height.
    EXPECT_EQ(OriginOf(parent->GetZone(CKQTopicDrawing::kShowHideZone)).x, 100.0);
    EXPECT_EQ(OriginOf(parent->GetZone(CKQTopicDrawing::kShowHideZone)).y, 12.0);
    // Below a line-shaped topic, at mid height beside any other.
    SetInteger(right, 285, 1);
    Step([&] { right->ResetZones(); });
    // The button is centred on the bottom line: 30 - 8 = 22. For the other shape set below it is
    // centred on the side: (30 - 16) / 2 = 7.
    EXPECT_EQ(OriginOf(right->GetZone(CKQTopicDrawing::kShowHideZone)).y, 22.0);
    SetInteger(right, 285, 2);
    Step([&] { right->ResetZones(); });
    EXPECT_EQ(OriginOf(right->GetZone(CKQTopicDrawing::kShowHideZone)).y, 7.0);

    CQKDActiveZone* button = right->GetZone(CKQTopicDrawing::kShowHideZone);
    Step([&] { right->iSetShowHideState(false); });
    EXPECT_FALSE(right->iGetShowHideState());
    EXPECT_EQ(button->GetCursor(), CKQTopicDrawing::kExpandCursor);
    EXPECT_EQ(CKQTopicDrawing::kExpandCursor, 0x78706E64u);
    std::unique_ptr<GYBMContext> collapsed = PaintZones(right);
    EXPECT_LT(Middle(*collapsed, button).red, 80);  // the plus picture, dark
    Step([&] { right->iSetShowHideState(true); });
    EXPECT_TRUE(right->iGetShowHideState());
    EXPECT_EQ(button->GetCursor(), CKQTopicDrawing::kCollapseCursor);
    std::unique_ptr<GYBMContext> expanded = PaintZones(right);
    EXPECT_GT(Middle(*expanded, button).red, 130);  // the minus picture, light
    EXPECT_LT(Middle(*expanded, button).red, 180);
    // A click turns the state over, and the cursor with it.
    Click(button);
    EXPECT_FALSE(right->iGetShowHideState());
    EXPECT_EQ(button->GetCursor(), CKQTopicDrawing::kExpandCursor);
    // Without the button there is no state.
    CKQTopicDrawing* bare = Topic(0, 200);
    Step([&] { bare->iSetShowHideState(true); });
    EXPECT_FALSE(bare->iGetShowHideState());
}

// A topic made in one step with its sub-topics shows its button before it
// has its parent; a read map places it with the parent. Both agree.
TEST_F(TopicZonesTest, TheShowHideButtonMovesWhenTheTopicGetsOrLosesItsParent)
{
    CKQTopicDrawing* parent = Topic(300, 0, 100, 40);
    CKQTopicDrawing* topic = Topic(0, 100, 80, 30);
    // The line shape is set before there is a parent, and the button still stands at mid height,
    // 7: the shape counts only once the topic has a parent.
    SetInteger(topic, 285, 1);
    Step([&] { topic->iSetShowHide(true); });
    CQKDActiveZone* button = topic->GetZone(CKQTopicDrawing::kShowHideZone);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(OriginOf(button).x, 80.0);
    EXPECT_EQ(OriginOf(button).y, 7.0);

    // Away from the parent on its right, below the line.
    Step([&] { topic->iSetParent(parent); });
    // The parent lies to the right of the topic, so the button goes to the left side. iSetParent
    // places it without a call to ResetZones.
    EXPECT_EQ(OriginOf(button).x, -16.0);
    EXPECT_EQ(OriginOf(button).y, 22.0);

    // Floating again: on the right, at mid height.
    Step([&] { topic->iSetParent(nullptr); });
    EXPECT_EQ(OriginOf(button).x, 80.0);
    EXPECT_EQ(OriginOf(button).y, 7.0);
}

TEST_F(TopicZonesTest, ATipGoesWithItsZoneItsTopicsVisibilityAndItsTopic)
{
    CKQTopicDrawing* topic = Topic(40, 50, 120, 40);
    Step([&] {
        topic->iSetNote(true);
        topic->iSetNoteHint(L"note");
        topic->iSetHyperlink(true);
        topic->iSetHyperlinkHint(L"link");
    });
    PaintZones(topic);
    ASSERT_EQ(host.tips.size(), 2u);
    // At the zone's place in the view, scrolled.
    CQKDActiveZone* note = topic->GetZone(CKQTopicDrawing::kNoteZone);
    TQKRect<double> const first = host.tips.at(static_cast<int>(note->GetToolTipID())).first;
    EXPECT_EQ(first.left, 40 + 99.0);
    EXPECT_EQ(first.top, 50 - 9.0);
    EXPECT_EQ(first.Width(), 16.0);
    host.scroll = Pt(10, 20);
    PaintZones(topic);
    EXPECT_EQ(host.tips.size(), 2u);
    TQKRect<double> const scrolled = host.tips.at(static_cast<int>(note->GetToolTipID())).first;
    EXPECT_EQ(scrolled.left, 40 + 99.0 - 10);
    EXPECT_EQ(scrolled.top, 50 - 9.0 - 20);
    // One update for each of the two tips: the first painting added them, the second moved them.
    EXPECT_EQ(host.updates, 2);

    // A button put away takes its tip along at once.
    Step([&] { topic->iSetHyperlink(false); });
    EXPECT_EQ(host.tips.size(), 1u);
    // So does a hidden topic, and a deleted one; painting brings them back.
    Step([&] { topic->iHide(); });
    EXPECT_TRUE(host.tips.empty());
    PaintZones(topic);
    // Painting a hidden topic registers nothing; the tip returns at the first painting after
    // iShow.
    EXPECT_TRUE(host.tips.empty());
    Step([&] { topic->iShow(); });
    PaintZones(topic);
    EXPECT_EQ(host.tips.size(), 1u);
    Step([&] { topic->iDelete(); });
    EXPECT_TRUE(host.tips.empty());
    // -1 marks a zone without a registered tip; a later painting adds one anew.
    EXPECT_EQ(note->GetToolTipID(), -1);
    ASSERT_TRUE(undo.OnUndo());
    PaintZones(topic);
    EXPECT_EQ(host.tips.size(), 1u);
    ASSERT_TRUE(undo.OnRedo());
    EXPECT_TRUE(host.tips.empty());
}

// The scroll counts view pixels: a zoomed map's tip covers the zone as
// the view shows it, zoomed, less the scroll.
TEST_F(TopicZonesTest, AZoomedAndScrolledMapPutsTheTipOverItsZone)
{
    CKQTopicDrawing* topic = Topic(40, 50, 120, 40);
    Step([&] {
        topic->iSetNote(true);
        topic->iSetNoteHint(L"note");
    });
    CQKDActiveZone* note = topic->GetZone(CKQTopicDrawing::kNoteZone);
    host.scroll = Pt(10, 20);
    for (double zoom : {0.5, 2.0}) {
        // Zoom applies before the scroll is taken off: at 2.0 the left edge is 139 * 2 - 10 = 268
        // and the width 32, at 0.5 they are 59.5 and 8.
        Manager()->GetViewTool()->SetZoom(zoom, zoom);
        PaintZones(topic);
        // The second round finds the same tip updated rather than a second one added.
        ASSERT_EQ(host.tips.size(), 1u) << zoom;
        TQKRect<double> const tip = host.tips.at(static_cast<int>(note->GetToolTipID())).first;
        EXPECT_DOUBLE_EQ(tip.left, (40 + 99.0) * zoom - 10) << zoom;
        EXPECT_DOUBLE_EQ(tip.top, (50 - 9.0) * zoom - 20) << zoom;
        EXPECT_DOUBLE_EQ(tip.Width(), 16.0 * zoom) << zoom;
    }
}

TEST_F(TopicZonesTest, ATipGoesWhenUndoPutsItsButtonAway)
{
    CKQTopicDrawing* topic = Topic(40, 50, 120, 40);
    // The hint and the button are set in two steps, so one undo takes back the button and leaves
    // the hint.
    Step([&] { topic->iSetTaskInfoHint(L"task"); });
    Step([&] { topic->iSetTaskInfo(true); });
    PaintZones(topic);
    ASSERT_EQ(host.tips.size(), 1u);
    ASSERT_TRUE(undo.OnUndo());
    EXPECT_FALSE(topic->GetZone(CKQTopicDrawing::kTaskInfoZone)->IsActive());
    // The painting shows that the inactive zone doesn't register its tip again.
    PaintZones(topic);
    EXPECT_TRUE(host.tips.empty());
    ASSERT_TRUE(undo.OnRedo());
    PaintZones(topic);
    EXPECT_EQ(host.tips.size(), 1u);
}

TEST_F(TopicZonesTest, NeitherAPreviewCopyNorAPrintRegistersTips)
{
    CKQTopicDrawing* topic = Topic(40, 50, 120, 40);
    Step([&] {
        topic->iSetNote(true);
        topic->iSetNoteHint(L"note");
    });
    PaintZones(topic, true);
    EXPECT_TRUE(host.tips.empty());
    auto* copy = dynamic_cast<CKQTopicDrawing*>(topic->Clone());
    ASSERT_NE(copy, nullptr);
    copy->SetWYSIWYGMode(true);
    // The original has been painted only with the printing flag, so the host holds no tip from it
    // that could blur the result for the copy.
    PaintZones(copy);
    EXPECT_TRUE(host.tips.empty());
    Step([&] { copy->Delete(); });
}

TEST_F(TopicZonesTest, OnlyOtherZonesMoveAndOnlyTheTextZoneEdits)
{
    CKQTopicDrawing* topic = TopicWithIcons({1});
    Step([&] {
        topic->iSetNote(true);
        // InitTopicParams sets up the text zone, without which the query below would be given
        // null.
        topic->InitTopicParams();
    });
    EXPECT_FALSE(topic->azQueryCanOffset(topic));
    EXPECT_FALSE(topic->azQueryCanOffset(topic->GetZone(CKQTopicDrawing::kNoteZone)));
    EXPECT_FALSE(topic->azQueryCanOffset(topic->GetZone(CKQTopicDrawing::kTextZone)));
    EXPECT_FALSE(topic->azQueryCanOffset(topic->GetAZByIconID(1)));
    CQKDActiveZone* other = nullptr;
    Step([&] { other = topic->CreateActiveZone(1, &class_CQKDTriggerActiveZone); });
    EXPECT_TRUE(topic->azQueryCanOffset(other));
    // A zone that is none of the topic's is put away when zones are set.
    Step([&] {
        other->SetActive(true);
        topic->ResetZones();
    });
    EXPECT_FALSE(other->IsActive());
    EXPECT_EQ(topic->GetInplaceEditForActiveZone(topic->GetZone(CKQTopicDrawing::kNoteZone)), nullptr);
}

TEST_F(TopicZonesTest, AReadMapNamingForeignZonesOrNegativeIconsTouchesNoButton)
{
    CKQTopicDrawing* topic = Topic(0, 0, 120, 40);
    Step([&] {
        // Hiding a button that was never shown creates no zone. The check for null below relies on
        // this: a note zone found there would have come from the icons.
        topic->iSetNote(false);
        topic->InitTopicParams();
    });
    CQKDActiveZone* text = topic->GetZone(CKQTopicDrawing::kTextZone);
    ASSERT_NE(text, nullptr);
    // As a damaged record could leave them: the text zone listed as icon 6,
    // icons -5 (which as a zone index would be the note button), 6 and one
    // beyond any zone index.
    Step([&] {
        // The fields are written past the setters, which leaves iUpdateIcons as the one call that
        // has to sort them out.
        auto* data = const_cast<CKQTopicDrawingFields*>(&topic->TopicProps());
        data->m_mapIconZones = {{text->GetID(), 6}};
        data->m_vIcons = {-5, 6, 0x7FFFFFFF};
        topic->iUpdateIcons();
    });
    EXPECT_EQ(topic->GetZone(CKQTopicDrawing::kNoteZone), nullptr);
    EXPECT_FALSE(topic->IsAZNowIcon(text));
    EXPECT_TRUE(text->IsActive());
    CQKDActiveZone* six = topic->GetAZByIconID(6);
    ASSERT_NE(six, nullptr);
    EXPECT_NE(six, text);
    EXPECT_TRUE(six->IsActive());
    // Three icons are listed and two have zones, so one of them gets none; the false entry for the
    // text zone is gone as well.
    EXPECT_EQ(topic->GetIconZones().size(), 2u);
}

TEST_F(TopicZonesTest, TheTextIsPaintedInItsZoneUnlessItIsEditedInPlace)
{
    CKQTopicDrawing* topic = Topic(0, 0, 120, 40);
    CKQTopicDrawing* other = Topic(0, 100, 120, 40);
    for (CKQTopicDrawing* t : {topic, other}) {
        Step([&] {
            t->SetText(L"{\\rtf1 abc}");
            t->SetInnerBound(TQKRect<double>(2, 3, 118, 37));
            t->SetTextOrigin(Pt(5, 6));
            t->SetTextSize(Sz(30, 14));
            t->InitTopicParams();
        });
    }
    auto* service = dynamic_cast<FixedMetricRichTextService*>(Manager()->GetRichTextService());
    ASSERT_NE(service, nullptr);
    CQKDActiveZone* text = topic->GetZone(CKQTopicDrawing::kTextZone);
    ASSERT_NE(text, nullptr);
    // Text origin (5, 6) plus the inner bound's corner (2, 3) gives (7, 9).
    EXPECT_EQ(OriginOf(text).x, 7.0);
    EXPECT_EQ(OriginOf(text).y, 9.0);
    PaintZones(topic);
    ASSERT_EQ(service->drawn.size(), 1u);
    EXPECT_EQ(service->drawn[0].rect.left, 7.0);
    EXPECT_EQ(service->drawn[0].rect.Width(), 30.0);
    EXPECT_EQ(service->drawn[0].text, L"{\\rtf1 abc}");

    SilentEditor editor;
    Manager()->AddInplaceEdit(0, &editor);
    EXPECT_EQ(topic->GetInplaceEditForActiveZone(text), &editor);
    CQKInplaceEditBaseData edited;
    topic->iSetInplaceEditData(&edited);
    // DoBeginEdit makes the zone the manager's active text zone; painting on screen then leaves
    // out the text of that zone.
    Step([&] { Manager()->DoBeginEdit(text, text->GetGlobalOrigin()); });
    ASSERT_EQ(Manager()->GetActiveTextZone(), text);
    // The data set on the topic is handed to the editor as editing begins.
    EXPECT_EQ(editor.GetData(), &edited);
    service->drawn.clear();
    PaintZones(topic);
    EXPECT_TRUE(service->drawn.empty());
    // Another topic, and a picture of the page, show the text.
    PaintZones(other);
    // drawn isn't cleared again, so the count rises to 1 here and to 2 after the next painting.
    EXPECT_EQ(service->drawn.size(), 1u);
    Manager()->SetRenderingToBitmap(true);
    PaintZones(topic);
    Manager()->SetRenderingToBitmap(false);
    EXPECT_EQ(service->drawn.size(), 2u);
    // Ends the editing while the local editor still exists.
    Manager()->SetActiveInplaceEdit(nullptr);
}

TEST_F(TopicZonesTest, APastedTopicNeverTakesTheIconZonesOfItsOriginal)
{
    CKQTopicDrawing* topic = TopicWithIcons({3, 7});
    CQKDActiveZone* original = topic->GetAZByIconID(3);
    // Copy and paste go through an archive by object id; pairs maps each old id to the new one.
    Bytes const copied = archive_bytes::StoreBytes(
        [&](CQKArch* archive) { map->kernel.GetObjectManager()->Copy(archive, {static_cast<int>(topic->GetID())}); });
    QKPastedIDs pairs;
    Step([&] {
        archive_bytes::OwnedLoadArchive archive(copied);
        map->kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
    });
    // at() below would throw if the topic's id were not among the pairs.
    ASSERT_NE(pairs.count(static_cast<int>(topic->GetID())), 0u);
    auto* pasted = dynamic_cast<CKQTopicDrawing*>(
        map->kernel.GetObjectManager()->GetObjectByID(pairs.at(static_cast<int>(topic->GetID()))));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted, topic);
    Step([&] {
        pasted->iUpdateIcons();
        pasted->ResetZones();
    });
    for (int icon : {3, 7}) {
        CQKDActiveZone* zone = pasted->GetAZByIconID(icon);
        ASSERT_NE(zone, nullptr) << icon;
        // Icon zones are listed by their ids, so a pasted list that still held the original's ids
        // would lead to zones of the other topic. The owner check catches that.
        EXPECT_EQ(zone->GetDrawing(), pasted) << icon;
        EXPECT_TRUE(zone->IsActive()) << icon;
    }
    EXPECT_EQ(topic->GetAZByIconID(3), original);
    EXPECT_TRUE(original->IsActive());
    // Clicks on the pasted icons name the pasted topic.
    IQKDDrawing* clicked = nullptr;
    struct Catch : CQKEventListenerT<CQKDDrawKernelEventEnum> {
        QKLong OnEventHandler(Event* event) override
        {
            if (auto* icon = dynamic_cast<CQKDTopicIconClickEvent*>(event))
                *drawing = icon->m_drawing;
            return 0;
        }
        IQKDDrawing** drawing;
    } catcher;
    catcher.drawing = &clicked;
    Manager()->AddListener(&catcher);
    Click(pasted->GetAZByIconID(7));
    Manager()->RemoveListener(&catcher);
    EXPECT_EQ(clicked, static_cast<IQKDDrawing*>(pasted));
}
