/*
 * Exercises the symbol manager from three sides: clicks that change the symbols of a topic in a
 * real map kernel, the manager's own tables of groups, texts and set style, and the pictures it
 * loads from the icons folder. Symbols are numbered 0 to 99, and some belong to a group of which a
 * click leaves one member in place of another. The picture tests depend on the application
 * functions singleton, so their fixture renews it around each test, and the data path has to be
 * set before the manager is initialised.
 */
#include "CKQSymbolManager.h"
#include "CKQUpdateQuickSymbolsStyle.h"
#include "CVJImageList.h"
#include "GYBMContext.h"
#include "IKQAppFunctions.h"
#include "KQAppFunctions.h"
#include "MindMapFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using kernel_test::MindMap;

// A topic of a real map kernel, clicked through the manager.
class SymbolClicks : public MindMap {
protected:
    SymbolClicks() : m_pTopic(Topic(NewTask(NewMap(), L"A"))) {}

    // Inserts straight into the topic, not through the manager, so a case can start with
    // combinations that clicks would not build, such as 94 and 91 together. It adds to what the
    // topic already has, so the caller empties the topic first.
    void Carry(const std::vector<int>& symbols)
    {
        m_kernel.Edit([&] {
            for (int symbol : symbols) m_pTopic->InsertSymbol(symbol, -1);
        });
    }
    void Click(int symbol)
    {
        m_kernel.Edit([&] { m_symbols.DoActionWithSymbol(m_pTopic, symbol); });
    }
    std::vector<int> Carried() const
    {
        std::vector<int> symbols;
        for (int i = 0; i < m_pTopic->GetSymbolCount(); ++i) symbols.push_back(m_pTopic->GetSymbol(i));
        return symbols;
    }

    CKQBranch* m_pTopic;
    CKQSymbolManager m_symbols;
};

TEST_F(SymbolClicks, ClickTakesOffReplacesItsGroupMateInPlaceOrAppends)
{
    struct Case {
        const char* what;
        std::vector<int> carried;
        int click;
        std::vector<int> expected;
    };
    // 90 to 99 form one group, so 91 takes the place of 94 at index 1 and the order stays. 5
    // belongs to another group and 0 to none, so neither displaces anything. With {94, 3, 91} the
    // manager has to look for the clicked symbol before it looks for a mate; the other order would
    // turn 94 into a second 91.
    const Case cases[] = {
        {"Two replaces Five in place", {3, 94, 0}, 91, {3, 91, 0}},
        {"a second click takes it off", {3, 91, 0}, 91, {3, 0}},
        {"a symbol without a group is appended", {5, 94}, 0, {5, 94, 0}},
        {"on a bare topic", {}, 17, {17}},
        {"another group's symbol is appended", {94}, 5, {94, 5}},
        // Two mates can come from a file: the symbol itself comes off, and
        // nothing else is touched.
        {"a carried symbol behind its group mate", {94, 3, 91}, 91, {94, 3}},
        {"a stray number from a file can be taken off", {150, 3}, 150, {3}},
        {"numbers outside 0 to 99 are never added", {3}, -4, {3}},
        {"not even above", {3}, 100, {3}},
    };
    for (const Case& c : cases) {
        // The topic is shared by all cases, so what the previous one left is removed first.
        // Deleting at index 0 until the count is zero avoids skipping entries as the rest move
        // down.
        m_kernel.Edit([&] {
            while (m_pTopic->GetSymbolCount() > 0) m_pTopic->DeleteSymbolByIndex(0);
        });
        Carry(c.carried);
        Click(c.click);
        EXPECT_EQ(Carried(), c.expected) << c.what;
    }
    m_symbols.DoActionWithSymbol(nullptr, 3);  // nothing to do, nothing to crash
}

// The icon palette marks as on what every selected topic carries: a
// topic without a symbol, or two that share none, leave nothing on, even
// when a later topic carries symbols.
TEST_F(SymbolClicks, SharedSymbolsAreThoseEverySelectedTopicCarriesInTheLastTopicsOrder)
{
    CKJTask* map = NewMap();
    std::vector<CKQBranch*> topics;
    // Three topics are enough for the longest case; shorter cases select just the first ones, and
    // leftovers on the others do not matter.
    for (const wchar_t* name : {L"B", L"C", L"D"}) topics.push_back(Topic(NewTask(map, name)));
    struct Case {
        const char* what;
        std::vector<std::vector<int>> carried;  // one list per selected topic
        std::vector<int> expected;
    };
    // An empty intermediate result has to stay empty. For {5}, {6}, {7} nothing is left after the
    // second topic, and a loop that took empty for "not started yet" would wrongly answer 7. In
    // the three-topic case 6 and 7 are shared, and they come out as 6, 7 because the last topic
    // has them in that order, though the second has 7, 6.
    const Case cases[] = {
        {"nothing selected", {}, {}},
        {"one topic", {{5, 81}}, {5, 81}},
        {"a bare topic", {{}}, {}},
        {"a bare topic first", {{}, {5}}, {}},
        {"a bare topic last", {{5}, {}}, {}},
        {"nothing shared, then a third topic", {{5}, {6}, {7}}, {}},
        {"the last topic's order", {{5, 81, 90}, {90, 5}}, {90, 5}},
        {"shared by all three", {{5, 6, 7}, {7, 6}, {6, 7, 9}}, {6, 7}},
        {"only what all three share", {{5, 6}, {6, 5}, {5}}, {5}},
    };
    for (const Case& c : cases) {
        std::vector<IKQBranch*> selected;
        m_kernel.Edit([&] {
            for (std::size_t n = 0; n < c.carried.size(); ++n) {
                CKQBranch* topic = topics[n];
                while (topic->GetSymbolCount() > 0) topic->DeleteSymbolByIndex(0);
                for (int symbol : c.carried[n]) topic->InsertSymbol(symbol, -1);
                selected.push_back(topic);
            }
        });
        EXPECT_EQ(m_symbols.GetTurnOnSymbolIndexes(selected), c.expected) << c.what;
        // A null entry counts as no topic at all.
        selected.insert(selected.begin(), nullptr);
        EXPECT_EQ(m_symbols.GetTurnOnSymbolIndexes(selected), c.expected) << c.what << ", after a null topic";
    }
}

TEST(CKQSymbolManager, GroupsCycleAndUngroupedSymbolsHaveNoNext)
{
    const CKQSymbolManager symbols;
    // The last member of a group leads back to its first: 99 to 90, 9 to 5, 14 to 10, 89 to 81, 21
    // to 15. Symbols without a group, such as 0 and 22, and numbers outside the range give -1.
    const std::pair<int, int> next[] = {{99, 90}, {9, 5}, {0, -1}, {90, 91}, {14, 10}, {89, 81},
                                        {21, 15}, {22, -1}, {-1, -1}, {100, -1}, {-90, -1}};
    for (auto [symbol, expected] : next) EXPECT_EQ(symbols.GetNextSymbolInGroup(symbol), expected) << symbol;
    EXPECT_EQ(symbols.GetGroupBySymbol(7), 0);
    EXPECT_EQ(symbols.GetGroupBySymbol(95), 3);
    EXPECT_EQ(symbols.GetGroupBySymbol(40), -1);
    const int arrows[] = {10, 11, 12, 13, 14};
    // The third argument is a group index, not the length of the array: 4 is passed although
    // arrows holds five numbers. Group indexes do not follow the symbol numbers either, since 95
    // is in group 3.
    EXPECT_TRUE(symbols.IsInGroup(12, arrows, 4));
    EXPECT_FALSE(symbols.IsInGroup(12, arrows, 9)) << "no such group";
}

class StyleListener : public CQKListener {
public:
    QKLong OnNotify(CQKBroadcaster const* /*sender*/, CQKNotification* notification) override
    {
        // Other kinds of notification fail the cast and are ignored, so heard lists just the style
        // changes, in the order they arrived.
        if (auto* change = QKRttiCast<CKQUpdateQuickSymbolsStyle>(notification)) heard.push_back(change->GetSymbolSetStyle());
        return 0;
    }
    std::vector<ESymbolSetStyle> heard;
};

TEST(CKQSymbolManager, OnlyARealChangeOfTheSetIsAnnounced)
{
    CKQSymbolManager symbols;
    StyleListener listener;
    symbols.AddListener(&listener);
    // A new manager already has the classic set, so this call announces nothing. Of the four
    // calls, the second and the fourth change the set.
    symbols.SetSymbolSetStyle(eSymbolSetClassic);
    symbols.SetSymbolSetStyle(eSymbolSetModern);
    symbols.SetSymbolSetStyle(eSymbolSetModern);
    symbols.SetSymbolSetStyle(eSymbolSetClassic);
    EXPECT_EQ(listener.heard, (std::vector<ESymbolSetStyle>{eSymbolSetModern, eSymbolSetClassic}));
    // The listener is declared after the manager and so is destroyed first; taking it off here
    // keeps the manager from holding a pointer to a dead object.
    symbols.RemoveListener(&listener);
}

TEST(CKQSymbolManager, TextsAnswerEveryNumberAndOnlyHeldOnesChange)
{
    CKQSymbolManager symbols;
    symbols.InitDefaultTextNotes();
    EXPECT_EQ(symbols.GetSymbolText(0), L"Idea!");
    // A number without a text and a number outside the range both answer with an empty string, so
    // callers need no range check before asking.
    for (int symbol : {1, 99, 100, -1, -100000}) EXPECT_EQ(symbols.GetSymbolText(symbol), L"") << symbol;
    symbols.SetSymbolText(-1, L"before the list");
    // The list of texts is shorter than the range of symbols: 5 is a valid symbol but has no
    // entry, and setting its text does not make the list grow.
    symbols.SetSymbolText(5, L"beyond the list");
    symbols.SetSymbolText(0, L"Eureka");
    EXPECT_EQ(symbols.GetSymbolText(0), L"Eureka");
    EXPECT_EQ(symbols.GetSymbolText(5), L"");
    EXPECT_EQ(symbols.GetSymbolDefaultText(0), L"Idea!");
    const std::vector<std::wstring> notes = symbols.GetActualTextNotes();
    // The notes are filled up to one entry per symbol, whatever the length of the list held
    // inside.
    ASSERT_EQ(notes.size(), 100u);
    EXPECT_EQ(notes[0], L"Eureka");
    symbols.CopyDefaultTextToCurrent();
    EXPECT_EQ(symbols.GetSymbolText(0), L"Idea!");
}

// Symbol pictures from a data folder of the test's own.
class SymbolPictures : public ::testing::Test {
protected:
    SymbolPictures()
    {
        // Dropping the singleton first gives each test fresh application functions, so a data path
        // set by an earlier test is not carried over. The pointer kept here is borrowed and ends
        // with the release in the destructor.
        IKQAppFunctions::ReleaseKQAppFunctions();
        m_functions = dynamic_cast<KQAppFunctions*>(IKQAppFunctions::GetKQAppFunctions());
    }
    ~SymbolPictures() override { IKQAppFunctions::ReleaseKQAppFunctions(); }

    KQAppFunctions* m_functions = nullptr;
};

TEST_F(SymbolPictures, OurTwoSetsHoldAHundredPicturesEach)
{
    // The program's own data folder (found from the test's executable).
    CKQSymbolManager symbols;
    symbols.Initialize();
    // Both sets share one image list, 2 x 100 pictures.
    ASSERT_EQ(symbols.GetImageList()->GetCount(), 200u);
    for (ESymbolSetStyle set : {eSymbolSetClassic, eSymbolSetModern}) {
        for (int symbol : {0, 45, 99}) {
            const GYBMContext* picture = symbols.GetSymbolImage(set, symbol);
            ASSERT_NE(picture, nullptr) << set << " " << symbol;
            EXPECT_EQ(picture->GetWidth(), 20);
            EXPECT_EQ(picture->GetHeight(), 20);
        }
    }
    EXPECT_NE(symbols.GetSymbolImage(eSymbolSetClassic, 5), symbols.GetSymbolImage(eSymbolSetModern, 5));
    EXPECT_EQ(symbols.GetSymbolImage(eSymbolSetClassic, 100), nullptr);
    EXPECT_EQ(symbols.GetSymbolImage(eSymbolSetClassic, -1), nullptr);
    // A set that does not exist shows the list's first picture.
    EXPECT_EQ(symbols.GetSymbolImage(static_cast<ESymbolSetStyle>(7), 40), symbols.GetImageList()->GetImageByID(0));

    CVJImageList shown(false, 0);
    symbols.GetActualSymbolImages(eSymbolSetModern, &shown);
    ASSERT_EQ(shown.GetCount(), 100u);
    // The same pointer is expected, so the filled list refers to the manager's pictures instead of
    // copying them, and its IDs are the symbol numbers.
    EXPECT_EQ(shown.GetImageByID(42), symbols.GetSymbolImage(eSymbolSetModern, 42));
    symbols.GetActualSymbolImages(eSymbolSetModern, nullptr);
}

TEST_F(SymbolPictures, ASetEndsAtTheFirstMissingNumberAndABadFileHasNoPicture)
{
    TempFolder data;
    // The real icons path is taken before SetAppPath moves the data folder to the temporary one,
    // where there would be nothing to copy.
    const std::filesystem::path real = std::filesystem::path(IKQAppFunctions::GetKQAppFunctions()->GetIconsPath());
    ASSERT_TRUE(std::filesystem::exists(real / "Classic" / "001.png"));
    data.MakeFolder("Icons/Classic");
    std::filesystem::copy_file(real / "Classic" / "001.png", data.Path() / "Icons/Classic/001.png");
    data.Write("Icons/Classic/002.png", "not a picture");
    // File names count from 1 and symbols from 0, so 004.png would be symbol 3. With 003.png
    // absent, it lies beyond the gap.
    std::filesystem::copy_file(real / "Classic" / "004.png", data.Path() / "Icons/Classic/004.png");
    m_functions->SetAppPath(data.Wide());

    CKQSymbolManager symbols;
    symbols.Initialize();
    EXPECT_NE(symbols.GetSymbolImage(eSymbolSetClassic, 0), nullptr);
    EXPECT_EQ(symbols.GetSymbolImage(eSymbolSetClassic, 1), nullptr) << "a file that does not load";
    // Number 3 is not read (the set ends at the missing 003): it shows picture 0.
    EXPECT_EQ(symbols.GetSymbolImage(eSymbolSetClassic, 3), symbols.GetSymbolImage(eSymbolSetClassic, 0));
    // The temporary folder has no modern set at all, so this lookup also ends at the list's first
    // picture.
    EXPECT_EQ(symbols.GetSymbolImage(eSymbolSetModern, 3), symbols.GetSymbolImage(eSymbolSetClassic, 0));
    // The unreadable 002.png keeps its number, so symbol 1 has no picture instead of borrowing
    // one, but it is not counted.
    EXPECT_EQ(symbols.GetImageList()->GetCount(), 1u);
    EXPECT_EQ(symbols.GetSymbolText(0), L"Idea!");
}

}  // namespace
