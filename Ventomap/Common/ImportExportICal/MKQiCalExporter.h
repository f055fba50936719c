#pragma once
// The calendar export of a document: loads the calendar export library
// from the companion folder, lists its calendars, collects one event
// record per task topic that shows both its dates, and writes them into
// the chosen calendar. The library answers codes; the application turns
// them into messages (MessageFor), so the library needs no toolkit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CalendarExportRecords.h"

class CQKLibraryLoader;
class IKJTreeItem;
class IKQBranchManager;
class IKQCalendarDocument;

class MKQiCalExporter {
public:
    // Task flags of a topic: it shows its start, finish, duration, and
    // percentage complete.
    static constexpr int kShowsStart = 1;
    static constexpr int kShowsFinish = 2;
    static constexpr int kShowsDuration = 4;
    static constexpr int kShowsComplete = 16;

    // Answered when the library cannot be loaded or lacks an entry.
    static constexpr int kExportNotLoaded = -1;

    // The library is looked for in `libraryFolder`; by default the
    // companion folder beside the executable.
    explicit MKQiCalExporter(IKQCalendarDocument* document, std::string libraryFolder = DefaultLibraryFolder());
    ~MKQiCalExporter();
    MKQiCalExporter(MKQiCalExporter const&) = delete;
    MKQiCalExporter& operator=(MKQiCalExporter const&) = delete;

    // Every supported system has the calendar store.
    static bool IsLeopard() { return true; }
    CQKLibraryLoader* GetICalExportLibrary();

    // Lists the store's calendars afresh; a missing library or entry leaves
    // the list as it was. The library's code, or kExportNotLoaded.
    int GetCalendars();
    std::vector<CQKiCalendarInfo> const* getiCalendars();

    // The event records of the document's task topics, collected afresh.
    void GetData();
    std::vector<CQKiTaskEventInfo> const& Info() const { return m_arInfo; }

    // The event of one topic: none unless it shows start and finish; 09:00
    // of the start day (the finish day when the start lies after it) to
    // 18:00 of the finish day. Dates are OLE Automation dates.
    struct TaskDates {
        double start = 0.0;
        double finish = 0.0;
        double duration = 0.0;
        double complete = 0.0;
    };
    static std::optional<CQKiTaskEventInfo> EventFor(std::string title, int taskFlags, TaskDates const& dates);

    // Collects the records and writes them into the calendar with the UID
    // (a new calendar with the title when none has it).
    int exportToCalendar(std::string const& calendarUID, bool overWriteMode, std::string const& newCalendarTitle);

    // The message the application shows for an export's code; empty when
    // there is nothing to say.
    static std::wstring MessageFor(int code);

private:
    static std::string DefaultLibraryFolder();
    void GetInfo(IKJTreeItem* topLevel, IKQBranchManager* branches);
    void AddRecord(IKJTreeItem* item, IKQBranchManager* branches);
    void* Entry(char const* name);

    IKQCalendarDocument* m_pDocument;
    std::string m_libraryFolder;
    std::unique_ptr<CQKLibraryLoader> m_pICalExportLibrary;
    std::vector<CQKiTaskEventInfo> m_arInfo;
    std::vector<CQKiCalendarInfo> m_arCalendars;
};
