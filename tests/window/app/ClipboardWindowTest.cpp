// The clipboard between programs: editors of the views harness copy and
// paste through the clipboard controller, and the clipboard tool plays the
// other program, putting and reading data as any program would.

#include <gtest/gtest.h>

#include <fstream>

#include "RtfReader.h"
#include "Utf16Text.h"
#include "HarnessTest.h"

using namespace std::chrono_literals;
using window_test::WindowSession;

namespace clipboard_window_test {

namespace {


class ClipboardWindowTest : public window_test::HarnessTest {
protected:
    // The two editors lie one above the other, 80 pixels high each.
    void ClickEditor(int index) const { session->Click(geometry.x + 150, geometry.y + 40 + 80 * index); }

    void Put(std::string const& type, std::string const& bytes, std::string const& name)
    {
        std::ofstream(session->Home() / name, std::ios::binary) << bytes;
        session->Launch({CLIPBOARD_TOOL_PROGRAM, "put", type, (session->Home() / name).string()}, name + ".out");
        ASSERT_TRUE(session->WaitForText(name + ".out", "ready", kWait));
    }

    bool Said(std::string const& line) const { return session->WaitForText("app.out", line + "\n", kWait); }

};

platform::text::AttributedText ReadRtf(std::string const& bytes)
{
    return platform::rtf::RtfReader::Read(platform::text::Utf8ToUtf16(bytes).value_or(u""));
}

}  // namespace

// Characters of every plane arrive whole: no cut at a count of another
// encoding's units.
TEST_F(ClipboardWindowTest, TextPutByAnotherProgramPastesWhole)
{
    std::string const text = "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80";
    Put("text/plain;charset=utf-8", text, "greeting");
    ClickEditor(1);
    session->Key(window, "ctrl+v");
    EXPECT_TRUE(Said("second-text: " + text)) << session->ReadHomeFile("app.out");
}

// A bold word copied from one editor goes to the clipboard as our RTF,
// which another program reads back through our codec, and arrives bold in
// the other editor.
TEST_F(ClipboardWindowTest, ABoldWordKeepsItsRunThroughTheClipboard)
{
    ClickEditor(0);
    session->Key(window, "ctrl+c");
    ASSERT_TRUE(Said("copied: yes")) << session->ReadHomeFile("app.out");
    window_test::SRun const read = session->Run({CLIPBOARD_TOOL_PROGRAM, "read", "text/rtf"});
    ASSERT_EQ(read.status, 0);
    platform::text::AttributedText const copied = ReadRtf(read.out);
    EXPECT_EQ(copied.String().Units(), u"Plan bold");
    ASSERT_EQ(copied.Runs().size(), 2U);
    EXPECT_TRUE(copied.Runs()[1].attributes.bold);
    EXPECT_EQ(session->Run({CLIPBOARD_TOOL_PROGRAM, "read", "text/plain;charset=utf-8"}).out, "Plan bold");

    ClickEditor(1);
    session->Key(window, "ctrl+v");
    ASSERT_TRUE(Said("second-rtf: written")) << session->ReadHomeFile("app.out");
    platform::text::AttributedText const pasted = ReadRtf(session->ReadHomeFile("second.rtf"));
    ASSERT_EQ(pasted.Runs().size(), 2U);
    EXPECT_EQ(pasted.Runs()[1].length, 4U);
    EXPECT_TRUE(pasted.Runs()[1].attributes.bold);
}

// An owner that names its data and never sends it fails the paste within
// the owner-answer limit; the program goes on.
TEST_F(ClipboardWindowTest, AnOwnerThatNeverAnswersFailsThePasteInTwoSeconds)
{
    session->Launch({CLIPBOARD_TOOL_PROGRAM, "hang", "text/plain;charset=utf-8"}, "hang.out");
    ASSERT_TRUE(session->WaitForText("hang.out", "ready", kWait));
    ClickEditor(1);
    session->Key(window, "ctrl+v");
    ASSERT_TRUE(Said("paste: none")) << session->ReadHomeFile("app.out");
    std::string const out = session->ReadHomeFile("app.out");
    std::size_t const at = out.rfind("read-ms: ");
    ASSERT_NE(at, std::string::npos);
    int const took = std::stoi(out.substr(at + 9));
    EXPECT_GE(took, 1900) << "the read waited for the owner";
    EXPECT_LE(took, 2600);
    EXPECT_TRUE(session->Running());
}

}  // namespace clipboard_window_test
