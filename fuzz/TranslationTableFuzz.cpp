// A translation table (WQZVStrings*.xml, ClipartStrings*.xml) from outside
// bytes: it must parse or be refused without trouble, and a table that
// parsed answers every look-up. Seeds: ShellSeeds writes tables with our
// XML writer; our own tables in the data folder serve as well.

#include "CKQTranslationTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKQTranslationTable table;
    const bool loaded = table.LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!loaded && !table.IsEmpty()) std::abort();
    for (const wchar_t* id : {L"STRID_000006", L"MKQ_MAIN_MENU_REVERT", L"", L"Animals"}) {
        if (const std::wstring* text = table.Find(id)) (void)text->size();
    }
    return 0;
}
