// The desktop's default application of a file, as GIO finds it from the
// desktop entries and the user's choices: the wizard leaves alone a file
// that this program would open.

#include "DesktopLauncher.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

using platform::desktop::DesktopLauncher;

namespace {

// Sets a variable for the test's life and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old) setenv(m_name, m_old->c_str(), 1); else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(DesktopLauncher, TheDefaultHandlerOfAFileIsTheEntryTheUserChoseForItsType)
{
    TempFolder folder;
    folder.Write("data/applications/org.example.Notes.desktop",
                 "[Desktop Entry]\nType=Application\nName=Notes\nExec=true %f\nMimeType=text/plain;\n");
    folder.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=org.example.Notes.desktop\n");
    // GIO reads these once, at its first look-up in this process.
    const ScopedVariable data("XDG_DATA_HOME", (folder.Path() / "data").string());
    const ScopedVariable dataDirs("XDG_DATA_DIRS", (folder.Path() / "none").string());
    const ScopedVariable config("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    const ScopedVariable configDirs("XDG_CONFIG_DIRS", (folder.Path() / "none").string());
    const auto file = folder.Write("Plan.txt", "A\n B\n");
    auto launcher = DesktopLauncher::CreateGio();
    EXPECT_EQ(launcher->DefaultHandlerOf(file.string()), "org.example.Notes.desktop");
    EXPECT_EQ(launcher->DefaultHandlerOf(""), "");
    // A type nobody opens.
    const auto other = folder.Write("Plan.zzqq", std::string("\x01\x02\x03", 3));
    EXPECT_EQ(launcher->DefaultHandlerOf(other.string()), "");
}
