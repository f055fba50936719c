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

#include "CKQDocument.h"
#include "DocumentFuzzSupport.h"
#include "FuzzCheck.h"

namespace {

std::string const& WorkFolder()
{
    return fuzz::WorkFolder("project-document-fuzz");
}

using fuzz::Wide;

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

// Every input makes whole documents: see LowerFeatureThreshold.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::LowerFeatureThreshold(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const input = WorkFolder() + "/input.wqp";
    fuzz::WriteInput(input, data, size);
    ReadThenSave(input, &CKQDocument::DoImportWQProject);
    ReadThenSave(input, &CKQDocument::TryLoadDocumentByKernel);
    return 0;
}
