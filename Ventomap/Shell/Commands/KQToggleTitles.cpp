/*
 * Gives commands their titles, where some titles depend on what is on screen. A constant table
 * ties each such command to a fact and to two texts, and one shared set of handles translates
 * them. RegisterToggleTitleStrings fills that set; until it has run, look-ups give the table's
 * English. KQCommandTitle joins this table with the general command table.
 */
#include "KQToggleTitles.h"

#include <algorithm>
#include <map>
#include <string>

#include "IQKStringManager.h"
#include "KQStringHandles.h"
#include "KQCommandTable.h"

namespace kq_toggle_titles {

namespace c = kq_command;
using F = EKQFact;

// The first text of a row is for the state being on, and so names the opposite action: with
// ToolbarVisible set the item reads Hide Toolbar. Swapping the pairs would make the item promise
// what is already so.
constexpr SKQToggleTitle kToggles[] = {
    {c::kViewShowToolbar, F::ToolbarVisible, "MKQ_MAIN_MENU_VIEW_HIDE_TOOLBAR", L"Hide Toolbar",
     "MKQ_MAIN_MENU_VIEW_SHOW_TOOLBAR", L"Show Toolbar"},
    {c::kViewPageNavigator, F::PageNavigatorVisible, "MKQ_MAIN_MENU_VIEW_HIDE_PAGENAVIGATOR", L"Hide Page Navigator",
     "MKQ_MAIN_MENU_VIEW_SHOW_PAGENAVIGATOR", L"Show Page Navigator"},
    {c::kViewShowClipart, F::ClipartShown, "MKQ_MAIN_MENU_VIEW_HIDE_CLIPART", L"Hide Clipart",
     "MKQ_MAIN_MENU_VIEW_SHOW_CLIPART", L"Show Clipart"},
    {c::kViewMapOrOutline, F::OutlineShown, "MKQ_MAIN_MENU_VIEW_MAPONLY", L"Map Only", "MKQ_MAIN_MENU_VIEW_OUTLINEONLY",
     L"Outline Only"},
    {c::kViewShowNote, F::NotesVisible, "MKQ_MAIN_MENU_VIEW_HIDE_NOTES", L"Hide Note", "MKQ_MAIN_MENU_VIEW_SHOW_NOTES",
     L"Show Note"},
    {c::kToolsShowInspector, F::InspectorVisible, "MKQ_MAIN_MENU_TOOLS_HIDE_INSPECTOR", L"Hide Inspector",
     "MKQ_MAIN_MENU_TOOLS_SHOW_INSPECTOR", L"Show Inspector"},
    {c::kToolsShowTools, F::ToolsVisible, "MKQ_MAIN_MENU_TOOLS_HIDE_TOOLS", L"Hide Tools",
     "MKQ_MAIN_MENU_TOOLS_SHOW_TOOLS", L"Show Tools"},
    {c::kFormatShowFonts, F::FontPanelVisible, "MKQ_MAIN_MENU_FORMAT_HIDE_FONTS", L"Hide Fonts", "MKQ_MAIN_MENU_FORMAT_SHOW_FONTS",
     L"Show Fonts"},
};

// Built on the first call and shared by registration and look-up, so it doesn't depend on the
// order in which static objects are constructed.
KQStringHandles& Handles()
{
    static KQStringHandles handles;
    return handles;
}

}  // namespace kq_toggle_titles

std::span<SKQToggleTitle const> KQToggleTitles()
{
    return kq_toggle_titles::kToggles;
}

SKQToggleTitle const* FindKQToggleTitle(int id)
{
    // Zero marks a separator in the menu lists, so it is never looked up as a command.
    if (id == 0)
        return nullptr;
    auto const& toggles = kq_toggle_titles::kToggles;
    auto const found = std::find_if(std::begin(toggles), std::end(toggles),
                                    [id](SKQToggleTitle const& toggle) { return toggle.id == id; });
    // The pointer leads into the static table and stays valid; a command without a toggle is an
    // ordinary result.
    return found != std::end(toggles) ? &*found : nullptr;
}

void RegisterToggleTitleStrings(IQKStringManager& strings)
{
    for (SKQToggleTitle const& toggle : kq_toggle_titles::kToggles) {
        // Both texts are registered at once because the state can change later, when only look-ups
        // happen.
        kq_toggle_titles::Handles().Register(strings, toggle.whenOnKey, toggle.whenOn);
        kq_toggle_titles::Handles().Register(strings, toggle.whenOffKey, toggle.whenOff);
    }
}

wchar_t const* KQToggleTitleText(SKQToggleTitle const& toggle, bool on)
{
    return on ? kq_toggle_titles::Handles().Translated(toggle.whenOnKey, toggle.whenOn)
              : kq_toggle_titles::Handles().Translated(toggle.whenOffKey, toggle.whenOff);
}

wchar_t const* KQCommandTitle(int id, SKQCommandFacts const& facts)
{
    // The toggle is tried first, so its changing text wins over a label the same ID has in the
    // command table. An ID found in neither gives an empty string, not null.
    if (SKQToggleTitle const* toggle = FindKQToggleTitle(id))
        return KQToggleTitleText(*toggle, facts.Has(toggle->state));
    SKQCommand const* command = FindKQCommand(id);
    return command != nullptr ? CommandLabel(*command) : L"";
}
