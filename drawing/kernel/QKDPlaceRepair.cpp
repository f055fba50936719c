#include "QKDPlaceRepair.h"

#include <algorithm>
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
// drawings all came back costs one walk up it, not one per drawing.
class OwnerDepths {
public:
    std::size_t Of(CQKDActiveZone* zone)
    {
        m_path.clear();
        std::size_t depth = 0;
        // Owners read in a loop from a damaged store end at the store's size.
        std::size_t steps = zone->OwnerWalkSteps() + 1;
        for (CQKDActiveZone* at = zone; at != nullptr && steps > 0; --steps) {
            if (auto known = m_depths.find(at); known != m_depths.end()) {
                depth = known->second + 1;
                break;
            }
            m_path.push_back(at);
            CQKDObject* owner = at->GetOwner();
            at = owner != nullptr ? owner->AsActiveZone() : nullptr;
        }
        for (auto it = m_path.rbegin(); it != m_path.rend(); ++it)
            m_depths.emplace(*it, depth++);
        return depth - 1;
    }

private:
    std::unordered_map<CQKDActiveZone const*, std::size_t> m_depths;
    std::vector<CQKDActiveZone*> m_path;
};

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
    for (CQKDActiveZone* zone : zones)
        zone->LeavePlaceRepair();
    std::erase_if(zones, [](CQKDActiveZone* zone) { return zone->IsDelete(); });
    if (zones.empty())
        return;
    if (zones.size() == 1) {
        if (CQKDDrawing* drawing = zones.front()->AsDrawing())
            drawing->UpdateGlobalOrigins();
        else
            zones.front()->UpdateGlobalOrigin();
        return;
    }
    // Owners first, so that each tree is walked once, from its top.
    std::vector<std::pair<std::size_t, CQKDActiveZone*>> ordered;
    ordered.reserve(zones.size());
    OwnerDepths depths;
    for (CQKDActiveZone* zone : zones)
        ordered.emplace_back(depths.Of(zone), zone);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
    std::unordered_set<CQKDDrawing const*> placed;
    for (auto const& entry : ordered) {
        CQKDActiveZone* zone = entry.second;
        if (CQKDDrawing* drawing = zone->AsDrawing()) {
            if (placed.count(drawing) == 0)
                drawing->UpdateGlobalOrigins(&placed);
        } else {
            zone->UpdateGlobalOrigin();
        }
    }
}
