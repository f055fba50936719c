/*
 * Checks connectors, which join two drawings and listen to both, and text drawings, on a drawing
 * fixture with undo and storing. The connector tests change, delete, undo, store and paste, and
 * after each look at which boxes have the connector as a listener, since the links must follow the
 * ends it has at that moment. The text tests cover when a text without any area is drawn and what
 * undo and the store keep of its text. For loading, a second kernel reads what the first one
 * saved, so nothing can be found there that was not stored.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "QKDConnector.h"
#include "QKDStyleAttribVariant.h"
#include "QKDTextDrawing.h"

using namespace kerneltest;

namespace {

class ConnectorTest : public DrawingFixture {
protected:
    // The connector is made by the drawing manager, so it is saved and found among the manager's
    // drawings like the boxes.
    CQKDConnector* NewConnector()
    {
        CQKDConnector* connector = nullptr;
        Step([&] { connector = dynamic_cast<CQKDConnector*>(manager->CreateDrawing(&class_CQKDConnector)); });
        return connector;
    }
    // Whether the connector listens to exactly these drawings among the boxes.
    static std::vector<bool> Hears(CQKDConnector* connector, std::vector<PaintedBox*> const& boxes)
    {
        // The answers keep the order of the boxes given, so one comparison shows both the links
        // that must exist and those that must not.
        std::vector<bool> hears;
        for (PaintedBox* box : boxes)
            hears.push_back(box->HasListener(connector) != 0);
        return hears;
    }
};

class TextDrawingTest : public DrawingFixture {
protected:
    // The area gives both size and origin: {20, 20, 20, 20} makes a text of no size anchored at
    // (20, 20).
    CQKDTextDrawing* NewText(TQKRect<double> const& area)
    {
        CQKDTextDrawing* text = nullptr;
        Step([&] {
            text = dynamic_cast<CQKDTextDrawing*>(manager->CreateDrawing(&class_CQKDTextDrawing));
            text->SetSize(area.Size());
            text->SetOrigin(area.LeftTop());
        });
        return text;
    }
    // Relies on the attribute found under this key being a CQKDStyleAttribVariant, as the cast
    // does not check it. The change is made in a step of its own.
    void SetTextFlags(CQKDDrawing* drawing, long flags)
    {
        Step([&] {
            static_cast<CQKDStyleAttribVariant*>(
                drawing->GetCustomStyle()->GetAttribIn(kQKDAttrTextFlags, true, true))
                ->SetValue(flags);
        });
    }
};

}  // namespace

TEST_F(ConnectorTest, EndsAreListenedToWhileTheyAreEnds)
{
    PaintedBox* a = Box({0, 0, 10, 10});
    PaintedBox* b = Box({50, 0, 60, 10});
    PaintedBox* c = Box({0, 50, 10, 60});
    CQKDConnector* connector = NewConnector();
    Step([&] { connector->Connect(a, b); });
    EXPECT_EQ(Hears(connector, {a, b, c}), (std::vector<bool>{true, true, false}));
    // Replacing the source must end the link to a, start the one to c and leave the destination
    // alone.
    Step([&] { connector->SetSource(c); });
    EXPECT_EQ(Hears(connector, {a, b, c}), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(connector->GetSource(), c);
    // Setting an end again keeps listening.
    Step([&] { connector->SetDestination(b); });
    EXPECT_TRUE(b->HasListener(connector));

    // InitConnector leaves the ends set before.
    Step([&] { connector->InitConnector(nullptr, b, 42); });
    EXPECT_EQ(Hears(connector, {a, b, c}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(connector->GetSource(), nullptr);
    // The third argument is the connector's cursor. A null source is accepted and ends the link to
    // the previous one, c.
    EXPECT_EQ(connector->GetCursor(), 42u);

    CQKDConnector* copy = NewConnector();
    Step([&] {
        // The source was null since InitConnector, so it is set again to give the copy two ends.
        // The copy must then listen for itself and not merely hold the pointers.
        connector->SetSource(a);
        *copy = *connector;
    });
    EXPECT_EQ(copy->GetSource(), a);
    EXPECT_EQ(copy->GetDestination(), b);
    EXPECT_TRUE(a->HasListener(copy));
    EXPECT_TRUE(b->HasListener(copy));
}

TEST_F(ConnectorTest, DeletionLeavesTheEndsAndItsUndoListensAgain)
{
    PaintedBox* a = Box({0, 0, 10, 10});
    PaintedBox* b = Box({50, 0, 60, 10});
    CQKDConnector* connector = NewConnector();
    Step([&] { connector->Connect(a, b); });
    // Deleting ends both links, but the ends must be remembered, because the undo has to restore
    // the pointers and the listening together.
    Step([&] { connector->iDelete(); });
    EXPECT_EQ(Hears(connector, {a, b}), (std::vector<bool>{false, false}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(connector->GetSource(), a);
    EXPECT_EQ(connector->GetDestination(), b);
    EXPECT_EQ(Hears(connector, {a, b}), (std::vector<bool>{true, true}));
    // Undoing a change of end leaves the end it no longer has.
    PaintedBox* c = Box({0, 50, 10, 60});
    Step([&] { connector->SetSource(c); });
    // The undo works in both directions: a is heard again and c, the end taken back, no longer is.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Hears(connector, {a, b, c}), (std::vector<bool>{true, true, false}));
}

TEST_F(ConnectorTest, AMissingEndIsWrittenAsMinusOneAndAPlainConnectorLoadsAsOne)
{
    PaintedBox* a = Box({0, 0, 10, 10});
    CQKDConnector* connector = NewConnector();
    Step([&] { connector->Connect(a, nullptr); });
    Bytes const bytes = StoreBytes([&](CQKArch* archive) { connector->Serialize(archive); });
    ByteWriter ends;
    // The two ends close the connector's bytes, source before destination, four bytes each.
    ends.I32(a->GetID()).I32(-1);
    // Without these eight bytes the range taken below would start before the buffer, so the test
    // stops first.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), ends.bytes);

    TestKernel other;
    ASSERT_TRUE(Load(other, Save(kernel)));
    CQKDConnector* loaded = nullptr;
    CQKDDrawing* end = nullptr;
    // The store holds two drawings, and their class tells them apart, so the test does not depend
    // on their order.
    for (auto it = other.Manager()->drBegin(); it != other.Manager()->drEnd(); ++it) {
        if (auto* found = dynamic_cast<CQKDConnector*>(*it))
            loaded = found;
        else
            end = *it;
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassID(), &class_CQKDConnector);
    // The source must be the box made by this load, found again through its stored ID, and must be
    // listened to as well.
    EXPECT_EQ(loaded->GetSource(), end);
    EXPECT_EQ(loaded->GetDestination(), nullptr);
    EXPECT_TRUE(end->HasListener(loaded));
}

TEST_F(TextDrawingTest, ATextWithoutBoundsIsDrawnAtItsAnchorOnlyWhenTheFlagsSaySo)
{
    CQKDTextDrawing* text = NewText({20, 20, 20, 20});
    Step([&] { text->SetText(L"abc"); });
    // The anchor (20, 20) lies inside this rectangle and outside the next one, which starts at 30.
    TQKRect<double> const around(0, 0, 50, 50);
    TQKRect<double> const elsewhere(30, 30, 50, 50);
    EXPECT_FALSE(text->CanDrawSelf(&around));
    SetTextFlags(text, 0x10000);
    EXPECT_TRUE(text->CanDrawSelf(&around));
    // A null area sets no limit, so the anchor need not lie anywhere in particular.
    EXPECT_TRUE(text->CanDrawSelf(nullptr));
    EXPECT_FALSE(text->CanDrawSelf(&elsewhere));
    // The flags still allow drawing at the anchor, but an empty text leaves nothing to draw.
    Step([&] { text->SetText(L""); });
    EXPECT_FALSE(text->CanDrawSelf(&around));

    // With bounds it answers as any drawing, whatever the flags.
    CQKDTextDrawing* boxed = NewText({20, 20, 40, 40});
    // This text has neither flags nor content, so the answer can come from its bounds alone: 20 to
    // 40 overlaps the first area and misses the one from 100.
    SetTextFlags(boxed, 0);
    EXPECT_TRUE(boxed->CanDrawSelf(&around));
    TQKRect<double> const far(100, 100, 120, 120);
    EXPECT_FALSE(boxed->CanDrawSelf(&far));
}

TEST_F(TextDrawingTest, TheTextIsUndoneWithTheDrawingAndNotStored)
{
    CQKDTextDrawing* text = NewText({0, 0, 10, 10});
    Step([&] { text->SetText(L"first"); });
    Step([&] { text->SetText(L"second"); });
    // One undo takes back one text, and the length of 5 must follow the restored "first".
    ASSERT_TRUE(Undo());
    EXPECT_STREQ(text->GetText(), L"first");
    EXPECT_EQ(text->GetTextLength(), 5);
    TestKernel other;
    ASSERT_TRUE(Load(other, Save(kernel)));
    // The text is the only drawing saved, so it is the first one in the loaded manager.
    auto* loaded = dynamic_cast<CQKDTextDrawing*>(other.Manager()->drGet(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetText(), L"");
}

TEST_F(ConnectorTest, APasteLeavesTheLinksOfTheDrawingsAlreadyThere)
{
    PaintedBox* a = Box({0, 0, 10, 10});
    PaintedBox* b = Box({50, 0, 60, 10});
    PaintedBox* c = Box({0, 50, 10, 60});
    CQKDConnector* connector = NewConnector();
    Step([&] { connector->Connect(a, b); });
    // Copying writes a, and with it the listeners it has now.
    Bytes const copied = StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, {a->GetID()}); });
    // By now the copied bytes are out of date: they name the connector as a listener of a, which
    // it has just left for c.
    Step([&] { connector->SetSource(c); });
    QKPastedIDs pairs;
    Step([&] {
        BytesArchive archive(copied);
        kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
    });
    // One drawing was copied, so one pair comes back, and the links of the existing boxes must
    // still be those made by the last SetSource.
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(Hears(connector, {a, b, c}), (std::vector<bool>{false, true, true}));

    // A child taken out after the copy does not hear its old parent again.
    PaintedBox* child = Box({1, 1, 2, 2}, a);
    Bytes const again = StoreBytes([&](CQKArch* archive) { kernel.GetObjectManager()->Copy(archive, {a->GetID()}); });
    // The bytes were written while the child still belonged to a, so the paste meets a link that
    // no longer holds.
    Step([&] { a->drRemove(child); });
    Step([&] {
        BytesArchive archive(again);
        kernel.GetObjectManager()->Paste(archive.get(), {}, pairs);
    });
    EXPECT_FALSE(a->HasListener(child));
}
