#pragma once
// Reads a Microsoft Project XML file into a project kernel as one new page:
// the tasks in their outline tree with names, notes and durations, the
// links between them, the resources with their rates and the assignments. The file's summary task (UID 0, outline level 0)
// stands for the page itself and is not made a task.
//
// The elements are read through the XML reader's tag table; values are
// read whole and locale-free. Links are made through the kernel's link
// manager, which refuses self-links, links between a task and its summary
// and cycles; each refused link is reported.

#include "CTagTable.h"
#include "CXmlTagReader.h"

#include <map>
#include <string>
#include <vector>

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
    int GetImportedTaskCount() const { return m_importedTasks; }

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
    };
    struct SAssignmentRow {
        long taskUID = 0;
        long resourceUID = 0;
        double units = 1.0;
    };
    struct STaskRow {
        long uid = 0;
        bool hasUID = false;
        std::wstring name;
        std::wstring notes;
        int level = 1;
        double durationDays = -1.0;
        std::vector<SLinkRow> links;
    };

    void OnTaskStart(wchar_t const* name);
    void OnTaskEnd(wchar_t const* name);
    void OnLinkEnd(wchar_t const* name);
    void OnResourceEnd(wchar_t const* name);
    void OnAssignmentEnd(wchar_t const* name);
    void BuildResources(IQKKernel* kernel, std::map<long, CKJTask*> const& tasksByUID);
    std::wstring Text(char const* element) const;

    bool Finish(CXmlTagReader::ErrCode code, IQKKernel* kernel);
    bool Build(IQKKernel* kernel);

    CXmlTagReader m_reader;
    std::vector<STaskRow> m_tasks;
    std::vector<SLinkRow> m_pendingLinks;
    std::vector<SResourceRow> m_resources;
    std::vector<SAssignmentRow> m_assignments;
    std::wstring m_errors;
    std::vector<std::wstring> m_refusedLinks;
    int m_importedTasks = 0;
};
