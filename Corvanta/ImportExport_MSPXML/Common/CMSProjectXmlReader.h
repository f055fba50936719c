#pragma once
// Reads a Microsoft Project XML file into a project kernel as one new page:
// the project's title, company, author and dates, its calendars with their
// week days and exceptions, the tasks in their outline tree with names,
// notes, dates, constraints, durations, completion and deadlines, the links
// between them, the resources with their rates and calendars and the
// assignments. The file's summary task (UID 0, outline level 0) stands for
// the page itself and is not made a task.
//
// The elements are read through the XML reader's tag table; values are
// read whole and locale-free. The kernel is built once the file is read
// whole, so an element may name one that follows it. Links are made through
// the kernel's link manager, which refuses self-links, links between a task
// and its summary and cycles; each refused link is reported.

#include "CMSProjectXmlCalendars.h"
#include "CTagTable.h"
#include "CXmlTagReader.h"
#include "SMSPXmlCurrency.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class CKJProject;
class CKJTask;
class IQKKernel;

class CMSProjectXmlReader : public CTagTable {
public:
    CMSProjectXmlReader();
    ~CMSProjectXmlReader() override;

    bool Initialize() override;

    // False, with a reason in GetErrors, when the file cannot be read, is
    // empty, is not well formed or holds no Project; nothing is then added
    // to the kernel.
    bool ImportFile(std::wstring const& path, IQKKernel* kernel);
    bool ImportBytes(std::string_view bytes, IQKKernel* kernel);

    std::wstring const& GetErrors() const { return m_errors; }
    // Links the kernel refused, one line each.
    std::vector<std::wstring> const& GetRefusedLinks() const { return m_refusedLinks; }
    // What was read and left out, one line each.
    std::vector<std::wstring> const& GetWarnings() const { return m_warnings; }
    int GetImportedTaskCount() const { return m_importedTasks; }
    // The file's cost format, given only when the imported page is the
    // kernel's only page: a page added to others leaves the format theirs.
    SMSPXmlCurrency const& GetCurrency() const { return m_currency; }

private:
    struct SLinkRow {
        long predecessorUID = 0;
        int type = 1;
        double lag = 0.0;
        int lagFormat = 7;
    };
    struct SResourceRow {
        long uid = 0;
        std::wstring name;
        int type = 1;
        double rate = 0.0;
        int rateFormat = 2;
        std::wstring notes;
        std::wstring email;
        std::wstring group;
        long calendarUID = -1;
    };
    struct SAssignmentRow {
        long taskUID = 0;
        long resourceUID = 0;
        double units = 1.0;
    };
    // When a task is planned: its start or, for a finish constraint, its
    // finish follows the constraint, unless work was already booked.
    struct SScheduleRow {
        std::optional<double> start;
        std::optional<double> actualStart;
        std::optional<long> constraintType;
        std::optional<double> constraintDate;
        bool timephased = false;
        double durationDays = -1.0;
        int durationFormat = 7;
        bool milestone = false;
        double percentComplete = 0.0;
        std::optional<double> deadline;
        std::optional<double> baselineCost;
    };
    struct STaskRow {
        long uid = 0;
        bool hasUID = false;
        std::wstring name;
        std::wstring notes;
        int level = 1;
        SScheduleRow schedule;
        std::vector<SLinkRow> links;
    };
    struct SProjectRow {
        std::optional<std::wstring> title;
        std::optional<std::wstring> company;
        std::optional<std::wstring> author;
        std::optional<double> start;
        std::optional<double> finish;
        std::optional<long> calendarUID;
        SMSPXmlCurrency currency;
    };

    void OnProjectEnd(wchar_t const* name);
    void OnProjectCalendarEnd(wchar_t const* name);
    void OnCalendarStart(wchar_t const* name);
    void OnCalendarEnd(wchar_t const* name);
    void OnWeekDayStart(wchar_t const* name);
    void OnWeekDayEnd(wchar_t const* name);
    void OnWorkingTimeEnd(wchar_t const* name);
    void OnTaskStart(wchar_t const* name);
    void OnTaskEnd(wchar_t const* name);
    void OnTimephasedStart(wchar_t const* name);
    void OnBaselineEnd(wchar_t const* name);
    void OnLinkEnd(wchar_t const* name);
    void OnResourceEnd(wchar_t const* name);
    void OnAssignmentEnd(wchar_t const* name);
    CTagDelegateVoid* DelegateOf(char const* element);
    std::wstring Text(char const* element) const;
    std::optional<std::wstring> Given(char const* element) const;
    bool IsNull() const;
    SScheduleRow ReadSchedule() const;

    void Clear();
    bool Finish(CXmlTagReader::ErrCode code, IQKKernel* kernel);
    bool Build(IQKKernel* kernel);
    void BuildProject(CKJProject* page, IQKKernel* kernel);
    void BuildTasks(CKJProject* page, IQKKernel* kernel, std::map<long, CKJTask*>& byUID);
    void BuildResources(IQKKernel* kernel, std::map<long, CKJTask*> const& tasksByUID);

    CXmlTagReader m_reader;
    SProjectRow m_project;
    CMSProjectXmlCalendars m_calendars;
    CMSProjectXmlCalendars::SCalendar m_calendar;
    CMSProjectXmlCalendars::SWeekDay m_weekDay;
    std::vector<STaskRow> m_tasks;
    std::vector<SLinkRow> m_pendingLinks;
    bool m_pendingTimephased = false;
    std::optional<double> m_pendingBaselineCost;
    std::vector<SResourceRow> m_resources;
    std::vector<SAssignmentRow> m_assignments;
    std::wstring m_errors;
    std::vector<std::wstring> m_refusedLinks;
    std::vector<std::wstring> m_warnings;
    SMSPXmlCurrency m_currency;
    int m_importedTasks = 0;
};
