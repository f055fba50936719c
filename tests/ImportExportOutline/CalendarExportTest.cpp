// The calendar export from the application's side: the event of a task
// topic (its dates at 09:00 and 18:00, the flags it needs), the topics
// collected afresh for every export, the export through the library as the
// application loads it, the messages of its codes, and the chooser's menu.

#include <gtest/gtest.h>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQKernelOutlineDocument.h"
#include "CQKDate.h"
#include "CQKiCalStore.h"
#include "IKQCalendarDocument.h"
#include "KQCalendarChooserMenu.h"
#include "MKQiCalExporter.h"
#include "RedirectedUserFolders.h"
#include "TempFolder.h"

namespace {

// Builds the date number the exporter takes from calendar fields. Minutes and seconds are not set
// here and keep whatever a new CQKDate starts with.
double Ole(int year, int month, int day, int hour = 0)
{
    CQKDate date;
    date.m_Year = year;
    date.m_Month = month;
    date.m_Day = day;
    date.m_Hour = hour;
    return date.CreateDouble();
}

// Compares field by field down to the second. It sits in the unnamed namespace, where the
// templates behind EXPECT_EQ would not find it, so the test below writes the comparison out inside
// EXPECT_TRUE.
bool operator==(CQKLocalDateTime const& a, CQKLocalDateTime const& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

TEST(CalendarEvent, DatesFlagsAndTheWorkday)
{
    // One row of the table: the input flags and dates, whether an event is expected, and its
    // expected content. The fields after "made" are read only when it is true, so rows without an
    // event leave them empty or zero.
    struct Case {
        char const* what;
        int flags;
        double start, finish;
        bool made;
        CQKLocalDateTime from, to;
        double duration, complete;
    };
    // The hours 14 and 7 are neither 9 nor 18, so an event that merely copied the topic's times
    // would fail.
    double const march3 = Ole(2027, 3, 3, 14), march5 = Ole(2027, 3, 5, 7);
    // Flag 3 is start and finish together; with only one of them no event is made. When the start
    // of 5 March lies after the finish of 3 March, the event shrinks to the finish day, 3 March
    // from 9:00 to 18:00.
    Case const cases[] = {
        {"three days", 3, march3, march5, true, {2027, 3, 3, 9, 0, 0}, {2027, 3, 5, 18, 0, 0}, -1.0, -1.0},
        {"one day", 3, march3, Ole(2027, 3, 3, 17), true, {2027, 3, 3, 9, 0, 0}, {2027, 3, 3, 18, 0, 0}, -1.0, -1.0},
        {"start after finish", 3, march5, march3, true, {2027, 3, 3, 9, 0, 0}, {2027, 3, 3, 18, 0, 0}, -1.0, -1.0},
        {"start only", 1, march3, march5, false, {}, {}, 0, 0},
        {"finish only", 2, march3, march5, false, {}, {}, 0, 0},
        {"duration shown", 3 | 4, march3, march5, true, {2027, 3, 3, 9, 0, 0}, {2027, 3, 5, 18, 0, 0}, 2.5, -1.0},
        {"completion shown", 3 | 16, march3, march5, true, {2027, 3, 3, 9, 0, 0}, {2027, 3, 5, 18, 0, 0}, -1.0, 0.5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The same duration 2.5 and completion 0.5 go into every case. An expected -1.0 therefore
        // shows that the flag was not set, not that the value was absent: flags 7 let 2.5 through,
        // flags 19 let 0.5 through.
        auto const event = MKQiCalExporter::EventFor("T", c.flags, {c.start, c.finish, 2.5, 0.5});
        // Fatal on a mismatch, because the event is dereferenced below whenever one is expected.
        ASSERT_EQ(event.has_value(), c.made);
        if (!c.made)
            continue;
        EXPECT_TRUE(event->m_startDate == c.from);
        EXPECT_TRUE(event->m_endDate == c.to);
        EXPECT_EQ(event->m_dDuration, c.duration);
        EXPECT_EQ(event->m_dComplete, c.complete);
    }
}

// The document's kernel pages and its mind-map topics.
class KernelCalendarDocument : public IKQCalendarDocument {
public:
    // Keeps the branch manager as a borrowed pointer and builds the page source on the given
    // kernel, so both must outlive this object.
    KernelCalendarDocument(IQKKernel* kernel, IKQBranchManager* branches) : m_pages(kernel), m_branches(branches) {}
    IteratorT<IKJProject*> CreatePageIterator() override { return m_pages.CreatePageIterator(); }
    IKQBranchManager* GetBranchManager() override { return m_branches; }

private:
    CKQKernelOutlineDocument m_pages;
    IKQBranchManager* m_branches;
};

class CalendarExporter : public kernel_test::MindMap {
protected:
    // Central (no task flags) with A (both dates), A's B (start only) with
    // B's D (both dates), and C (both dates).
    void BuildMap()
    {
        CKJTask* central = NewMap();
        CKJTask* a = NewTask(central, L"A");
        CKJTask* b = NewTask(a, L"B");
        CKJTask* d = NewTask(b, L"D");
        CKJTask* c = NewTask(central, L"C");
        // The flags are set inside one edit of the kernel, after all topics exist.
        m_kernel.Edit([&] {
            for (CKJTask* task : {a, d, c})
                Topic(task)->SetTaskFlags(MKQiCalExporter::kShowsStart | MKQiCalExporter::kShowsFinish, true);
            // B shows only its start, so it yields no event itself, yet its child D must still be
            // reached: a skipped topic does not hide the topics below it.
            Topic(b)->SetTaskFlags(MKQiCalExporter::kShowsStart, true);
        });
    }
    static std::vector<std::string> Titles(std::vector<CQKiTaskEventInfo> const& events)
    {
        std::vector<std::string> titles;
        for (CQKiTaskEventInfo const& event : events)
            titles.push_back(event.m_sTitle);
        return titles;
    }

    // Order matters here: the redirected folders are built from the temporary folder's path, so
    // the folder has to be declared first. Members are destroyed in reverse, which ends the
    // redirection before the folder goes.
    KernelCalendarDocument m_document{m_kernel.Kernel(), Branches()};
    TempFolder m_folder;
    RedirectedUserFolders m_user{m_folder.Path()};
};

TEST_F(CalendarExporter, TopicsShowingBothDatesInTreeOrderCollectedAfresh)
{
    BuildMap();
    MKQiCalExporter exporter(&m_document, CALENDAR_EXPORT_FOLDER);
    exporter.GetData();
    EXPECT_EQ(Titles(exporter.Info()), (std::vector<std::string>{"A", "D", "C"}));
    // A second collection replaces the first. If it appended, there would be 6 events here and an
    // export would write every topic twice.
    exporter.GetData();
    EXPECT_EQ(exporter.Info().size(), 3u);
}

TEST_F(CalendarExporter, ExportsIntoANewCalendarThenIntoTheChosenOneWithoutRepeats)
{
    BuildMap();
    MKQiCalExporter exporter(&m_document, CALENDAR_EXPORT_FOLDER);
    EXPECT_TRUE(exporter.getiCalendars()->empty());
    // An empty UID asks for a new calendar, which takes the third argument as its title.
    ASSERT_EQ(exporter.exportToCalendar("", false, "Map"), eCalendarExportDone);
    auto const* calendars = exporter.getiCalendars();
    ASSERT_EQ(calendars->size(), 1u);
    EXPECT_EQ((*calendars)[0].m_sTitle, "Map");
    // With a UID the export goes into that existing calendar, and false leaves the events already
    // there in place.
    ASSERT_EQ(exporter.exportToCalendar((*calendars)[0].m_sUID, false, "Map"), eCalendarExportDone);

    // Opens the calendars folder through a store of its own, below the redirected user folder, so
    // the counts come from what was written and not from the exporter's memory.
    CQKiCalStore const store(m_folder.Path() / "data/Brevanti/Calendars");
    auto found = store.Find((*calendars)[0].m_sUID);
    ASSERT_TRUE(found.has_value());
    // Three topics exported twice without replacing make 6 events; the export with true below
    // brings the count back to 3.
    EXPECT_EQ(icalcomponent_count_components(found->calendar.get(), ICAL_VEVENT_COMPONENT), 6);
    ASSERT_EQ(exporter.exportToCalendar((*calendars)[0].m_sUID, true, "Map"), eCalendarExportDone);
    // Looked up again, because the calendar found earlier was read before the last export.
    found = store.Find((*calendars)[0].m_sUID);
    EXPECT_EQ(icalcomponent_count_components(found->calendar.get(), ICAL_VEVENT_COMPONENT), 3);
}

TEST_F(CalendarExporter, CodesBecomeTheApplicationsMessages)
{
    NewMap();  // no task topics
    MKQiCalExporter exporter(&m_document, CALENDAR_EXPORT_FOLDER);
    int const empty = exporter.exportToCalendar("", false, "Map");
    EXPECT_EQ(empty, eCalendarExportNoItems);
    EXPECT_EQ(MKQiCalExporter::MessageFor(empty), L"No items to export");
    EXPECT_EQ(MKQiCalExporter::MessageFor(eCalendarExportNotSaved), L"The file could not be saved!");
    EXPECT_EQ(MKQiCalExporter::MessageFor(eCalendarExportDone), L"");

    // A folder that does not exist stands for a library that cannot be loaded. The exporter then
    // still answers: the export returns a code with its own message, and the calendar list is
    // empty instead of null.
    MKQiCalExporter missing(&m_document, (m_folder.Path() / "nowhere").string());
    EXPECT_EQ(missing.GetICalExportLibrary(), nullptr);
    int const unloaded = missing.exportToCalendar("", false, "Map");
    EXPECT_EQ(MKQiCalExporter::MessageFor(unloaded), L"Calendar Export hasn't been loaded");
    EXPECT_TRUE(missing.getiCalendars()->empty());
}

TEST(CalendarChooserMenu, ProposalSeparatorsCalendarsAndAdd)
{
    KQCalendarChooserMenu menu;
    // The second argument is the proposed name. Since a calendar called Map exists, the proposal
    // becomes that calendar, with its UID M1, and is not listed a second time below.
    menu.SetCalendars({{"Work", "W1"}, {"Map", "M1"}, {"Work", "W2"}}, "Map");
    using Kind = KQCalendarChooserMenu::Kind;
    std::vector<std::tuple<Kind, std::string, std::string>> items;
    for (auto const& item : menu.Items())
        items.emplace_back(item.kind, item.title, item.uid);
    // The proposal stands first, the other calendars follow in the order given, and the entry for
    // adding one comes last, with separators between the groups.
    EXPECT_EQ(items, (decltype(items){{Kind::Calendar, "Map", "M1"},
                                      {Kind::Separator, "", ""},
                                      {Kind::Calendar, "Work", "W1"},
                                      {Kind::Calendar, "Work", "W2"},
                                      {Kind::Separator, "", ""},
                                      {Kind::AddCalendar, "Add calendar...", ""}}));
    // Of two calendars named alike, the chosen one is named by its UID.
    menu.Select(3);
    EXPECT_EQ(menu.getSelectedCalendarUID(), "W2");
    // Choosing entry 1 is ignored, so the selection stays at 3 and does not fall back to the first
    // entry.
    menu.Select(1);  // a separator cannot be chosen
    EXPECT_EQ(menu.Selected(), 3);
}

TEST(CalendarChooserMenu, TypedNameIsChosenAndCancelChoosesTheFirst)
{
    KQCalendarChooserMenu menu;
    menu.SetCalendars({{"Work", "W1"}}, "Map");
    // No calendar is called Map this time, so the proposal carries no UID, which is just what the
    // exporter takes as the request for a new calendar.
    EXPECT_EQ(menu.getSelectedCalendarUID(), "");  // the proposal: a new calendar
    // An empty name is refused and adds no entry.
    EXPECT_FALSE(menu.AddTypedCalendar(""));
    ASSERT_TRUE(menu.AddTypedCalendar("Trips"));
    // The typed name joins the calendars before the last separator: proposal, separator, Work,
    // Trips, separator, add entry. That makes 6 items with Trips at index 3, and it is selected at
    // once.
    ASSERT_EQ(menu.Items().size(), 6u);
    EXPECT_EQ(menu.Items()[3].title, "Trips");
    EXPECT_EQ(menu.Items()[4].kind, KQCalendarChooserMenu::Kind::Separator);
    EXPECT_EQ(menu.Selected(), 3);
    EXPECT_EQ(menu.getCalendarName(), "Trips");
    // A typed calendar does not exist yet, so it has a name but no UID until an export creates it.
    EXPECT_EQ(menu.getSelectedCalendarUID(), "");
    // Cancelling moves the selection back to the first entry, the proposal Map, even though Trips
    // was selected before.
    menu.CancelAdd();
    EXPECT_EQ(menu.getCalendarName(), "Map");
}

}  // namespace
