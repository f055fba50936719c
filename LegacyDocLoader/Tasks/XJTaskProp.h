#pragma once
// Project-task data of the older documents and the exported functions over
// it: task records, a tree of extended records with names, notes and
// links, and two export-settings records. The plain functions leave the
// library under their C names. A null record is answered with null or
// nothing, never followed.

#include <cstdint>
#include <string>

#define LEGACY_DOC_EXPORT __attribute__((visibility("default")))

struct XJTaskProp {
    bool hasStart;
    bool hasFinish;
    bool hasDuration;
    double startDate;   // OLE Automation dates
    double finishDate;
    double durationHours;
    double percentComplete;
    char* resources;    // owned (array new), null for none
};

struct XJTaskPropExt {
    XJTaskPropExt* firstChild;
    XJTaskPropExt* nextSibling;
    char* name;  // owned, null for none
    char* note;  // owned, null for none
    int reserved;
    XJTaskProp task;
    int linkCount;
    int* links;  // owned, linkCount of them
};

class LEGACY_DOC_EXPORT XJProjectExportDefaults {
public:
    XJProjectExportDefaults();
    XJProjectExportDefaults(XJProjectExportDefaults const& other);
    XJProjectExportDefaults& operator=(XJProjectExportDefaults const& other);

    double scale = 1.0;
    double defaultDate;
    int first = 1;
    int options[6] = {1, 0, 0, 0, 0, 1};
    std::string text;
};

class LEGACY_DOC_EXPORT XJProjevtExportParam {
public:
    XJProjevtExportParam();
    ~XJProjevtExportParam();

    int words[3] = {};
    std::uint8_t flag = 0;
    double scale = 1.0;
    double defaultDate;
    std::uint8_t reserved[16] = {};
};

extern "C" {
LEGACY_DOC_EXPORT XJTaskProp* XJTaskCreate();
// Null for a null task; otherwise the old text freed and a copy of `text`
// (also an empty one) stored and answered; null stores none.
LEGACY_DOC_EXPORT char* XJTaskSetResourceStr(XJTaskProp* task, char const* text);
LEGACY_DOC_EXPORT void XJDestroyResources(XJTaskProp* task);
LEGACY_DOC_EXPORT char* XJTaskCopy(XJTaskProp* to, XJTaskProp const* from);
LEGACY_DOC_EXPORT XJTaskPropExt* XJTaskExCreate();
LEGACY_DOC_EXPORT void XJTaskExInit();
// An empty or null text stores none.
LEGACY_DOC_EXPORT void XJTaskExSetNameStr(XJTaskPropExt* task, char const* text);
LEGACY_DOC_EXPORT void XJTaskExSetNoteStr(XJTaskPropExt* task, char const* text);
LEGACY_DOC_EXPORT int* XJTaskExAddLink(XJTaskPropExt* task, int link);
LEGACY_DOC_EXPORT void XJDestroyLinks(XJTaskPropExt* task);
LEGACY_DOC_EXPORT char* XJTaskInfoCopyFrom(XJTaskPropExt* to, XJTaskProp const* from);
// Frees everything below and in the root; the root itself stays.
LEGACY_DOC_EXPORT void XJTaskExDestroy(XJTaskPropExt* root);
// OLE Automation date 0: the export records' default date.
LEGACY_DOC_EXPORT double XJTaskCreateDefaultDate();
}

// Frees the node, its siblings and everything below them, at any depth.
LEGACY_DOC_EXPORT void XJTaskExProcessChild(XJTaskPropExt* node);
LEGACY_DOC_EXPORT void XJTaskValidate(XJTaskProp* task);
LEGACY_DOC_EXPORT void XJTaskInfoCopyTo(XJTaskProp* to, XJTaskPropExt const* from);
