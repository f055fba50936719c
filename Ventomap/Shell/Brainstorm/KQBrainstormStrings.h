#pragma once
// The texts of brainstorm mode (its strip, toolbar, start sheet and
// countdown), registered by name at start-up.

#include <string>

class IQKStringManager;

enum class EBrainstormString {
    Ideas,
    EnterNewIdeasHere,
    TimeIsUp,
    EnterTheme,
    ToolbarFullScreen,
    HintFullScreen,
    ToolbarFinish,
    HintFinish,
    ToolbarInfoView,
    Theme,
    Timer,
    SheetTitle,
    Minutes,
    Seconds,
    InvalidTime,
    InvalidTimeDetail,
    Count,
};

void RegisterBrainstormStrings(IQKStringManager& strings);
const wchar_t* BrainstormString(EBrainstormString text);
