#pragma once
// What the window's tool modes show: the toolbar's pressed item, the
// command a pop-up item's click repeats, and the map's cursor.

#include <string_view>

class IKQToolFeedback {
public:
    virtual ~IKQToolFeedback() = default;
    // The toolbar item shown pressed ("TBI_Select", "TBI_Shapes", ...).
    virtual void SelectToolbarItem(std::string_view identifier) = 0;
    // A pop-up item's click repeats the command of the menu entry with
    // this picture from now on.
    virtual void RememberChoice(std::string_view item, std::string_view image) = 0;
    // The map's cursor follows the tool at once.
    virtual void InvalidateCursor() = 0;
};
