/*
 * Runs a program under test on an X display of its own, in a temporary home folder, and drives it
 * as a user would. Construction makes the folder and starts Xvfb; Start then launches the program
 * with the environment that Environment builds. Input and window queries are short xdotool
 * processes run to their end by Run, while Shoot reads pixels through the screen reader. Processes
 * come from Spawn and are collected by Reap, with output kept in files under the home folder.
 * UseSessionBus must come before Start for the program to get the bus address. Destruction stops
 * what still runs, then deletes the folder.
 */
#include "WindowSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Environment walks this array up to its null end; POSIX leaves its declaration to the program.
extern char** environ;

namespace window_test {

namespace {

// The pause between two tries in the polling waits, WaitForText and WaitForWindow.
constexpr auto kStep = std::chrono::milliseconds(100);
// Also the limit for the bus socket to appear in UseSessionBus.
constexpr auto kDisplayStart = std::chrono::seconds(30);
// Stop can spend this twice: once after SIGTERM and once more after SIGKILL.
constexpr auto kStopGrace = std::chrono::seconds(5);

// Looks through the PATH folders in order. Empty entries, as in "/bin::/usr/bin", are skipped
// instead of being taken as the current folder.
bool OnPath(std::string const& program)
{
    char const* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Builds the null-ended array that posix_spawnp expects for arguments and environment. The
// pointers lead into the given strings, so these must outlive the result and stay unchanged while
// it is in use.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the program with its output in the files (empty: inherited).
int Spawn(std::vector<std::string> arguments, std::vector<std::string> environment, std::string const& out,
          std::string const& err)
{
    // The arguments must hold at least the program's name. The caller owns the returned process
    // and has to collect it with Reap, or it stays behind as a zombie.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output is truncated at each start but errors are appended: run.out holds the latest
    // command's output alone, while app.err and run.err grow over the whole session.
    if (!out.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!err.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Both vectors came in by value, so these writable pointers stay good until the spawn call has
    // returned.
    std::vector<char*> const argv = Pointers(arguments);
    std::vector<char*> const envp = Pointers(environment);
    pid_t pid = -1;
    // The posix_spawn family returns the error number itself and need not set errno, so the
    // message below is made from the return value.
    int const failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("could not start " + arguments[0] + ": " + std::strerror(failed));
    return pid;
}

// Waits for a child by polling, since waitpid has no time limit of its own. Gives the exit status,
// or 128 plus the signal number when a signal ended it (SIGKILL, 9, gives 137), -1 when there is
// no such child to collect, and nothing when it still runs at the limit. A limit of zero still
// checks once.
std::optional<int> Reap(int pid, std::chrono::steady_clock::duration limit)
{
    auto const end = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        pid_t const done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A file that can't be opened reads as empty, which lets callers poll for one that does not exist
// yet.
std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

SRgb Screenshot::At(int x, int y) const
{
    // Positions outside the picture give a colour of -1s instead of reading past the buffer, so
    // callers may probe near the edges without checking.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {-1, -1, -1};
    // Rows follow each other without padding, three values a pixel: in a picture 1280 wide, (2, 1)
    // starts at (1 * 1280 + 2) * 3 = 3846. The cast comes first so that the product is formed in
    // size_t.
    std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

// Counts the pixels of the rectangle that differ. Where both pictures end, the two -1 colours are
// equal and don't count; where only one ends, the pixel counts as different if the other has a
// real colour there.
int Screenshot::Differences(Screenshot const& other, int x, int y, int w, int h) const
{
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            if (!(At(column, row) == other.At(column, row)))
                ++count;
    return count;
}

// Stops at the first tool not found and names it; on success the argument is left as it was.
bool WindowSession::ToolsPresent(std::string& missing)
{
    for (char const* tool : {"Xvfb", "xdotool", "convert"})
        if (!OnPath(tool)) {
            missing = tool;
            return false;
        }
    return true;
}

WindowSession::WindowSession()
{
    // mkdtemp writes the final name over the Xs in place, so the pattern has to be a writable
    // string and is the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "ventomap-window-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    m_home = pattern;
    // These are the folders that Environment hands out as the XDG directories, so they have to
    // exist before a program starts.
    for (char const* folder : {".config", ".local/state", ".local/share", ".cache", "run"})
        std::filesystem::create_directories(m_home / folder);
    // The run folder becomes XDG_RUNTIME_DIR, which the XDG specification wants open to its owner
    // alone.
    std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    // Comes last because Xvfb's errors go to a file in the home folder.
    StartDisplay();
}

WindowSession::~WindowSession()
{
    // The order matters: programs end before the bus and display they use, the screen reader lets
    // go before its display stops, and the folder goes last because the processes write their
    // output there.
    for (int& helper : m_helpers)
        Stop(helper);
    Stop(m_appPid);
    Stop(m_busPid);
    m_screen.reset();
    Stop(m_displayPid);
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
}

bool WindowSession::UseSessionBus()
{
    std::filesystem::path const socket = m_home / "run" / "bus";
    std::string const address = "unix:path=" + socket.string();
    m_busPid = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
                     {"PATH=/usr/bin:/bin"}, (m_home / "bus.out").string(), (m_home / "bus.err").string());
    // The daemon makes its socket once it is listening, so the file's appearance is the sign that
    // programs can connect.
    auto const end = std::chrono::steady_clock::now() + kDisplayStart;
    while (!std::filesystem::exists(socket)) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Set only once the socket is there. Environment reads it at each start, so a program already
    // running does not learn of the bus.
    m_busAddress = address;
    return true;
}

void WindowSession::StartDisplay()
{
    int fds[2];
    // Both ends close on exec, but a descriptor made by dup does not carry that flag, so the copy
    // is the one Xvfb inherits. The parent must close its own copies of the write end, or reading
    // would never see the end of the pipe if Xvfb died.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    // The write end goes to Xvfb, which writes its display number there.
    int const writer = ::dup(fds[1]);
    ::close(fds[1]);
    // Without GLX: the programs draw with Cairo and ask for no GL (see
    // Environment), and loading the server's GL took half its start.
    m_displayPid = Spawn({"Xvfb", "-displayfd", std::to_string(writer), "-screen", "0", "1280x1024x24", "-nolisten",
                          "tcp", "-noreset", "-extension", "GLX"},
                         {"PATH=/usr/bin:/bin"}, "", (m_home / "xvfb.err").string());
    ::close(writer);
    std::string number;
    auto const end = std::chrono::steady_clock::now() + kDisplayStart;
    // The number may arrive in pieces and counts as complete only with its newline. Each poll
    // lasts at most 200 ms, so the time limit is looked at even when nothing comes.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 200) > 0) {
            char buffer[32];
            ssize_t const n = ::read(fds[0], buffer, sizeof buffer);
            // Zero means that the write end is closed, so Xvfb ended or let go before finishing
            // the line and waiting longer is pointless.
            if (n <= 0)
                break;
            number.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    if (number.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb gave no display: " + ReadFile(m_home / "xvfb.err"));
    // A reply of "5" and a newline becomes the display name ":5".
    m_display = ":" + number.substr(0, number.find('\n'));
    m_screen = std::make_unique<ScreenReader>(m_display);
}

// Starts from the test's own environment, drops what would tie a program to the user's desktop,
// settings or language, and adds the session's values.
std::vector<std::string> WindowSession::Environment() const
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view const text(*entry);
        std::string_view const name = text.substr(0, text.find('='));
        // WAYLAND_DISPLAY and LANGUAGE get no new value below, so programs don't see them at all.
        // The others are dropped so that the old value can't stand beside the new one.
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "HOME" || name.starts_with("XDG_") ||
            name == "DBUS_SESSION_BUS_ADDRESS" || name == "ASAN_OPTIONS" || name == "LANGUAGE" ||
            name.starts_with("LC_") || name == "LANG" || name == "GDK_DEBUG")
            continue;
        environment.emplace_back(text);
    }
    std::string const home = m_home.string();
    // The caller's sanitizer options are kept and the leak setting goes after them: "verbosity=1"
    // becomes "verbosity=1:detect_leaks=0".
    char const* asan = std::getenv("ASAN_OPTIONS");
    // GTK and fontconfig keep their caches for the process's life.
    // GDK would otherwise make a GL context when it opens the display, to
    // choose its visual, although the Cairo renderer never draws with it:
    // in software, under the sanitizers, a fifth of the program's start.
    std::string const asanOptions = std::string(asan != nullptr ? asan : "") + (asan != nullptr ? ":" : "") +
                                    "detect_leaks=0";
    for (std::string entry : {"DISPLAY=" + m_display, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                              "XDG_STATE_HOME=" + home + "/.local/state", "XDG_DATA_HOME=" + home + "/.local/share",
                              "XDG_CACHE_HOME=" + home + "/.cache", "XDG_RUNTIME_DIR=" + home + "/run",
                              std::string("GDK_BACKEND=x11"), std::string("GSK_RENDERER=cairo"),
                              std::string("GDK_DEBUG=gl-disable"), std::string("NO_AT_BRIDGE=1"),
                              std::string("GSETTINGS_BACKEND=memory"), std::string("GTK_A11Y=none"),
                              "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress,
                              std::string("LANG=C.UTF-8"), std::string("LC_ALL=C.UTF-8"), "ASAN_OPTIONS=" + asanOptions})
        environment.push_back(std::move(entry));
    return environment;
}

void WindowSession::Start(std::vector<std::string> const& arguments)
{
    StartProgram(VENTOMAP_PROGRAM, arguments);
}

// The new process takes the place of the former one in m_appPid, so end that one first with
// WaitForExit or Kill.
void WindowSession::StartProgram(std::string const& program, std::vector<std::string> const& arguments)
{
    // A program started again is waited for afresh.
    m_appStatus.reset();
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    m_appPid = Spawn(command, Environment(), (m_home / "app.out").string(), (m_home / "app.err").string());
}

// Starts a process beside the program and does not wait for it; the destructor stops it. Its
// output can be followed with WaitForText under the same name.
void WindowSession::Launch(std::vector<std::string> const& command, std::string const& outputName)
{
    m_helpers.push_back(
        Spawn(command, Environment(), (m_home / outputName).string(), (m_home / (outputName + ".err")).string()));
}

std::string WindowSession::ReadHomeFile(std::string const& fileName) const
{
    return ReadFile(m_home / fileName);
}

bool WindowSession::WaitForText(std::string const& fileName, std::string const& text, std::chrono::seconds limit) const
{
    auto const end = std::chrono::steady_clock::now() + limit;
    // The text is looked for at least once, even with a limit of zero.
    do {
        if (ReadHomeFile(fileName).find(text) != std::string::npos)
            return true;
        Pause();
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::optional<int> WindowSession::WaitForExit(std::chrono::seconds limit)
{
    // A child's status can be collected only once, so it is kept and later calls give the same
    // answer.
    if (m_appStatus)
        return m_appStatus;
    if (m_appPid < 0)
        return std::nullopt;
    m_appStatus = Reap(m_appPid, limit);
    // The process number is forgotten as soon as the process is collected, since the system may
    // give it to another one.
    if (m_appStatus)
        m_appPid = -1;
    return m_appStatus;
}

void WindowSession::Kill()
{
    // The check also guards the call below: kill with -1 would signal every process the user may
    // signal.
    if (m_appPid < 0)
        return;
    ::kill(m_appPid, SIGKILL);
    // Normally 137, that is 128 + 9; WaitForExit then returns it without waiting.
    m_appStatus = Reap(m_appPid, std::chrono::seconds(10));
    m_appPid = -1;
}

bool WindowSession::Running()
{
    // A limit of zero makes this a single look. If the program has ended, that look collects it
    // and keeps its status for WaitForExit.
    return !WaitForExit(std::chrono::seconds(0));
}

// Runs a command to its end and gives its status and output. Every call writes to the same
// run.out, so the output has to be read before the next one starts.
SRun WindowSession::Run(std::vector<std::string> const& command, std::chrono::seconds limit) const
{
    std::filesystem::path const out = m_home / "run.out";
    int const pid = Spawn(command, Environment(), out.string(), (m_home / "run.err").string());
    std::optional<int> status = Reap(pid, limit);
    if (!status) {
        ::kill(pid, SIGKILL);
        // Collects the killed process so that no zombie stays; the result is then status -1 with
        // whatever was written up to that point.
        Reap(pid, std::chrono::seconds(5));
        return {-1, ReadFile(out)};
    }
    return {*status, ReadFile(out)};
}

// xdotool takes the pattern as a regular expression on window names and prints one window number a
// line. No match leaves the list empty.
std::vector<std::string> WindowSession::Windows(std::string const& pattern) const
{
    SRun const found = Run({"xdotool", "search", "--onlyvisible", "--name", pattern});
    std::vector<std::string> windows;
    std::stringstream lines(found.out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            windows.push_back(line);
    return windows;
}

std::string WindowSession::WaitForWindow(std::string const& pattern, std::chrono::seconds limit) const
{
    auto const end = std::chrono::steady_clock::now() + limit;
    // Searches at least once; an empty string means that no window matched in time.
    do {
        std::vector<std::string> const windows = Windows(pattern);
        if (!windows.empty())
            return windows.front();
        Pause();
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

SGeometry WindowSession::Geometry(std::string const& window) const
{
    SGeometry geometry;
    // The shell form prints lines such as "WIDTH=81": the text before the sign picks the field and
    // the rest is its value. Names not listed below are passed over, and a field without a line
    // keeps its initial value.
    std::stringstream lines(Run({"xdotool", "getwindowgeometry", "--shell", window}).out);
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t const equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        int const value = std::atoi(line.c_str() + equals + 1);
        std::string const name = line.substr(0, equals);
        if (name == "X")
            geometry.x = value;
        else if (name == "Y")
            geometry.y = value;
        else if (name == "WIDTH")
            geometry.width = value;
        else if (name == "HEIGHT")
            geometry.height = value;
    }
    return geometry;
}

Screenshot WindowSession::Shoot() const
{
    Screenshot shot;
    // A failed read gives a default picture instead of one that is partly filled.
    if (!m_screen->Read(shot.width, shot.height, shot.rgb))
        return {};
    return shot;
}

// A user's two clicks at one topic are two clicks, not a double click:
// the toolkit joins presses of one button within its double-click time
// (400 ms) and distance (5 pixels). A test that clicks again as soon as its
// screenshot showed the first click's effect waits out the rest of that
// time first.
void WindowSession::KeepClicksApart(int x, int y, int button) const
{
    constexpr auto kDoubleClickTime = std::chrono::milliseconds(500);
    constexpr int kDoubleClickDistance = 6;
    auto const now = std::chrono::steady_clock::now();
    // Only a press of the same button, near in both directions and recent, has to wait. If the
    // last one was 120 ms ago, this sleeps for the remaining 380 ms.
    if (m_lastPress && m_lastPress->button == button && std::abs(m_lastPress->x - x) <= kDoubleClickDistance &&
        std::abs(m_lastPress->y - y) <= kDoubleClickDistance && now - m_lastPress->at < kDoubleClickTime)
        std::this_thread::sleep_for(kDoubleClickTime - (now - m_lastPress->at));
    // The clock is read again because the sleep may have moved it on. Click, Drag and DoubleClick
    // call this just before they press.
    m_lastPress = SPress{std::chrono::steady_clock::now(), x, y, button};
}

void WindowSession::Click(int x, int y, int button) const
{
    KeepClicksApart(x, y, button);
    // With --sync xdotool waits for the pointer to have moved, so the click falls at the new
    // place.
    Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

// A drag between widgets is the toolkit's: it takes the pointer only once
// the program has handled the first moves, and the drop target answers it
// by messages of their own. A busy program (a sanitizer's build on a loaded
// machine) handled the moves made before that grab as plain motion, so the
// drag ended where it began. The program works through the moves first,
// then hears the pointer at the end again, and only then the release.
void WindowSession::Drag(int fromX, int fromY, int toX, int toY) const
{
    constexpr auto kSettle = std::chrono::seconds(20);
    KeepClicksApart(fromX, fromY, 1);
    Run({"xdotool", "mousemove", "--sync", std::to_string(fromX), std::to_string(fromY), "mousedown", "1"});
    constexpr int kSteps = 4;
    // Multiplying before dividing keeps the fractions in whole numbers: from 40 to 140 the stops
    // are 65, 90, 115 and 140. The last stop is exactly the end.
    for (int step = 1; step <= kSteps; ++step)
        Run({"xdotool", "mousemove", "--sync", std::to_string(fromX + (toX - fromX) * step / kSteps),
             std::to_string(fromY + (toY - fromY) * step / kSteps)});
    // The result is not looked at: if the program stays busy for the whole limit, the drag goes on
    // all the same.
    WaitUntilIdle(kSettle);
    // A move to where the pointer already stands would give no motion event, so it goes one pixel
    // aside and then back.
    Run({"xdotool", "mousemove", "--sync", std::to_string(toX + 1), std::to_string(toY)});
    Run({"xdotool", "mousemove", "--sync", std::to_string(toX), std::to_string(toY)});
    WaitUntilIdle(kSettle);
    Run({"xdotool", "mouseup", "1"});
}

// Keys are separated by blanks and pressed in turn: "ctrl+a Delete" is two presses. The focus is
// set first so that they reach the given window.
void WindowSession::Key(std::string const& window, std::string const& keys) const
{
    Run({"xdotool", "windowfocus", "--sync", window});
    std::vector<std::string> command{"xdotool", "key", "--clearmodifiers"};
    std::stringstream names(keys);
    std::string name;
    while (names >> name)
        command.push_back(name);
    Run(command);
}

// Gives each character beyond ASCII an unused key of its own before it is typed. Characters bound
// earlier keep their key, and once no spare key is left the rest are passed over.
void WindowSession::BindCharacters(std::string const& text) const
{
    // The key table is read once per session, and from then on the list is kept by hand as keys
    // are taken from it.
    if (!m_spareKeysRead) {
        m_spareKeysRead = true;
        std::stringstream lines(Run({"xmodmap", "-pke"}).out);
        std::string line;
        while (std::getline(lines, line)) {
            std::stringstream words(line);
            std::string keycode, equals, keysym;
            int code = 0;
            // A spare key is a line such as "keycode 97 =" with nothing after the sign, so reading
            // a further word has to fail.
            if ((words >> keycode >> code >> equals) && keycode == "keycode" && code > 8 && !(words >> keysym))
                m_spareKeys.push_back(code);
        }
        // xdotool keeps one for what is still missing.
        if (!m_spareKeys.empty())
            m_spareKeys.pop_back();
    }
    // Decodes UTF-8 by hand. The first byte gives the length and its low bits, each further byte
    // adds six: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
    for (std::size_t at = 0; at < text.size();) {
        auto const lead = static_cast<unsigned char>(text[at]);
        int const length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && at + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        at += length;
        if (point < 0x80 || m_bound.count(point) != 0 || m_spareKeys.empty())
            continue;
        int const code = m_spareKeys.back();
        m_spareKeys.pop_back();
        char keysym[16];
        std::snprintf(keysym, sizeof keysym, "U%04X", static_cast<unsigned>(point));
        // The keysym is given twice, for the key alone and with Shift, so that both give the same
        // character.
        Run({"xmodmap", "-e", "keycode " + std::to_string(code) + " = " + keysym + " " + keysym});
        m_bound.emplace(point, code);
    }
}

void WindowSession::Type(std::string const& window, std::string const& text) const
{
    // The keys have to be bound before xdotool looks up how to type the text.
    BindCharacters(text);
    Run({"xdotool", "windowfocus", "--sync", window});
    Run({"xdotool", "type", "--clearmodifiers", "--delay", "40", text});
}

void WindowSession::DoubleClick(int x, int y) const
{
    // Only the first press is kept apart from earlier ones. The two clicks themselves go out in
    // one command 80 ms apart, well inside the double-click time.
    KeepClicksApart(x, y, 1);
    Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay",
         "80", "1"});
}

void WindowSession::Pause()
{
    std::this_thread::sleep_for(kStep);
}

std::string WindowSession::AppErrors() const
{
    return ReadFile(m_home / "app.err");
}

namespace {

// The processor time a process has used so far, in clock ticks (user and
// system, all its threads); -1 once it is gone.
long ProcessorTicks(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (pid < 0 || !std::getline(stat, text))
        return -1;
    // The name in parentheses may hold spaces: fields count from its end.
    std::size_t const nameEnd = text.rfind(')');
    // Without the closing parenthesis there is no point to count the fields from.
    if (nameEnd == std::string::npos)
        return -1;
    std::stringstream fields(text.substr(nameEnd + 1));
    std::string field;
    long user = 0;
    long system = 0;
    // The state is the first field after the name; utime and stime the
    // twelfth and thirteenth.
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        if (index == 12)
            user = std::atol(field.c_str());
        else if (index == 13)
            system = std::atol(field.c_str());
    }
    return user + system;
}

}  // namespace

// Watches the program under test alone, not the helpers. False means either that it was still busy
// at the limit or that it is gone.
bool WindowSession::WaitUntilIdle(std::chrono::seconds limit) const
{
    // Idle: over half a second, under a tenth of one processor (a cursor's
    // blink and timers stay well below).
    constexpr auto kWindow = std::chrono::milliseconds(500);
    // With 100 ticks a second this is 5, against the 50 that one fully used processor would gather
    // in the half second.
    long const quietTicks = sysconf(_SC_CLK_TCK) / 20;
    auto const end = std::chrono::steady_clock::now() + limit;
    long before = ProcessorTicks(m_appPid);
    while (before >= 0) {
        std::this_thread::sleep_for(kWindow);
        long const after = ProcessorTicks(m_appPid);
        if (after >= 0 && after - before <= quietTicks)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Each round is measured from the last reading, so a busy start does not count against a
        // later quiet spell. A reading of -1 ends the loop.
        before = after;
    }
    return false;
}

// Describes the display in one line of text, for example: focus: 12 "Noted"; visible: 12 "Noted";
// 15 "Tools";
std::string WindowSession::Scene() const
{
    auto named = [this](std::string const& window) {
        std::string name = Run({"xdotool", "getwindowname", window}).out;
        if (!name.empty() && name.back() == '\n')
            name.pop_back();
        return window + " \"" + name + "\"";
    };
    std::string focus = Run({"xdotool", "getwindowfocus", "-f"}).out;
    if (!focus.empty() && focus.back() == '\n')
        focus.pop_back();
    std::string scene = "focus: " + named(focus) + "; visible:";
    for (std::string const& window : Windows(""))
        scene += " " + named(window) + ";";
    return scene;
}

// Asks the process to end and forces it if it has not done so within the grace time. The number is
// set to -1 through the reference, so a second call does nothing.
void WindowSession::Stop(int& pid)
{
    // Passing -1 on to kill would reach every process the user may signal.
    if (pid < 0)
        return;
    ::kill(pid, SIGTERM);
    if (!Reap(pid, kStopGrace)) {
        ::kill(pid, SIGKILL);
        Reap(pid, kStopGrace);
    }
    pid = -1;
}

}  // namespace window_test
