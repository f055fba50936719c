/*
 * Checks the plain task records: creating them, setting their texts and links, copying them, and
 * freeing whole trees. The records hold raw pointers, so the tests are mainly about ownership:
 * texts are copied in, and the destroy functions free what a record holds but not the record
 * itself. Two deleters wrap that pair of steps. The last test loads the built library and calls
 * the functions by name.
 */
#include "XJTaskProp.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "NumericLocaleTest.h"

namespace {

class TaskRecords : public NumericLocaleTest {};

// Frees what the functions allocated, root included.
struct ExtDeleter {
    void operator()(XJTaskPropExt* root) const
    {
        // The order matters: the contents are reached through the root, and XJTaskExDestroy leaves
        // the root itself for delete.
        XJTaskExDestroy(root);
        delete root;
    }
};
using ExtPointer = std::unique_ptr<XJTaskPropExt, ExtDeleter>;

struct TaskDeleter {
    void operator()(XJTaskProp* task) const
    {
        // Frees the resource text first; after the delete its pointer would be lost.
        XJDestroyResources(task);
        delete task;
    }
};
using TaskPointer = std::unique_ptr<XJTaskProp, TaskDeleter>;

TEST_P(TaskRecords, ResourceTextsAreCopiesAndAnEmptyOneIsKept)
{
    TaskPointer task(XJTaskCreate());
    EXPECT_TRUE(task->hasDuration);
    EXPECT_EQ(task->durationHours, 1.0);
    EXPECT_FALSE(task->hasStart);
    EXPECT_EQ(XJTaskSetResourceStr(nullptr, "x"), nullptr);
    // An empty text is stored and differs from null, which clears the field further down. An empty
    // name, in the next test, becomes null instead.
    char const* empty = XJTaskSetResourceStr(task.get(), "");
    ASSERT_NE(empty, nullptr) << "an empty resource text is stored";
    EXPECT_STREQ(empty, "");
    std::string source = "Ann; Bob";
    EXPECT_STREQ(XJTaskSetResourceStr(task.get(), source.c_str()), "Ann; Bob");
    // Changing the source afterwards shows that the record holds its own copy.
    source[0] = 'X';
    EXPECT_STREQ(task->resources, "Ann; Bob");
    EXPECT_EQ(XJTaskSetResourceStr(task.get(), nullptr), nullptr);
    EXPECT_EQ(task->resources, nullptr);

    TaskPointer copy(XJTaskCreate());
    task->startDate = 39000.5;
    task->hasStart = true;
    XJTaskSetResourceStr(task.get(), "Cy");
    char const* stored = XJTaskCopy(copy.get(), task.get());
    EXPECT_STREQ(stored, "Cy");
    // The two records must not share the text, as each deleter frees its own.
    EXPECT_NE(stored, task->resources);
    EXPECT_TRUE(copy->hasStart);
    EXPECT_EQ(copy->startDate, 39000.5);
}

TEST_P(TaskRecords, NamesNotesAndLinksOfExtendedRecords)
{
    ExtPointer node(XJTaskExCreate());
    XJTaskExInit();
    XJTaskExSetNameStr(node.get(), "");
    EXPECT_EQ(node->name, nullptr) << "an empty name is none";
    XJTaskExSetNameStr(node.get(), "Plan");
    EXPECT_STREQ(node->name, "Plan");
    XJTaskExSetNoteStr(node.get(), "first");
    XJTaskExSetNoteStr(node.get(), nullptr);
    EXPECT_EQ(node->note, nullptr);
    // The numbers are unsorted, so the checks below show that links keep the order in which they
    // were added.
    for (int link : {7, 3, 9})
        XJTaskExAddLink(node.get(), link);
    ASSERT_EQ(node->linkCount, 3);
    EXPECT_EQ(node->links[0], 7);
    EXPECT_EQ(node->links[1], 3);
    EXPECT_EQ(node->links[2], 9);
    // Count and pointer are both cleared, so the deleter finds no links to free a second time.
    XJDestroyLinks(node.get());
    EXPECT_EQ(node->linkCount, 0);
    EXPECT_EQ(node->links, nullptr);

    XJTaskProp from{};
    from.hasFinish = true;
    from.finishDate = 40000.0;
    char resources[] = "Dee";
    // Points at a local array, so this record must not be passed to XJDestroyResources.
    from.resources = resources;
    EXPECT_STREQ(XJTaskInfoCopyFrom(node.get(), &from), "Dee");
    EXPECT_TRUE(node->task.hasFinish);
    XJTaskValidate(&from);
    XJTaskInfoCopyTo(&from, node.get());
    // Copying back leaves the target's own text pointer alone; otherwise this record would end up
    // sharing the node's text.
    EXPECT_EQ(from.resources, resources);
}

// Counts frees through the tree: every node gets a name, so a leak or a
// double free shows under the sanitizers.
XJTaskPropExt* Named(char const* name)
{
    // Gives the node a name, a link and a resource text, so each kind of allocation occurs at each
    // place in the tree.
    XJTaskPropExt* node = XJTaskExCreate();
    XJTaskExSetNameStr(node, name);
    XJTaskExAddLink(node, 1);
    XJTaskSetResourceStr(&node->task, "r");
    return node;
}

TEST_P(TaskRecords, DestroyFreesTheSubtreeAndKeepsTheRoot)
{
    ExtPointer root(Named("root"));
    // Points at the slot to fill next: first the root's firstChild, then the nextSibling of the
    // child just added. With a grandchild under each child this makes seven nodes, the root
    // included.
    XJTaskPropExt** next = &root->firstChild;
    for (int child = 0; child < 3; ++child) {
        *next = Named("child");
        (*next)->firstChild = Named("grandchild");
        next = &(*next)->nextSibling;
    }
    XJTaskExDestroy(root.get());
    EXPECT_EQ(root->firstChild, nullptr);
    EXPECT_EQ(root->name, nullptr);
    EXPECT_EQ(root->linkCount, 0);
    EXPECT_EQ(root->task.resources, nullptr);
    // The root can be used again, and the deleter later frees this name in a second destroy.
    XJTaskExSetNameStr(root.get(), "still usable");
}

TEST_P(TaskRecords, AnyDepthIsFreedWithoutRecursion)
{
    ExtPointer root(XJTaskExCreate());
    XJTaskPropExt* last = root.get();
    // Builds one chain of first children, long enough that a call per level could exhaust the
    // stack.
    for (int level = 0; level < 200000; ++level) {
        last->firstChild = XJTaskExCreate();
        last = last->firstChild;
    }
    XJTaskExDestroy(root.get());
    EXPECT_EQ(root->firstChild, nullptr);
}

TEST_P(TaskRecords, NullRecordsAreNotFollowed)
{
    XJDestroyResources(nullptr);
    EXPECT_EQ(XJTaskCopy(nullptr, nullptr), nullptr);
    XJTaskExSetNameStr(nullptr, "x");
    XJTaskExSetNoteStr(nullptr, "x");
    EXPECT_EQ(XJTaskExAddLink(nullptr, 1), nullptr);
    XJDestroyLinks(nullptr);
    EXPECT_EQ(XJTaskInfoCopyFrom(nullptr, nullptr), nullptr);
    XJTaskExDestroy(nullptr);
    XJTaskExProcessChild(nullptr);
}

TEST_P(TaskRecords, ExportRecordsTakeTheDefaultDate)
{
    XJProjectExportDefaults defaults;
    defaults.text = "x";
    defaults.options[2] = 5;
    XJProjectExportDefaults copy;
    copy = defaults;
    EXPECT_EQ(copy.text, "x");
    EXPECT_EQ(copy.options[2], 5);
    EXPECT_EQ(copy.defaultDate, XJTaskCreateDefaultDate());
    // Unlike the defaults record above, this one starts with date 0 rather than the default date.
    XJProjevtExportParam const parameters;
    EXPECT_EQ(parameters.scale, 1.0);
    EXPECT_EQ(parameters.defaultDate, 0.0);
}

TEST_P(TaskRecords, ThePlainFunctionsResolveByTheirCNamesInTheLibrary)
{
    // RTLD_NOW resolves the library's symbols at load, so a missing one fails here and not at a
    // later call. RTLD_LOCAL keeps its names out of the global lookup.
    void* library = dlopen(LEGACY_DOC_LOADER_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    char const* const names[] = {
        "XJTaskCreate",       "XJTaskSetResourceStr", "XJDestroyResources", "XJTaskCopy",
        "XJTaskExCreate",     "XJTaskExInit",         "XJTaskExSetNameStr", "XJTaskExSetNoteStr",
        "XJTaskExAddLink",    "XJDestroyLinks",       "XJTaskInfoCopyFrom", "XJTaskExDestroy",
        "XJTaskCreateDefaultDate",
    };
    for (char const* name : names)
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // This is a mangled C++ name, which must not be among the library's exported symbols.
    EXPECT_EQ(dlsym(library, "_Z8CutMacPathRK7CString"), nullptr) << "the model stays inside";

    // A plain C name carries no parameter types, so these casts have to be kept in step with the
    // declarations by hand.
    auto const create = reinterpret_cast<XJTaskPropExt* (*)()>(dlsym(library, "XJTaskExCreate"));
    auto const addLink = reinterpret_cast<int* (*)(XJTaskPropExt*, int)>(dlsym(library, "XJTaskExAddLink"));
    auto const destroy = reinterpret_cast<void (*)(XJTaskPropExt*)>(dlsym(library, "XJTaskExDestroy"));
    ASSERT_TRUE(create && addLink && destroy);
    XJTaskPropExt* node = create();
    addLink(node, 4);
    EXPECT_EQ(node->links[0], 4);
    destroy(node);
    // The library allocated the node and the test deletes it, which requires both to use the same
    // allocator.
    delete node;
    // Comes last, because the three function pointers are invalid once the library is unloaded.
    dlclose(library);
}

INSTANTIATE_NUMERIC_LOCALES(TaskRecords);

}  // namespace
