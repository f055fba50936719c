/*
 * Decides by the first letter alone whether to add the http scheme.
 */
#include "KQLinkAddress.h"

std::string KQLinkAddress(const std::string& shown)
{
    if (shown.empty()) return {};
    if (shown.front() == 'h' || shown.front() == 'H') return shown;
    return "http://" + shown;
}
