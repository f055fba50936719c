/*
 * Hands out the installed service or a static default, so callers get a usable reference even
 * before anything is installed.
 */
#include "IQKDActiveZoneService.h"

namespace {

CQKDDefaultActiveZoneService g_defaultService;
IQKDActiveZoneService* g_service = nullptr;

}  // namespace

IQKDActiveZoneService& IQKDActiveZoneService::Instance()
{
    return g_service != nullptr ? *g_service : g_defaultService;
}

void IQKDActiveZoneService::SetInstance(IQKDActiveZoneService* service)
{
    g_service = service;
}

QKULong CQKDDefaultActiveZoneService::GetResizeCursor(unsigned sideBits) const
{
    bool const horizontal = (sideBits & (kSideLeft | kSideRight)) != 0;
    bool const vertical = (sideBits & (kSideTop | kSideBottom)) != 0;
    // Left alone (1) gives 2; left with top (5) gives 3, as does no side at all.
    return horizontal && !vertical ? 2 : 3;
}
