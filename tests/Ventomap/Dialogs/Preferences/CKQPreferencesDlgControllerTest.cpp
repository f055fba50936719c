/*
 * Checks that what is entered in the Preferences window reaches the application's settings, its
 * symbol manager and the autosave timer. The fixture builds an application on temporary folders
 * and binds the controller to it. A test then takes a copy of the controls from the controller,
 * edits it, hands it to PerformChanges and reads the result back from the application. The
 * property type and the application path have to be in place before the application is made.
 * Further tests call the closing and interval rules directly, without an application, and the last
 * one searches the shipped help pages for two anchors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "CKQApplication.h"
#include "CKQPreferencesDlgController.h"
#include "CKQPreferencesDlgData.h"
#include "CQKAppProperty.h"
#include "CQKApplicationAutosaveController.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "KQPreferencesRules.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::wstring kPreferencesStore = L"Preferences Dialog Test";

// An application with a private configuration and data folder, and the
// Preferences controller bound to it over an autosave timer of the test's.
class PreferencesDialog : public ::testing::Test {
protected:
    // The order matters: environment, property type and application path come first, then the
    // application that is built on them. The controller is initialised before it is given the
    // application to read from.
    PreferencesDialog()
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous != nullptr) m_savedConfig = previous;
        setenv("XDG_CONFIG_HOME", (m_config.Path() / "config").c_str(), 1);
        IQKAppProperty::AddPropertyType(aptApplication, kPreferencesStore);
        // The shared functions object is released first, so that a path left by an earlier test
        // does not carry over, and the data folder is set on the one fetched next.
        IKQAppFunctions::ReleaseKQAppFunctions();
        dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions())->SetAppPath(m_data.Wide());
        m_application = std::make_unique<CKQApplication>();
        m_controller.Init();
        m_controller.SetApplicationData(m_application.get());
    }
    ~PreferencesDialog() override
    {
        // The application goes first, while the property type and the functions object it was
        // built on still exist. The environment is restored last.
        m_application.reset();
        IQKAppProperty::RemovePropertyType(aptApplication);
        IKQAppFunctions::ReleaseKQAppFunctions();
        if (m_savedConfig)
            setenv("XDG_CONFIG_HOME", m_savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // This returns a reference into the application, so writing through it changes the live
    // settings, and a test that wants the earlier values must take a copy.
    SKQAppPreferences& Settings() { return m_application->GetPreferences(); }
    // The window as the user leaves it after one change.
    bool Change(void (*edit)(SKQPreferencesControls&))
    {
        // Starting from the controls as they stand means that only what the edit touches differs.
        // The edit is a plain function pointer, so the lambda passed in cannot capture; tests that
        // need a local value write these three steps out themselves.
        SKQPreferencesControls controls = m_controller.ControlsFromData();
        edit(controls);
        return m_controller.PerformChanges(controls);
    }
    // Makes a real file, because the template rules depend on whether the path exists. The folder
    // "mine" keeps it apart from the data folder's own top level.
    std::wstring MakeTemplate(const std::string& name)
    {
        const fs::path path = m_data.Path() / "mine" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "map";
        return std::wstring(path.wstring());
    }

    TempFolder m_config;
    TempFolder m_data;
    std::optional<std::string> m_savedConfig;
    std::unique_ptr<CKQApplication> m_application;
    CQKApplicationAutosaveController m_autosave;
    // The controller takes the timer's address, so the timer is declared before it and is
    // destroyed after it.
    CKQPreferencesDlgController m_controller{&m_autosave};
};

TEST_F(PreferencesDialog, OpenedTwiceItShowsTheCurrentSettingsASymbolSetChangedElsewhereIncluded)
{
    // The controls are a copy, so this first set keeps its values while the application changes
    // below.
    SKQPreferencesControls first = m_controller.ControlsFromData();
    EXPECT_EQ(first.symbolSet, eSymbolSetClassic);
    EXPECT_EQ(first.autosaveInterval, L"3");
    // The symbol set is changed at the manager and not through the dialog, so the second opening
    // has to ask the manager for it.
    m_application->GetSymbolManager().SetSymbolSetStyle(eSymbolSetModern);
    Settings().m_nDefaultView = 1;
    Settings().m_strNickName = L"Kim";
    // Binding the application again is what a second opening does: it fills the dialog's data
    // afresh from the current settings.
    m_controller.SetApplicationData(m_application.get());
    const SKQPreferencesControls second = m_controller.ControlsFromData();
    EXPECT_EQ(second.symbolSet, eSymbolSetModern);
    EXPECT_EQ(second.defaultView, 1);
    EXPECT_EQ(second.nickName, L"Kim");
}

TEST_F(PreferencesDialog, FillingTheDataChangesNothingInTheApplication)
{
    // This copy is needed because Settings() gives a reference, which would otherwise be compared
    // with itself.
    const SKQAppPreferences before = Settings();
    m_application->GetSymbolManager().SetSymbolSetStyle(eSymbolSetModern);
    m_controller.SetApplicationData(m_application.get());
    // Filling must not push an older symbol set back into the manager: Modern was set just before
    // and has to survive.
    EXPECT_EQ(m_application->GetSymbolManager().GetSymbolSetStyle(), eSymbolSetModern);
    EXPECT_EQ(Settings().m_strNickName, before.m_strNickName);
}

TEST_F(PreferencesDialog, TenTypedSetsTheTimerToSixHundredSecondsAtOnce)
{
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.autosaveInterval = L"10"; }));
    // The field and the setting count minutes and the timer counts seconds, so 10 becomes 10 * 60
    // = 600 while the setting stays 10.
    EXPECT_EQ(m_autosave.GetAutosaveInterval(), 600);
    EXPECT_TRUE(m_autosave.GetEnabled());
    EXPECT_EQ(Settings().m_nAutosaveInterval, 10);
}

TEST_F(PreferencesDialog, TheAutosaveBoxSwitchesAutosaveOnAndOffAtOnce)
{
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.autosaveEnabled = false; }));
    EXPECT_FALSE(m_autosave.GetEnabled());
    EXPECT_EQ(Settings().m_bAutosaveEnabled, 0);
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.autosaveEnabled = true; }));
    EXPECT_TRUE(m_autosave.GetEnabled());
    // Switching off and on leaves the interval alone: the initial 3 minutes are still 180 seconds.
    EXPECT_EQ(m_autosave.GetAutosaveInterval(), 180);
}

TEST_F(PreferencesDialog, AnIntervalOutsideOneToOneHundredTwentyIsNotTaken)
{
    // For these texts PerformChanges still succeeds, but the interval keeps its earlier value, 3
    // minutes or 180 seconds. The controls are read anew in each round, so one bad text does not
    // carry into the next.
    for (const wchar_t* typed : {L"0", L"-4", L"", L"ten"}) {
        SKQPreferencesControls controls = m_controller.ControlsFromData();
        controls.autosaveInterval = typed;
        ASSERT_TRUE(m_controller.PerformChanges(controls));
        EXPECT_EQ(Settings().m_nAutosaveInterval, 3) << typed;
        EXPECT_EQ(m_autosave.GetAutosaveInterval(), 180) << typed;
    }
    // A number above the range is capped instead of ignored: 500 is stored as 120.
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.autosaveInterval = L"500"; }));
    EXPECT_EQ(Settings().m_nAutosaveInterval, 120);
}

TEST_F(PreferencesDialog, AChosenTemplateMakesItsFolderTheTemplateFolder)
{
    const std::wstring path = MakeTemplate("Project.wqmt");
    SKQPreferencesControls controls = m_controller.ControlsFromData();
    controls.templatePath = path;
    ASSERT_TRUE(m_controller.PerformChanges(controls));
    EXPECT_EQ(Settings().m_strTemplatePath, path);
    // The + 1 keeps the final slash, so a path ending in mine/Project.wqmt gives a folder ending
    // in mine/.
    EXPECT_EQ(Settings().m_strTemplateFolderPath, path.substr(0, path.rfind(L'/') + 1));
    EXPECT_EQ(Settings().m_strTemplateFolderPath.back(), L'/');
}

TEST_F(PreferencesDialog, TheTemplateFolderStaysWhileNoExistingTemplateIsEntered)
{
    const std::wstring folder = Settings().m_strTemplateFolderPath;
    // Three ways of naming no template: nothing typed, a path that does not exist, and a folder
    // that does exist but is not a file. In each case the stored template path is empty and the
    // folder keeps its value.
    for (const wchar_t* typed : {L"", L"/no/such/Map.wqmt", L"/"}) {
        SKQPreferencesControls controls = m_controller.ControlsFromData();
        controls.templatePath = typed;
        ASSERT_TRUE(m_controller.PerformChanges(controls));
        EXPECT_EQ(Settings().m_strTemplateFolderPath, folder) << typed;
        EXPECT_EQ(Settings().m_strTemplatePath, L"") << typed;
    }
    // A change to another field also sends the empty template path along, and that must not reset
    // the folder.
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.nickName = L"Ann"; }));
    EXPECT_EQ(Settings().m_strTemplateFolderPath, folder);
    EXPECT_EQ(Settings().m_strNickName, L"Ann");
}

TEST_F(PreferencesDialog, AnEmptyNicknameStoresTheUsersNameFromTheSystem)
{
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.nickName.clear(); }));
    // The expected name comes from the controller's own lookup, so the test does not depend on the
    // account it runs under. The next check makes sure that two empty names cannot pass as equal.
    EXPECT_EQ(Settings().m_strNickName, CKQPreferencesDlgController::SystemUserName());
    EXPECT_FALSE(Settings().m_strNickName.empty());
}

TEST_F(PreferencesDialog, ChoosingASymbolSetSwitchesTheSymbolManagerAtOnce)
{
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.symbolSet = eSymbolSetModern; }));
    EXPECT_EQ(m_application->GetSymbolManager().GetSymbolSetStyle(), eSymbolSetModern);
    // 7 is no known symbol set. The call still succeeds, and the manager keeps Modern from the
    // step before.
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) { c.symbolSet = 7; }));
    EXPECT_EQ(m_application->GetSymbolManager().GetSymbolSetStyle(), eSymbolSetModern);
}

TEST_F(PreferencesDialog, EveryOtherSettingReachesTheApplicationAtOnce)
{
    // Four fields are changed in a single PerformChanges call, so one edit must not stop another
    // from being applied.
    ASSERT_TRUE(Change([](SKQPreferencesControls& c) {
        c.startupAction = 3;
        c.newDocAction = 1;
        c.defaultView = 1;
        c.useNickName = false;
    }));
    EXPECT_EQ(Settings().m_nStartupAction, 3);
    EXPECT_EQ(Settings().m_nNewDocAction, 1);
    EXPECT_EQ(Settings().m_nDefaultView, 1);
    EXPECT_EQ(Settings().m_bUseNickName, 0);
}

TEST_F(PreferencesDialog, WithANewMapFromTheTemplateAnEmptyOrMissingTemplateKeepsTheWindow)
{
    using kq_preferences::ECloseRefusal;
    // Default controls are enough here, since the rule looks at the controls and the disk and
    // needs no application.
    SKQPreferencesControls controls;
    controls.newDocAction = 1;
    EXPECT_EQ(kq_preferences::CloseRefusal(controls), ECloseRefusal::NoTemplate);
    controls.templatePath = L"/no/such/Map.wqmt";
    EXPECT_EQ(kq_preferences::CloseRefusal(controls), ECloseRefusal::MissingTemplate);
    controls.templatePath = MakeTemplate("Here.wqmt");
    EXPECT_EQ(kq_preferences::CloseRefusal(controls), ECloseRefusal::None);
    // With newDocAction at 0 the template is not needed, so the empty path that was refused above
    // now lets the window close.
    controls.newDocAction = 0;
    controls.templatePath.clear();
    EXPECT_EQ(kq_preferences::CloseRefusal(controls), ECloseRefusal::None);
}

// An empty field asks for nothing, text that is not a whole number of at least 1 is to be cleared,
// and anything else is taken, with 120 as the ceiling. Minutes are given only for a text that is
// taken.
TEST(PreferencesInterval, TheFieldTakesOneToOneHundredTwentyMinutes)
{
    using kq_preferences::EIntervalEdit;
    struct Case {
        const wchar_t* text;
        EIntervalEdit edit;
        std::optional<int> minutes;
    };
    // The edges matter most: 1 and 120 are taken as they are, 121 becomes 120, and 7a is refused
    // as a whole instead of being read as 7. The fourteen-digit number does not fit a 32-bit int
    // and must still end at 120.
    const Case cases[] = {
        {L"", EIntervalEdit::Nothing, std::nullopt},    {L"0", EIntervalEdit::Clear, std::nullopt},
        {L"-5", EIntervalEdit::Clear, std::nullopt},    {L"7a", EIntervalEdit::Clear, std::nullopt},
        {L"1", EIntervalEdit::Take, 1},                 {L"10", EIntervalEdit::Take, 10},
        {L"120", EIntervalEdit::Take, 120},             {L"121", EIntervalEdit::Take, 120},
        {L"99999999999999", EIntervalEdit::Take, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kq_preferences::IntervalEdit(c.text), c.edit) << c.text;
        EXPECT_EQ(kq_preferences::IntervalMinutes(c.text), c.minutes) << c.text;
    }
}

}  // namespace

#include <fstream>
#include <iterator>

#include "DataFolder.h"

namespace {

// The help buttons of Preferences and Document Properties open these
// anchors of the help book, in every language shipped.
TEST(AppDialogsHelp, TheShippedHelpHoldsThePreferencesAndDocPropAnchors)
{
    // The data folder is found from the running executable, so the test does not depend on the
    // directory it is started in.
    const std::optional<fs::path> executable = RunningExecutable();
    ASSERT_TRUE(executable);
    const std::optional<fs::path> data = FindDataFolder(*executable);
    ASSERT_TRUE(data);
    for (const char* language : {"en", "de", "fr"}) {
        std::ifstream in(*data / "Help" / language / "index.html");
        // A file that could not be opened makes the stream false, so a missing language stops here
        // under its own name and not as a missing anchor.
        ASSERT_TRUE(in) << language;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Searching for the whole id attribute with its quotes means that the bare word in the
        // text, or a link to the anchor, does not count.
        EXPECT_NE(page.find("id=\"Preferences\""), std::string::npos) << language;
        EXPECT_NE(page.find("id=\"DocProp\""), std::string::npos) << language;
    }
}

}  // namespace
