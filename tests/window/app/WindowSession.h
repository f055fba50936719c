#pragma once
// The application run on a display server of its own: an Xvfb display and
// a HOME per session, the program started with them, real input through
// xdotool and screenshots read from the display server. Everything waits
// for what it needs (a window, a title, a file, an exit) with a bounded
// timeout, and the session ends every process it started.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScreenReader.h"

namespace window_test {

struct SRgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(SRgb const&) const = default;
};

// A screenshot of the whole display.
class Screenshot {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    SRgb At(int x, int y) const;
    // How many pixels of the rectangle differ from the other picture's.
    int Differences(Screenshot const& other, int x, int y, int w, int h) const;
};

struct SGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SRun {
    int status = -1;
    std::string out;
};

class WindowSession {
public:
    // False (with the reason) when Xvfb, xdotool or ImageMagick is not
    // there.
    static bool ToolsPresent(std::string& missing);

    WindowSession();
    ~WindowSession();
    WindowSession(WindowSession const&) = delete;
    WindowSession& operator=(WindowSession const&) = delete;

    std::filesystem::path const& Home() const { return m_home; }
    // Starts a session bus of the session's own for the programs started
    // after it (without one they see none); false when it did not come.
    bool UseSessionBus();
    // Starts the application with the arguments.
    void Start(std::vector<std::string> const& arguments);
    // Starts another program (of the build tree, or an installed build)
    // in the application's place (its output is read as the application's).
    void StartProgram(std::string const& program, std::vector<std::string> const& arguments);
    // A helper program left running beside it (another clipboard owner,
    // say) until the session ends; its output goes to the file in HOME.
    void Launch(std::vector<std::string> const& command, std::string const& outputName);
    // Waits until the file in HOME holds the text; false when it did not
    // come within the time.
    bool WaitForText(std::string const& fileName, std::string const& text, std::chrono::seconds limit) const;
    std::string ReadHomeFile(std::string const& fileName) const;
    // The application's exit status once it ended within the time; none
    // when it still runs.
    std::optional<int> WaitForExit(std::chrono::seconds limit);
    bool Running();
    // Ends the application at once (SIGKILL), as a crash would.
    void Kill();

    // A program run with the session's display and HOME (bounded).
    SRun Run(std::vector<std::string> const& command, std::chrono::seconds limit = std::chrono::seconds(20)) const;
    // The visible windows whose name matches the pattern (xdotool's).
    std::vector<std::string> Windows(std::string const& pattern) const;
    // The first visible window of the name, waited for; empty when none
    // came within the time.
    std::string WaitForWindow(std::string const& pattern, std::chrono::seconds limit = std::chrono::seconds(90)) const;
    SGeometry Geometry(std::string const& window) const;
    Screenshot Shoot() const;
    // Polls screenshots until the condition holds; the last one taken.
    template <class Condition>
    std::optional<Screenshot> WaitForPicture(Condition const& holds, std::chrono::seconds limit) const
    {
        auto const end = std::chrono::steady_clock::now() + limit;
        do {
            Screenshot shot = Shoot();
            if (holds(shot))
                return shot;
            Pause();
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    // button: 1 the primary, 3 the secondary, 4 and 5 a wheel step up and
    // down.
    void Click(int x, int y, int button = 1) const;
    // Two clicks of the first button, as one double click.
    void DoubleClick(int x, int y) const;
    // Presses the first button at the start, moves in steps to the end,
    // lets the program work through the moves and hear the end again, and
    // releases the button there.
    void Drag(int fromX, int fromY, int toX, int toY) const;
    // Focuses the window and presses the keys (xdotool's names, separated
    // by spaces: "Tab Return", "ctrl+q").
    void Key(std::string const& window, std::string const& keys) const;
    // Focuses the window and types the text (UTF-8, any character).
    void Type(std::string const& window, std::string const& text) const;
    // Keeps polling at a short, fixed step.
    static void Pause();
    // The application's standard error so far.
    std::string AppErrors() const;
    // Waits until the program has used almost no processor time for a
    // moment: it has worked through the input sent so far. False when it
    // stayed busy for the whole limit.
    bool WaitUntilIdle(std::chrono::seconds limit) const;
    // What the display shows, for a failure's message: the window with the
    // keyboard focus and every visible window, each with its name.
    std::string Scene() const;

private:
    std::vector<std::string> Environment() const;
    void StartDisplay();
    void Stop(int& pid);
    void BindCharacters(std::string const& text) const;

    std::filesystem::path m_home;
    std::string m_display;
    int m_displayPid = -1;
    std::unique_ptr<ScreenReader> m_screen;
    int m_appPid = -1;
    int m_busPid = -1;
    std::string m_busAddress = "unix:path=/nonexistent";
    std::vector<int> m_helpers;
    std::optional<int> m_appStatus;
    // Characters beyond ASCII bound to spare key codes for good: xdotool
    // would bind each for one stroke and take it back at once, and the
    // program, reading the key map when told of the change, may find it
    // gone already and lose the character.
    // The last press of a button, so that two single clicks made quickly at
    // one place are not taken for a double click (see Click).
    struct SPress {
        std::chrono::steady_clock::time_point at;
        int x = 0;
        int y = 0;
        int button = 0;
    };
    mutable std::optional<SPress> m_lastPress;
    void KeepClicksApart(int x, int y, int button) const;
    mutable std::map<char32_t, int> m_bound;
    mutable std::vector<int> m_spareKeys;
    mutable bool m_spareKeysRead = false;
};

}  // namespace window_test
