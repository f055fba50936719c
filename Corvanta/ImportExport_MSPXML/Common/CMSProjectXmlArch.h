#pragma once
// Writes the project data of a kernel (pages with their task trees, links,
// calendars, resources and assignments) as a Microsoft Project XML file.
//
// Tasks are numbered in the order they are written; a task that stands on
// several pages is written once per place, each with its own number, and
// its links and assignments are repeated for each place. Assignment UIDs
// are unique within the file: an assignment keeps its kernel ID at its
// first place, and every further place, and every task written without an
// assignment, takes the next number above all kernel assignment IDs,
// counted afresh for each export.

#include "CNewXmlArch.h"
#include "MSPXmlCodes.h"
#include "SMSPXmlExportSettings.h"
#include "QKTypes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IQKKernel;
class IKJAssignment;
class IKJCalendarMS;
class IKJLink;
class IKJProject;
class IKJResource;
class IKJTask;
class IKJTreeItem;
class IKJTreeItemManager;
class CKJAssignmentManager;
class CKJCalendarManagerMS;
class CKJLinkManager;
class CKJProjectManager;
class CKJResourceManager;
class CKQTempRTS;

class CMSProjectXmlArch {
public:
    static constexpr wchar_t const* kNamespace = L"http://schemas.microsoft.com/project";

    CMSProjectXmlArch();
    virtual ~CMSProjectXmlArch() = default;

    // Writes the page (every page when null) to the path. False without
    // kernel, page or path, or when the file could not be written; a file
    // that was there before is then kept.
    bool ExportFile(IQKKernel* kernel, IKJProject* page, SMSPXmlExportSettings const& settings,
                    std::wstring const& path);

    // The archive's error text of the last export.
    std::wstring const& GetErrors() const { return m_errors; }
    // Items below the root that stand for other projects are written only
    // with this flag.
    void SetSubProjects(bool include) { m_subProjects = include; }

private:
    // An assignment as it is written: a kernel assignment or the stand-in
    // of a task without any.
    struct SAssignmentRow {
        IKJTask* task = nullptr;
        IKJResource* resource = nullptr;
        IKJAssignment* assignment = nullptr;  // null for a task without assignment
        QKLong uid = 0;
    };

    bool Bind(IQKKernel* kernel);
    void ExportProject(IKJProject* headPage);
    void ExportCalendarManager();
    void ExportCalendar(IKJCalendarMS* calendar, int index);
    void ExportWorkingTimes(std::vector<std::pair<double, double>> const& periods);
    void ExportTreeItemManager();
    void WalkPages(std::vector<IKJTreeItemManager*> const& trees, bool collect);
    void ExportTreeItem(IKJTreeItem* item, int number, int pageIndex, bool collect);
    void ExportTask(IKJTask* task, IKJTreeItem* item, int number, int pageIndex);
    void CollectLinks();
    void ExportLinks(IKJTask* task);
    void ExportResourceManager();
    void ExportResource(IKJResource* resource, int id);
    void ExportAssignmentManager();
    void ExportAssignment(SAssignmentRow row, bool firstPlaceKeepsID);
    void ExportAssignmentAt(SAssignmentRow const& row, int taskNumber);
    void ExportTimephasedWork(SAssignmentRow const& row, double completeDate);
    void SaveTimephasedData(SAssignmentRow const& row, int type, double start, double finish, double value);
    void SaveDate(std::string_view name, double date);
    void SaveDuration(std::string_view name, double days);

    std::wstring PlainText(std::wstring const& text) const;
    std::string GetTaskOutlineNumber(IKJTreeItem* item, int pageIndex) const;
    double GetTaskDuration(IKJTask* task) const;
    QKLong WorkspaceCalendarID() const;

    CNewXmlArch m_archive;
    SMSPXmlExportSettings m_settings;
    msp_xml::SWorkingSizes m_sizes;
    bool m_subProjects = false;
    std::wstring m_errors;

    IQKKernel* m_kernel = nullptr;
    CKQTempRTS* m_richText = nullptr;  // during an export
    IKJProject* m_page = nullptr;  // null: every page
    CKJProjectManager* m_pages = nullptr;
    CKJCalendarManagerMS* m_calendars = nullptr;
    CKJLinkManager* m_links = nullptr;
    CKJResourceManager* m_resources = nullptr;
    CKJAssignmentManager* m_assignments = nullptr;

    // Tasks in the order of their first place, and each task's numbers.
    std::vector<IKJTask*> m_exportedTasks;
    std::map<QKLong, std::vector<int>> m_appearances;
    // The links into each task (by its ID), in the link manager's order.
    std::map<QKLong, std::vector<IKJLink*>> m_linksBySuccessor;
    QKLong m_nextAssignmentUID = 0;
};
