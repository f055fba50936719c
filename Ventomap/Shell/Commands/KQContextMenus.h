#pragma once
// The 24 context menus, by menu ID, as rows of the command table: the
// topic kinds (topic 0 to 3, callout 5 to 8, outline row 12 to 15,
// central topic 16 to 19, each with and without a text note and task
// information), a relation 4, a shape 9, a shape attached to a topic 10,
// the page bar 11, free space 20, the text note 21 and the clipart
// browser 22 and 23. The window layer builds the menus from these.

#include <span>

namespace kq_context_menu {
constexpr int kSeparator = 0;
constexpr int kCount = 24;
constexpr int kRelation = 4;
constexpr int kShape = 9;
constexpr int kAttachedShape = 10;
constexpr int kPageBar = 11;
constexpr int kEmpty = 20;
constexpr int kTextNote = 21;
constexpr int kClipartNoTopic = 22;
constexpr int kClipartWithTopic = 23;
}  // namespace kq_context_menu

// The command IDs of the menu, kSeparator between groups; empty for an ID
// outside 0 to 23.
std::span<int const> KQContextMenu(int menuId);
