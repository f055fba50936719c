/*
 * Checks which files count as programs to run and which as documents, from a table of small files
 * with different names, contents and permissions.
 */
#include "RunnableTarget.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::desktop::IsRunnableTarget;

TEST(RunnableTarget, ProgramsScriptsAndDesktopEntriesButNotDocuments)
{
    TempFolder folder;
    const auto executable = folder.Write("tool", "\x7F" "ELF");
    chmod(executable.c_str(), 0755);
    struct Case {
        std::filesystem::path path;
        bool runnable;
    };
    // Some cases rest on the name alone: a missing .py file still counts as runnable, and .SH does
    // in capitals. A folder never does, even when named like a script, and a lone "#" does not
    // make a script.
    const Case cases[] = {
        {executable, true},
        {folder.Write("starter", "#!/bin/sh\necho hi\n"), true},
        {folder.Write("app.desktop", "[Desktop Entry]\n"), true},
        {folder.Write("Install.SH", "echo hi\n"), true},
        {folder.Write("setup.exe", "MZ"), true},
        {folder.Path() / "missing.py", true},
        {folder.Write("plan.wqzv", "WQZV"), false},
        {folder.Write("notes.txt", "#"), false},
        {folder.Write("picture.png", ""), false},
        {folder.MakeFolder("Maps.sh"), false},
        {folder.Path(), false},
        {folder.Path() / "missing.pdf", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRunnableTarget(c.path.string()), c.runnable) << c.path;
}
