#pragma once
// The document window's toolbar items, as one table: identifier, label and
// tool tip (string identifiers with their English defaults), the action a
// click runs (a toolkit action name: "app." for the command table's
// commands, "win." for the window's own), and for the items that open a
// menu its entries or the menu it borrows (the Topic Levels submenu, the
// Map Theme submenu). The toolbar is built from it and from the command
// table; which items show, in which order, is KQToolbarConfig's.

#include <span>
#include <string_view>

class IQKStringManager;

// One entry of a pop-up item's menu: the picture's name, the title and the
// action. The picture names the entry when a command chosen elsewhere is
// remembered on the item.
struct SKQToolbarMenuEntry {
    char const* image;
    char const* titleKey;
    wchar_t const* title;
    char const* action;
};

enum class EKQToolbarMenu {
    None,
    Own,
    // The main menu's Topic Levels submenu.
    Levels,
    // The themes of the Map Theme submenu (tags 45000 upward).
    Themes,
};

struct SKQToolbarItem {
    char const* identifier;
    char const* labelKey;
    wchar_t const* label;
    char const* tipKey;
    wchar_t const* tip;
    // Empty: a pop-up item's click repeats its menu's first entry, later
    // the command last chosen.
    char const* action;
    EKQToolbarMenu menu;
    std::span<SKQToolbarMenuEntry const> entries;
    // The picture's resource name without ".png"; none: the identifier's.
    char const* picture = nullptr;
};

namespace kq_toolbar {
// The three kinds of gap the user may place anywhere.
constexpr std::string_view kSeparator = "TBI_Separator";
constexpr std::string_view kSpace = "TBI_Space";
constexpr std::string_view kFlexibleSpace = "TBI_FlexibleSpace";
bool IsGap(std::string_view identifier);
}  // namespace kq_toolbar

// Every item, in the table's order.
std::span<SKQToolbarItem const> KQToolbarItems();
// The item of the identifier, or null (also for the gaps).
SKQToolbarItem const* FindKQToolbarItem(std::string_view identifier);
// The entry of a pop-up item's menu with this picture, or null.
SKQToolbarMenuEntry const* FindKQToolbarEntry(std::string_view identifier, std::string_view image);
// What a fresh window shows.
std::span<std::string_view const> KQToolbarDefaultItems();
// What the Customize sheet offers: the three gaps, then every item.
std::span<std::string_view const> KQToolbarAllowedItems();

// Registers the labels, tips and titles (start-up, before Init).
void RegisterToolbarStrings(IQKStringManager& strings);
wchar_t const* ToolbarText(char const* key, wchar_t const* text);
