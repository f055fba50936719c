// ventomap-thumbnailer -s SIZE INPUT OUTPUT: a map's preview for the file
// manager. A hostile file must end the command, never hang it or let it
// take the machine: it caps its own memory and processor time.

#include <sys/resource.h>

#include "KQThumbnailer.h"

namespace {

[[maybe_unused]] constexpr rlim_t kAddressSpace = rlim_t(512) << 20;  // not under the sanitizers
constexpr rlim_t kProcessorSeconds = 10;

void Cap(int resource, rlim_t limit)
{
    rlimit current{};
    if (getrlimit(resource, &current) == 0 && (current.rlim_max == RLIM_INFINITY || current.rlim_max > limit)) {
        current.rlim_cur = limit;
        current.rlim_max = limit;
        setrlimit(resource, &current);
    }
}

}  // namespace

// The sanitizers reserve far more address space than the cap allows.
#if defined(__SANITIZE_ADDRESS__)
#define VENTOMAP_THUMBNAILER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENTOMAP_THUMBNAILER_SANITIZED 1
#endif
#endif

int main(int argc, char** argv)
{
#ifndef VENTOMAP_THUMBNAILER_SANITIZED
    Cap(RLIMIT_AS, kAddressSpace);
#endif
    Cap(RLIMIT_CPU, kProcessorSeconds);
    return KQThumbnailer::Run(argc, argv);
}
