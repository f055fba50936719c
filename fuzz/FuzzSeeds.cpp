// Writes the seeds of every fuzz target with our own writers, so the
// fuzzers start from what real documents, clipboards and preferences hold.
// Usage: FuzzSeeds FOLDER (one sub-folder per target).

#include "KernelFuzzSupport.h"
#include "StandInKernel.h"

#include "CQKAppProperty.h"
#include "CQKVariant.h"
#include "CQKXMLArch.h"
#include "FrameworkClassRecords.h"
#include "GY_COLOR.h"
#include "RTTIObject.h"
#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"
#include "TextEncoding.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using fuzz::Bytes;
using platform::text::TextEncoding;

// One target's sub-folder under the root. The constructor makes it, so a seed function can write
// at once, and each Write overload ends in the one that takes plain bytes.
class SeedFolder {
public:
    SeedFolder(std::filesystem::path const& root, char const* target) : m_folder(root / target)
    {
        // Missing parents are made too, and a folder left by an earlier run is no error.
        std::filesystem::create_directories(m_folder);
    }

    void Write(std::string const& name, Bytes const& bytes) const
    {
        // Binary mode keeps the stream from translating newline bytes on platforms that do so; a
        // seed of the same name is replaced.
        std::ofstream out(m_folder / name, std::ios::binary);
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(std::string const& name, std::string const& bytes) const { Write(name, Bytes(bytes.begin(), bytes.end())); }
    // The bytes after a selector byte (or bytes) that the target reads first.
    void Write(std::string const& name, Bytes prefix, Bytes const& bytes) const
    {
        // The prefix is taken by value, so it can grow into the whole seed: {1} and the bytes 5 6
        // become 1 5 6.
        prefix.insert(prefix.end(), bytes.begin(), bytes.end());
        Write(name, prefix);
    }

private:
    std::filesystem::path m_folder;
};

// Fills two targets' folders from the same sample kernel: whole documents through Save and
// clipboard data through Copy. The crafted seeds are made by setting a recognisable number,
// writing the kernel and then patching that number in the bytes.
void KernelSeeds(std::filesystem::path const& root)
{
    fuzz::RichKernel rich;
    SeedFolder load(root, "KJKernelLoadFuzz");
    load.Write("document", rich.kernel.Save());
    load.Write("empty-document", fuzz::Kernel().Save());

    using R = fuzz::RichKernel;
    SeedFolder paste(root, "KJKernelPasteFuzz");
    paste.Write("phase", rich.kernel.Copy({R::ItemID(rich.phase)}));
    paste.Write("linked-tasks", rich.kernel.Copy({R::ItemID(rich.first), R::ItemID(rich.last), R::ItemID(rich.milestone)}));
    paste.Write("mirror-host", rich.kernel.Copy({R::ItemID(rich.mirrorHost)}));

    // Crafted: a worker whose standard cost is not a number, in a document
    // and on the clipboard (its cost would spread to every task), and a
    // copied task whose base start lies far beyond the calendar's days.
    double const marker = 1234.5;
    // A kernel of its own, so the marker cost stays out of the ordinary seeds above.
    fuzz::RichKernel costly;
    costly.kernel.Edit([&] { costly.worker->SetStdCost(marker); });
    // Replaced changes only the first run it finds and returns the bytes as they were when there
    // is none. The marker must therefore be a number that nothing written before the cost holds,
    // or another field would be patched.
    Bytes const nan = fuzz::Written(std::numeric_limits<double>::quiet_NaN());
    load.Write("worker-cost-not-a-number", fuzz::Replaced(costly.kernel.Save(), fuzz::Written(marker), nan));
    paste.Write("worker-cost-not-a-number",
                fuzz::Replaced(costly.kernel.Copy({R::ItemID(costly.last)}), fuzz::Written(marker), nan));
    double const lateStart = 45292.3125;
    // The same patching as for the cost: an ordinary start is set and written first, then its
    // bytes are exchanged for those of 1e300.
    fuzz::RichKernel late;
    late.kernel.Edit([&] { late.last->SetBaseStartDate(lateStart); });
    paste.Write("start-beyond-the-calendar", fuzz::Replaced(late.kernel.Copy({R::ItemID(late.last)}),
                                                            fuzz::Written(lateStart), fuzz::Written(1e300)));
}

void ObjectStreamSeeds(std::filesystem::path const& root)
{
    standin::Kernel kernel;
    standin::Task* parent = kernel.NewTask(1);
    standin::Task* child = kernel.NewTask(2);
    child->parent = parent;
    child->owner = kernel.Tasks();
    // The parent is also listed among its own children, so the stream holds a cycle that a reader
    // has to survive.
    parent->children = {child, parent};
    standin::Link* link = kernel.NewLink(parent, child);
    standin::TaskManager* tasks = kernel.Tasks();
    tasks->favourites = {parent, child};
    tasks->taskToLink = {{parent, link}};
    // The same pair twice, to have a repeated key with a repeated value in the stream.
    tasks->taskToLinks = {{child, link}, {child, link}};
    // One of the keys is negative.
    tasks->byKey = {{3, parent}, {-1, child}};

    SeedFolder seeds(root, "ObjectStreamFuzz");
    seeds.Write("document", {0}, fuzz::Store([&](CQKArch& a) { kernel.objects.Serialize(&a); }));
    // Only the two tasks are named for the copy; the link between them is not asked for.
    seeds.Write("copy", {1}, fuzz::Store([&](CQKArch& a) {
        kernel.objects.Copy(&a, {static_cast<int>(parent->GetID()), static_cast<int>(child->GetID())});
    }));
}

void ArchiveValueSeeds(std::filesystem::path const& root)
{
    // The first byte of each seed numbers the kind of value that follows, from 0 for variants up
    // to 13 for blocks. These numbers have to stay in step with the target.
    SeedFolder seeds(root, "ArchiveValueFuzz");
    seeds.Write("variants", {0}, fuzz::Store([](CQKArch& a) {
        CQKVariant v;
        // Written before any value is set, so the stream begins with a variant in its initial
        // state. The same object is then reused, and the order of the calls is the order in the
        // stream.
        v.Serialize(a);
        v.SetValue(static_cast<unsigned char>(7));
        v.Serialize(a);
        // The cast picks the overload for long; the plain 42 further down goes in as an int.
        v.SetValue(static_cast<long>(-5));
        v.Serialize(a);
        v.SetValue(1.5f);
        v.Serialize(a);
        v.SetValue(L"Text");
        v.Serialize(a);
        v.SetValue(42);
        v.Serialize(a);
        v.SetValue(2.25);
        v.Serialize(a);
        v.SetValue(true);
        v.Serialize(a);
        unsigned char const blob[] = {1, 2, 3};
        v.SetValue(blob, sizeof blob);
        v.Serialize(a);
    }));
    seeds.Write("point", {1}, fuzz::Store([](CQKArch& a) { TQKPoint<double>(1.5, -2.0).Serialize(a); }));
    seeds.Write("size", {2}, fuzz::Store([](CQKArch& a) { TQKSize<double>(3.0, 4.0).Serialize(a); }));
    seeds.Write("rect", {3}, fuzz::Store([](CQKArch& a) { TQKRect<double>(1, 2, 3, 4).Serialize(a); }));
    seeds.Write("colours", {4}, fuzz::Store([](CQKArch& a) {
        GY_COLOR colour;
        colour.Serialize(a);
        colour.SetColorARGB(GY_ARGB{128, 10, 20, 30});
        colour.Serialize(a);
        colour.SetColorCMYK(GY_CMYK{1, 2, 3, 4});
        colour.Serialize(a);
        colour.SetValue(0x123456);
        colour.Serialize(a);
    }));
    // An ordinary text followed by an empty one, as in the narrow texts below.
    seeds.Write("wide-texts", {5}, fuzz::Store([](CQKArch& a) { a << std::wstring(L"Topic \u00e9") << std::wstring(); }));
    seeds.Write("texts", {6}, fuzz::Store([](CQKArch& a) { a << std::string("Topic") << std::string(); }));
    seeds.Write("class-name", {7}, fuzz::Store([](CQKArch& a) { class_CQKArch.Save(a); }));
    seeds.Write("booleans", {8}, fuzz::Store([](CQKArch& a) { a << true << false; }));
    // Zero, a negative number and the largest 32-bit signed value; the next seed ends with the
    // largest unsigned one.
    seeds.Write("integers", {9}, fuzz::Store([](CQKArch& a) { a << 0 << -7 << 2147483647; }));
    seeds.Write("unsigned", {10}, fuzz::Store([](CQKArch& a) { a << 0u << 4294967295u; }));
    seeds.Write("doubles", {11}, fuzz::Store([](CQKArch& a) { a << 0.0 << -2.5 << 1e300; }));
    seeds.Write("zone-numbers", {12}, fuzz::Store([](CQKArch& a) {
        // 0.0 and -0.0 compare equal but differ in the sign bit, so both are written.
        for (double number : {0.0, -0.0, 1.5, -2.25, 1e300, 100.0, 40.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0})
            a << number;
    }));
    // 13 + 14 * 2 is 41, which divided by 14 leaves 13, the next kind after 12, with a quotient of
    // 2.
    seeds.Write("blocks", {13 + 14 * 2}, fuzz::Store([](CQKArch& a) {
        // Block 1 encloses two blocks that share the number 2. Each BeginBlock has its EndBlock,
        // and CloseBlockInfo comes only after the outermost block has ended.
        a.BeginBlock(1);
        a.BeginBlock(2);
        a << 7;
        a.EndBlock();
        a.BeginBlock(2);
        a << 8;
        a.EndBlock();
        a.EndBlock();
        a.CloseBlockInfo();
    }));
}

void XMLSeeds(std::filesystem::path const& root)
{
    // Declared ahead of the archive and therefore destroyed after it.
    CXMLParserInterfacePTR parser;
    CQKXMLArch archive;
    CQKXMLNode* rootNode = archive.GetRootNode();
    rootNode->SetName(L"Document");
    rootNode->AddAttribute(L"version", L"2");
    CQKXMLNode* topic = rootNode->AddNode(L"Topic");
    // The ampersand and angle brackets cannot stand as they are in XML text, so the seed holds
    // escaped characters beside a non-ASCII letter.
    topic->SetText(L"A & B <\u00e9>");
    topic->AddNode(L"Empty");
    rootNode->AddNode(L"Note")->SetText(L"\"quoted\" 'text'");
    SeedFolder seeds(root, "XMLArchFuzz");
    seeds.Write("document", archive.ToXMLString());
    // Written by hand, because a document type with its own entity is not something the tree built
    // above contains.
    seeds.Write("entities", std::string("<?xml version='1.0'?><!DOCTYPE d [<!ENTITY e 'text'>]><d>&e;&amp;</d>"));
}

void AppPropertySeeds(std::filesystem::path const& root)
{
    CXMLParserInterfacePTR parser;
    CQKAppProperty store(aptApplication, std::string_view());
    QKAppPropertyKey const top = store.OpenRootKey();
    // QKLong{3} fixes the type of the stored value; the other values are a text, a double and raw
    // bytes.
    store.WriteValue(top, L"Count", QKLong{3});
    store.WriteValue(top, L"Name", std::wstring(L"Map \u00e9"));
    store.WriteValue(top, L"Scale", 1.25);
    // The data begins with a zero byte, so its length has to be passed along.
    unsigned char const bytes[] = {0, 1, 2, 250};
    store.WriteValue(top, L"Data", bytes, sizeof bytes);
    // Keys are nested two deep below the root key, and the innermost one stays empty.
    QKAppPropertyKey const sub = store.CreateKey(top, L"Autosaved files");
    store.WriteValue(sub, L"key-1", std::wstring(L"/tmp/a"));
    store.CreateKey(sub, L"Nested");
    SeedFolder seeds(root, "AppPropertyFuzz");
    seeds.Write("preferences", store.ToXMLString());
}

void TextSeeds(std::filesystem::path const& root)
{
    SeedFolder seeds(root, "TextEncodingFuzz");
    // The last character lies beyond U+FFFF and takes two UTF-16 units, so the text has more units
    // than characters.
    std::u16string const text = u"Topic \u00ca\u00e9 \u4e2d\u6587 \u3042 \U0001F600";
    // Selector indexes of the target's table: UTF-8, UTF-16LE, BIG5-HKSCS,
    // Shift_JIS X0213, ISO-2022-JP.
    struct Seed {
        std::uint8_t index;
        platform::text::EncodingNumber number;
        char const* name;
    };
    // The index is a position in the target's own table, so reordering that table means changing
    // these numbers as well.
    for (Seed const& seed : {Seed{8, TextEncoding::kUTF8, "utf8"}, Seed{10, TextEncoding::kUTF16LE, "utf16le"},
                             Seed{14, 0x0A06, "big5-hkscs"}, Seed{17, 0x0628, "shift-jisx0213"},
                             Seed{21, 0x0820, "iso-2022-jp"}}) {
        auto const encoded = TextEncoding::Encode(text, seed.number, '?');
        // An encoding that gives no result is passed over with both of its seeds, and the run
        // still ends with 0.
        if (!encoded)
            continue;
        seeds.Write(seed.name, Bytes{seed.index, 255}, Bytes(encoded->bytes.begin(), encoded->bytes.end()));
        // The second prefix byte is 0 here instead of 255, and the input is the same two bytes for
        // each encoding. Read as UTF-16LE they are U+00CA; as UTF-8 they are a lead byte without
        // its continuation.
        seeds.Write(std::string(seed.name) + "-limit", Bytes{seed.index, 0}, Bytes{0xCA, 0x00});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The class records are registered once, before any of the seed functions builds or writes an
    // object.
    RegisterFrameworkClassRecords();
    std::filesystem::path const root = argv[1];
    KernelSeeds(root);
    ObjectStreamSeeds(root);
    ArchiveValueSeeds(root);
    XMLSeeds(root);
    AppPropertySeeds(root);
    TextSeeds(root);
    return 0;
}
