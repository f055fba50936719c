#pragma once
// The iPod dialogs of the application's dialog factory, registered at
// start-up: 21 keeps the map pictures' options (and their synchronisation
// folder in the preferences), 22 sends the outlines through the script
// host, telling the user through the alert what stops it.

#include "IPodStrings.h"

class CQKDialogFactory;
namespace platform::desktop {
class ScriptHost;
}

// The host and whatever the alert reaches outlive the factory's
// controllers.
void RegisterIPodDialogs(CQKDialogFactory& dialogs, platform::desktop::ScriptHost& scripts, KQIPodAlert alert);
