// The spelling underline on a real text view: the probe program shows one
// on a display of the test's own, the test types into it with xdotool and
// reads what the probe reports and what the screen shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "WindowSession.h"

using namespace std::chrono_literals;
using window_test::Screenshot;
using window_test::SGeometry;
using window_test::WindowSession;

namespace spelling_window_test {

constexpr auto kSpellingPatience = 60s;

struct SReport {
    std::string text;
    std::vector<std::pair<int, int>> underlined;
    std::map<std::string, int> asked;
    std::map<std::string, SGeometry> words;
};

std::optional<SReport> ReadReport(std::filesystem::path const& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    SReport report;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "text") {
            std::string text = line.size() > 5 ? line.substr(5) : std::string();
            for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
                text.replace(at, 2, "\n");
            report.text = text;
        } else if (kind == "underlined") {
            std::string range;
            while (fields >> range)
                report.underlined.emplace_back(std::stoi(range), std::stoi(range.substr(range.find('-') + 1)));
        } else if (kind == "asked") {
            std::string entry;
            while (fields >> entry)
                report.asked[entry.substr(0, entry.rfind('='))] = std::stoi(entry.substr(entry.rfind('=') + 1));
        } else if (kind == "word") {
            std::string word;
            SGeometry place;
            fields >> word >> place.x >> place.y >> place.width >> place.height;
            report.words[word] = place;
        }
    }
    return report;
}

bool IsRed(window_test::SRgb c)
{
    return c.r > 150 && c.g < 100 && c.b < 100;
}

class SpellingUnderlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string missing;
        if (!WindowSession::ToolsPresent(missing))
            GTEST_SKIP() << missing << " is not installed";
        m_session = std::make_unique<WindowSession>();
        m_report = m_session->Home() / "spelling-report.txt";
        m_session->StartProgram(SPELLING_UNDERLINE_PROBE, {m_report.string()});
        m_window = m_session->WaitForWindow("Spelling probe");
        ASSERT_FALSE(m_window.empty()) << m_session->AppErrors();
        m_geometry = m_session->Geometry(m_window);
        ASSERT_TRUE(WaitForText(""));
    }

    void TearDown() override
    {
        if (!m_session)
            return;
        // What the sanitizers found in the probe fails the test too.
        std::string const errors = m_session->AppErrors();
        EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    }

    // The report once it shows the text.
    std::optional<SReport> WaitForText(std::string const& text)
    {
        auto const end = std::chrono::steady_clock::now() + kSpellingPatience;
        do {
            if (auto report = ReadReport(m_report); report && report->text == text)
                return report;
            WindowSession::Pause();
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }

    // The red pixels under a word, from its top to a little below its line.
    int RedUnder(Screenshot const& shot, SGeometry const& word) const
    {
        int count = 0;
        for (int y = word.y; y < word.y + word.height + 4; ++y)
            for (int x = word.x; x < word.x + word.width; ++x)
                count += IsRed(shot.At(m_geometry.x + x, m_geometry.y + y)) ? 1 : 0;
        return count;
    }

    std::unique_ptr<WindowSession> m_session;
    std::filesystem::path m_report;
    std::string m_window;
    SGeometry m_geometry;
};

}  // namespace spelling_window_test

using spelling_window_test::kSpellingPatience;
using spelling_window_test::SpellingUnderlineTest;

// A wrong word is underlined in red as it is typed, a right one is not,
// and the line goes when the word is made right.
TEST_F(SpellingUnderlineTest, UnderlinesAWrongWordAsItIsTyped)
{
    m_session->Key(m_window, "H e l o space g o o d");
    std::optional<spelling_window_test::SReport> const typed = WaitForText("Helo good");
    ASSERT_TRUE(typed) << m_session->AppErrors();
    EXPECT_EQ(typed->underlined, (std::vector<std::pair<int, int>>{{0, 4}}));
    SGeometry const wrong = typed->words.at("Helo");
    SGeometry const right = typed->words.at("good");
    auto const shot = m_session->WaitForPicture([&](Screenshot const& s) { return RedUnder(s, wrong) > 20; }, kSpellingPatience);
    ASSERT_TRUE(shot) << "no red line under the wrong word";
    EXPECT_EQ(RedUnder(*shot, right), 0);

    m_session->Key(m_window, "Home Right Right Right l");
    std::optional<spelling_window_test::SReport> const mended = WaitForText("Hello good");
    ASSERT_TRUE(mended);
    EXPECT_TRUE(mended->underlined.empty());
    SGeometry const now = mended->words.at("Hello");
    EXPECT_TRUE(m_session->WaitForPicture([&](Screenshot const& s) { return RedUnder(s, now) == 0; }, kSpellingPatience));
}

// Typing in one paragraph asks the dictionary about that paragraph's words
// only; erasing the break between two checks the joined paragraph.
TEST_F(SpellingUnderlineTest, ChecksOnlyTheParagraphThatChanged)
{
    m_session->Key(m_window, "H e l o Return w r l d");
    std::optional<spelling_window_test::SReport> const two = WaitForText("Helo\nwrld");
    ASSERT_TRUE(two) << m_session->AppErrors();
    EXPECT_EQ(two->underlined, (std::vector<std::pair<int, int>>{{0, 4}, {5, 9}}));

    m_session->Key(m_window, "x");
    std::optional<spelling_window_test::SReport> const longer = WaitForText("Helo\nwrldx");
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->asked.at("Helo"), two->asked.at("Helo"));
    EXPECT_EQ(longer->asked.at("wrldx"), 1);
    EXPECT_EQ(longer->underlined, (std::vector<std::pair<int, int>>{{0, 4}, {5, 10}}));

    m_session->Key(m_window, "Home BackSpace");
    std::optional<spelling_window_test::SReport> const joined = WaitForText("Helowrldx");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->underlined, (std::vector<std::pair<int, int>>{{0, 9}}));
}
