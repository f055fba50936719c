#pragma once
// The order of each menu of the menu bar: its rows, separators and
// submenus, as IDs of the command table. Each row of a menu appears once,
// in the menu its row names.

#include <span>

struct SKQCommandMenu;

namespace kq_menu_layout {
constexpr int kSeparator = 0;
// A submenu begins with -(index + 1) of KQSubmenus() and ends with kEnd.
constexpr int kEnd = -100;
constexpr int SubmenuBegin(int index)
{
    return -(index + 1);
}
constexpr int SubmenuIndex(int entry)
{
    return -entry - 1;
}
}  // namespace kq_menu_layout

// The entries of the menu at the index of KQCommandMenus(); empty for
// another index.
std::span<int const> KQMenuLayout(int menu);
// The submenus' titles.
std::span<SKQCommandMenu const> KQSubmenus();
