/*
 * Turns a test document into bytes and back, and builds the same kind of bytes by hand. Save
 * writes the kernel and the page views through two separate store archives, and Load reads the two
 * parts back to back from one archive inside a single undo group. RecordFields lays out one page
 * record through the Bytes builder without going through an archive, so a test can compare it with
 * saved output or feed it to Load after kernel bytes.
 */
#pragma once
// Saving and loading a page document's kernel and page views the way the
// native document does (the kernel first, then item 420), and the bytes of
// a page record built field by field, for golden comparisons and for
// records our writer never makes.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CKQViewManager.h"
#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "GY_COLOR.h"
#include "IQKMemoryFile.h"
#include "PageDocumentFixture.h"

namespace page_record_test {

// The length is passed explicitly because the archive bytes can contain zeros, which would
// otherwise end the string early.
inline std::string BytesOf(CQKArch& archive)
{
    IQKMemoryFile* memory = archive.GetMemoryFile();
    return std::string(static_cast<char const*>(memory->GetBuffer()), memory->GetLength());
}

// Runs the callable on a store archive that starts with no buffer, then copies out what it wrote.
// The copy is taken while the archive is still alive, since its memory file is reached through it.
template <class Write>
std::string Stored(Write&& write)
{
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    write(archive);
    return BytesOf(archive);
}

struct SavedDocument {
    std::string kernel;
    std::string pages;
    // Kernel first, because Load reads the kernel from the front of the joined bytes.
    std::string All() const { return kernel + pages; }
};

inline SavedDocument Save(page_views_test::PageDocument& doc)
{
    SavedDocument saved;
    saved.kernel = Stored([&](CQKArch& ar) { doc.GetKernel()->GetObjectManager()->Serialize(&ar); });
    saved.pages = Stored([&](CQKArch& ar) { doc.Views().Serialize(ar); });
    return saved;
}

// True when both parts read without error; the pages are completed (and
// the kernel's loading pairs dropped) in the loader's order, item 420 first.
inline bool Load(page_views_test::PageDocument& doc, std::string bytes)
{
    // The archive reads the by-value parameter's own buffer, so bytes must stay unchanged until
    // the function returns.
    CQKArch archive(bytes.data(), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    doc.Undo().BeginGroup(nullptr);
    bool read = doc.GetKernel()->GetObjectManager()->Serialize(&archive);
    // A kernel that fails to read leaves the archive at an unknown position, so the page views are
    // not attempted.
    if (read)
        doc.Views().Serialize(archive);
    // The page views' read gives no result here, so the archive's error flag decides whether they
    // are completed.
    read = read && !archive.HasError();
    if (read)
        doc.Views().AfterSerialize(&archive);
    // Runs on failure too, as does EndGroup, so a failed load still closes the undo group it
    // opened.
    doc.GetKernel()->GetObjectManager()->AfterSerialize(&archive);
    doc.Undo().EndGroup();
    return read;
}

// Little-endian fields, as the archive writes them.
class Bytes {
public:
    Bytes& Int(int value) { return Raw(static_cast<std::int32_t>(value)); }
    Bytes& Double(double value) { return Raw(value); }
    // Appends the bytes as they are, with no length in front; a field that needs a count must have
    // it written first.
    Bytes& Text(std::string const& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    // A count, then both numbers of each pair: {{1, 2}, {3, 4}} becomes 2, 1, 2, 3, 4, which is 20
    // bytes. An empty list is just the count 0.
    Bytes& Pairs(std::vector<std::pair<int, int>> const& pairs)
    {
        Int(static_cast<int>(pairs.size()));
        for (auto const& [a, b] : pairs)
            Int(a).Int(b);
        return *this;
    }
    std::string const& Str() const { return m_bytes; }

private:
    template <class T>
    Bytes& Raw(T value)
    {
        // Copies the value's in-memory bytes, so the field width is sizeof(T): 4 for Int, 8 for
        // Double.
        char buffer[sizeof(T)];
        std::memcpy(buffer, &value, sizeof(T));
        m_bytes.append(buffer, sizeof(T));
        return *this;
    }
    std::string m_bytes;
};

struct AttachedEntry {
    int position;
    double x, y;
    std::vector<int> drawings;
};

struct OwnEntry {
    int position;
    std::vector<int> attributes;
};

// A page record, fields 1 to 16.
struct RecordFields {
    int page = -1;
    std::vector<std::pair<int, int>> topicDrawings;
    std::vector<std::pair<int, int>> relationDrawings;
    std::vector<AttachedEntry> attached;
    std::vector<std::pair<int, int>> rows;
    std::vector<std::pair<int, int>> presetStyles;
    std::vector<std::pair<int, int>> styleOwners;
    std::vector<OwnEntry> own;
    int preset = 0;
    double divider = 0.0;
    int noScroll = 0;
    int backgroundKind = 3;
    std::string backgroundData;
    int loadFlags = 0;
    double zoom = 0.0;
    double scrollX = 0.0, scrollY = 0.0;
    int pageIndex = 0;
    int undoBalance = 0;
    int reserved = 0;

    // Writes the fields strictly in record order; with all defaults that gives 68 bytes. Nothing
    // is checked for consistency, so backgroundData must be supplied to suit backgroundKind.
    std::string Record() const
    {
        Bytes b;
        b.Int(page).Pairs(topicDrawings).Pairs(relationDrawings).Int(static_cast<int>(attached.size()));
        for (AttachedEntry const& entry : attached) {
            b.Int(entry.position).Double(entry.x).Double(entry.y).Int(static_cast<int>(entry.drawings.size()));
            for (int id : entry.drawings)
                b.Int(id);
        }
        b.Pairs(rows).Pairs(presetStyles).Pairs(styleOwners).Int(static_cast<int>(own.size()));
        for (OwnEntry const& entry : own) {
            b.Int(entry.position).Int(static_cast<int>(entry.attributes.size()));
            for (int id : entry.attributes)
                b.Int(id);
        }
        b.Int(preset).Double(divider).Int(noScroll).Int(backgroundKind).Text(backgroundData).Int(loadFlags);
        // Zoom and scroll take space only when their flag is set: loadFlags 2 adds 8 bytes, 4 adds
        // 16, and 6 adds 24. Setting zoom without its flag has no effect on the record.
        if ((loadFlags & 2) != 0)
            b.Double(zoom);
        if ((loadFlags & 4) != 0)
            b.Double(scrollX).Double(scrollY);
        b.Int(pageIndex).Int(undoBalance).Int(reserved);
        return b.Str();
    }
};

inline std::string ColourBytes(GY_COLOR colour)
{
    return Stored([&](CQKArch& ar) { colour.Serialize(ar); });
}

}  // namespace page_record_test
