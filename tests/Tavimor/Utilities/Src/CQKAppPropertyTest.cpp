/*
 * Checks the settings store that CQKAppProperty keeps as an XML property list. Tests usually get
 * it from the IQKAppProperty registry, open or create keys as numeric handles, and read or write
 * typed values under them. The registry shares one store per kind, and a store is saved when its
 * last reference goes, so the order in which references are dropped matters. The fixture points
 * HOME and XDG_CONFIG_HOME to a temporary folder first. Further tests cover damaged files,
 * replacing the file in one step, and the reference counting of safe_ptr.
 */
#include "CQKAppProperty.h"

#include "FileBytes.h"
#include "PropertyStoreNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Tests call this before a store exists, so the folder may not be there yet.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every test runs under a home and configuration folder of its own, and
// leaves the registry empty.
class CQKAppPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "apppropXXXXXX").string();
        // mkdtemp replaces the X characters in the buffer with the name it chose, which is why
        // pattern is a string that can be written to.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_home = pattern;
        // Both variables have to be saved before the calls below overwrite them.
        SaveVariable("HOME");
        SaveVariable("XDG_CONFIG_HOME");
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        // Comes after the variables are set, so that the store's path falls inside the temporary
        // home.
        IQKAppProperty::AddPropertyType(aptApplication, kTestStoreName);
    }
    void TearDown() override
    {
        // Dropping a store may write its file, so this happens while the variables still point to
        // the temporary folder and before that folder is removed.
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::RemovePropertyType(static_cast<EQKAppPropertyType>(2));
        // A variable that was not set before is unset again; setting it to an empty string would
        // not be the same state.
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed cleanup cannot end the test
        // run.
        fs::remove_all(m_home, ignored);
    }

    fs::path Folder() const { return m_home / "config" / "Brevanti"; }
    fs::path StoreFile() const { return Folder() / "Plenvaro ZENTRIX 5 Pro.plist"; }

    // Drops the registry's store (which saves it) and makes a new one that
    // reads the file again.
    safe_ptr<IQKAppProperty> Reopen()
    {
        // Saves only if the registry holds the last reference. A test that still keeps its own
        // would have the file read again before it is written.
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kTestStoreName);
        return IQKAppProperty::GetAppProperty(aptApplication);
    }

private:
    void SaveVariable(const std::string& name)
    {
        const char* value = std::getenv(name.c_str());
        // getenv returns a pointer into the environment, which a later setenv may invalidate, so
        // the value is copied. No value means that the variable was not set.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    fs::path m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace

TEST_F(CQKAppPropertyTest, FirstRunWritesThePropertyListExample)
{
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    const QKAppPropertyKey root = store->OpenRootKey();
    ASSERT_NE(root, 0);
    // Handle 0 means no key: OpenKey does not create what is missing.
    EXPECT_EQ(store->OpenKey(root, L"Preferences"), 0);
    ASSERT_TRUE(store->SaveAppProperty());
    EXPECT_EQ(ReadFile(StoreFile()), kXmlDeclaration + "\n<plist version=\"1.0\">\n\t<dict></dict>\n</plist>\n");
    // The configuration folder is private to the user.
    EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);

    const QKAppPropertyKey preferences = store->CreateKey(root, L"Preferences");
    ASSERT_NE(preferences, 0);
    // CreateKey on an existing name returns the same handle and adds no second dictionary.
    EXPECT_EQ(store->CreateKey(root, L"Preferences"), preferences);
    EXPECT_EQ(store->OpenKey(root, L"Preferences"), preferences);
    store->WriteValue(preferences, L"X", 5);
    ASSERT_TRUE(store->SaveAppProperty());
    // Compares the layout byte for byte: one more tab for each level, and an empty line between a
    // key and its value.
    EXPECT_EQ(ReadFile(StoreFile()), kXmlDeclaration +
                                         "\n<plist version=\"1.0\">"
                                         "\n\t<dict>"
                                         "\n\t\t<key>Preferences</key>\n"
                                         "\n\t\t<dict>"
                                         "\n\t\t\t<key>X</key>\n"
                                         "\n\t\t\t<integer>5</integer>\n"
                                         "\t\t</dict>\n"
                                         "\t</dict>\n"
                                         "</plist>\n");
}

TEST_F(CQKAppPropertyTest, SaveAndReloadKeepsEveryValue)
{
    // Mixes characters that XML has to escape with a line break, a tab and characters beyond
    // ASCII, the last one written as two surrogate units. The text must come back unit for unit.
    const std::wstring text = L"a<b>&\"c'\nline two\t\u00E9\u20AC\xD83D\xDE00";
    // Zeros at the start and in the middle would cut the data short if it were handled as a C
    // string; values from 0x80 up would show a sign error.
    const unsigned char bytes[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0, 42};
    {
        safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
        const QKAppPropertyKey root = store->OpenRootKey();
        const QKAppPropertyKey preferences = store->CreateKey(root, L"Preferences");
        // Written as a subtraction because 2147483648 does not fit an int: the plain literal would
        // have a wider type, and the call would no longer match the integer overload exactly.
        store->WriteValue(preferences, L"Int", -2147483647 - 1);
        store->WriteValue(preferences, L"Max", 2147483647);
        store->WriteValue(preferences, L"Text", text);
        store->WriteValue(preferences, L"Empty", std::wstring());
        store->WriteValue(preferences, L"Real", 1234.5678);
        store->WriteValue(preferences, L"Negative", -0.25);
        store->WriteValue(preferences, L"Bytes", bytes, sizeof bytes);
        // Two levels of keys, and below them a name containing slashes and a space: names are
        // plain text, not paths to be split.
        const QKAppPropertyKey nested = store->CreateKey(store->CreateKey(root, L"Autosaved files"), L"Deeper");
        store->WriteValue(nested, L"/home/user/a map.wqzv", L"/tmp/x.wqmt");
    }
    // The registry still holds the store: dropping it saves the file.
    safe_ptr<IQKAppProperty> store = Reopen();
    ASSERT_TRUE(fs::exists(StoreFile()));
    const QKAppPropertyKey preferences = store->OpenKey(store->OpenRootKey(), L"Preferences");
    ASSERT_NE(preferences, 0);

    QKLong integer = 0;
    ASSERT_TRUE(store->ReadValue(preferences, L"Int", integer));
    EXPECT_EQ(integer, -2147483647 - 1);
    ASSERT_TRUE(store->ReadValue(preferences, L"Max", integer));
    EXPECT_EQ(integer, 2147483647);
    std::wstring readText = L"unchanged";
    ASSERT_TRUE(store->ReadValue(preferences, L"Text", readText));
    EXPECT_EQ(readText, text);
    // Reads over the text from the previous call, so an empty result shows that the value exists
    // and is empty, not that it was missing.
    ASSERT_TRUE(store->ReadValue(preferences, L"Empty", readText));
    EXPECT_EQ(readText, L"");
    double real = 0;
    ASSERT_TRUE(store->ReadValue(preferences, L"Real", real));
    EXPECT_DOUBLE_EQ(real, 1234.5678);
    ASSERT_TRUE(store->ReadValue(preferences, L"Negative", real));
    EXPECT_DOUBLE_EQ(real, -0.25);
    unsigned char readBytes[16] = {};
    // The result is the number of bytes stored, 8, not the 16 that the buffer can hold.
    ASSERT_EQ(store->ReadValue(preferences, L"Bytes", readBytes, sizeof readBytes), sizeof bytes);
    EXPECT_EQ(0, std::memcmp(readBytes, bytes, sizeof bytes));

    const QKAppPropertyKey nested =
        store->OpenKey(store->OpenKey(store->OpenRootKey(), L"Autosaved files"), L"Deeper");
    ASSERT_TRUE(store->ReadValue(nested, L"/home/user/a map.wqzv", readText));
    EXPECT_EQ(readText, L"/tmp/x.wqmt");

    // Wrong types and missing names answer false and leave the output.
    integer = 77;
    EXPECT_FALSE(store->ReadValue(preferences, L"Text", integer));
    EXPECT_FALSE(store->ReadValue(preferences, L"Nothing", integer));
    EXPECT_FALSE(store->ReadValue(0, L"Int", integer));
    EXPECT_EQ(integer, 77);
}

TEST_F(CQKAppPropertyTest, EntriesByNameAndType)
{
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    const QKAppPropertyKey key = store->OpenRootKey();
    store->WriteValue(key, L"A", 5);
    // Writing the same name with the same type replaces the value, so this adds no entry.
    store->WriteValue(key, L"A", 5);
    // The same name with another type is an entry of its own. A is now listed twice, once as an
    // integer and once as text.
    store->WriteValue(key, L"A", L"x");
    store->WriteValue(key, L"R", 0.5);
    store->CreateKey(key, L"Sub");

    std::vector<std::wstring> names;
    ASSERT_TRUE(store->ReadValues(key, names));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"A", L"R"}));
    // The vector still holds A, A and R; the call replaces its contents and does not append.
    ASSERT_TRUE(store->ReadSubKeys(key, names));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Sub"}));
    EXPECT_FALSE(store->ReadValues(0, names));

    QKLong integer = 0;
    std::wstring text;
    // The type of the output variable selects which of the two A entries is read.
    EXPECT_TRUE(store->ReadValue(key, L"A", integer));
    EXPECT_EQ(integer, 5);
    EXPECT_TRUE(store->ReadValue(key, L"A", text));
    EXPECT_EQ(text, L"x");

    store->DeleteValue(key, L"A");  // the first pair: the integer
    EXPECT_FALSE(store->ReadValue(key, L"A", integer));
    EXPECT_TRUE(store->ReadValue(key, L"A", text));
    // A missing name and handle 0 are both ignored, so callers need not check before they delete.
    store->DeleteValue(key, L"Missing");
    store->DeleteValue(0, L"A");

    ASSERT_TRUE(store->SaveAppProperty());
    const std::string file = ReadFile(StoreFile());
    // Reals are written with six decimals, so 0.5 becomes 0.500000.
    EXPECT_NE(file.find("<real>0.500000</real>"), std::string::npos);
    EXPECT_NE(file.find("<string>x</string>"), std::string::npos);
    // The deleted integer was the only one in the store, so no such element may be left in the
    // file.
    EXPECT_EQ(file.find("<integer>"), std::string::npos);
}

TEST_F(CQKAppPropertyTest, ByteValuesFitOrAreRefused)
{
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    const QKAppPropertyKey key = store->OpenRootKey();
    const unsigned char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    store->WriteValue(key, L"D", ten, sizeof ten);

    unsigned char small[9];
    // Filled with a known byte to show that a refused read writes nothing. Ten bytes do not fit
    // into nine, and the answer is 0, not a shortened copy.
    std::memset(small, 0xAA, sizeof small);
    EXPECT_EQ(store->ReadValue(key, L"D", small, sizeof small), 0u);
    EXPECT_EQ(small[0], 0xAA);
    unsigned char large[16] = {};
    EXPECT_EQ(store->ReadValue(key, L"D", large, sizeof large), 10u);
    EXPECT_EQ(0, std::memcmp(large, ten, sizeof ten));
    // A null buffer is refused like one that is too small, whatever size is claimed for it.
    EXPECT_EQ(store->ReadValue(key, L"D", nullptr, 16), 0u);
}

TEST_F(CQKAppPropertyTest, ReadsHandWrittenFiles)
{
    WriteFile(StoreFile(), "<?xml version='1.0'?>\n<plist version='1.0'><dict>"
                           "<key>I1</key><integer>  -42abc</integer>"
                           "<key>I2</key><integer>abc</integer>"
                           "<key>I3</key><integer>99999999999</integer>"
                           "<key>I4</key><integer>+17</integer>"
                           "<key>R1</key><real> 2.5e3x</real>"
                           "<key>R2</key><real>+1.5</real>"
                           "<key>R3</key><real>junk</real>"
                           "<key>D</key><data>AAEC\n/w==</data>"
                           "<notkey>N</notkey><integer>1</integer>"
                           "<key>Odd</key>"
                           "</dict></plist>");
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    const QKAppPropertyKey key = store->OpenRootKey();
    // Parsing skips leading spaces and stops at the first character that does not fit, so "
    // -42abc" gives -42. Text without digits gives 0, and 99999999999 is held at the largest
    // value, 2147483647.
    const std::pair<const wchar_t*, QKLong> integers[] = {{L"I1", -42}, {L"I2", 0}, {L"I3", 2147483647}, {L"I4", 17}};
    for (const auto& [name, expected] : integers) {
        // Starts at a value that none of the entries has, so a read that succeeds without writing
        // is noticed.
        QKLong value = -1;
        EXPECT_TRUE(store->ReadValue(key, name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    // The same leniency for reals: " 2.5e3x" stops at the x and gives 2500, and text that is no
    // number gives 0.
    const std::pair<const wchar_t*, double> reals[] = {{L"R1", 2500.0}, {L"R2", 1.5}, {L"R3", 0.0}};
    for (const auto& [name, expected] : reals) {
        double value = -1;
        EXPECT_TRUE(store->ReadValue(key, name, value)) << name;
        EXPECT_DOUBLE_EQ(value, expected) << name;
    }
    unsigned char bytes[8] = {};
    // The first group of four characters gives three bytes and the padded one gives a single byte,
    // 3 + 1 = 4. The line break between them is skipped.
    EXPECT_EQ(store->ReadValue(key, L"D", bytes, sizeof bytes), 4u);
    EXPECT_EQ(bytes[3], 0xFF);

    // The pair after a non-"key" element and the odd trailing key are
    // not entries.
    std::vector<std::wstring> names;
    ASSERT_TRUE(store->ReadValues(key, names));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"I1", L"I2", L"I3", L"I4", L"R1", L"R2", L"R3", L"D"}));
    QKLong odd = 0;
    // The name is in the file but has no value after it, so it reads like a missing one.
    EXPECT_FALSE(store->ReadValue(key, L"Odd", odd));
    // A value written now goes before the unpaired element, so it can be
    // read back (appended after it, it would pair with the orphan).
    store->WriteValue(key, L"Odd", 3);
    ASSERT_TRUE(store->ReadValue(key, L"Odd", odd));
    EXPECT_EQ(odd, 3);
    // A new key has to be findable despite the unpaired element too.
    EXPECT_NE(store->CreateKey(key, L"Sub"), 0);
    ASSERT_TRUE(store->ReadSubKeys(key, names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"Sub"});
}

TEST_F(CQKAppPropertyTest, DocumentWithoutKeysHasNoRootKey)
{
    WriteFile(StoreFile(), "<plist version='1.0'/>");
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    // The plist element has no dictionary inside, and none is made for it, so there is no root to
    // open.
    EXPECT_EQ(store->OpenRootKey(), 0);
    // Creating under handle 0 fails with 0 as well, so a missing root passes through nested calls
    // without harm.
    EXPECT_EQ(store->CreateKey(store->OpenRootKey(), L"Preferences"), 0);
    ASSERT_TRUE(store->SaveAppProperty());
    EXPECT_EQ(ReadFile(StoreFile()), kXmlDeclaration + "\n<plist version=\"1.0\"></plist>\n");
}

TEST_F(CQKAppPropertyTest, DamagedFileIsKeptAsideNotOverwritten)
{
    // The text ends before the dictionary and the plist are closed. The entry A is readable, which
    // makes it tempting to accept half of the file.
    const std::string damaged = "<plist version='1.0'><dict><key>A</key><integer>5</integer>";
    WriteFile(StoreFile(), damaged);
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    // The half-read tree is not taken for the settings: the store starts
    // from the default tree.
    std::vector<std::wstring> names;
    ASSERT_TRUE(store->ReadValues(store->OpenRootKey(), names));
    EXPECT_TRUE(names.empty());
    store->WriteValue(store->OpenRootKey(), L"B", 1);
    ASSERT_TRUE(store->SaveAppProperty());
    // The old bytes survive unchanged next to the new file, so the user's settings can still be
    // recovered.
    EXPECT_EQ(ReadFile(StoreFile().string() + ".damaged"), damaged);
    EXPECT_NE(ReadFile(StoreFile()).find("<key>B</key>"), std::string::npos);
}

TEST_F(CQKAppPropertyTest, EachDamagedFileIsKeptAsideUnderItsOwnName)
{
    const std::string damaged[] = {"<plist><dict>first", "<plist><dict>second", "<plist><dict>third"};
    for (const std::string& bytes : damaged) {
        WriteFile(StoreFile(), bytes);
        // Made directly and not through the registry, so each round has a store of its own that
        // reads the file just written and is gone before the next one is.
        CQKAppProperty store(aptApplication);
        ASSERT_TRUE(store.SaveAppProperty());
    }
    // The first file kept gets the plain suffix, and later ones count up from -1, so that none
    // overwrites another.
    EXPECT_EQ(ReadFile(StoreFile().string() + ".damaged"), damaged[0]);
    EXPECT_EQ(ReadFile(StoreFile().string() + ".damaged-1"), damaged[1]);
    EXPECT_EQ(ReadFile(StoreFile().string() + ".damaged-2"), damaged[2]);
}

TEST_F(CQKAppPropertyTest, AStoreReadFromBytesIsTiedToNoFile)
{
    CQKAppProperty store(aptApplication, "<plist version='1.0'><dict><key>A</key><integer>5</integer></dict></plist>");
    QKLong value = 0;
    EXPECT_TRUE(store.ReadValue(store.OpenRootKey(), L"A", value));
    EXPECT_EQ(value, 5);
    // Without a path there is nowhere to save to, and that is reported as false. ToXMLString still
    // gives the contents.
    EXPECT_FALSE(store.SaveAppProperty());
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_NE(store.ToXMLString().find("<integer>5</integer>"), std::string::npos);
}

TEST_F(CQKAppPropertyTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    store->WriteValue(store->OpenRootKey(), L"A", 1);
    ASSERT_TRUE(store->SaveAppProperty());
    ::chmod(StoreFile().c_str(), 0600);
    store->WriteValue(store->OpenRootKey(), L"A", 2);
    ASSERT_TRUE(store->SaveAppProperty());
    EXPECT_NE(ReadFile(StoreFile()).find("<integer>2</integer>"), std::string::npos);
    // The file was narrowed to 0600 after the first save; the second one replaces it and must
    // carry these permissions over.
    EXPECT_EQ(fs::status(StoreFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // One entry in the folder means the store file alone, with no temporary file left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);

    // A path that cannot be replaced (a folder stands there): the save
    // fails and leaves nothing behind.
    fs::remove(StoreFile());
    // A folder at the target path cannot be replaced by a file, which makes the last step of the
    // save fail.
    fs::create_directory(StoreFile());
    EXPECT_FALSE(store->SaveAppProperty());
    EXPECT_TRUE(fs::is_directory(StoreFile()));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    // Clears the path again, because the store is saved once more when it is dropped.
    fs::remove(StoreFile());
}

TEST_F(CQKAppPropertyTest, RegistryHandsOutOneStorePerKind)
{
    safe_ptr<IQKAppProperty> first = IQKAppProperty::GetAppProperty(aptApplication);
    safe_ptr<IQKAppProperty> second = IQKAppProperty::GetAppProperty(aptApplication);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(static_cast<CQKAppProperty*>(first.get())->GetPath(),
              Folder().wstring() + L"/Plenvaro ZENTRIX 5 Pro.plist");
    first->WriteValue(first->OpenRootKey(), L"V", 9);

    // Removed while a reference remains: the store lives on, unsaved, until
    // that reference goes.
    IQKAppProperty::RemovePropertyType(aptApplication);
    // Three owners held the store: the registry, first and second. Only the registry has let go,
    // so nothing is written yet.
    EXPECT_FALSE(fs::exists(StoreFile()));
    second = safe_ptr<IQKAppProperty>();
    EXPECT_FALSE(fs::exists(StoreFile()));
    // The last reference goes here; the store is destroyed and writes its file on the way.
    first = safe_ptr<IQKAppProperty>();
    EXPECT_TRUE(fs::exists(StoreFile()));

    // A kind without a registered name: ".plist".
    const auto unnamed = static_cast<EQKAppPropertyType>(2);
    safe_ptr<IQKAppProperty> other = IQKAppProperty::GetAppProperty(unnamed);
    EXPECT_EQ(static_cast<CQKAppProperty*>(other.get())->GetPath(), Folder().wstring() + L"/.plist");
}

TEST_F(CQKAppPropertyTest, HandleOfADeletedKeyIsNoKey)
{
    safe_ptr<IQKAppProperty> store = IQKAppProperty::GetAppProperty(aptApplication);
    const QKAppPropertyKey root = store->OpenRootKey();
    const QKAppPropertyKey sub = store->CreateKey(root, L"Sub");
    store->WriteValue(sub, L"A", 1);
    // DeleteValue removes a whole sub key as well, and the handle to it is still in the test's
    // hands.
    store->DeleteValue(root, L"Sub");
    QKLong value = 0;
    EXPECT_FALSE(store->ReadValue(sub, L"A", value));
    // Has to be a harmless no-op: the dictionary behind the handle is gone and must not be
    // touched.
    store->WriteValue(sub, L"A", 2);
    EXPECT_EQ(store->CreateKey(sub, L"X"), 0);
    // A handle that this test never received from the store is treated like 0.
    EXPECT_EQ(store->OpenKey(12345, L"X"), 0);
}

TEST(safe_ptr, CountsSharedOwners)
{
    struct Counted {
        explicit Counted(int& deaths) : deaths(deaths) {}
        // Each destruction adds one, so a double delete or a leak would both show in the count.
        virtual ~Counted() { ++deaths; }
        int& deaths;
    };
    int deaths = 0;
    {
        safe_ptr<Counted> a(new Counted(deaths));
        EXPECT_EQ(a.use_count(), 1);
        safe_ptr<Counted> b = a;
        EXPECT_EQ(a.use_count(), 2);
        // Assigning a pointer to itself must not let the object go before taking it again; the
        // count stays at 2.
        b = b;
        EXPECT_EQ(a.use_count(), 2);
        // A raw pointer to the object already held must not start a second, separate count, which
        // would lead to deleting it twice.
        a = a.get();  // the object already held: nothing changes
        EXPECT_EQ(deaths, 0);
        // b moves to a second object, so the first is down from two owners to one, a, and stays
        // alive.
        b = new Counted(deaths);  // lets the first go (still held by a)
        EXPECT_EQ(a.use_count(), 1);
        EXPECT_EQ(deaths, 0);
        // a was the last owner of the first object, which dies now. Both pointers share the
        // second, so its count is 2.
        a = b;
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(b.use_count(), 2);
        safe_ptr<Counted> none;
        EXPECT_EQ(none.use_count(), 0);
        none = nullptr;
        EXPECT_FALSE(none);
    }
    // The second object went with a and b at the end of the block: one death each, two in all.
    EXPECT_EQ(deaths, 2);
}
