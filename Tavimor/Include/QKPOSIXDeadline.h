#pragma once
// Time-outs of the synchronisation objects: a time-out in milliseconds is
// turned into an absolute deadline once, before waiting, and every wait of
// one operation uses that same deadline. Conditions measure it on the
// monotonic clock, so a change of the wall-clock time neither shortens nor
// stretches a wait.

#include <pthread.h>
#include <time.h>

#include "QKTypes.h"

// A condition variable that waits against the monotonic clock; 0 on success.
int QKInitMonotonicCondition(pthread_cond_t* condition);

// The absolute monotonic time timeout milliseconds from now.
timespec QKDeadlineAfter(QKULong timeout);

// Waits on condition (mutex held) until signalled or, unless timeout is
// QK_INFINITE, until deadline. An interrupted wait resumes with the same
// deadline. 0 when woken, ETIMEDOUT or another error otherwise.
int QKWaitCondition(pthread_cond_t* condition, pthread_mutex_t* mutex, QKULong timeout, const timespec& deadline);
