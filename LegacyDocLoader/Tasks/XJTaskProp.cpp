/*
 * Creates, fills, copies and frees task records whose texts and link arrays are owned through raw
 * pointers. Setters store their own copy of a text and free the one before, so the caller keeps
 * what it passed in, and a pointer they return lasts only until the field is next set. Tasks form
 * a tree through firstChild and nextSibling, which XJTaskExDestroy takes apart from the root down.
 */
#include "XJTaskProp.h"

#include <cstring>
#include <vector>

namespace {

char* CopyText(char const* text)
{
    std::size_t const length = std::strlen(text);
    char* copy = new char[length + 1];
    // The terminator is copied too, so "abc" takes 4 bytes; the text must not be null.
    std::memcpy(copy, text, length + 1);
    return copy;
}

void ReplaceText(char*& field, char const* text, bool keepEmpty)
{
    // The old text is freed before the new one is read, so the new text must not point into this
    // field.
    delete[] field;
    field = nullptr;
    if (text != nullptr && (keepEmpty || *text != '\0'))
        field = CopyText(text);
}

void CopyValues(XJTaskProp& to, XJTaskProp const& from)
{
    // The resources text is left out, since copying its pointer would give it two owners; both
    // callers set it separately as a fresh copy.
    to.hasStart = from.hasStart;
    to.hasFinish = from.hasFinish;
    to.hasDuration = from.hasDuration;
    to.startDate = from.startDate;
    to.finishDate = from.finishDate;
    to.durationHours = from.durationHours;
    to.percentComplete = from.percentComplete;
}

// What a node owns, without its children.
void FreeContents(XJTaskPropExt* node)
{
    XJDestroyResources(&node->task);
    XJDestroyLinks(node);
    // A null text turns ReplaceText into a plain free that leaves the field null.
    ReplaceText(node->name, nullptr, false);
    ReplaceText(node->note, nullptr, false);
}

}  // namespace

XJProjectExportDefaults::XJProjectExportDefaults() : defaultDate(XJTaskCreateDefaultDate()) {}
XJProjectExportDefaults::XJProjectExportDefaults(XJProjectExportDefaults const& other) = default;
XJProjectExportDefaults& XJProjectExportDefaults::operator=(XJProjectExportDefaults const& other) = default;

XJProjevtExportParam::XJProjevtExportParam() : defaultDate(XJTaskCreateDefaultDate()) {}
XJProjevtExportParam::~XJProjevtExportParam() = default;

XJTaskProp* XJTaskCreate()
{
    auto* task = new XJTaskProp{};
    task->hasDuration = true;
    task->durationHours = 1.0;
    return task;
}

char* XJTaskSetResourceStr(XJTaskProp* task, char const* text)
{
    if (task == nullptr)
        return nullptr;
    // An empty text is kept here, unlike for names and notes, so "" and null stay distinct.
    ReplaceText(task->resources, text, true);
    return task->resources;
}

void XJDestroyResources(XJTaskProp* task)
{
    if (task == nullptr)
        return;
    delete[] task->resources;
    task->resources = nullptr;
}

char* XJTaskCopy(XJTaskProp* to, XJTaskProp const* from)
{
    if (to == nullptr || from == nullptr)
        return nullptr;
    CopyValues(*to, *from);
    // Null is also the answer when the source has no resources, so it does not by itself mean that
    // nothing was copied.
    return XJTaskSetResourceStr(to, from->resources);
}

XJTaskPropExt* XJTaskExCreate()
{
    return new XJTaskPropExt{};
}

void XJTaskExInit() {}

void XJTaskExSetNameStr(XJTaskPropExt* task, char const* text)
{
    if (task == nullptr)
        return;
    ReplaceText(task->name, text, false);
}

void XJTaskExSetNoteStr(XJTaskPropExt* task, char const* text)
{
    if (task == nullptr)
        return;
    ReplaceText(task->note, text, false);
}

int* XJTaskExAddLink(XJTaskPropExt* task, int link)
{
    if (task == nullptr)
        return nullptr;
    // A negative count is treated as an empty list.
    int const count = task->linkCount > 0 ? task->linkCount : 0;
    int* links = new int[static_cast<std::size_t>(count) + 1];
    if (count > 0)
        std::memcpy(links, task->links, sizeof(int) * static_cast<std::size_t>(count));
    // With 3 links, the old ones fill 0 to 2, the new one goes to index 3 and the count becomes 4.
    // Array pointers returned by earlier calls are no longer valid.
    links[count] = link;
    delete[] task->links;
    task->links = links;
    task->linkCount = count + 1;
    return links;
}

void XJDestroyLinks(XJTaskPropExt* task)
{
    if (task == nullptr)
        return;
    delete[] task->links;
    task->links = nullptr;
    task->linkCount = 0;
}

char* XJTaskInfoCopyFrom(XJTaskPropExt* to, XJTaskProp const* from)
{
    if (to == nullptr || from == nullptr)
        return nullptr;
    // Only the embedded task changes; name, note, links and place in the tree stay.
    CopyValues(to->task, *from);
    return XJTaskSetResourceStr(&to->task, from->resources);
}

void XJTaskExDestroy(XJTaskPropExt* root)
{
    if (root == nullptr)
        return;
    // Everything below the root is deleted, but the root node itself is only emptied, and its
    // siblings are left alone.
    XJTaskExProcessChild(root->firstChild);
    root->firstChild = nullptr;
    FreeContents(root);
}

double XJTaskCreateDefaultDate()
{
    return 0.0;
}

void XJTaskExProcessChild(XJTaskPropExt* node)
{
    // A stack of chains instead of a call per level: a deep tree from a
    // file must not exhaust the stack.
    std::vector<XJTaskPropExt*> chains;
    if (node != nullptr)
        chains.push_back(node);
    while (!chains.empty()) {
        XJTaskPropExt* current = chains.back();
        chains.pop_back();
        // Both pointers are read before the node is deleted. Each node must be reachable by one
        // path only, or it would be deleted twice. Starting from a node, this also frees the
        // siblings after it, which is how one call clears a whole list of children.
        if (current->nextSibling != nullptr)
            chains.push_back(current->nextSibling);
        if (current->firstChild != nullptr)
            chains.push_back(current->firstChild);
        FreeContents(current);
        delete current;
    }
}

void XJTaskValidate(XJTaskProp*) {}

void XJTaskInfoCopyTo(XJTaskProp*, XJTaskPropExt const*) {}
