#pragma once
// What the document window tests share: the fixture over a session of
// each test's own, the map's pictures, and the waits built on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <string>
#include <sstream>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "AppWindowTest.h"
#include "MapPictures.h"
#include "PlatformString.h"
#include "WindowSession.h"

namespace window_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kSettle = 3s;
// Every wait ends as soon as what it waits for is there; these bound it
// on a loaded machine and under the sanitizers.
constexpr auto kPatience = 60s;

using namespace window_test::pictures;

inline std::string Bytes(fs::path const& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Write(fs::path const& file, std::string const& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class DocumentWindowTest : public AppWindowTest {
protected:
    fs::path CopyOfTwoPages(std::string const& name) const
    {
        fs::path const copy = session->Home() / name;
        fs::copy_file(fs::path(VENTOMAP_DOCUMENT_TEST_DATA) / "TwoPages.wqzv", copy);
        return copy;
    }

    std::string Preference(std::string const& name) const
    {
        window_test::SRun const read = session->Run({PREFERENCE_VALUE_PROGRAM, "get", name});
        return read.status == 0 ? read.out.substr(0, read.out.find('\n')) : std::string("absent");
    }

    // Quits with Ctrl+Q; the exit status.
    std::optional<int> Quit(std::string const& window)
    {
        session->Key(window, "ctrl+q");
        return session->WaitForExit(kPatience);
    }

    // An alert comes (titled with the application's name), is answered
    // with the keys, and a new map follows.
    void AnswerAlertThenExpectNewMap(std::string const& keys)
    {
        std::string const alert = session->WaitForWindow("^Ventomap$");
        ASSERT_FALSE(alert.empty()) << "no alert; the application said: " << session->AppErrors();
        EXPECT_TRUE(session->Windows("^Untitled - Page-?1$").empty()) << "the new map comes after the alert";
        session->Key(alert, keys);
        std::string const map = session->WaitForWindow("^Untitled - Page-?1$");
        ASSERT_FALSE(map.empty()) << "no new map after the alert: " << session->AppErrors();
        EXPECT_EQ(Quit(map), 0);
    }

    // What a new map's window shows once its map is drawn.
    struct SShownMap {
        std::string window;
        SGeometry geometry;
        SArea map;
        SArea topic;  // everything drawn on the map
        Screenshot shot;
    };
    using Condition = std::function<bool(SShownMap const&)>;

    // Starts the application with no file and waits for the new map's
    // window and for its map with something drawn (and the condition).
    std::optional<SShownMap> ShowNewMap(Condition const& also = {})
    {
        session->Start({});
        SShownMap shown;
        shown.window = session->WaitForWindow("^Untitled - Page-?1$");
        if (shown.window.empty())
            return std::nullopt;
        shown.geometry = session->Geometry(shown.window);
        auto const shot = session->WaitForPicture(
            [&](Screenshot const& picture) {
                shown.map = MapArea(picture, shown.geometry);
                shown.topic = Drawn(picture, {shown.map.left + 2, shown.map.top + 2, shown.map.right - 2,
                                              shown.map.bottom - 2});
                shown.shot = picture;
                return !shown.map.Empty() && !shown.topic.Empty() && (!also || also(shown));
            },
            kPatience);
        if (!shot)
            return std::nullopt;
        return shown;
    }

    // What MapFacts prints of a saved map, one fact a line ("page 1 view
    // 0", "topic 1/Central size 12"); empty when it could not be read.
    std::string MapFacts(fs::path const& map) const
    {
        window_test::SRun const run = session->Run({MAP_FACTS_PROGRAM, map.string()});
        return run.status == 0 ? run.out : std::string();
    }

    // Waits until the saved map has the fact line (a save still under way
    // shows the older facts); the facts last read in `seen`.
    // The reader runs again only once the file has changed: a sanitized
    // reader costs the starved machine more than the program under test.
    bool WaitForMapFact(fs::path const& map, std::string const& line, std::string* seen = nullptr) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        std::optional<FileStamp> read;
        for (;;) {
            std::optional<FileStamp> const now = Stamp(map);
            if (now && (!read || *now != *read)) {
                read = now;
                std::string const facts = MapFacts(map);
                if (seen != nullptr)
                    *seen = facts;
                if (("\n" + facts).find("\n" + line + "\n") != std::string::npos)
                    return true;
            }
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
    }

    // What tells one state of a file from the next: a save replaces the
    // file or rewrites it, either of which moves one of these.
    struct FileStamp {
        ino_t inode = 0;
        off_t size = 0;
        long seconds = 0;
        long nanoseconds = 0;
        bool operator==(FileStamp const&) const = default;
    };
    static std::optional<FileStamp> Stamp(fs::path const& file)
    {
        struct stat facts {};
        if (::stat(file.c_str(), &facts) != 0)
            return std::nullopt;
        return FileStamp{facts.st_ino, facts.st_size, static_cast<long>(facts.st_mtim.tv_sec),
                         static_cast<long>(facts.st_mtim.tv_nsec)};
    }

    // A map of our writer made from an outline, in HOME.
    fs::path Map(std::string const& name, std::string const& outline) const
    {
        fs::path const text = session->Home() / (name + ".txt");
        Write(text, outline);
        fs::path const map = session->Home() / (name + ".wqzv");
        EXPECT_EQ(session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, text.string(), "2", map.string()}).status, 0);
        return map;
    }

    // The outline of what the file holds (the outline export), one line
    // per topic ("\t" per level), as UTF-8.
    std::string Outline(fs::path const& map) const
    {
        fs::path const out = session->Home() / "Saved.txt";
        fs::remove(out);
        SRun const run = session->Run({SAVE_BY_FORMAT_CODE_PROGRAM, map.string(), "10", out.string()});
        if (run.status != 0)
            return "(not read: " + run.out + ")";
        std::string const bytes = Bytes(out);
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
        return platform::text::PlatformString(units).ToUtf8();
    }

    // The relations of the map's first page, "FROM -> TO" a line.
    std::string Relations(fs::path const& map) const
    {
        SRun const run = session->Run({RELATED_TOPICS_PROGRAM, map.string()});
        return run.status == 0 ? run.out : "(not read)";
    }

    // The first Ctrl+S of a new map asks for its name: the path is typed
    // into Save As; the window (titled with the new name), empty when the
    // dialog or the title did not come.
    std::string SaveNewMapAs(std::string const& window, fs::path const& map) const
    {
        session->Key(window, "ctrl+s");
        std::string const dialog = session->WaitForWindow("^Save As$");
        if (dialog.empty())
            return {};
        session->Key(dialog, "ctrl+a");
        session->Type(dialog, map.string());
        session->Key(dialog, "Return");
        return session->WaitForWindow("^" + map.stem().string() + " - Page-?1$");
    }

    // Waits until no visible window has a name of the pattern.
    void WaitUntilGone(std::string const& pattern) const
    {
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (!session->Windows(pattern).empty() && std::chrono::steady_clock::now() < end)
            WindowSession::Pause();
    }

    // Presses the keys in whatever has the focus (a menu).
    void Press(std::string const& keys) const
    {
        std::vector<std::string> command{"xdotool", "key", "--clearmodifiers"};
        std::stringstream names(keys);
        std::string name;
        while (names >> name)
            command.push_back(name);
        session->Run(command);
    }

    // Waits until the menus open (each a window under the program's name)
    // are as many as asked.
    bool WaitForMenus(std::size_t count, std::chrono::milliseconds patience = kPatience) const
    {
        auto const end = std::chrono::steady_clock::now() + patience;
        while (session->Windows("^ventomap$").size() != count) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
        }
        return true;
    }

    // Opens the menu (F10, then Right to it) and chooses its row; with a
    // sub-row, opens the row's submenu and chooses that. Rows count the
    // enabled ones, the only ones the keys reach.
    void Choose(std::string const& window, int menu, int row, int subRow = -1) const
    {
        // A menu chosen from just before may still be closing.
        ASSERT_TRUE(WaitForMenus(0)) << "a menu stayed open";
        session->Key(window, "F10");
        if (!WaitForMenus(1, kPatience / 3)) {
            // A starved program may still be working through the keys sent
            // before, F10 queued behind them: a second F10 would close the
            // menu the first opens. Once it is idle, no menu means the F10
            // went elsewhere (a palette's last keys held the focus).
            session->WaitUntilIdle(kPatience);
            if (!WaitForMenus(1, std::chrono::seconds(1))) {
                session->Key(window, "F10");
                ASSERT_TRUE(WaitForMenus(1)) << "F10 opened no menu in " << window << "; " << session->Scene();
            }
        }
        if (menu > 0) {
            // The next menu opens a moment after each Right; keys sent
            // before it has the focus go to the menu bar.
            for (int step = 0; step < menu; ++step) {
                Press("Right");
                WindowSession::Pause();
                ASSERT_TRUE(WaitForMenus(1));
            }
            WindowSession::Pause();
        }
        if (subRow < 0) {
            Press(Steps("Down", row) + " Return");
            return;
        }
        Press(Steps("Down", row) + " Right");
        ASSERT_TRUE(WaitForMenus(2)) << "no submenu";
        Press(Steps("Down", subRow) + " Return");
    }

    // Chooses the colour in the open colour chooser of that title: "+"
    // (a colour of one's own, below the swatches) opens its editor, the hex
    // is typed into the editor's entry at its top right, and Select at the
    // bottom right closes it. False when the chooser did not come or go.
    bool ChooseColourIn(std::string const& dialogTitle, std::string const& hex) const
    {
        constexpr int kCustomX = 34;
        constexpr int kCustomFromBottom = 60;
        constexpr int kHexEntryFromRight = 105;
        constexpr int kHexEntryY = 27;
        constexpr int kSelectFromRight = 37;
        constexpr int kSelectFromBottom = 16;
        std::string const dialog = session->WaitForWindow("^" + dialogTitle + "$");
        if (dialog.empty())
            return false;
        SGeometry const palette = session->Geometry(dialog);
        session->Click(palette.x + kCustomX, palette.y + palette.height - kCustomFromBottom);
        // The editor is taller than the palette.
        SGeometry editor = palette;
        auto const end = std::chrono::steady_clock::now() + kPatience;
        while (editor.height == palette.height) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            WindowSession::Pause();
            editor = session->Geometry(dialog);
        }
        session->Click(editor.x + editor.width - kHexEntryFromRight, editor.y + kHexEntryY);
        session->Key(dialog, "ctrl+a");
        session->Type(dialog, hex);
        session->Key(dialog, "Return");
        session->Click(editor.x + editor.width - kSelectFromRight, editor.y + editor.height - kSelectFromBottom);
        WaitUntilGone("^" + dialogTitle + "$");
        return session->Windows("^" + dialogTitle + "$").empty();
    }

    // The key named count times, as xdotool takes a sequence.
    static std::string Steps(char const* key, int count)
    {
        std::string keys;
        for (int step = 0; step < count; ++step)
            keys += std::string(" ") + key;
        return keys;
    }
};

}  // namespace window_test
