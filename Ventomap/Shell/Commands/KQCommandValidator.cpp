/*
 * Decides whether a command may run, from its route and a set of facts passed in by the caller. A
 * lookup by ID finds the route, an open sheet refuses routes not marked to keep working under it,
 * and the route's rule then weighs the remaining facts. The table-wide pass repeats this for each
 * row. No state is kept here, so an answer is only as current as its facts.
 */
#include "KQCommandValidator.h"

#include "KQCommandRoutes.h"
#include "KQCommandTable.h"

namespace kq_command_validator {

bool FactsHold(SKQCommandRoute const& route, SKQCommandFacts const& facts)
{
    std::uint64_t const bits = facts.bits.to_ullong();
    // Required 0b011 and forbidden 0b100 accept 0b011 but refuse 0b001 and 0b111; two zero masks
    // accept everything.
    return (bits & route.required) == route.required && (bits & route.forbidden) == 0;
}

bool RuleHolds(SKQCommandRoute const& route, SKQCommandFacts const& facts)
{
    bool const document = facts.Has(EKQFact::Document);
    bool const page = facts.Has(EKQFact::Page);
    bool const window = facts.Has(EKQFact::MapWindow);
    switch (route.rule) {
    case EKQRuleKind::Always:
        return true;
    case EKQRuleKind::Document:
        return document;
    case EKQRuleKind::Page:
        return page && FactsHold(route, facts);
    case EKQRuleKind::PageElseDocument:
        // The masks bind only while a page is there; without one, a document is enough.
        return page ? FactsHold(route, facts) : document;
    case EKQRuleKind::Window:
        return window && FactsHold(route, facts);
    case EKQRuleKind::WindowElseDocument:
        return window ? FactsHold(route, facts) : document;
    case EKQRuleKind::EditorText:
        return document && page && facts.Has(EKQFact::Editor) && FactsHold(route, facts);
    case EKQRuleKind::Facts:
        return FactsHold(route, facts);
    case EKQRuleKind::PageEditorOr:
        return page && (facts.Has(EKQFact::Editor) || FactsHold(route, facts));
    case EKQRuleKind::PageNavigator:
        return window ? !facts.Has(EKQFact::Brainstorm) : document;
    case EKQRuleKind::EditorOrPageRow:
        // An editor on a page enables the command even when its page row is absent or disabled.
        if (page && facts.Has(EKQFact::Editor))
            return true;
        [[fallthrough]];
    case EKQRuleKind::PageRow: {
        SKQCommandFacts::SPageRow const* row = facts.FindPageRow(route.id);
        return page && row != nullptr && row->enabled;
    }
    }
    return false;
}

}  // namespace kq_command_validator

bool IsKQRouteEnabled(SKQCommandRoute const& route, SKQCommandFacts const& facts)
{
    // Tested before the rule, so a sheet stops even an Always route.
    if (facts.Has(EKQFact::Sheet) && !route.keepWithSheet)
        return false;
    return kq_command_validator::RuleHolds(route, facts);
}

bool IsKQCommandEnabled(int id, SKQCommandFacts const& facts)
{
    if (SKQCommandRoute const* route = FindKQCommandRoute(id))
        return IsKQRouteEnabled(*route, facts);
    // A row without a route goes to the application, enabled but for a
    // sheet.
    return FindKQCommand(id) != nullptr && !facts.Has(EKQFact::Sheet);
}

void ValidateKQCommands(SKQCommandFacts const& facts, std::vector<char>& enabled)
{
    std::span<SKQCommand const> const commands = KQCommands();
    // Slot i answers for row i of KQCommands(); earlier contents are overwritten.
    enabled.resize(commands.size());
    for (std::size_t index = 0; index < commands.size(); ++index)
        enabled[index] = IsKQCommandEnabled(commands[index].id, facts) ? 1 : 0;
}

bool KQCanRevert(bool edited, std::wstring_view fileName)
{
    constexpr std::wstring_view kUntitledMarker = L"66579B0B-22C1-4a52-A5E4-E83DF346348D-";
    // The marker disqualifies a name wherever it occurs in it.
    return edited && !fileName.empty() && fileName.find(kUntitledMarker) == std::wstring_view::npos;
}
