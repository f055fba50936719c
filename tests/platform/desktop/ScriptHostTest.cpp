/*
 * Runs real shell scripts as hooks from a temporary folder and checks the outcome reported for
 * each call. The recording hook writes down the arguments it received, so a test can tell what
 * arrived and whether the hook ran at all. The host looks through its folders in the order given,
 * takes the script's name as the file name, and passes the handler's name as the first argument,
 * before the parameters.
 */
#include "ScriptHost.h"

#include "FakeHook.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>


using platform::desktop::ScriptHost;
using Outcome = ScriptHost::Outcome;

TEST(ScriptHost, PassesHandlerAndParametersAsTheyAreWithoutAShell)
{
    TempFolder folder;
    const auto hook = WriteHook(folder, "user/CopyTextNotes", kRecordingHook);
    // Newlines, quotes, an empty string and shell syntax must all arrive unchanged. If a shell
    // read the second one, it would run touch and leave a file behind.
    const std::vector<std::string> parameters{"A\n B\n", "it's $(touch pwned) `x` ; | *", "", "Title"};
    auto host = ScriptHost::CreateHooks({folder.Path() / "user"});
    EXPECT_EQ(host->Call("CopyTextNotes", "make_ipod_note", parameters), Outcome::Done);
    std::vector<std::string> expected{"make_ipod_note"};
    expected.insert(expected.end(), parameters.begin(), parameters.end());
    EXPECT_EQ(RecordedArguments(hook), expected);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "user" / "pwned"));
}

// Linux limits a single argument to 128 KiB, so 300 KiB cannot be passed while 100 KiB can. The
// caller needs to tell this apart from a hook that is not there.
TEST(ScriptHost, AParameterPastTheSystemsLimitIsTooLongNotMissing)
{
    TempFolder folder;
    const auto hook = WriteHook(folder, "user/CopyTextNotes", kRecordingHook);
    auto host = ScriptHost::CreateHooks({folder.Path() / "user"});
    // One argument may hold 128 KiB; a map's whole outline can hold more.
    const std::string note(300 * 1024, 'x');
    EXPECT_EQ(host->Call("CopyTextNotes", "make_ipod_note", {note, "Title"}), Outcome::TooLong);
    EXPECT_TRUE(RecordedArguments(hook).empty());
    const std::string fits(100 * 1024, 'x');
    EXPECT_EQ(host->Call("CopyTextNotes", "make_ipod_note", {fits, "Title"}), Outcome::Done);
    // Entry 0 is the handler's name, so the long text is entry 1.
    EXPECT_EQ(RecordedArguments(hook).at(1).size(), fits.size());
}

TEST(ScriptHost, TheUsersHookComesBeforeTheDataFolders)
{
    TempFolder folder;
    const auto user = WriteHook(folder, "user/iTunesSync", kRecordingHook);
    const auto shipped = WriteHook(folder, "data/iTunesSync", kRecordingHook);
    const auto onlyShipped = WriteHook(folder, "data/iPhotoImport", kRecordingHook);
    auto host = ScriptHost::CreateHooks({folder.Path() / "user", folder.Path() / "data"});
    EXPECT_EQ(host->Call("iTunesSync", "on_itunes_update", {}), Outcome::Done);
    EXPECT_EQ(host->Call("iPhotoImport", "iphoto_import_path", {"/p/", "n"}), Outcome::Done);
    EXPECT_EQ(RecordedArguments(user), std::vector<std::string>{"on_itunes_update"});
    // No record beside the second hook shows that it was not run as well, rather than run after
    // the first.
    EXPECT_FALSE(std::filesystem::exists(shipped.string() + ".args"));
    EXPECT_EQ(RecordedArguments(onlyShipped), (std::vector<std::string>{"iphoto_import_path", "/p/", "n"}));
}

TEST(ScriptHost, AScriptWithoutAnExecutableHookDidNotLoad)
{
    TempFolder folder;
    WriteHook(folder, "user/Plain", kRecordingHook, 0644);
    folder.MakeFolder("user/Folder");
    // Lies one level above the hook folder, so "../Outside" names a file that exists: it is the
    // name that must be refused.
    WriteHook(folder, "Outside", kRecordingHook);
    auto host = ScriptHost::CreateHooks({folder.Path() / "user"});
    for (const char* script : {"Missing", "Plain", "Folder", "../Outside", "", ".."}) {
        EXPECT_EQ(host->Call(script, "h", {}), Outcome::NotLoaded) << script;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Outside.args"));
}

TEST(ScriptHost, AnErrorStatusOrASignalIsAFailureAndAHookThatCannotStartDidNotLoad)
{
    TempFolder folder;
    WriteHook(folder, "Exit3", "#!/bin/sh\nexit 3\n");
    // The shell kills itself, so the hook ends by a signal and has no exit status.
    WriteHook(folder, "Killed", "#!/bin/sh\nkill -9 $$\n");
    WriteHook(folder, "NoInterpreter", "#!/nonexistent/interpreter\n");
    auto host = ScriptHost::CreateHooks({folder.Path()});
    for (const char* script : {"Exit3", "Killed"}) {
        EXPECT_EQ(host->Call(script, "h", {}), Outcome::Failed) << script;
    }
    // A hook that cannot start is a script that did not load.
    EXPECT_EQ(host->Call("NoInterpreter", "h", {}), Outcome::NotLoaded);
}

// The limit is 200 ms, while the hook itself would run for 30 seconds. Returning within 10 shows
// that it was stopped and not waited for.
TEST(ScriptHost, AHookPastTheLimitIsStoppedWithWhatItStarted)
{
    TempFolder folder;
    // The hook leaves a child behind that would write a mark after a second.
    const auto mark = folder.Path() / "late";
    WriteHook(folder, "Slow", "#!/bin/sh\n(sleep 1; touch '" + mark.string() + "') &\nsleep 30\n");
    auto host = ScriptHost::CreateHooks({folder.Path()}, std::chrono::milliseconds(200));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(host->Call("Slow", "h", {}), Outcome::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The child was in the hook's process group: it never writes the mark.
    sleep(2);
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(ScriptHost, HookFoldersAreTheUsersConfigurationThenTheDataFolder)
{
    const char* saved = getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may make the pointer from getenv invalid. Afterwards that
    // pointer only tells whether the variable was set, so that an unset one is unset again and not
    // left empty.
    const std::string previous = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ScriptHost::HookFolders(std::filesystem::path("/usr/share/ventomap")),
              (std::vector<std::filesystem::path>{"/cfg/Brevanti/Scripts", "/usr/share/ventomap/Scripts"}));
    EXPECT_EQ(ScriptHost::HookFolders(std::nullopt), std::vector<std::filesystem::path>{"/cfg/Brevanti/Scripts"});
    if (saved) setenv("XDG_CONFIG_HOME", previous.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}
