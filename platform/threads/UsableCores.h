#pragma once
// The cores this process may run on. A process held to a few of the
// machine's (a container, a pinned job) would otherwise start helper
// threads that only take turns with its main thread.

namespace platform::threads {

unsigned UsableCores();

}  // namespace platform::threads
