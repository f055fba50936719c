/*
 * Gives waits a common clock, CLOCK_MONOTONIC, so that changing the wall clock neither shortens
 * nor stretches a time-out. The deadline is absolute: computed once before a wait loop, it keeps
 * repeated wake-ups from restarting the period.
 */
#include "QKPOSIXDeadline.h"

#include <cerrno>

int QKInitMonotonicCondition(pthread_cond_t* condition)
{
    pthread_condattr_t attributes;
    int result = pthread_condattr_init(&attributes);
    if (result != 0) return result;
    result = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    if (result == 0) result = pthread_cond_init(condition, &attributes);
    pthread_condattr_destroy(&attributes);
    return result;
}

timespec QKDeadlineAfter(QKULong timeout)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    constexpr long kNanosecondsPerSecond = 1000000000L;
    timespec deadline{};
    deadline.tv_sec = now.tv_sec + static_cast<time_t>(timeout / 1000);
    deadline.tv_nsec = now.tv_nsec + static_cast<long>(timeout % 1000) * 1000000L;
    // At 0.5 s past a second, 1700 ms gives 1 s and 1200000000 ns, which becomes 2 s and 200000000
    // ns. Both parts are below a second, so one carry is enough.
    if (deadline.tv_nsec >= kNanosecondsPerSecond) {
        deadline.tv_nsec -= kNanosecondsPerSecond;
        ++deadline.tv_sec;
    }
    return deadline;
}

int QKWaitCondition(pthread_cond_t* condition, pthread_mutex_t* mutex, QKULong timeout, const timespec& deadline)
{
    int result = 0;
    do {
        result = timeout == QK_INFINITE ? pthread_cond_wait(condition, mutex)
                                        : pthread_cond_timedwait(condition, mutex, &deadline);
    } while (result == EINTR);
    return result;
}
