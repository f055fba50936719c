#pragma once
// What the Preferences window's controls show, as plain values: the window
// fills its widgets from it and hands it back at every change, so the rules
// of reading them hold without a display.

#include <string>

struct SKQPreferencesControls {
    int startupAction = 0;
    int newDocAction = 0;
    std::wstring templatePath;
    bool useNickName = true;
    std::wstring nickName;
    bool autosaveEnabled = true;
    // As typed; the interval is taken only when it reads as 1 to 120.
    std::wstring autosaveInterval;
    int defaultView = 0;
    int symbolSet = 0;
    // -1 when the list of map styles is empty.
    int mapStyle = -1;
};
