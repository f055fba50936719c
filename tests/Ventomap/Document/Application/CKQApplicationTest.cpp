/*
 * Runs the application object against configuration, cache and data folders made for each test,
 * and checks what it reads from and writes to its preference store, themes, pictures and companion
 * libraries. A test usually stores a value, constructs an application that reads it, and looks at
 * the result; a relaunch in between drops the property store and opens it again, so that the
 * values come from what was saved. The application's destructor also stores the preferences unless
 * that was done already, which is why many tests end it in a scope of its own before reading. The
 * property store, the application functions and the autosave controller are shared by the whole
 * process, so the tests have to reset them.
 */
#include "ApplicationStrings.h"
#include "CKQApplication.h"
#include "CKQPreferenceTable.h"
#include "CKQVozuDevDrawKernel.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKAppProperty.h"
#include "CQKApplicationAutosaveController.h"
#include "CQKLibraryLoader.h"
#include "CQKPreferencesArch.h"
#include "CVJImageList.h"
#include "DataFolder.h"
#include "GYBMContext.h"
#include "IQKStringManager.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "PresetTestSupport.h"
#include "TempFolder.h"
#include "ThemeFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace fs = std::filesystem;

namespace {

// Relaunch must open the store under the same name as the constructor did, or it would not find
// what was saved.
const std::wstring kStore = L"Application Test";

// A private configuration folder with the application's property store,
// and a data folder of the test's own.
class Application : public ::testing::Test {
protected:
    // The variables are set before the property store is added, so that the store is opened in the
    // private folder. Releasing the application functions drops the shared object an earlier test
    // may have left, and the new one is pointed at this test's data folder.
    Application()
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr) m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        // The user's pictures' thumbnails go into a cache of the test's own.
        if (const char* cache = std::getenv("XDG_CACHE_HOME")) m_savedCache = cache;
        setenv("XDG_CACHE_HOME", (m_config.Path() / "cache").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
        IKQAppFunctions::ReleaseKQAppFunctions();
        dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())->SetAppPath(m_data.Wide());
    }
    ~Application() override
    {
        // The store is removed while the private folders still exist, as the members are destroyed
        // after this body. Releasing the application functions keeps the next user from getting
        // the path of a deleted data folder.
        IQKAppProperty::RemovePropertyType(aptApplication);
        IKQAppFunctions::ReleaseKQAppFunctions();
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (m_savedCache)
            setenv("XDG_CACHE_HOME", m_savedCache->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }

    // The next run: what was saved is read again.
    static void Relaunch()
    {
        IQKAppProperty::RemovePropertyType(aptApplication);
        IQKAppProperty::AddPropertyType(aptApplication, kStore);
    }

    using Stored = std::variant<QKLong, std::wstring>;
    // The type held by the variant decides whether a number or a text is written, so a test can
    // store the wrong type for a key on purpose. The function returns nothing because the ASSERT
    // macros need that; a failure in them ends this function, not the calling test.
    static void Store(const std::wstring& key, const Stored& value)
    {
        CQKPreferencesArch archive(CQKArch::smStore);
        ASSERT_TRUE(archive.OpenBlock(L"Preferences"));
        if (const QKLong* number = std::get_if<QKLong>(&value))
            archive.WriteValue(key, *number);
        else
            archive.WriteValue(key, std::get<std::wstring>(value));
        archive.CloseBlock();
        ASSERT_TRUE(archive.SavePreferences());
        // Without this the property store already open would still hold the old values.
        Relaunch();
    }
    // The caller says which type it expects. A missing block and a value that cannot be read as
    // that type both give no value, which never equals a stored one in the comparisons.
    static std::optional<Stored> Read(const std::wstring& key, bool text)
    {
        CQKPreferencesArch archive(CQKArch::smLoad);
        if (!archive.OpenBlock(L"Preferences")) return std::nullopt;
        QKLong number = 0;
        std::wstring words;
        if (text ? !archive.ReadValue(key, words) : !archive.ReadValue(key, number)) return std::nullopt;
        return text ? Stored(words) : Stored(number);
    }

    TempFolder m_config;
    TempFolder m_data;
    // Empty when the variable was not set at all, in which case the destructor unsets it.
    std::optional<std::string> m_savedConfig;
    std::optional<std::string> m_savedCache;
};

TEST_F(Application, StoredPreferencesAreTakenOnlyWithinTheirRange)
{
    struct Case {
        const wchar_t* key;
        Stored stored;
        std::function<bool(CKQApplication&)> holds;
    };
    // A number outside its key's range gives the default and is not moved to the nearest limit: a
    // StartupAction of 4 becomes 0. Switches are different: UseNickName takes a positive number
    // such as 5 as 1 and a negative one such as -2 as 0. The font size has no such check, so -3 is
    // kept. A text under a number's key is not converted, so StartupAction stored as the text 2
    // reads as 0.
    const Case cases[] = {
        {L"StartupAction", QKLong{2}, [](CKQApplication& a) { return a.GetPreferences().m_nStartupAction == 2; }},
        {L"StartupAction", QKLong{4}, [](CKQApplication& a) { return a.GetPreferences().m_nStartupAction == 0; }},
        {L"NewDocAction", QKLong{2}, [](CKQApplication& a) { return a.GetPreferences().m_nNewDocAction == 0; }},
        {L"DefaultView", QKLong{-1}, [](CKQApplication& a) { return a.GetPreferences().m_nDefaultView == 0; }},
        {L"DefaultView", QKLong{3}, [](CKQApplication& a) { return a.GetPreferences().m_nDefaultView == 3; }},
        {L"UseNickName", QKLong{5}, [](CKQApplication& a) { return a.GetPreferences().m_bUseNickName == 1; }},
        {L"UseNickName", QKLong{-2}, [](CKQApplication& a) { return a.GetPreferences().m_bUseNickName == 0; }},
        {L"TopicNameFontBold", QKLong{7}, [](CKQApplication& a) { return a.GetPreferences().m_bTopicNameFontBold == 1; }},
        {L"MeasurementUnits", QKLong{2}, [](CKQApplication& a) { return a.GetPreferences().m_nMeasurementUnits == 0; }},
        {L"TopicNameFontName", std::wstring(), [](CKQApplication& a) { return a.GetPreferences().m_strTopicNameFontName.empty(); }},
        {L"TopicNameFontName", std::wstring(L"DejaVu Sans"),
         [](CKQApplication& a) { return a.GetPreferences().m_strTopicNameFontName == L"DejaVu Sans"; }},
        {L"TopicNameFontSize", QKLong{-3}, [](CKQApplication& a) { return a.GetPreferences().m_nTopicNameFontSize == -3; }},
        {L"NickName", std::wstring(L"Kim"), [](CKQApplication& a) { return a.GetPreferences().m_strNickName == L"Kim"; }},
        {L"StartupAction", std::wstring(L"2"), [](CKQApplication& a) { return a.GetPreferences().m_nStartupAction == 0; }},
        {L"QSymbolSetStyle", QKLong{0},
         [](CKQApplication& a) { return a.GetSymbolManager().GetSymbolSetStyle() == eSymbolSetModern; }},
        {L"QSymbolSetStyle", QKLong{9},
         [](CKQApplication& a) { return a.GetSymbolManager().GetSymbolSetStyle() == eSymbolSetClassic; }},
        {L"MapStyle", std::wstring(L"/somewhere/Mine.zvsp"),
         [](CKQApplication& a) { return a.GetMapStylePath() == L"/somewhere/Mine.zvsp"; }},
    };
    for (const Case& c : cases) {
        // The application of the case before stored its preferences when it was destroyed.
        // Removing the files and then reopening the store lets this case start with its own key
        // alone.
        fs::remove_all(m_config.Path() / "config");
        Relaunch();
        Store(c.key, c.stored);
        CKQApplication application;
        // The key is narrowed character by character for the failure message, which works because
        // the keys are plain ASCII.
        EXPECT_TRUE(c.holds(application)) << std::string(c.key, c.key + std::wcslen(c.key));
    }
}

TEST_F(Application, TheAutosaveIntervalIsSetInSecondsAndZeroMeansOff)
{
    // The controller outlives each application; constructing one sets the controller from the
    // stored preferences, and that is what is checked.
    CQKApplicationAutosaveController& autosave = CQKApplicationAutosaveController::GetSharedApplicationAutosaveController();
    // The key is stored in minutes, and 0 to 120 are accepted: 1 gives 60 seconds and 120 gives
    // 7200. Outside that, as with 121 and -1, the interval is the default 180 seconds.
    const std::pair<QKLong, QKLong> cases[] = {{121, 180}, {0, 0}, {120, 7200}, {-1, 180}, {1, 60}};
    for (auto [minutes, seconds] : cases) {
        Store(L"AutosaveInterval", minutes);
        CKQApplication application;
        EXPECT_EQ(autosave.GetAutosaveInterval(), seconds) << minutes;
    }
    Store(L"AutosaveEnabled", QKLong{0});
    {
        // The scope destroys this application before the next value is stored, so its destructor
        // cannot write over that value.
        CKQApplication application;
        EXPECT_FALSE(autosave.GetEnabled());
    }
    Store(L"AutosaveEnabled", QKLong{3});
    CKQApplication application;
    EXPECT_TRUE(autosave.GetEnabled());
    // The shared controller stays after this test, so autosave is turned off again for the tests
    // that follow.
    autosave.SetEnabled(false);
}

TEST_F(Application, StoringWritesEveryKeyWithTheTwoRules)
{
    {
        CKQApplication application;
        application.Init();
        EXPECT_TRUE(application.GetThemes().empty());
        application.GetPreferences().m_nStartupAction = 2;
        application.GetPreferences().m_strNickName = L"Kim";
        application.GetSymbolManager().SetSymbolSetStyle(eSymbolSetModern);
        // The application is still alive during the reads below, so what they find was written by
        // this call and not by the destructor.
        ASSERT_TRUE(application.StorePreferences()) << "without waiting for the destructor";
        Relaunch();
        EXPECT_EQ(Read(L"TopicNameFontName", true), Stored(std::wstring(L"Arial")));
        EXPECT_EQ(Read(L"MapStyle", true), Stored(std::wstring())) << "no theme is selected";
        EXPECT_EQ(Read(L"StartupAction", false), Stored(QKLong{2}));
        EXPECT_EQ(Read(L"QSymbolSetStyle", false), Stored(QKLong{0}));
        EXPECT_EQ(Read(L"TopicNameFontColor", false), Stored(static_cast<QKLong>(0xFF000000u)));
        EXPECT_EQ(Read(L"TemplateFolderPath", true), Stored(m_data.Wide() + L"Templates/"));
    }
    Relaunch();
    // This application is constructed after the first one was destroyed, so it also shows that the
    // destructor left the stored values whole.
    CKQApplication again;
    EXPECT_EQ(again.GetPreferences().m_strNickName, L"Kim");
    EXPECT_EQ(again.GetPreferences().m_strTopicNameFontName, L"Arial") << "what was stored is read";
    EXPECT_EQ(again.GetSymbolManager().GetSymbolSetStyle(), eSymbolSetModern);
}

// The shell stores the preferences once, when the user quits; the object's
// going after that writes nothing more.
TEST_F(Application, PreferencesStoredAtQuitAreNotStoredAgainByTheDestructor)
{
    {
        CKQApplication application;
        application.GetPreferences().m_strNickName = L"Kim";
        ASSERT_TRUE(application.StorePreferences());
        // Changed after the store was written: if the destructor stored again, the next
        // application would read Late in place of Kim.
        application.GetPreferences().m_strNickName = L"Late";
    }
    Relaunch();
    CKQApplication again;
    EXPECT_EQ(again.GetPreferences().m_strNickName, L"Kim");
}

TEST_F(Application, AStoreThatCannotBeWrittenIsToldAndTheDestructorCopes)
{
    // Where the store's folder should be lies a file.
    fs::create_directories(m_config.Path() / "config");
    // A folder cannot be made where a plain file has its name, so saving fails. The application is
    // destroyed at the end of the test with the file still there, and its destructor must get
    // through that without throwing.
    m_config.Write("config/Brevanti", "in the way");
    CKQApplication application;
    application.GetPreferences().m_strNickName = L"Kim";
    EXPECT_FALSE(application.StorePreferences());
}

TEST_F(Application, TheSelectedThemeIsRememberedByItsPath)
{
    // The header bytes are enough for a theme to be listed with its name; no complete theme is
    // needed here.
    m_data.Write("Themes/Ocean.zvsp", theme_test::HeaderBytes(L"Ocean"));
    m_data.Write("Themes/Default.zvsp", theme_test::HeaderBytes(L"Default"));
    {
        CKQApplication application;
        application.Init();
        // With no theme remembered, Init selects Default. Ocean is the other entry, at index 1.
        ASSERT_EQ(application.GetThemes().size(), 2u);
        EXPECT_EQ(application.GetThemes()[static_cast<std::size_t>(application.GetThemeSelection())].m_strName,
                  L"Default");
        application.SetThemeSelection(1);
        // The added theme goes to the end, at index 2, and the selection stays on Ocean, as the
        // path read below shows.
        EXPECT_EQ(application.AddThemeData(L"/x/Saved.zvsp", L"Saved"), 2);
    }
    Relaunch();
    // StorePreferences was not called, so this path was written by the destructor.
    EXPECT_EQ(Read(L"MapStyle", true), Stored(m_data.Wide() + L"Themes/Ocean.zvsp"));
    CKQApplication again;
    again.Init();
    // Only the path is stored. Init lists the themes again and finds the index by that path, so
    // the selection would follow the theme if its index changed.
    EXPECT_EQ(again.GetThemeSelection(), 1);
    EXPECT_EQ(again.GetSelectedThemePath(), m_data.Wide() + L"Themes/Ocean.zvsp");
}

TEST_F(Application, TheShippedDefaultThemeGivesANewDocumentItsPreset)
{
    // On Linux this link leads to the running program, from which the shipped data folder is
    // searched.
    const std::optional<fs::path> shipped = FindDataFolder(fs::read_symlink("/proc/self/exe"));
    ASSERT_TRUE(shipped);
    m_data.MakeFolder("Themes");
    // This is the one theme copied, so it is the one listed and Init selects it.
    fs::copy_file(*shipped / "Themes" / "Default.zvsp", m_data.Path() / "Themes" / "Default.zvsp");
    CKQApplication application;
    application.Init();
    ASSERT_EQ(application.GetThemes().size(), 1u);
    EXPECT_TRUE(application.GetThemeReport().empty());
    preset_test::PresetDocument document(application.GetSelectedThemePath());
    EXPECT_EQ(document.Presets().GetPresetsCount(), 1);
    EXPECT_EQ(document.Presets().GetPresetNameByID(document.Presets().GetCurrentPresetID()), L"Default");
    // The count is that of the shipped theme file, so adding or removing items there means
    // changing it here.
    EXPECT_EQ(document.Presets().GetCurrentPresetItemsCount(), 11);
}

TEST_F(Application, GlobalPicturesAreFoundByKeyAndAMissingOneIsMinusOne)
{
    const fs::path icons = m_data.MakeFolder("Icons");
    // Pictures of the program's own data folder, beside the executable.
    IKQAppFunctions::ReleaseKQAppFunctions();
    // The path is read after the release and before SetAppPath, while the application functions
    // still point at the program's real data folder. The next line turns them back to the test's
    // folder.
    const fs::path real(IKQAppFunctions::GetKQAppFunctions()->GetIconsPath());
    dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())->SetAppPath(m_data.Wide());
    fs::copy_file(real / "task_note.png", icons / "task_note.png");
    fs::copy_file(real / "green_dot.png", icons / "green_dot.png");
    // This file exists but is no picture, while the hyperlink picture is not made at all; both
    // ways of failing must give -1.
    m_data.Write("Icons/plus.png", "damaged");

    CKQApplication application;
    application.LoadGlobalImages();
    const int note = application.GetGlobalImageID(eKQGlobalImageTaskNote);
    const int dot = application.GetGlobalImageID(eKQGlobalImageGreenDot);
    EXPECT_GE(note, 0);
    EXPECT_GE(dot, 0);
    EXPECT_NE(note, dot);
    EXPECT_NE(application.GetGlobalImageList()->GetImageByID(note), nullptr);
    EXPECT_EQ(application.GetGlobalImageID(eKQGlobalImagePlus), -1) << "a file that does not load";
    EXPECT_EQ(application.GetGlobalImageID(eKQGlobalImageHyperlink), -1) << "a file that is not there";
    EXPECT_EQ(application.GetGlobalImageID(static_cast<EKQGlobalImages>(40)), -1) << "no such key";
}

TEST_F(Application, OurDataFolderHoldsEveryGlobalPicture)
{
    // The constructor pointed the application functions at an empty test folder; releasing them
    // brings back the program's own data folder.
    IKQAppFunctions::ReleaseKQAppFunctions();
    CKQApplication application;
    application.LoadGlobalImages();
    // The keys run from 0 to 10, eleven pictures; a new key needs a higher limit here to be
    // checked.
    for (int key = 0; key <= 10; ++key)
        EXPECT_GE(application.GetGlobalImageID(static_cast<EKQGlobalImages>(key)), 0) << key;
}

TEST_F(Application, ACompanionLibraryIsLoadedOnceAndAMissingOneIsNotTriedAgain)
{
    // This is the real library folder and not a temporary one, so the test has to remove the
    // copies it puts there.
    const fs::path frameworks = CQKLibraryLoader::GetPrivateLibraryFolder();
    const fs::path sample = frameworks / "libSampleCompanion.so";
    ASSERT_TRUE(fs::exists(sample));
    const fs::path deckform = frameworks / CKQApplication::kPowerPointExporter;
    const fs::path legacy = frameworks / CKQApplication::kLegacyDocLoader;
    // A run that stopped halfway may have left this file, and the test needs it absent at first.
    // Removing a file that is not there is no error.
    fs::remove(legacy);
    fs::copy_file(sample, deckform, fs::copy_options::overwrite_existing);

    CKQApplication application;
    CQKLibraryLoader* loader = application.GetPPExportLibrary();
    ASSERT_NE(loader, nullptr);
    // Linux keeps a loaded library usable after its file is deleted. With the file gone a second
    // load would fail, so getting the same pointer shows that none was made.
    fs::remove(deckform);
    EXPECT_EQ(application.GetPPExportLibrary(), loader) << "kept, not loaded again";

    EXPECT_EQ(application.GetImportZV4Library(), nullptr);
    // Now a load would succeed, so the null below can only come from the remembered failure.
    fs::copy_file(sample, legacy);
    EXPECT_EQ(application.GetImportZV4Library(), nullptr) << "a failed load is not tried again";
    fs::remove(legacy);
    EXPECT_EQ(application.GetImportVOreLibrary(), nullptr);
}

TEST_F(Application, TheApplicationIsReachedWithoutAWindowWhileItLives)
{
    // There is no application before one is constructed. The constructor makes it reachable and
    // the destructor ends that, as the last check shows.
    EXPECT_EQ(GetKQApplication(), nullptr);
    {
        CKQApplication application;
        EXPECT_EQ(GetKQApplication(), &application);
        // Nothing has registered a dialog controller here, so the lookup gives null.
        EXPECT_EQ(application.GetDialogFactory().GetDlgController(12), nullptr);
        EXPECT_EQ(application.GetClipartManager().GetCollectionCount(), 0);
        EXPECT_EQ(application.CheckRestore(), 0) << "nothing was autosaved";
    }
    EXPECT_EQ(GetKQApplication(), nullptr);
}

TEST_F(Application, TheMapIsLentClipartAndTheSymbolsOfTheCurrentSet)
{
    IKQAppFunctions::ReleaseKQAppFunctions();
    // Taken from a freshly made object, before a test path is set on it, so these are the
    // program's own icons.
    const fs::path real(IKQAppFunctions::GetKQAppFunctions()->GetIconsPath());
    const fs::path mine = m_data.MakeFolder("Pictures");
    fs::copy_file(real / "green_dot.png", mine / "a.png");
    fs::copy_file(real / "task_note.png", mine / "b.png");
    m_data.Write("Pictures/c.png", "damaged");

    CKQApplication application;
    // The symbol pictures asked for below need the symbol manager to be initialized first.
    application.GetSymbolManager().Initialize();
    CKQClipartManager& clipart = application.GetClipartManager();
    clipart.AddImagesFromFolder(mine.wstring());
    EXPECT_EQ(clipart.GetMyPicturesCount(), 3) << "the damaged file keeps its place, with no picture";
    const int embedded = clipart.AddEmbImage((real / "plus.png").wstring());
    EXPECT_EQ(embedded, CKQClipartManager::kFirstEmbeddedID);
    // A damaged file is refused as an embedded picture and takes no ID, unlike one in the user's
    // folder, which keeps its place.
    EXPECT_EQ(clipart.AddEmbImage((mine / "c.png").wstring()), -1);

    // The user's pictures follow the (empty) collections; embedded ones
    // start at 5000.
    GYBMContext* first = application.GetClipartImage(0);
    GYBMContext* second = application.GetClipartImage(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(application.GetClipartImage(embedded), nullptr);
    // In turn: below the range, the place of the damaged file, the last ID before the embedded
    // pictures, the one after the single embedded picture, and one far beyond.
    for (int id : {-1, 2, 4999, 5001, 10000})
        EXPECT_EQ(application.GetClipartImage(id), nullptr) << id;

    CKQSymbolManager& symbols = application.GetSymbolManager();
    symbols.SetSymbolSetStyle(eSymbolSetModern);
    // The set is chosen at the time of the call, so the same ID 3 gives another picture once the
    // style changes.
    GYBMContext* modern = application.GetSymbolImage(3);
    EXPECT_EQ(modern, symbols.GetSymbolImage(eSymbolSetModern, 3));
    symbols.SetSymbolSetStyle(eSymbolSetClassic);
    GYBMContext* classic = application.GetSymbolImage(3);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic, symbols.GetSymbolImage(eSymbolSetClassic, 3));
    EXPECT_NE(classic, modern);
    EXPECT_EQ(application.GetSymbolImage(100), nullptr);
    EXPECT_EQ(application.GetSymbolImage(-1), nullptr);

    // What a page's draw manager shows of them.
    CKQVozuDevDrawKernel kernel(nullptr);
    kernel.InitDrawKernel();
    CKQVozuDevDrawManager* manager = kernel.GetVozuDevDrawManager();
    // The manager asks the application for its pictures by the same IDs, so it must return the
    // very objects found above.
    manager->SetApplicationPictures(&application);
    EXPECT_EQ(manager->GetEmbImageByID(1), second);
    EXPECT_EQ(manager->GetIconByID(3), classic);
    const TQKSize<double> shown = manager->CalcEmbeddedImageDim(0);
    // The shown size is the picture's own plus 4 in each direction: a picture 16 wide would be
    // shown 20 wide.
    EXPECT_EQ(shown.Width(), first->GetWidth() + 4.0);
    EXPECT_EQ(shown.Height(), first->GetHeight() + 4.0);
    // The loan is ended while both objects are still alive, so the manager is not left with a
    // pointer to the application.
    manager->SetApplicationPictures(nullptr);
}

// The default theme's name is needed even when no string manager has been given the strings. The
// macros compare the characters and not the pointers, so registration may change where the text
// lies.
TEST(ApplicationStrings, TheDefaultThemeIsNamedBeforeAndAfterRegistration)
{
    EXPECT_STREQ(ApplicationString(EApplicationString::DefaultThemeName), L"Default");
    RegisterApplicationStrings(IQKStringManager::GetInstance());
    EXPECT_STREQ(ApplicationString(EApplicationString::DefaultThemeName), L"Default");
    EXPECT_STREQ(ApplicationString(EApplicationString::Count), L"");
}

}  // namespace
