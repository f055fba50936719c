/*
 * Writes a line to the error stream when event delivery gives up; it changes no queue.
 */
#include "QKEventOverrun.h"

#include <iostream>

void QKReportEventOverrun(char const* where, QKLong passes, std::size_t waiting)
{
    std::cerr << where << ": event delivery stopped after " << passes << " passes with " << waiting
              << " events still queued (listeners keep posting in reply); they stay queued\n";
}
