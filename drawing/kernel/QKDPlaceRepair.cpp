#include "QKDPlaceRepair.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QKDActiveZone.h"
#include "QKDDrawing.h"

constinit thread_local std::size_t CQKDPlaceRepair::t_waiting = 0;

namespace {

// Set once the thread's list is gone: a kernel that outlives it (a static
// one, destroyed after the thread's own objects) forgets nothing.
constinit thread_local bool t_listGone = false;

// A zone that dies while it waits is named in `gone` rather than looked for
// in the list: a document closed with a whole page waiting would otherwise
// search the list once for each of its zones. An address taken again by a
// zone queued later leaves `gone`, so the new zone is placed.
struct WaitingList {
    ~WaitingList() { t_listGone = true; }
    std::vector<CQKDActiveZone*> zones;
    std::unordered_set<CQKDActiveZone const*> gone;
};

WaitingList& TheWaitingList()
{
    static thread_local WaitingList list;
    return list;
}

// How many owning zones stand above each zone, every owner counted once
// however many zones below it wait: a chain a hundred thousand deep whose
// drawings all came back costs one walk up it, not one per drawing. A zone
// whose owners end within a few steps counts them without the table (a
// page's zones stand a few owners deep, and the table's lookups and nodes
// were most of the repair); deeper ones fall back to it, where only
// drawings and the owners met above are remembered: the handles and
// buttons (a dozen a topic) own nothing.
class OwnerDepths {
public:
    std::size_t Of(CQKDActiveZone* zone)
    {
        // Owners read in a loop from a damaged store end at the store's size.
        std::size_t steps = zone->OwnerWalkSteps() + 1;
        if (std::optional<std::size_t> const shallow = ShallowDepth(zone, steps))
            return *shallow;
        m_path.clear();
        std::size_t depth = 0;
        for (CQKDActiveZone* at = zone; at != nullptr && steps > 0; --steps) {
            if (auto known = m_depths.find(at); known != m_depths.end()) {
                depth = known->second + 1;
                break;
            }
            m_path.push_back(at);
            CQKDObject* owner = at->GetOwner();
            at = owner != nullptr ? owner->AsActiveZone() : nullptr;
        }
        bool const keepFirst = zone->AsDrawing() != nullptr;
        for (auto it = m_path.rbegin(); it != m_path.rend(); ++it, ++depth)
            if (keepFirst || *it != zone)
                m_depths.emplace(*it, depth);
        return depth - 1;
    }

private:
    static constexpr std::size_t kShallowSteps = 32;

    // The depth when the chain of owners ends within kShallowSteps zones
    // (and within `steps`, as the walk through the table would count it).
    static std::optional<std::size_t> ShallowDepth(CQKDActiveZone* zone, std::size_t steps)
    {
        std::size_t const most = std::min(steps, kShallowSteps);
        CQKDActiveZone* at = zone;
        for (std::size_t met = 1; met <= most; ++met) {
            CQKDObject* owner = at->GetOwner();
            at = owner != nullptr ? owner->AsActiveZone() : nullptr;
            if (at == nullptr)
                return met - 1;
        }
        return std::nullopt;
    }

    std::unordered_map<CQKDActiveZone const*, std::size_t> m_depths;
    std::vector<CQKDActiveZone*> m_path;
};

// The zones by depth, owners first, in queue order within a depth (a
// counting sort: depths are few and small, the zones many).
std::vector<CQKDActiveZone*> ByDepth(std::vector<CQKDActiveZone*> const& zones)
{
    OwnerDepths depths;
    std::vector<std::size_t> depthOf;
    depthOf.reserve(zones.size());
    std::size_t deepest = 0;
    for (CQKDActiveZone* zone : zones) {
        depthOf.push_back(depths.Of(zone));
        deepest = std::max(deepest, depthOf.back());
    }
    std::vector<std::size_t> starts(deepest + 2, 0);
    for (std::size_t depth : depthOf)
        ++starts[depth + 1];
    for (std::size_t n = 1; n < starts.size(); ++n)
        starts[n] += starts[n - 1];
    std::vector<CQKDActiveZone*> ordered(zones.size());
    for (std::size_t n = 0; n < zones.size(); ++n)
        ordered[starts[depthOf[n]]++] = zones[n];
    return ordered;
}

}  // namespace

void CQKDPlaceRepair::Queue(CQKDActiveZone* zone)
{
    if (t_listGone)
        return;
    WaitingList& waiting = TheWaitingList();
    waiting.zones.push_back(zone);
    if (!waiting.gone.empty())
        waiting.gone.erase(zone);
    t_waiting = 1;
}

void CQKDPlaceRepair::Forget(CQKDActiveZone const* zone)
{
    if (t_listGone)
        return;
    TheWaitingList().gone.insert(zone);
}

void CQKDPlaceRepair::Run()
{
    // Taken first: the walks below read places, which must not run again.
    WaitingList& waiting = TheWaitingList();
    std::vector<CQKDActiveZone*> zones = std::move(waiting.zones);
    std::unordered_set<CQKDActiveZone const*> const gone = std::move(waiting.gone);
    waiting.zones.clear();
    waiting.gone.clear();
    t_waiting = 0;
    if (!gone.empty())
        std::erase_if(zones, [&gone](CQKDActiveZone* zone) { return gone.count(zone) != 0; });
    // A deleted zone keeps the place it had (SetGlobalOriginProp).
    std::erase_if(zones, [](CQKDActiveZone* zone) {
        if (!zone->IsDelete())
            return false;
        zone->LeavePlaceRepair();
        return true;
    });
    if (zones.size() > 1)
        zones = ByDepth(zones);
    // Owners first, so that each tree is walked once, from its top. A walk
    // takes every drawing and zone it places off the list, so a drawing
    // queued below one walked, and the zones its owner's walk placed (most
    // of an undo's zones), are passed by rather than placed again.
    for (CQKDActiveZone* zone : zones) {
        if (!zone->IsPlaceOwed())
            continue;
        if (CQKDDrawing* drawing = zone->AsDrawing()) {
            drawing->SettleGlobalOrigins();
        } else {
            zone->LeavePlaceRepair();
            zone->UpdateGlobalOrigin();
        }
    }
}
