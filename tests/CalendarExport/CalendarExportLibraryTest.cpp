// The calendar export library through its entry points, loaded from its
// folder: calendars made, added to and replaced in the store folder, the
// codes of a refused or failed export, and the files read back.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "CQKLibraryLoader.h"
#include "CQKiCalStore.h"
#include "CalendarExportRecords.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "MarchEvent.h"
#include "RedirectedUserFolders.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs against its own temporary folder, with the user folders redirected into it, so a
// test begins without a store and can assert on everything the library leaves there.
class CalendarExportLibrary : public ::testing::Test {
protected:
    // The fatal assertions keep a test body from running when the library or an entry point is
    // absent, so the helpers below call both function pointers without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(m_loader.LoadFromFolder(CALENDAR_EXPORT_FOLDER, kCalendarExportLibraryName));
        m_getCalendars = reinterpret_cast<GetCalendarsFunction>(m_loader.GetAddress(kGetCalendarsEntry));
        m_export = reinterpret_cast<Export2ICalFunction>(m_loader.GetAddress(kExport2ICalEntry));
        ASSERT_NE(m_getCalendars, nullptr);
        ASSERT_NE(m_export, nullptr);
    }

    fs::path Store() const { return m_folder.Path() / "data/Brevanti/Calendars"; }

    // The library appends to the vector it is given, so a fresh one per call yields just what the
    // store holds. The code is checked with EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    std::vector<CQKiCalendarInfo> Calendars()
    {
        std::vector<CQKiCalendarInfo> calendars;
        EXPECT_EQ(m_getCalendars(&calendars), eCalendarExportDone);
        return calendars;
    }
    // The defaults make the plainest export: add to the calendar, export type 0. The title counts
    // only when the UID names no calendar; a known one keeps its own. The code is returned
    // unchecked so that tests can expect refusals too.
    int Export(std::string const& uid, std::vector<CQKiTaskEventInfo> const& items, bool overwrite = false,
               std::string const& title = "Plan", int type = 0)
    {
        ExportPrefs prefs;
        prefs.exportType = type;
        prefs.newCalendarTitle = title;
        prefs.overWriteMode = overwrite;
        return m_export(uid.c_str(), &items, &prefs);
    }
    // The store's files by name with their bytes.
    std::map<std::string, std::string> Files() const
    {
        std::map<std::string, std::string> files;
        // Iterating over a folder that does not exist throws, and the store folder is absent until
        // something has been written to it. The answer is then an empty map. Because the map sorts
        // by name, two snapshots compare equal whatever order the folder is listed in.
        if (fs::exists(Store()))
            for (auto const& entry : fs::directory_iterator(Store()))
                files[entry.path().filename()] = ReadFile(entry.path());
        return files;
    }
    // The event titles of the calendar with the UID, in file order.
    std::vector<std::string> EventTitles(std::string const& uid) const
    {
        std::vector<std::string> titles;
        // Calendars are matched by the UID inside the file and not by file name. Bytes that do not
        // parse are passed over, so an unknown UID gives an empty list and no failure.
        for (auto const& [name, bytes] : Files()) {
            IcalComponentPtr calendar = CQKiCalStore::Parse(bytes);
            if (calendar == nullptr || CQKiCalStore::UIDOf(calendar.get()) != uid)
                continue;
            // libical keeps the position of this walk inside the calendar component, so the next
            // call continues from the first only on the same calendar and the same component kind.
            for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
                 event != nullptr; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
                titles.emplace_back(icalcomponent_get_summary(event));
        }
        return titles;
    }
    // A calendar file as another program may have left it.
    std::string PutCalendar(std::string const& uid, std::string const& title)
    {
        // The colour and description are there for the overwrite test to find again, and the one
        // event, Old, shows whether earlier events survived. The text is returned so that a test
        // can build damaged copies from it.
        std::string const text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nUID:" + uid +
                                 "\r\nNAME:" + title + "\r\nCOLOR:teal\r\nDESCRIPTION:Team days\r\n"
                                 "BEGIN:VEVENT\r\nUID:old-1\r\nDTSTAMP:20260101T000000Z\r\n"
                                 "DTSTART:20260105T090000\r\nDTEND:20260105T180000\r\nSUMMARY:Old\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n";
        m_folder.Write(fs::path("data/Brevanti/Calendars") / (uid + ".ics"), text);
        return text;
    }

    // Declaration order matters: the redirection is built from the folder's path, so the folder
    // must come first. Destruction runs the other way, and the folder goes last.
    TempFolder m_folder;
    RedirectedUserFolders m_user{m_folder.Path()};
    CQKLibraryLoader m_loader;
    GetCalendarsFunction m_getCalendars = nullptr;
    Export2ICalFunction m_export = nullptr;
};

TEST_F(CalendarExportLibrary, NoItemsWritesNothingAndSaysSo)
{
    // Both modes have to refuse before touching the store, to the point that its folder is not
    // even created.
    for (bool overwrite : {false, true})
        EXPECT_EQ(Export("", {}, overwrite), eCalendarExportNoItems);
    EXPECT_FALSE(fs::exists(Store()));
    // Starting with one entry shows that the listing neither clears the caller's vector nor fails
    // on a store folder that does not exist.
    std::vector<CQKiCalendarInfo> calendars{{"Kept", "K"}};
    EXPECT_EQ(m_getCalendars(&calendars), eCalendarExportDone);
    EXPECT_EQ(calendars.size(), 1u);  // an empty store appends nothing
}

TEST_F(CalendarExportLibrary, UnknownUIDMakesACalendarWithEveryEventThenKnownUIDAdds)
{
    ASSERT_EQ(Export("no-such-calendar", {MarchEvent("One", 3), MarchEvent("Two", 4)}, false, "Holidays"),
              eCalendarExportDone);
    auto calendars = Calendars();
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].m_sTitle, "Holidays");
    // The UID is taken from the listing and not from the argument, so the test does not depend on
    // whether a new calendar adopts the unknown UID it was asked for.
    std::string const uid = calendars[0].m_sUID;
    EXPECT_EQ(EventTitles(uid), (std::vector<std::string>{"One", "Two"}));
    std::string const file = Files().begin()->second;
    // Floating local times: no zone, no UTC mark; a UTC stamp; both names.
    EXPECT_NE(file.find("DTSTART:20270303T090000\r\n"), std::string::npos);
    // Event One starts on 3 March and lasts the default two days, hence the 5th at 18:00. The line
    // break directly after the time rules out a trailing Z, and the colon directly after the
    // property name rules out a zone parameter.
    EXPECT_NE(file.find("DTEND:20270305T180000\r\n"), std::string::npos);
    EXPECT_NE(file.find("X-WR-CALNAME:Holidays\r\n"), std::string::npos);
    EXPECT_NE(file.find("NAME:Holidays\r\n"), std::string::npos);

    // This call passes the default title Plan for a UID that now exists. The calendar count stays
    // at one, and the new event follows those already there.
    ASSERT_EQ(Export(uid, {MarchEvent("Three", 10)}), eCalendarExportDone);
    EXPECT_EQ(Calendars().size(), 1u);
    EXPECT_EQ(EventTitles(uid), (std::vector<std::string>{"One", "Two", "Three"}));
}

TEST_F(CalendarExportLibrary, OverwriteKeepsTitleColourAndNotesWithOnlyTheNewEvents)
{
    PutCalendar("TEAM", "Team");
    ASSERT_EQ(Export("TEAM", {MarchEvent("New", 3)}, true), eCalendarExportDone);
    EXPECT_EQ(EventTitles("TEAM"), std::vector<std::string>{"New"});
    auto const files = Files();
    ASSERT_EQ(files.size(), 1u);
    // The lookup by name also requires the replaced calendar to keep its file name, since a
    // missing key throws. The export asked for the title Plan, yet the checks below expect Team.
    std::string const& file = files.at("TEAM.ics");
    EXPECT_NE(file.find("NAME:Team\r\n"), std::string::npos);
    EXPECT_NE(file.find("COLOR:teal\r\n"), std::string::npos);
    EXPECT_NE(file.find("DESCRIPTION:Team days\r\n"), std::string::npos);
}

TEST_F(CalendarExportLibrary, OtherExportTypesChangeNothing)
{
    // Type 1 is tried on the path that would replace a calendar and on the one that would create
    // one. Both answer with the success code, so only comparing the stored bytes shows that
    // nothing happened.
    PutCalendar("TEAM", "Team");
    auto const before = Files();
    EXPECT_EQ(Export("TEAM", {MarchEvent("New", 3)}, true, "Plan", 1), eCalendarExportDone);
    EXPECT_EQ(Export("", {MarchEvent("New", 3)}, false, "Plan", 1), eCalendarExportDone);
    EXPECT_EQ(Files(), before);
}

TEST_F(CalendarExportLibrary, CalendarsNamedAlikeAreToldApartByUID)
{
    PutCalendar("A-FIRST", "Work");
    PutCalendar("B-SECOND", "Work");
    auto const calendars = Calendars();
    ASSERT_EQ(calendars.size(), 2u);
    // Index 1 relies on the listing following the file names, A-FIRST before B-SECOND. The equal
    // titles leave the UID as the only way to address the second calendar.
    EXPECT_EQ(calendars[1].m_sUID, "B-SECOND");
    ASSERT_EQ(Export("B-SECOND", {MarchEvent("Mine", 3)}), eCalendarExportDone);
    EXPECT_EQ(EventTitles("A-FIRST"), std::vector<std::string>{"Old"});
    EXPECT_EQ(EventTitles("B-SECOND"), (std::vector<std::string>{"Old", "Mine"}));
}

TEST_F(CalendarExportLibrary, UnreadableFilesAreNoCalendars)
{
    std::string const whole = PutCalendar("GOOD", "Good");
    // Half of the text ends inside the event, so the closing lines of both the event and the
    // calendar are absent.
    m_folder.Write("data/Brevanti/Calendars/cut.ics", whole.substr(0, whole.size() / 2));
    // The length is given because the leading zero byte would otherwise end the string at once.
    // Three bytes, six letters and the literal's own terminator make 10. The literal is split so
    // that the hex escape does not take in the B and E that follow.
    m_folder.Write("data/Brevanti/Calendars/noise.ics", std::string("\0\xFF\x01" "BEGIN:", 10));
    // The content is a complete calendar, so only the file name can keep this one out of the list.
    m_folder.Write("data/Brevanti/Calendars/.partial.ics.XXX", whole);
    auto const calendars = Calendars();
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].m_sUID, "GOOD");
}

// A save cut short (the file size limit stops the write half way) answers
// a code and leaves the calendar it was to replace whole.
TEST_F(CalendarExportLibrary, FailedOverwriteLeavesTheOldCalendarWhole)
{
    PutCalendar("TEAM", "Team");
    auto const before = Files();
    std::vector<CQKiTaskEventInfo> many;
    // At 200 events, little more than 10 bytes each is enough to pass the 2048-byte limit below,
    // which every event record exceeds by far.
    for (int n = 0; n < 200; ++n)
        many.push_back(MarchEvent("Event " + std::to_string(n), 3));
    int result = -1;
    {
        // The limit object lives only for this block, and the result is declared outside it, so
        // the checks and the reading back run after the object is gone.
        FileSizeLimit limit(2048);
        result = Export("TEAM", many, true);
    }
    EXPECT_EQ(result, eCalendarExportNotSaved);
    EXPECT_EQ(Files(), before);  // nothing left behind either
}

// Another calendar program reads our file: titles with the characters that
// iCalendar escapes or folds, and the floating times.
TEST_F(CalendarExportLibrary, AnotherReaderGetsTitlesAndTimesBack)
{
    if (std::system("/usr/bin/python3 -c 'import icalendar' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-icalendar is not installed";
    // The title combines two-byte letters, a comma, a semicolon, a line break and a backslash, and
    // at 81 bytes it exceeds the 75 octets after which iCalendar folds a line.
    std::string const tricky = "Grüße, Plan; Teil 2\nzweite Zeile \\ und ein sehr langer Titel, der gefaltet wird";
    std::string const calendarTitle = "Ä, b; c \\ d\ne";
    ASSERT_EQ(Export("", {MarchEvent(tricky, 3), MarchEvent("Plain", 20)}, false, calendarTitle),
              eCalendarExportDone);
    // The script separates records with 0x1E and fields with 0x1F, since the titles themselves
    // contain commas, semicolons and line breaks. The doubled backslashes leave the escapes for
    // Python to interpret.
    fs::path const script = m_folder.Write("read.py",
        "import sys, icalendar\n"
        "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "out = open(sys.argv[2], 'w', encoding='utf-8')\n"
        "out.write(str(cal.get('NAME')) + '\\x1e' + str(cal.get('X-WR-CALNAME')) + '\\x1e')\n"
        "for e in cal.walk('VEVENT'):\n"
        "    s, f = e.decoded('DTSTART'), e.decoded('DTEND')\n"
        "    out.write(str(e.get('SUMMARY')) + '\\x1f' + s.isoformat() + '\\x1f' + f.isoformat() + '\\x1e')\n");
    fs::path const file = fs::directory_iterator(Store())->path();
    fs::path const result = m_folder.Path() / "read.txt";
    std::string const command = "/usr/bin/python3 " + script.string() + " " + file.string() + " " + result.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Times without an offset show that the reader took them as floating. The literals are split
    // after each 0x1F because the digits of the year would otherwise be read as part of the hex
    // escape.
    EXPECT_EQ(ReadFile(result), calendarTitle + "\x1e" + calendarTitle + "\x1e" + tricky +
                                    "\x1f" "2027-03-03T09:00:00\x1f" "2027-03-05T18:00:00\x1e"
                                    "Plain\x1f" "2027-03-20T09:00:00\x1f" "2027-03-22T18:00:00\x1e");
}

}  // namespace
