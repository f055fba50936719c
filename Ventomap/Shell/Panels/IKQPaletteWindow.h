#pragma once
// The window of one shared palette as the palettes' bookkeeping drives it:
// whether it is on screen, showing it over the main window and closing it.

class IKQPaletteWindow {
public:
    virtual ~IKQPaletteWindow() = default;
    virtual bool IsOnScreen() const = 0;
    virtual void ShowOnScreen() = 0;
    virtual void CloseWindow() = 0;
};
