// A rich text in the editor's text buffer and back, without a display:
// every run keeps its own attributes (its background among them), the
// zoom only draws, and typed text takes the attributes of what it
// replaced or follows.

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "AttributedText.h"
#include "KQTextBufferRuns.h"
#include "PlatformString.h"

using platform::text::AttributedText;
using platform::text::AttributeRun;
using platform::text::CharacterAttributes;
using platform::text::PlatformString;
using platform::text::TextAlignment;

namespace {

class KQTextBufferRunsTest : public ::testing::Test {
protected:
    KQTextBufferRunsTest() : buffer(gtk_text_buffer_new(nullptr)), runs(buffer) {}
    ~KQTextBufferRunsTest() override { g_object_unref(buffer); }

    static CharacterAttributes Yellow()
    {
        CharacterAttributes a;
        a.background = 0x00FFFF;
        return a;
    }
    static CharacterAttributes BoldBlue()
    {
        CharacterAttributes a;
        a.bold = true;
        a.foreground = 0xFF0000;
        a.halfPoints = 30;
        a.fontName = u"Times";
        return a;
    }
    // "Sun" yellow, " Sea" bold blue; the second paragraph centred.
    static AttributedText TwoRuns()
    {
        return AttributedText(PlatformString(u"Sun Sea\nSky"), {{3, Yellow()}, {8, BoldBlue()}},
                              {TextAlignment::Left, TextAlignment::Center});
    }

    GtkTextBuffer* buffer;
    KQTextBufferRuns runs;
};

}  // namespace

TEST_F(KQTextBufferRunsTest, EveryRunComesBackWithItsOwnAttributesAtAnyZoom)
{
    for (double zoom : {1.0, 2.0, 0.5}) {
        runs.Load(TwoRuns(), zoom);
        EXPECT_FALSE(runs.IsChanged());
        EXPECT_EQ(runs.Read(), TwoRuns()) << zoom;
    }
    // A character beyond U+FFFF counts two units, as the service counts.
    runs.Load(AttributedText(PlatformString(u"a\U0001F600b")), 1.0);
    EXPECT_EQ(runs.Length(), 4u);
    runs.Select(1, 3);
    EXPECT_EQ(runs.Selection(), (std::pair<std::size_t, std::size_t>(1, 3)));
}

TEST_F(KQTextBufferRunsTest, TypedTextTakesTheAttributesOfWhatItReplacedOrFollows)
{
    runs.Load(TwoRuns(), 2.0);
    // A first keystroke over the whole text: the first character's.
    runs.Select(0, runs.Length());
    runs.Type(u"P");
    runs.Type(u"lan");
    EXPECT_TRUE(runs.IsChanged());
    EXPECT_EQ(runs.Read(), AttributedText(PlatformString(u"Plan"), {{4, Yellow()}}, {TextAlignment::Left}));

    // Typed after the bold run: bold.
    runs.Load(TwoRuns(), 1.0);
    runs.Select(7, 7);
    runs.Type(u"!");
    AttributedText const typed = runs.Read();
    EXPECT_EQ(typed.String().Units(), u"Sun Sea!\nSky");
    EXPECT_EQ(typed.Runs(), (std::vector<AttributeRun>{{3, Yellow()}, {9, BoldBlue()}}));
    EXPECT_EQ(typed.Alignments(), (std::vector<TextAlignment>{TextAlignment::Left, TextAlignment::Center}));
}
