/*
 * Reads the whole file into memory, decodes it, splits it into lines and passes a record reader
 * over them to the importer. A null kernel or a file that cannot be read gives no value, before
 * the importer is made.
 */
#include "KQTextOutlineImport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CKQOutlineImport.h"
#include "CKQTextOutlineReader.h"
#include "FileSystemPath.h"
#include "KQTextOutlineDecoder.h"

namespace {

// A folder opens as a stream and reads as nothing: only a regular file is
// an outline.
std::optional<std::string> ReadWholeFile(std::wstring const& path)
{
    std::optional<std::string> const name = platform::filesystem::ToFileSystem(path);
    std::error_code error;
    // With the error code argument a missing path answers false instead of throwing.
    if (!name || !std::filesystem::is_regular_file(*name, error))
        return std::nullopt;
    std::ifstream in(*name, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, not of in, so it still reads as an empty string.
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace

std::optional<std::vector<IKJProject*>> KQImportTextOutline(IQKKernel* kernel, std::wstring const& path,
                                                           int outlineType)
{
    if (kernel == nullptr)
        return std::nullopt;
    std::optional<std::string> const bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    CKQTextOutlineReader reader(KQTextOutlineDecoder::Lines(KQTextOutlineDecoder::Decode(*bytes)), outlineType);
    return CKQOutlineImport(kernel).Import(reader);
}
