// The golden documents are our writer's output, byte for byte; each opens.
// VENTOMAP_WRITE_GOLDEN=1 writes them anew after a deliberate change of
// the writer.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "CPlenvarDoc.h"
#include "GoldenDocuments.h"

namespace {

// The directory is a macro fixed at build time, so the test does not depend on the working
// directory if that path is absolute.
std::filesystem::path GoldenPath(std::string const& name)
{
    return std::filesystem::path(LEGACY_DOC_GOLDEN_DIR) / name;
}

// A file that cannot be opened reads as no bytes, so a missing golden document shows up as a
// failed comparison and not as an exception.
legacy_writer::Bytes ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LegacyDocGoldenTest, TheWriterRegeneratesEveryGoldenDocumentByteForByteAndEachOpens)
{
    // Only the presence of the variable counts: setting it to 0 writes the files too.
    bool const write = std::getenv("VENTOMAP_WRITE_GOLDEN") != nullptr;
    for (auto const& golden : legacy_writer::GoldenDocuments()) {
        SCOPED_TRACE(golden.name);
        legacy_writer::Bytes const bytes = legacy_writer::WriteDocument(golden.document);
        std::filesystem::path const path = GoldenPath(golden.name);
        // The stream is a temporary, closed at the end of the statement, so the bytes are on file
        // before they are read back below.
        if (write)
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        EXPECT_EQ(ReadFile(path), bytes);
        CPlenvarDoc document;
        ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
        EXPECT_EQ(document.GetVersion(), golden.document.version);
        EXPECT_EQ(document.GetPageCount(), static_cast<int>(golden.document.pages.size()));
    }
}

}  // namespace
