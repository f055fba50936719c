// What leaves the program: the update check's address and question, the
// help opened at its anchor, and the plan handed to a planner as a
// Microsoft Project XML copy in a private folder.

#include "DataFolder.h"
#include "DesktopLauncher.h"
#include "../Document/FakeDocumentFileOperations.h"
#include "FileSystemPath.h"
#include "FileUri.h"
#include "KQHelpPages.h"
#include "KQPlannerHandOver.h"
#include "KQUpdateCheck.h"
#include "MVJLocaleManager.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace shell_hand_over_test {

namespace fs = std::filesystem;

// Notes each address even when it answers false, so a test can tell a launch that failed from one
// that was never tried.
class OpeningLauncher : public platform::desktop::DesktopLauncher {
public:
    bool OpenUri(const std::string& uri) override
    {
        opened.push_back(uri);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;
};

// --- The update check ---------------------------------------------------------------------

TEST(KQUpdateCheckTest, TheAddressEndsInTheVersionDigitsPaddedToFour)
{
    struct Case {
        std::wstring version;
        std::wstring digits;
    };
    for (Case const& c : {Case{L"5.1", L"510"}, Case{L"5.1.2", L"5120"}, Case{L"0.1", L"010"}, Case{L"5", L"50"},
                          Case{L"12.3.4.5", L"12345"}})
        EXPECT_EQ(KQUpdateVersionDigits(c.version), c.digits) << c.version.c_str();
    EXPECT_EQ(KQUpdateAddress(L"https://example.org/new?version=", L"5.1.2"), L"https://example.org/new?version=5120");
    EXPECT_EQ(KQUpdateAddress(L"", L"5.1"), L"") << "no address set: nothing to ask about";
}

TEST(KQUpdateCheckTest, ThePageOpensOnlyAfterYesToAQuestionThatShowsIt)
{
    OpeningLauncher launcher;
    std::vector<std::wstring> asked;
    bool packagesTold = false;
    bool yes = false;
    // The desk's hooks refer to the locals above, so changing yes between runs changes the user's
    // answer without building a new desk.
    SKQUpdateDesk desk;
    desk.ask = [&](std::wstring const& address) {
        asked.push_back(address);
        return yes;
    };
    desk.tellPackages = [&] { packagesTold = true; };

    EXPECT_EQ(KQRunUpdateCheck(L"https://example.org/v=", L"5.1", desk, launcher), EKQUpdateCheck::Declined);
    EXPECT_EQ(asked, std::vector<std::wstring>{L"https://example.org/v=510"});
    EXPECT_TRUE(launcher.opened.empty()) << "No opens nothing";

    yes = true;
    EXPECT_EQ(KQRunUpdateCheck(L"https://example.org/v=", L"5.1", desk, launcher), EKQUpdateCheck::Opened);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"https://example.org/v=510"});

    // The earlier launch is cleared away so that the empty check below speaks for this run alone.
    // The two questions counted are those of the first two runs.
    launcher.opened.clear();
    EXPECT_EQ(KQRunUpdateCheck(L"", L"5.1", desk, launcher), EKQUpdateCheck::NoAddress);
    EXPECT_TRUE(packagesTold);
    EXPECT_EQ(asked.size(), 2u) << "without an address nothing is asked";
    EXPECT_TRUE(launcher.opened.empty());

    // The user still says yes here; the launcher is what fails, and that has a result distinct
    // from Declined.
    launcher.answer = false;
    EXPECT_EQ(KQRunUpdateCheck(L"https://example.org/v=", L"5.1", desk, launcher), EKQUpdateCheck::NotOpened);
}

// --- Help ---------------------------------------------------------------------------------

EVJLanguage LanguageWith(std::map<std::string, std::string> environment)
{
    // The lambda keeps its own copy of the map, so the pointers it returns stay valid as long as
    // the lambda does. An unset variable gives null, as getenv would.
    MVJLocaleManager locale([environment](char const* name) -> char const* {
        auto const found = environment.find(name);
        return found != environment.end() ? found->second.c_str() : nullptr;
    });
    return locale.GetLanguage();
}

TEST(KQHelpPagesTest, GettingStartedOpensLesson1ForGermanAndTheContentsOtherwise)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::string anchor;
    };
    // LANGUAGE may be a list with regions: de_AT:en counts as German by its first entry. An empty
    // environment leads to the contents, like any case here that is not German.
    Case const cases[] = {
        {{{"LANGUAGE", "de"}}, "Lesson1"},
        {{{"LANGUAGE", "de_AT:en"}}, "Lesson1"},
        {{{"LANGUAGE", "fr"}}, "contents_manual"},
        {{{"LANG", "en_GB.UTF-8"}}, "contents_manual"},
        {{}, "contents_manual"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(KQGettingStartedAnchor(LanguageWith(c.environment)), c.anchor);
}

TEST(KQHelpPagesTest, TheLanguagesHelpOpensAtItsAnchorAndEnglishStandsInForAMissingOne)
{
    // There is no French folder, so the French request below has to fall back to the English page
    // while keeping its anchor.
    TempFolder data;
    data.Write("Help/en/index.html", "<html></html>");
    data.Write("Help/de/index.html", "<html></html>");
    OpeningLauncher launcher;

    ASSERT_TRUE(KQOpenHelpPage(data.Path(), eVJLanguageGerman, "Lesson1", launcher));
    ASSERT_TRUE(KQOpenHelpPage(data.Path(), eVJLanguageFrench, "contents_manual", launcher));
    ASSERT_EQ(launcher.opened.size(), 2u);
    // The temporary path differs from run to run, so the expected address is built with the same
    // conversion and the anchor is appended after it, where its # is not escaped.
    EXPECT_EQ(launcher.opened[0], *platform::desktop::FileUriOfPath((data.Path() / "Help/de/index.html").string()) +
                                      "#Lesson1");
    EXPECT_EQ(launcher.opened[1], *platform::desktop::FileUriOfPath((data.Path() / "Help/en/index.html").string()) +
                                      "#contents_manual");

    // Not even English is there to stand in, so the call fails; the two launches counted are the
    // earlier ones.
    TempFolder empty;
    EXPECT_FALSE(KQOpenHelpPage(empty.Path(), eVJLanguageEnglish, "contents_manual", launcher));
    EXPECT_EQ(launcher.opened.size(), 2u) << "no help: nothing opened";
}

TEST(KQHelpPagesTest, TheShippedHelpHoldsBothAnchorsInEveryLanguage)
{
    // This reads the real help pages, found from the running test program, so the build has to
    // provide the data folder first.
    std::optional<fs::path> const executable = RunningExecutable();
    ASSERT_TRUE(executable);
    std::optional<fs::path> const data = FindDataFolder(*executable);
    ASSERT_TRUE(data);
    fs::path const help = *data / "Help";
    for (char const* language : {"en", "de", "fr"}) {
        std::ifstream in(help / language / "index.html");
        ASSERT_TRUE(in) << language;
        // The extra parentheses around the first argument keep the line from being read as the
        // declaration of a function.
        std::string const page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(page.find("id=\"contents_manual\""), std::string::npos) << language;
        // Lesson1 is required in each language although getting started leads there for German
        // alone: KQOpenHelpPage takes any anchor with any language, and may put the English page
        // in place of another.
        EXPECT_NE(page.find("id=\"Lesson1\""), std::string::npos) << language;
    }
}

// --- The planner hand-over ----------------------------------------------------------------

// A document whose Project XML writer writes a small file, or fails.
class PlanDocument : public FakeDocumentFileOperations {
public:
    int DoExportMSProject(const std::wstring& path) override
    {
        // The base class goes first: it notes the call in m_Calls and takes its answer from
        // m_Answers. The file is written for answer 0 alone, so a failing writer leaves no file
        // behind.
        int const answer = FakeDocumentFileOperations::DoExportMSProject(path);
        if (answer == 0)
            std::ofstream(platform::filesystem::ToFileSystem(path).value_or(std::string())) << "<Project/>";
        return answer;
    }
};

TEST(KQPlannerHandOverTest, ThePlanIsWrittenAsProjectXmlNamedAfterTheMapInAPrivateFolderAndOpened)
{
    TempFolder temporary;
    PlanDocument document;
    OpeningLauncher launcher;

    // The name has letters outside ASCII to show that they survive as UTF-8 in the file name.
    SKQPlannerHandOver const outcome = KQHandOverToPlanner(document, L"Plan Gr\u00FC\u00DFe", temporary.Path(), launcher);

    ASSERT_EQ(outcome.result, EKQPlannerHandOver::Opened);
    // The literal is split before the e, which would otherwise be taken as a further digit of the
    // \x9F escape.
    EXPECT_EQ(outcome.copy.filename().string(), "Plan Gr\xC3\xBC\xC3\x9F" "e.xml");
    // The copy lies two levels below the given folder: a folder made for this hand-over, then the
    // file.
    EXPECT_EQ(outcome.copy.parent_path().parent_path(), temporary.Path());
    ASSERT_EQ(document.m_Calls.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix; the path follows the blank.
    EXPECT_EQ(document.m_Calls[0].rfind(L"DoExportMSProject ", 0), 0u) << "code 9: the Project XML writer";
    struct stat folder{};
    ASSERT_EQ(stat(outcome.copy.parent_path().c_str(), &folder), 0);
    // The copy holds the user's plan, so its folder is open to the owner and to nobody else.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(launcher.opened, std::vector<std::string>{*platform::desktop::FileUriOfPath(outcome.copy.string())});
}

TEST(KQPlannerHandOverTest, AFailingWriterOrNoProgramIsReportedAndAFailedCopyLeavesNothing)
{
    TempFolder temporary;
    PlanDocument document;
    // A nonzero answer is the writer's failure.
    document.m_Answers[L"DoExportMSProject"] = 1;
    OpeningLauncher launcher;

    SKQPlannerHandOver const failed = KQHandOverToPlanner(document, L"Plan", temporary.Path(), launcher);
    EXPECT_EQ(failed.result, EKQPlannerHandOver::NotWritten);
    EXPECT_TRUE(launcher.opened.empty()) << "nothing launched";
    // The folder is made before the writer runs, so it has to be removed again when the writer
    // fails, not just the file.
    EXPECT_TRUE(fs::is_empty(temporary.Path())) << "the failed copy's folder went";

    // The writer succeeds again from here, which leaves the launcher as the cause of the next
    // result.
    document.m_Answers.clear();
    launcher.answer = false;
    SKQPlannerHandOver const unopened = KQHandOverToPlanner(document, L"Plan", temporary.Path(), launcher);
    EXPECT_EQ(unopened.result, EKQPlannerHandOver::NoProgram);

    // The launcher still answers false, yet the outcome is NoFolder: a missing parent folder ends
    // the hand-over before anything is opened.
    SKQPlannerHandOver const nowhere =
        KQHandOverToPlanner(document, L"Plan", temporary.Path() / "missing", launcher);
    EXPECT_EQ(nowhere.result, EKQPlannerHandOver::NoFolder);
}

TEST(KQPlannerHandOverTest, TheCopysNameKeepsToItsFolder)
{
    // A slash would lead into another folder, so it becomes an underscore; an empty name and the
    // parent folder's name are replaced altogether.
    EXPECT_EQ(KQPlannerCopyName(L"a/b"), "a_b.xml");
    EXPECT_EQ(KQPlannerCopyName(L""), "Untitled.xml");
    EXPECT_EQ(KQPlannerCopyName(L".."), "Untitled.xml");
}

}  // namespace shell_hand_over_test
