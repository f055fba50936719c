// The MindManager reader over outside bytes. The first byte picks what the
// rest is read as: its low bit the zip container (written to a file of the
// run and imported with a document limit of 1 MB, so a zip bomb stops at
// the limit) or the container's Document.xml (through both passes); its
// next bits whether the test schema's handler fails in a pass or throws.
// Both readings also run with the reader's own schema, which builds the
// records. Whatever the bytes: the result is 0 or 1, nothing is written
// beside the container, every message line fits its 256 bytes and ends its
// line, two passes ran exactly when the first succeeded, and the records
// form trees (each topic once, under its parent, at its depth unless a
// floating or callout default set it) whose relationships end at topics of
// the map and whose pictures lie in the import's own folder.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "CMMan5Tags.h"
#include "CMMan5XmlSerializer.h"
#include "FuzzCheck.h"
#include "MM5EventSchema.h"
#include "MM5Import.h"
#include "MM5PictureStore.h"
#include "VORERecords.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFuzzDocumentLimit = 1 << 20;
constexpr std::size_t kLineSize = 256;

class ReaderRunFolder {
public:
    ReaderRunFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "ForeignMapReaderFuzz.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_path = pattern;
    }
    ~ReaderRunFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path const& Path() const { return m_path; }

private:
    fs::path m_path;
};

fs::path const& ReaderFolder()
{
    static ReaderRunFolder const folder;
    return folder.Path();
}

void CheckLines(std::string const& lines)
{
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t const end = lines.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos);
        FUZZ_CHECK(end + 2 - start <= kLineSize);
        start = end + 2;
    }
}

bool InPictureFolder(std::string const& path)
{
    if (path.empty())
        return true;
    std::string const folder = MM5PictureStore::CurrentFolder();
    return !folder.empty() && fs::path(path).parent_path() == fs::path(folder) && fs::is_regular_file(path);
}

// The records the schema built: trees without a topic met twice, parents
// as the lists say, relationships that end at topics of the map.
void CheckRecords(VORE_CENTRAL_TOPIC const& root)
{
    std::unordered_set<VORE_TOPIC const*> seen;
    std::vector<VORE_TOPIC const*> pending{&root};
    for (VORE_TOPIC const* floating : root.m_arFloatingTopics)
        pending.push_back(floating);
    FUZZ_CHECK(root.m_arFreeTopics.empty());
    while (!pending.empty()) {
        VORE_TOPIC const* topic = pending.back();
        pending.pop_back();
        FUZZ_CHECK(topic != nullptr && seen.insert(topic).second);
        FUZZ_CHECK(InPictureFolder(topic->m_sImagePath) && InPictureFolder(topic->m_Shape.m_sImagePath));
        for (VORE_TOPIC const* child : topic->m_arChildren) {
            FUZZ_CHECK(child != nullptr && child->m_pParent == topic);
            if (!child->m_bFloating && !child->m_bCallout)
                FUZZ_CHECK(child->m_nLevel == topic->m_nLevel + 1);
            pending.push_back(child);
        }
    }
    std::vector<VORE_TOPIC const*> all(seen.begin(), seen.end());
    for (VORE_TOPIC const* topic : all)
        for (VORE_RELATION const& relation : topic->m_arRelations)
            FUZZ_CHECK(relation.m_pTarget != nullptr && seen.count(relation.m_pTarget) == 1);
}

void Configure(MM5EventSchema& schema, unsigned char selector)
{
    schema.failInPass = static_cast<int>((selector >> 1) % 3) - 1;
    schema.throwOnStart = (selector & 0x08) != 0;
}

void ImportContainer(std::string_view bytes, unsigned char selector)
{
    fs::path const container = ReaderFolder() / "map.mmap";
    {
        std::ofstream out(container, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    MM5EventSchema schema;
    Configure(schema, selector);
    VORE_CENTRAL_TOPIC root;
    int const result = ImportMindManagerDocument(container.c_str(), &root, schema, kFuzzDocumentLimit);
    FUZZ_CHECK(result == 0 || result == 1);
    if (result == 1)
        FUZZ_CHECK(schema.passes.size() == 2 && schema.IsMapRead());
    CMMan5Tags tags;
    VORE_CENTRAL_TOPIC other;
    int const tagged = ImportMindManagerDocument(container.c_str(), &other, tags, kFuzzDocumentLimit);
    FUZZ_CHECK(tagged == 0 || tagged == 1);
    CheckRecords(other);
    for (auto const& item : fs::directory_iterator(ReaderFolder()))
        FUZZ_CHECK(item.path() == container);
}

void ReadDocument(std::string_view xml, unsigned char selector)
{
    MM5EventSchema schema;
    Configure(schema, selector);
    if (!schema.Initialize())
        std::abort();
    CMMan5XmlSerializer serializer;
    VORE_CENTRAL_TOPIC root;
    bool const loaded = serializer.LoadDocument(xml, "Document.xml", &schema, &root);
    CheckLines(serializer.GetErrors());
    CheckLines(serializer.GetWarnings());
    FUZZ_CHECK(!schema.passes.empty() && schema.passes.size() <= 2);
    if (loaded)
        FUZZ_CHECK(schema.passes.size() == 2 && serializer.GetErrors().empty());
    if (schema.passes.size() == 2)
        FUZZ_CHECK(schema.GetArch() == nullptr);

    CMMan5Tags tags;
    if (!tags.Initialize())
        std::abort();
    CMMan5XmlSerializer second;
    VORE_CENTRAL_TOPIC other;
    second.LoadDocument(xml, "Document.xml", &tags, &other);
    CheckLines(second.GetErrors());
    CheckLines(second.GetWarnings());
    CheckRecords(other);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    unsigned char const selector = data[0];
    std::string_view const rest(reinterpret_cast<char const*>(data) + 1, size - 1);
    if ((selector & 1) == 0)
        ImportContainer(rest, selector);
    else
        ReadDocument(rest, selector);
    return 0;
}
