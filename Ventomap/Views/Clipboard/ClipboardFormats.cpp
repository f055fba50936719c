/*
 * Hands each format's number from the shared registry to its global. The globals stay 0, the
 * registry's value for no format, until registration has run.
 */
#include "ClipboardFormats.h"

#include "CQKClpBrdFormatManager.h"

unsigned cbdf_id_CBF_KQ_CLIPART = 0;
unsigned cbdf_id_CBF_KQ_QSYMBOL = 0;
unsigned cbdf_id_CBF_KQ_BRANCH = 0;
unsigned cbdf_id_QK_UNICODE_STRING = 0;
unsigned cbdf_id_QK_IMAGE = 0;
unsigned cbdf_id_QK_RTF_TEXT = 0;

void RegisterClipboardFormats()
{
    // A function-local static is initialised once, and a concurrent caller waits for it, so a
    // second call cannot register duplicates under new numbers.
    static bool const registered = [] {
        CQKClpBrdFormatManager& registry = CQKClpBrdFormatManager::GetInstance();
        cbdf_id_CBF_KQ_CLIPART = registry.RegisterFormat(L"CBF_KQ_CLIPART");
        cbdf_id_CBF_KQ_QSYMBOL = registry.RegisterFormat(L"CBF_KQ_QSYMBOL");
        cbdf_id_CBF_KQ_BRANCH = registry.RegisterFormat(L"CBF_KQ_BRANCH");
        cbdf_id_QK_UNICODE_STRING = registry.RegisterFormat(kQKUnicodeStringFormat);
        cbdf_id_QK_IMAGE = registry.RegisterFormat(kQKImageFormat);
        cbdf_id_QK_RTF_TEXT = registry.RegisterFormat(kQKRtfTextFormat);
        return true;
    }();
    (void)registered;
}
