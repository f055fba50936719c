#pragma once
// The kernel's precondition check: it stays on in every build, because a
// broken precondition in the tree would otherwise corrupt the document.
// The report names the source by its path from the tree's top folder,
// without extension ("Corvanta/VJKernelX/Project/KJAssignment"), so it
// reads the same wherever the tree was built.

#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void KJAssertFailed(char const* szPath, unsigned nLine, char const* szCondition)
{
    std::string_view name(szPath);
    if (const auto top = name.rfind("Corvanta/"); top != std::string_view::npos) name.remove_prefix(top);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && name.find('/', dot) == std::string_view::npos)
        name.remove_suffix(name.size() - dot);
    std::fprintf(stderr, "%.*s:%u: failed assertion `%s'\n", static_cast<int>(name.size()), name.data(), nLine,
                 szCondition);
    std::abort();
}

#define KJ_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : KJAssertFailed(__FILE__, static_cast<unsigned>(__LINE__), #condition))
