/*
 * Turns a document's task topics into calendar events and hands them to a library loaded at run
 * time. Both library calls go through Entry, which loads the library on first use and gives null
 * when it or the function is missing. An export walks the trees of the pages, filters each topic
 * through EventFor into m_arInfo, and passes that list on with the preferences. The library's
 * return code goes back to the caller, and MessageFor words it.
 */
#include "MKQiCalExporter.h"

#include <tuple>

#include "CQKDate.h"
#include "CQKLibraryLoader.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQCalendarDocument.h"
#include "KQTempRTS.h"
#include "Utf16Text.h"

namespace {

constexpr int kWorkdayStartHour = 9;
// Added to the start hour, this gives the end of the day: 9 + 9 = 18.
constexpr int kWorkdayHours = 9;

CQKDate DateOf(double oleDate)
{
    CQKDate date;
    date.LoadDouble(oleDate);
    return date;
}

CQKLocalDateTime LocalDate(CQKDate const& day, int hour)
{
    return {static_cast<int>(day.m_Year), static_cast<int>(day.m_Month), static_cast<int>(day.m_Day), hour, 0, 0};
}

// Tuples compare year first, then month, then day, so the time of day plays no part in the order.
auto DayOf(CQKDate const& date) { return std::make_tuple(date.m_Year, date.m_Month, date.m_Day); }

std::string PlainTitle(std::wstring const& stored)
{
    if (stored.empty())
        return {};
    CKQTempRTS service;
    service.SetText(stored);
    return platform::text::WideToUtf8(service.GetText(false));
}

}  // namespace

MKQiCalExporter::MKQiCalExporter(IKQCalendarDocument* document, std::string libraryFolder)
    : m_pDocument(document), m_libraryFolder(std::move(libraryFolder))
{
}

// Defined here because the unique_ptr member needs the complete CQKLibraryLoader to delete it; the
// header just declares that class.
MKQiCalExporter::~MKQiCalExporter() = default;

std::string MKQiCalExporter::DefaultLibraryFolder() { return CQKLibraryLoader::GetPrivateLibraryFolder(); }

CQKLibraryLoader* MKQiCalExporter::GetICalExportLibrary()
{
    if (!IsLeopard())
        return nullptr;
    // The loader is kept even when loading fails, so a missing library is looked for once per
    // exporter and later calls answer null straight away.
    if (m_pICalExportLibrary == nullptr) {
        m_pICalExportLibrary = std::make_unique<CQKLibraryLoader>();
        m_pICalExportLibrary->LoadFromFolder(m_libraryFolder, kCalendarExportLibraryName);
    }
    return m_pICalExportLibrary->IsLibraryLoaded() ? m_pICalExportLibrary.get() : nullptr;
}

void* MKQiCalExporter::Entry(char const* name)
{
    CQKLibraryLoader* library = GetICalExportLibrary();
    return library != nullptr ? library->GetAddress(name) : nullptr;
}

int MKQiCalExporter::GetCalendars()
{
    // The address is untyped, so the function type named in the cast must match the library's own
    // signature; nothing checks it at run time.
    auto const getCalendars = reinterpret_cast<GetCalendarsFunction>(Entry(kGetCalendarsEntry));
    if (getCalendars == nullptr)
        return kExportNotLoaded;
    m_arCalendars.clear();
    return getCalendars(&m_arCalendars);
}

std::vector<CQKiCalendarInfo> const* MKQiCalExporter::getiCalendars()
{
    // The code is dropped here, so a failed call looks like an old or empty list. The pointer
    // leads to the member itself, whose contents the next GetCalendars replaces.
    GetCalendars();
    return &m_arCalendars;
}

std::optional<CQKiTaskEventInfo> MKQiCalExporter::EventFor(std::string title, int taskFlags, TaskDates const& dates)
{
    // Both bits must be set: flags 7 give an event, while 5 (start and duration) give none.
    if ((taskFlags & (kShowsStart | kShowsFinish)) != (kShowsStart | kShowsFinish))
        return std::nullopt;
    CQKDate const finish = DateOf(dates.finish);
    CQKDate start = DateOf(dates.start);
    // A start of 10 May with a finish of 8 May becomes 8 May, 09:00 to 18:00, so the event never
    // ends before it begins.
    if (DayOf(start) > DayOf(finish))
        start = finish;
    CQKiTaskEventInfo event;
    event.m_sTitle = std::move(title);
    event.m_startDate = LocalDate(start, kWorkdayStartHour);
    event.m_endDate = LocalDate(finish, kWorkdayStartHour + kWorkdayHours);
    // -1 marks a value the topic does not show, which keeps it apart from a real 0.
    event.m_dDuration = (taskFlags & kShowsDuration) != 0 ? dates.duration : -1.0;
    event.m_dComplete = (taskFlags & kShowsComplete) != 0 ? dates.complete : -1.0;
    return event;
}

void MKQiCalExporter::AddRecord(IKJTreeItem* item, IKQBranchManager* branches)
{
    // An item that is no task, or has no branch, adds no record, but GetInfo still goes on to its
    // children.
    IKJTask* task = item->AsTask();
    IKQBranch* branch = task != nullptr ? branches->GetBranch(task) : nullptr;
    if (branch == nullptr)
        return;
    int const flags = branch->GetTaskFlags();
    TaskDates const dates{task->GetStartDate(), task->GetFinishDate(), task->GetDuration(), task->GetComplete()};
    if (auto event = EventFor(PlainTitle(task->GetName()), flags, dates))
        m_arInfo.push_back(std::move(*event));
}

void MKQiCalExporter::GetInfo(IKJTreeItem* topLevel, IKQBranchManager* branches)
{
    // Depth first in tree order, on a stack of our own: a deep chain of
    // topics does not reach the thread's stack.
    std::vector<IKJTreeItem*> pending{topLevel};
    while (!pending.empty()) {
        IKJTreeItem* item = pending.back();
        pending.pop_back();
        AddRecord(item, branches);
        // Children are pushed last to first, so the first is popped next: for A and B, the whole
        // subtree of A is recorded before B.
        for (int n = item->GetSubTreeItemCount() - 1; n >= 0; --n) {
            if (IKJTreeItem* child = item->GetSubTreeItem(n))
                pending.push_back(child);
        }
    }
}

void MKQiCalExporter::GetData()
{
    // Collected afresh, so a second export does not repeat the events.
    m_arInfo.clear();
    IKQBranchManager* branches = m_pDocument != nullptr ? m_pDocument->GetBranchManager() : nullptr;
    if (branches == nullptr)
        return;
    for (auto page = m_pDocument->CreatePageIterator(); !page.IsEnd(); ++page) {
        IKJTreeItemManager* tree = *page != nullptr ? (*page)->GetTreeItemManager() : nullptr;
        IKJTreeItem* root = tree != nullptr ? tree->GetRoot() : nullptr;
        if (root == nullptr)
            continue;
        // The root itself gives no event; the walks begin at its direct children.
        for (int n = 0; n < root->GetSubTreeItemCount(); ++n) {
            if (IKJTreeItem* topLevel = root->GetSubTreeItem(n))
                GetInfo(topLevel, branches);
        }
    }
}

int MKQiCalExporter::exportToCalendar(std::string const& calendarUID, bool overWriteMode,
                                      std::string const& newCalendarTitle)
{
    // The entry is looked up before anything is collected, so without the library m_arInfo keeps
    // its earlier records.
    auto const exportEvents = reinterpret_cast<Export2ICalFunction>(Entry(kExport2ICalEntry));
    if (exportEvents == nullptr)
        return kExportNotLoaded;
    GetData();
    ExportPrefs prefs;
    prefs.exportType = 0;
    prefs.progress = m_pDocument != nullptr ? m_pDocument->GetProgressIFace() : nullptr;
    prefs.newCalendarTitle = newCalendarTitle;
    prefs.overWriteMode = overWriteMode;
    // The preferences live on this stack frame and the list is a member that the next GetData
    // clears, so the pointers are meant for the length of this call.
    return exportEvents(calendarUID.c_str(), &m_arInfo, &prefs);
}

std::wstring MKQiCalExporter::MessageFor(int code)
{
    switch (code) {
    case eCalendarExportDone:
        return {};
    case kExportNotLoaded:
        return L"Calendar Export hasn't been loaded";
    case eCalendarExportNoItems:
        return L"No items to export";
    // Any other code, whatever the library means by it, ends up as this general message.
    default:
        return L"The file could not be saved!";
    }
}
