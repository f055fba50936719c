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

#include <unistd.h>

#include "CKQDocument.h"
#include "FileSystemPath.h"
#include "FuzzCheck.h"

namespace {

// A private folder for the input and the saved copy, made once per run.
std::string const& WorkFolder()
{
    static std::string const folder = [] {
        char pattern[] = "/tmp/map-document-fuzzXXXXXX";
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

// Every input makes whole documents (kernels, a draw kernel, the default
// preset's styles), which touch some ten thousand features before the
// input's bytes count. libFuzzer's entropic schedule holds a feature rare
// until it has been seen 255 times and looks each feature an input touches
// up in that list, so the first few hundred inputs ran at one or two a
// second. At 16 the features every input touches leave the list after 16
// inputs. A threshold given on the command line comes later and wins.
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
    std::string const input = WorkFolder() + "/input.wqzv";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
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
