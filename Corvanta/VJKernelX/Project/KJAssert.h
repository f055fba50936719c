#pragma once
// The kernel's precondition check: it stays on in every build, because a
// broken precondition in the tree would otherwise corrupt the document.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void KJAssertFailed(char const* szFile, unsigned nLine, char const* szCondition)
{
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", szFile, nLine, szCondition);
    std::abort();
}

#define KJ_ASSERT(szFile, condition) \
    ((condition) ? static_cast<void>(0) : KJAssertFailed(szFile, static_cast<unsigned>(__LINE__), #condition))
