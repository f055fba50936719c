// Reads the input as a whole native map document, through the document
// object's own loader (every item, the links rebased, the pages given their
// views). Whatever reads is saved and read again: that must succeed and
// give the same pages and title.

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
    return fuzz::WorkFolder("map-document-fuzz");
}

using fuzz::Wide;

std::unique_ptr<CKQDocument> Read(std::string const& path, int& result)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    int newer = 0;
    result = document->DoLoadDocument(Wide(path), newer);
    FUZZ_CHECK(result == 0 || newer == 0);
    FUZZ_CHECK(!document->IsModified() && !document->CanUndo());
    return document;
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
    std::string const input = WorkFolder() + "/input.wqzv";
    fuzz::WriteInput(input, data, size);
    int result = 0;
    auto first = Read(input, result);
    if (result != 1)
        return 0;
    std::string const saved = WorkFolder() + "/saved.wqzv";
    FUZZ_CHECK(first->DoSaveDocument(Wide(saved), L"") == 0);
    auto second = Read(saved, result);
    FUZZ_CHECK(result == 1);
    FUZZ_CHECK(second->GetPageCount() == first->GetPageCount());
    FUZZ_CHECK(second->GetDocumentTitle() == first->GetDocumentTitle());
    return 0;
}
