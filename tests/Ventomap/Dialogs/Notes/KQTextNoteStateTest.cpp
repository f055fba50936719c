// The notes palette's frame in the preferences: written truncated to whole
// points with the visibility, and read back only as a set of four.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "CQKAppProperty.h"
#include "CQKPreferencesArch.h"
#include "KQTextNoteState.h"
#include "TempFolder.h"

namespace text_note_state_test {

// The store name is shared by the constructor and Relaunch, so a relaunch comes back to the same
// preferences.
std::wstring const kStore = L"Notes Palette Test";

class TextNoteStateTest : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME is redirected before the property type is added and restored only after it
    // is removed, so the store is never registered against the user's own configuration folder.
    TextNoteStateTest()
    {
        char const* previous = std::getenv("XDG_CONFIG_HOME");
        // The text is copied because the later setenv may invalidate the pointer from getenv. An
        // unset variable leaves the optional empty, which tells the destructor to unset it again
        // instead of setting it to an empty string.
        if (previous != nullptr)
            m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
    }
    ~TextNoteStateTest() override
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // Removing the type and adding it again under the same name stands in for a second run of the
    // application between a save and a load.
    static void Relaunch()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
    }
    // A missing block and a missing key both give nullopt, so a stored 0 can be told from nothing
    // stored.
    static std::optional<QKLong> Read(std::wstring const& key)
    {
        CQKPreferencesArch archive(CQKArch::smLoad);
        if (!archive.OpenBlock(L"Preferences"))
            return std::nullopt;
        QKLong value = 0;
        bool const found = archive.ReadValue(key, value);
        archive.CloseBlock();
        return found ? std::optional<QKLong>(value) : std::nullopt;
    }

    // As a member, the folder exists before the constructor's body runs and outlives the
    // destructor's body.
    TempFolder m_config;
    std::optional<std::string> m_savedConfig;
};

TEST_F(TextNoteStateTest, TheFrameComesBackInWholePointsWithTheVisibility)
{
    EXPECT_FALSE(kq_text_note_state::Load()) << "a first run keeps the layout's size";
    // The fractions tell truncation from rounding: 12.9 must come back as 12 and 340.7 as 340,
    // where rounding would give 13 and 341.
    ASSERT_TRUE(kq_text_note_state::Save({12.9, 30.2, 340.7, 251.5}, true));
    Relaunch();
    std::optional<kq_text_note_state::Frame> const frame = kq_text_note_state::Load();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->x, 12.0);
    EXPECT_EQ(frame->y, 30.0);
    EXPECT_EQ(frame->width, 340.0);
    EXPECT_EQ(frame->height, 251.0);
    EXPECT_EQ(Read(L"TN_Visible"), QKLong{1});
}

TEST_F(TextNoteStateTest, OneMissingKeyKeepsTheLayoutsSize)
{
    ASSERT_TRUE(kq_text_note_state::Save({0.0, 0.0, 300.0, 200.0}, false));
    {
        // The scope ends this archive before the relaunch. It removes the height alone, so x, y
        // and the width are still stored when Load refuses the frame.
        CQKPreferencesArch archive(CQKArch::smStore);
        ASSERT_TRUE(archive.OpenBlock(L"Preferences"));
        archive.DeleteValue(L"TN_Size_Height");
        archive.CloseBlock();
        ASSERT_TRUE(archive.SavePreferences());
    }
    Relaunch();
    EXPECT_FALSE(kq_text_note_state::Load());
    // The visibility does not depend on the frame being complete: it reads 0, a stored false, and
    // not nullopt.
    EXPECT_EQ(Read(L"TN_Visible"), QKLong{0});
}

}  // namespace text_note_state_test
