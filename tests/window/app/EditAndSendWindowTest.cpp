// The Edit menu's selection commands and sending the map by e-mail, run for real and read back from the saved map by MapFacts
// after Ctrl+S (the mail through a fake xdg-email on PATH).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "DocumentWindowFixture.h"
#include "WindowSession.h"

using namespace window_test;

namespace edit_and_send_window_test {

// The menus' places on the bar, and the rows the keys reach (the enabled
// ones) with a saved map open: File's Send via E-mail comes after New,
// Open, Open Recent, Browse Templates, Save, Save As, Save As Template,
// Close, New Brainstorming, Import and Export, and one row later while
// Revert is enabled (unsaved changes).
constexpr int kFileMenu = 0;
constexpr int kSendSaved = 11;
constexpr int kSendChanged = 12;

// PATH with a folder of ours first, for one test.
class ScopedPath {
public:
    explicit ScopedPath(fs::path const& first)
    {
        char const* previous = std::getenv("PATH");
        m_previous = previous != nullptr ? previous : "";
        setenv("PATH", (first.string() + ":" + m_previous).c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_previous.c_str(), 1); }
    ScopedPath(ScopedPath const&) = delete;
    ScopedPath& operator=(ScopedPath const&) = delete;

private:
    std::string m_previous;
};

class EditAndSendWindowTest : public DocumentWindowTest {
protected:
    // A map of our writer made from an outline, opened in its window.
    bool OpenMap(std::string const& name, std::string const& topics)
    {
        fs::path const outline = session->Home() / (name + ".txt");
        std::ofstream(outline) << topics;
        map = session->Home() / (name + ".wqzv");
        title = name;
        if (session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, outline.string(), "2", map.string()}).status != 0)
            return false;
        session->Start({map.string()});
        window = session->WaitForWindow("^" + name + " - Page-?1$");
        if (window.empty())
            return false;
        SGeometry const geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    SArea const area = MapArea(shot, geometry);
                    return !area.Empty() &&
                           !Drawn(shot, {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2}).Empty();
                },
                kPatience)
            .has_value();
    }

    bool WaitForChange() const { return !session->WaitForWindow("^\\*" + title + " - Page-?1$").empty(); }

    // Saves with Ctrl+S once the window shows a change; the facts of the
    // file written.
    std::string SavedFacts() const
    {
        if (!WaitForChange())
            return "(no change shown)";
        session->Key(window, "ctrl+s");
        if (session->WaitForWindow("^" + title + " - Page-?1$").empty())
            return "(not saved)";
        return MapFacts(map);
    }

    static bool Has(std::string const& facts, std::string const& line)
    {
        return ("\n" + facts).find("\n" + line + "\n") != std::string::npos;
    }

    static std::string Line(std::string const& facts, std::string const& start)
    {
        std::istringstream lines(facts);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start, 0) == 0)
                return line;
        return "(none)";
    }

    // A fake xdg-email that copies each attachment it is given into HOME
    // as mailed-N.zip.
    fs::path FakeMailProgram() const
    {
        fs::path const bin = session->Home() / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-email")
            << "#!/bin/sh\n"
               "previous=\n"
               "for argument in \"$@\"; do\n"
               "  if [ \"$previous\" = --attach ]; then\n"
               "    n=$(ls \"$HOME\"/mailed-*.zip 2>/dev/null | wc -l)\n"
               "    cp \"$argument\" \"$HOME/mailed-$((n + 1)).zip.part\" && "
               "mv \"$HOME/mailed-$((n + 1)).zip.part\" \"$HOME/mailed-$((n + 1)).zip\"\n"
               "  fi\n"
               "  previous=$argument\n"
               "done\n";
        fs::permissions(bin / "xdg-email", fs::perms::owner_all);
        return bin;
    }

    fs::path Mailed(int n) const { return session->Home() / ("mailed-" + std::to_string(n) + ".zip"); }

    bool WaitForFile(fs::path const& file) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!fs::exists(file)) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }

    // The archive's one entry's bytes, through Info-ZIP's unzip.
    std::string Entry(fs::path const& archive, std::string const& name) const
    {
        SRun const listed = session->Run({"unzip", "-Z1", archive.string()});
        if (listed.status != 0 || listed.out != name + "\n")
            return "(entries: " + listed.out + ")";
        fs::path const out = session->Home() / "unzipped";
        fs::remove_all(out);
        if (session->Run({"unzip", "-q", archive.string(), "-d", out.string()}).status != 0)
            return "(not unpacked)";
        return Bytes(out / name);
    }

    fs::path map;
    std::string title;
    std::string window;
};

TEST_F(EditAndSendWindowTest, SelectAllThenDeleteLeavesTheCentralTopicAndOneUndoBringsAllBack)
{
    ASSERT_TRUE(OpenMap("Levels", "Central\n\tAlpha\n\t\tA1\n\tBeta\n\tGamma\n")) << session->AppErrors();

    session->Key(window, "ctrl+a");
    session->Key(window, "Delete");
    std::string facts = SavedFacts();
    EXPECT_TRUE(Has(facts, "topic 1/Central kind central")) << facts;
    EXPECT_EQ(facts.find("topic 1/Central/"), std::string::npos) << "every other topic went: " << facts;

    session->Key(window, "ctrl+z");
    facts = SavedFacts();
    for (char const* topic : {"Alpha", "Alpha/A1", "Beta", "Gamma"})
        EXPECT_TRUE(Has(facts, std::string("topic 1/Central/") + topic + " kind topic")) << topic << "\n" << facts;
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, MailSendsAChangedMapOnlyAfterYesAndItsSaveAndASavedMapAtOnce)
{
    ScopedPath const path(FakeMailProgram());
    ASSERT_TRUE(OpenMap("Plan", "Central\n\tAlpha\n")) << session->AppErrors();
    session->Key(window, "ctrl+a");
    session->Key(window, "Delete");
    ASSERT_TRUE(WaitForChange());

    // Changed: No sends nothing and saves nothing.
    Choose(window, kFileMenu, kSendChanged);
    std::string alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Tab Return");
    WaitUntilGone("^Ventomap$");
    EXPECT_FALSE(session->Windows("^\\*Plan - Page-?1$").empty()) << "still unsaved";

    // Yes saves, then sends the file just written.
    Choose(window, kFileMenu, kSendChanged);
    alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Return");
    ASSERT_TRUE(WaitForFile(Mailed(1))) << session->AppErrors();
    EXPECT_FALSE(session->WaitForWindow("^Plan - Page-?1$").empty()) << "saved";
    std::string const facts = MapFacts(map);
    EXPECT_TRUE(Has(facts, "topic 1/Central kind central")) << facts;
    EXPECT_EQ(facts.find("topic 1/Central/Alpha"), std::string::npos) << "the change was saved: " << facts;
    EXPECT_EQ(Entry(Mailed(1), "Plan.wqzv"), Bytes(map));

    // Saved and unchanged: sent at once, without a question.
    Choose(window, kFileMenu, kSendSaved);
    ASSERT_TRUE(WaitForFile(Mailed(2))) << session->AppErrors();
    EXPECT_TRUE(session->Windows("^Ventomap$").empty());
    EXPECT_EQ(Entry(Mailed(2), "Plan.wqzv"), Bytes(map));
    EXPECT_FALSE(fs::exists(Mailed(3))) << "the No sent nothing";
    EXPECT_EQ(Quit(window), 0) << session->AppErrors();
}

TEST_F(EditAndSendWindowTest, AnUntitledMapsYesOpensSaveAsAndCancelSendsNothing)
{
    ScopedPath const path(FakeMailProgram());
    auto shown = ShowNewMap();
    ASSERT_TRUE(shown) << session->AppErrors();
    // An untitled map: no Revert.
    Choose(shown->window, kFileMenu, kSendSaved);
    std::string const alert = session->WaitForWindow("^Ventomap$");
    ASSERT_FALSE(alert.empty()) << "no question: " << session->AppErrors();
    session->Key(alert, "Return");
    std::string const panel = session->WaitForWindow("^Save As$");
    ASSERT_FALSE(panel.empty()) << "Yes opened no Save As: " << session->AppErrors();
    session->Key(panel, "Escape");
    WaitUntilGone("^Save As$");
    WindowSession::Pause();
    EXPECT_FALSE(fs::exists(Mailed(1))) << "Cancel sends nothing";
    // The window still answers, and the map was never changed: Ctrl+Q
    // ends the program at once.
    EXPECT_EQ(Quit(shown->window), 0) << session->AppErrors();
}

}  // namespace edit_and_send_window_test
