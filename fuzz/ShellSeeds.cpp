// Writes the seeds of FormatItemFuzz, TranslationTableFuzz and
// DocumentFormatFuzz with our own writers: ShellSeeds <folder> makes
// <folder>/FormatItemFuzz, <folder>/TranslationTableFuzz and
// <folder>/DocumentFormatFuzz.

#include "CQKArch.h"
#include "CQKStringManager.h"
#include "CQKXMLArch.h"
#include "CVJFormatManager.h"
#include "FormatManagerStrings.h"
#include "IQKMemoryFile.h"
#include "KQDocumentFormats.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Takes a pointer and a length instead of a string, so zero bytes inside archive data are kept. An
// existing file is replaced, and the temporary stream closes at the end of the statement. The
// folder must exist already, which main sees to before each writer runs.
void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size)
{
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void WriteFormatItems(const std::filesystem::path& folder)
{
    // Declared outside the loop and filled before the first manager is built, because every
    // manager is constructed on this one string table and it must outlive them.
    CQKStringManager strings;
    RegisterFormatManagerStrings(strings);
    struct Settings {
        EVJCostPlaceFormat placement;
        int digits;
        const wchar_t* symbol;
    };
    // Each row has a different placement; the digits run from 0 to 15 and the symbols from empty
    // to three letters, one of them outside ASCII.
    const Settings settings[] = {
        {eVJCostPlaceRightSpace, 2, L"$"}, {eVJCostPlaceLeft, 0, L"\u20AC"},
        {eVJCostPlaceLeftSpace, 4, L"CHF"}, {eVJCostPlaceRight, 15, L""},
    };
    int number = 0;
    for (const Settings& s : settings) {
        CVJFormatManager manager(strings);
        manager.SetCostFormat(s.placement);
        manager.SetCurrencyDigits(s.digits);
        manager.SetCurrencySymbol(s.symbol);
        // A fresh archive for each row keeps every file to one manager's bytes. Its buffer is
        // written out before the archive leaves scope at the end of the pass.
        CQKArch archive(nullptr, 0, CQKArch::smStore);
        manager.Serialize(&archive);
        IQKMemoryFile* memory = archive.GetMemoryFile();
        WriteFile(folder / ("item" + std::to_string(++number)), memory->GetBuffer(), memory->GetLength());
    }
}

void WriteTables(const std::filesystem::path& folder)
{
    CQKXMLArch table;
    CQKXMLNode* root = table.GetRootNode();
    root->SetName(L"Strings");
    // STRID_000006 comes twice with different texts, so a reader meets a repeated id, and one text
    // holds characters that XML must escape.
    const std::pair<const wchar_t*, const wchar_t*> entries[] = {
        {L"STRID_000006", L"Keine Pfeile"}, {L"MKQ_MAIN_MENU_REVERT", L"Zur\u00FCcksetzen & <mehr>"},
        {L"Animals", L"Tiere"}, {L"STRID_000006", L"zweiter"},
    };
    for (const auto& [id, text] : entries) {
        CQKXMLNode* entry = root->AddNode(L"String");
        entry->AddAttribute(L"id", id);
        entry->SetText(text);
    }
    const std::string bytes = table.ToXMLString();
    WriteFile(folder / "table1.xml", bytes.data(), bytes.size());
}

// The heads a file under the planner's extension may start with: a native
// document's (type, version, item count) and another file's.
void WriteFileHeads(const std::filesystem::path& folder)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    // The casts fix the width of all three values at that of QKULong, and their order is the
    // layout of the head. The count of 0 means that no items need follow.
    archive << static_cast<QKULong>(kNativeFileType) << static_cast<QKULong>(11) << static_cast<QKULong>(0);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    WriteFile(folder / "native-head", memory->GetBuffer(), memory->GetLength());
    const char planner[] = "KJPR\x01\x00\x00\x00";
    // The array has 9 bytes with its closing zero, so 8 are written. strlen would stop at the
    // first zero byte and give 5.
    WriteFile(folder / "planner-head", planner, sizeof planner - 1);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: ShellSeeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Also creates the folder itself if needed. Each subfolder has to be made before its writer,
    // since opening a file does not create directories.
    std::filesystem::create_directories(folder / "FormatItemFuzz");
    std::filesystem::create_directories(folder / "TranslationTableFuzz");
    WriteFormatItems(folder / "FormatItemFuzz");
    WriteTables(folder / "TranslationTableFuzz");
    std::filesystem::create_directories(folder / "DocumentFormatFuzz");
    WriteFileHeads(folder / "DocumentFormatFuzz");
    return 0;
}
