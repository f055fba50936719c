/*
 * Turns a menu item's ID into one call on the receivers. The ID is looked up first, then the facts
 * are gathered and the rule checked on them, and only then does the route's road pick the
 * receiver. Theme tags take a shorter path through one shared route. Both entries return false
 * when nothing was handed on, so a missing main window looks to the caller like a disabled
 * command.
 */
#include "KQCommandRouter.h"

#include "IKQCommandReceivers.h"
#include "KQCommandTable.h"
#include "KQCommandValidator.h"

namespace kq_command_router {

// The page view modes the map-or-outline item switches between.
constexpr int kMapOnly = 0;
constexpr int kOutlineOnly = 1;

int Argument(SKQCommandRoute const& route, int id, SKQCommandFacts const& facts)
{
    switch (route.argument) {
    case EKQArgument::None:
        return 0;
    case EKQArgument::Item:
        return id;
    case EKQArgument::Constant:
        return route.constant;
    case EKQArgument::ToolbarHidden:
        // Sends the state wanted, not the present one: a visible toolbar gives 0, a hidden one 1.
        return facts.Has(EKQFact::ToolbarVisible) ? 0 : 1;
    }
    return 0;
}

bool ToWindow(IKQCommandReceivers& receivers, EKQWindowMessage message, int argument)
{
    IKQWindowReceiver* window = receivers.MainWindow();
    if (window == nullptr)
        return false;
    window->ReceiveWindowMessage(message, argument);
    return true;
}

}  // namespace kq_command_router

bool FireKQCommand(IKQCommandReceivers& receivers, int id)
{
    // A row without a route still runs as an application command; an ID in neither table is
    // refused before any facts are gathered.
    SKQCommandRoute const* route = FindKQCommandRoute(id);
    if (route == nullptr && FindKQCommand(id) == nullptr)
        return false;
    SKQCommandFacts const& facts = receivers.GatherFacts();
    if (!IsKQCommandEnabled(id, facts))
        return false;
    if (route == nullptr) {
        receivers.RunApplicationCommand(id);
        return true;
    }
    // Map or Outline offers what its title says, and its title is made
    // from whether the outline shows: decide from that, never from the
    // translated title.
    if (id == kq_command::kViewMapOrOutline)
        return kq_command_router::ToWindow(receivers, EKQWindowMessage::SetViewMode,
                                           facts.Has(EKQFact::OutlineShown) ? kq_command_router::kMapOnly
                                                                            : kq_command_router::kOutlineOnly);
    // The map-or-outline item has returned by now: its route supplied the rule, but its
    // Application road is not taken here.
    switch (route->road) {
    case EKQCommandRoad::Application:
        receivers.RunApplicationCommand(id);
        return true;
    case EKQCommandRoad::Window:
        return kq_command_router::ToWindow(receivers, route->message,
                                           kq_command_router::Argument(*route, id, facts));
    case EKQCommandRoad::Page:
        // RunPageCommand reports nothing back, so the missing window must be caught before the
        // call.
        if (receivers.MainWindow() == nullptr)
            return false;
        receivers.RunPageCommand(id);
        return true;
    case EKQCommandRoad::Text:
        receivers.RunTextCommand(id);
        return true;
    }
    return false;
}

bool FireKQThemeItem(IKQCommandReceivers& receivers, int tag)
{
    if (tag < kq_command::kFirstThemeItem || tag > kq_command::kLastThemeItem)
        return false;
    SKQCommandRoute const& route = KQThemeItemRoute();
    if (!IsKQRouteEnabled(route, receivers.GatherFacts()))
        return false;
    // The tag goes on unchanged; the window subtracts 45000.
    return kq_command_router::ToWindow(receivers, route.message, tag);
}
