#pragma once

// Runs work on a thread whose stack holds only 256 KB. Chains read from a
// file can be as deep as they like, so a walk that recursed once per level
// would overflow this stack long before the chain's bottom; the tests of
// such walks run them here.

#include <functional>

#include <gtest/gtest.h>
#include <pthread.h>

inline void RunOnSmallStack(std::function<void()> work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto const run = [](void* pWork) -> void* {
        (*static_cast<std::function<void()>*>(pWork))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
