#pragma once
// The companion scripts' hooks (the user's, then the data folder's), one
// host for the whole process: the dialogs of the application's factory
// and the export sheet both run them, and the factory's dialogs outlive
// any window.

#include "ScriptHost.h"

platform::desktop::ScriptHost& KQCompanionScripts();
