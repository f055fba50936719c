#pragma once
// The option data the export wizard fills, where the exporters read them:
// the application's outline and web options (dialogs 13, 14, 6, 7) and the
// data of dialogs 4, 21 and 22 of its dialog factory (null for a dialog
// that is not registered).

#include "KQExportWizard.h"

class CKQApplication;

KQExportWizard::OptionData ExportWizardOptionData(CKQApplication& application);
