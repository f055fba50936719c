/*
 * Counts the cores in the calling thread's affinity mask, falling back to hardware_concurrency,
 * which may return 0.
 */
#include "UsableCores.h"

#include <thread>

#include <sched.h>

namespace platform::threads {

unsigned UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
    return std::thread::hardware_concurrency();
}

}  // namespace platform::threads
