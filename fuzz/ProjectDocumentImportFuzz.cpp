// Reads the input with the two readers of a kernel alone: as a planner's
// project document opened as a map, and as a damaged native map salvaged
// through its kernel. Whatever either reads leaves nothing to undo and an
// unchanged document, is saved as a native map and reads back with the
// same pages.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "CKQDocument.h"
#include "FileSystemPath.h"
#include "FuzzCheck.h"

namespace {

// A private folder for the input and the saved copy, made once per run.
std::string const& WorkFolder()
{
    static std::string const folder = [] {
        char pattern[] = "/tmp/project-document-fuzzXXXXXX";
        char* made = mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        return std::string(made);
    }();
    return folder;
}

std::wstring Wide(std::string const& path)
{
    return *platform::filesystem::FromFileSystem(path);
}

using Reader = int (CKQDocument::*)(std::wstring const&);

void ReadThenSave(std::string const& input, Reader read)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    int const result = ((*document).*read)(Wide(input));
    FUZZ_CHECK(!document->CanUndo());
    if (result != 1)
        return;
    FUZZ_CHECK(!document->IsModified());
    std::string const saved = WorkFolder() + "/saved.wqzv";
    FUZZ_CHECK(document->DoSaveDocument(Wide(saved), L"") == 0);
    auto again = std::make_unique<CKQDocument>();
    again->Initialize();
    int newer = 0;
    FUZZ_CHECK(again->DoLoadDocument(Wide(saved), newer) == 1);
    FUZZ_CHECK(again->GetPageCount() == document->GetPageCount());
}

}  // namespace

// Every input makes whole documents; see MapDocumentLoadFuzz for why the
// feature threshold is lowered.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char threshold[] = "-entropic_feature_frequency_threshold=16";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), threshold);
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const input = WorkFolder() + "/input.wqp";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    ReadThenSave(input, &CKQDocument::DoImportWQProject);
    ReadThenSave(input, &CKQDocument::TryLoadDocumentByKernel);
    return 0;
}
