// The loader's exported entries, as the application finds them by name.

#include <vector>

#include "LegacyImport.h"

#define LEGACY_DOC_ENTRY extern "C" __attribute__((visibility("default")))

LEGACY_DOC_ENTRY int ImportZV4(char const* utf8Path, std::vector<std::vector<VORE_TOPIC*>*>* pages)
{
    return legacy_import::Import(utf8Path, pages);
}

LEGACY_DOC_ENTRY void ShutdownImportZV4()
{
    legacy_import::Shutdown();
}

// Optional: the application hands the main display's resolution before an
// import; a loader without it would assume 72 dots per inch.
LEGACY_DOC_ENTRY void SetDisplayResolutionZV4(double dpi)
{
    legacy_import::SetDisplayResolution(dpi);
}
