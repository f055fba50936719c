// Stands in for the legacy document loader companion where the
// application's handling of its answers is tested (the real loader has a
// road test of its own). The file at the path names a fixture: "fail" (nothing read), "throw" (the loader throws)
// or "pages N" (N pages, the first untitled, the others "Page k"). The
// loader keeps its records until shut down; the calls are counted for the
// tests.

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VORERecords.h"

namespace {

std::vector<std::unique_ptr<VORE_CENTRAL_TOPIC>> g_roots;
std::vector<std::unique_ptr<std::vector<VORE_TOPIC*>>> g_pages;
int g_imports = 0;
int g_shutdowns = 0;
double g_resolution = 0.0;

}  // namespace

extern "C" int ImportZV4(char const* utf8Path, std::vector<std::vector<VORE_TOPIC*>*>* pages)
{
    ++g_imports;
    std::ifstream in(utf8Path);
    std::string word;
    int count = 0;
    in >> word >> count;
    if (word == "throw")
        throw std::runtime_error("the loader gave up");
    if (word != "pages")
        return 0;
    for (int n = 0; n < count; ++n) {
        auto root = std::make_unique<VORE_CENTRAL_TOPIC>();
        root->m_sText = "Central " + std::to_string(n + 1);
        root->m_sTitle = n == 0 ? "" : "Page " + std::to_string(n + 1);
        root->m_sDocTitle = "Old plan";
        root->m_sAuthor = "Ann";
        root->m_sAuthorEmail = "not@set.org";
        root->m_nAutoNumbering = 1;
        VORE_TOPIC* child = root->AddChild();
        child->m_sText = "Task";
        child->m_Task.m_nMask = VORE_TASK::eDeadline | VORE_TASK::eResources;
        child->m_Task.m_sDeadlineDate = "31.12.2007";
        child->m_Task.m_sResources = "A; B;;A";
        g_pages.push_back(std::make_unique<std::vector<VORE_TOPIC*>>(1, root.get()));
        pages->push_back(g_pages.back().get());
        g_roots.push_back(std::move(root));
    }
    return 1;
}

extern "C" void ShutdownImportZV4()
{
    ++g_shutdowns;
    g_pages.clear();
    g_roots.clear();
}

extern "C" void SetDisplayResolutionZV4(double dpi)
{
    g_resolution = dpi;
}

extern "C" double StandInResolution()
{
    return g_resolution;
}

extern "C" int StandInImports()
{
    return g_imports;
}

extern "C" int StandInShutdowns()
{
    return g_shutdowns;
}
