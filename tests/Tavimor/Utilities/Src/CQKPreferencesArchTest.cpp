/*
 * Tests the archive that reads and writes preference blocks on top of a property store kept in a
 * plist file. Values travel from an archive into the store, where other archives see them at once,
 * and reach the file when the store is saved. The fixture points the configuration folder at a
 * temporary directory, so each test starts without a file and can write one by hand before it
 * opens the first archive. Load and store archives share the same calls; the mode decides whether
 * an update reads or writes.
 */
#include "CQKAppProperty.h"
#include "CQKPreferencesArch.h"

#include "FileBytes.h"
#include "PropertyStoreNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A sample client of the archive. The member defaults are what a new user gets, because Update
// returns before it touches them when the block cannot be opened.
struct Settings {
    std::wstring templatePath = L"/usr/share/templates";
    QKLong autosaveInterval = 10;
    double zoom = 1.0;
    unsigned char frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};

    // One routine for both directions.
    bool Update(CQKPreferencesArch& arch)
    {
        if (!arch.OpenBlock(L"Preferences"))
            return false;
        arch.UpdateValue(L"SP_Template_Path", templatePath);
        arch.UpdateValue(L"Autosave interval", autosaveInterval);
        arch.UpdateValue(L"Zoom", zoom);
        // Raw bytes carry no length of their own, so the size goes along and must match the stored
        // size on loading.
        arch.UpdateValue(L"MW_Frame", frame, sizeof frame);
        return arch.CloseBlock();
    }
};

// Gives each test a private configuration folder and a registered store, and puts the environment
// back afterwards.
class CQKPreferencesArchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "prefsXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // An empty optional records that the variable was not set, so that TearDown unsets it
        // instead of leaving it empty.
        m_savedConfig = previous ? std::optional<std::string>(previous) : std::nullopt;
        setenv("XDG_CONFIG_HOME", m_home.c_str(), 1);
        // Registered only after the variable is set, so that the store is looked for in the
        // temporary folder.
        IQKAppProperty::AddPropertyType(aptApplication, kTestStoreName);
    }
    void TearDown() override
    {
        // Dropping the store saves it, so this comes before the folder is deleted; the other way
        // round, the save could leave files behind.
        IQKAppProperty::RemovePropertyType(aptApplication);
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // With an error code remove_all reports failure instead of throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }

    fs::path StoreFile() const { return m_home / "Brevanti" / "Plenvaro ZENTRIX 5 Pro.plist"; }

    // The next session: the store is dropped (and saved) and read again.
    void Relaunch()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kTestStoreName);
    }

private:
    fs::path m_home;
    std::optional<std::string> m_savedConfig;
};

}  // namespace

TEST_F(CQKPreferencesArchTest, FreshUserThenSavedSettings)
{
    {
        CQKPreferencesArch load(CQKArch::smLoad);
        // The one open block is the root, which the constructor opens. Load mode does not create a
        // missing block, so opening it fails for a new user.
        EXPECT_EQ(load.GetOpenBlockCount(), 1);
        EXPECT_FALSE(load.OpenBlock(L"Preferences"));
        Settings defaults;
        EXPECT_FALSE(defaults.Update(load));
    }
    {
        CQKPreferencesArch store(CQKArch::smStore);
        Settings changed;
        changed.templatePath = L"/home/u/Templates & more";
        changed.autosaveInterval = 3;
        changed.zoom = 1.5;
        changed.frame[0] = 0xFF;
        ASSERT_TRUE(changed.Update(store));
        ASSERT_TRUE(store.SavePreferences());
    }
    const std::string file = ReadFile(StoreFile());
    // The text fixes the exact layout, with tabs and blank lines, and shows the ampersand escaped
    // in the file. Reals are written with six decimals, so 1.5 becomes 1.500000.
    EXPECT_NE(file.find("\n\t<dict>\n\t\t<key>Preferences</key>\n\n\t\t<dict>\n\t\t\t<key>SP_Template_Path</key>\n"
                        "\n\t\t\t<string>/home/u/Templates &amp; more</string>\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("<real>1.500000</real>"), std::string::npos);

    // Without this the load below would be served from memory and would say nothing about reading
    // the file.
    Relaunch();
    CQKPreferencesArch load(CQKArch::smLoad);
    Settings read;
    ASSERT_TRUE(read.Update(load));
    EXPECT_EQ(read.templatePath, L"/home/u/Templates & more");
    EXPECT_EQ(read.autosaveInterval, 3);
    EXPECT_DOUBLE_EQ(read.zoom, 1.5);
    EXPECT_EQ(read.frame[0], 0xFF);
    EXPECT_EQ(read.frame[7], 8);
}

TEST_F(CQKPreferencesArchTest, ModeRulesAndRootBlock)
{
    CQKPreferencesArch store(CQKArch::smStore);
    // The root block cannot be closed by hand.
    EXPECT_FALSE(store.CloseBlock());
    ASSERT_TRUE(store.WriteValue(L"Top", 1));
    QKLong value = 0;
    EXPECT_TRUE(store.ReadValue(L"Top", value));  // reading works in store mode
    EXPECT_EQ(value, 1);

    CQKPreferencesArch load(CQKArch::smLoad);
    EXPECT_FALSE(load.WriteValue(L"Top", 2));
    EXPECT_FALSE(load.WriteValue(L"Text", std::wstring(L"t")));
    EXPECT_FALSE(load.WriteValue(L"Real", 2.0));
    EXPECT_FALSE(load.WriteValue(L"Data", "ab", 2));
    EXPECT_FALSE(load.DeleteValue(L"Top"));
    QKLong update = 5;
    // In load mode an update reads: the 5 is replaced by the 1 that the store archive wrote,
    // although no file exists yet.
    EXPECT_TRUE(load.UpdateValue(L"Top", update));
    EXPECT_EQ(update, 1);

    // SavePreferences with only the root block open still writes the file.
    EXPECT_FALSE(fs::exists(StoreFile()));
    EXPECT_TRUE(load.SavePreferences());
    EXPECT_NE(ReadFile(StoreFile()).find("<key>Top</key>"), std::string::npos);
}

TEST_F(CQKPreferencesArchTest, ValuesAreSharedAtOnceAndSavedOnlyOnRequest)
{
    {
        CQKPreferencesArch store(CQKArch::smStore);
        ASSERT_TRUE(store.OpenBlock(L"Autosaved files"));
        ASSERT_TRUE(store.OpenBlock(L"Inner"));
        EXPECT_TRUE(store.WriteValue(L"/home/u/a.wqzv", std::wstring(L"/tmp/1.wqmt")));
        // Destroyed with blocks open: they are closed, nothing is written.
    }
    EXPECT_FALSE(fs::exists(StoreFile()));
    // There is still no file, so the value found below comes from the store in memory.
    CQKPreferencesArch load(CQKArch::smLoad);
    ASSERT_TRUE(load.OpenBlock(L"Autosaved files"));
    ASSERT_TRUE(load.OpenBlock(L"Inner"));
    std::wstring text;
    EXPECT_TRUE(load.ReadValue(L"/home/u/a.wqzv", text));
    EXPECT_EQ(text, L"/tmp/1.wqmt");

    // SavePreferences closes the blocks down to the root.
    EXPECT_TRUE(load.SavePreferences());
    EXPECT_EQ(load.GetOpenBlockCount(), 1);
    EXPECT_TRUE(fs::exists(StoreFile()));

    CQKPreferencesArch store(CQKArch::smStore);
    ASSERT_TRUE(store.OpenBlock(L"Autosaved files"));
    ASSERT_TRUE(store.OpenBlock(L"Inner"));
    std::vector<std::wstring> names;
    ASSERT_TRUE(store.ReadValues(names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"/home/u/a.wqzv"});
    EXPECT_TRUE(store.DeleteValue(L"/home/u/a.wqzv"));
    // The list is replaced, not appended to: the name from the first call is gone.
    ASSERT_TRUE(store.ReadValues(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(CQKPreferencesArchTest, ByteValuesMustFillTheBuffer)
{
    CQKPreferencesArch store(CQKArch::smStore);
    const unsigned char six[6] = {9, 8, 7, 6, 5, 4};
    ASSERT_TRUE(store.WriteValue(L"Six", six, sizeof six));

    CQKPreferencesArch load(CQKArch::smLoad);
    unsigned char buffer[8] = {};
    // Six stored bytes do not fill eight, so the update reports failure even though the six have
    // been copied. Callers must go by the result and not by the buffer.
    EXPECT_FALSE(load.UpdateValue(L"Six", buffer, sizeof buffer));
    EXPECT_EQ(0, std::memcmp(buffer, six, sizeof six));  // copied all the same
    unsigned char exact[6] = {};
    EXPECT_TRUE(load.UpdateValue(L"Six", exact, sizeof exact));
    // A buffer of 4 is too small for 6 bytes, and the read returns 0 rather than a partial count.
    EXPECT_EQ(load.ReadValue(L"Six", buffer, 4), 0u);
}

TEST_F(CQKPreferencesArchTest, TagOperatorsWalkTheBlockValues)
{
    CQKPreferencesArch store(CQKArch::smStore);
    ASSERT_TRUE(store.OpenBlock(L"Block"));
    CQKXMLTag a(L"A");
    a.SetText(L"alpha");
    store << a;
    store.WriteValue(L"B", 2);
    store.OpenBlock(L"Sub");  // sub-keys are not values
    store.CloseBlock();

    CQKPreferencesArch load(CQKArch::smLoad);
    ASSERT_TRUE(load.OpenBlock(L"Block"));
    CQKXMLTag tag;
    // Each extraction moves on to the next value of the open block and fills in its name and text.
    load >> tag;
    EXPECT_EQ(tag.GetName(), L"A");
    EXPECT_EQ(tag.GetText(), L"alpha");
    load >> tag;
    EXPECT_EQ(tag.GetName(), L"B");
    // B holds a number, and only string values give text, so the name arrives with an empty text.
    EXPECT_EQ(tag.GetText(), L"");
    // Past the last value the operator leaves the tag as it was. The marker text proves this,
    // since a second read of B would have cleared it.
    tag.SetText(L"kept");
    load >> tag;
    EXPECT_EQ(tag.GetName(), L"B");
    EXPECT_EQ(tag.GetText(), L"kept");
}

TEST_F(CQKPreferencesArchTest, TagOperatorsListEveryValueOnceInFileOrder)
{
    // A file edited by hand: a repeated name, a sub-key between values, a
    // stray element that breaks the pairing (the pairs after it are not
    // entries, as the store reads them).
    fs::create_directories(StoreFile().parent_path());
    // The walk should give A, B, the second A and C. Sub is skipped as a block, and Lost is
    // dropped because it follows the stray element.
    std::ofstream(StoreFile()) << "<plist version='1.0'><dict><key>Block</key><dict>"
                                  "<key>A</key><integer>1</integer>"
                                  "<key>Sub</key><dict><key>Inner</key><string>in</string></dict>"
                                  "<key>B</key><string>beta</string>"
                                  "<key>A</key><string>second a</string>"
                                  "<key>C</key><data>AAE=</data>"
                                  "<stray/><key>Lost</key><string>x</string>"
                                  "</dict></dict></plist>";
    using Listed = std::vector<std::pair<std::wstring, std::wstring>>;
    const auto listAll = [](CQKPreferencesArch& arch) {
        Listed listed;
        for (;;) {
            // A fresh tag with a marker name goes in each round. The operator reports no end of
            // its own, so a name that comes back unchanged is the sign to stop.
            CQKXMLTag tag(L"unchanged");
            arch >> tag;
            if (tag.GetName() == L"unchanged")
                return listed;
            listed.emplace_back(tag.GetName(), tag.GetText());
        }
    };

    CQKPreferencesArch load(CQKArch::smLoad);
    ASSERT_TRUE(load.OpenBlock(L"Block"));
    CQKXMLTag first;
    load >> first;
    EXPECT_EQ(first.GetName(), L"A");
    // A sub-block keeps its own place; closing it resumes the outer listing.
    ASSERT_TRUE(load.OpenBlock(L"Sub"));
    EXPECT_EQ(listAll(load), (Listed{{L"Inner", L"in"}}));
    ASSERT_TRUE(load.CloseBlock());
    // The first A was consumed before Sub was opened, so the outer listing goes on with B.
    EXPECT_EQ(listAll(load), (Listed{{L"B", L"beta"}, {L"A", L"second a"}, {L"C", L""}}));
    // A finished listing stays at its end and does not start over.
    EXPECT_EQ(listAll(load), Listed{});

    std::vector<std::wstring> names;
    ASSERT_TRUE(load.ReadValues(names));
    // ReadValues does not depend on the position of the walk: it returns all four names, the
    // repeated A included, after the listing has run out.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"A", L"C"}));
}

TEST_F(CQKPreferencesArchTest, ListingALargeBlockReachesValuesWrittenDuringIt)
{
    constexpr int kCount = 2000;
    CQKPreferencesArch store(CQKArch::smStore);
    ASSERT_TRUE(store.OpenBlock(L"Large"));
    for (int i = 0; i < kCount; ++i)
        ASSERT_TRUE(store.WriteValue(L"Key " + std::to_wstring(i), L"value " + std::to_wstring(i)));

    int listed = 0;
    for (CQKXMLTag tag;; ++listed) {
        // The name is cleared before each read, because at the end the tag keeps what it had and
        // the previous key would look like another value.
        tag.SetName(L"");
        store >> tag;
        if (tag.GetName().empty())
            break;
        // Values come back in the order they were written, so the running count predicts both name
        // and text.
        ASSERT_EQ(tag.GetName(), L"Key " + std::to_wstring(listed));
        ASSERT_EQ(tag.GetText(), L"value " + std::to_wstring(listed));
        if (listed == kCount - 1) {  // a value added at the end is listed too
            ASSERT_TRUE(store.WriteValue(L"Key " + std::to_wstring(kCount), L"value " + std::to_wstring(kCount)));
        }
    }
    // The 2000 values written first plus the one added while the last of them was being handled
    // make 2001.
    EXPECT_EQ(listed, kCount + 1);
}

TEST_F(CQKPreferencesArchTest, StoreWithoutRootKeyOpensNoBlock)
{
    fs::create_directories(StoreFile().parent_path());
    // A plist with no dictionary inside has no root for the archive to open, so the block count is
    // 0 and every read or write below is refused.
    std::ofstream(StoreFile()) << "<plist version='1.0'/>";
    CQKPreferencesArch store(CQKArch::smStore);
    EXPECT_EQ(store.GetOpenBlockCount(), 0);
    EXPECT_FALSE(store.OpenBlock(L"Preferences"));
    EXPECT_FALSE(store.WriteValue(L"A", 1));
    QKLong value = 0;
    EXPECT_FALSE(store.ReadValue(L"A", value));
    std::vector<std::wstring> names;
    EXPECT_FALSE(store.ReadValues(names));
    // Saving still succeeds with no block open.
    EXPECT_TRUE(store.SavePreferences());
}
