#pragma once
// The texts of the application's dialog windows (start-up, restore),
// registered by name at start-up.

class IQKStringManager;

enum class EDialogString {
    StartupGettingStarted,
    StartupNewMap,
    StartupFromTemplate,
    StartupOpen,
    StartupLastEdited,
    StartupOutline,
    StartupBrainstorming,
    StartupDontShow,
    StartupWelcome,
    RestoreTitle,
    RestoreMessage,
    RestoreButton,
    DeleteButton,
    CloseButton,
    HelpButton,
    Count,
};

void RegisterDialogStrings(IQKStringManager& strings);
const wchar_t* DialogString(EDialogString text);
