// Writes the seeds of the MindManager reader's fuzz target with our
// fixture writer: containers (selector 0) holding small maps, a map under
// an entry name of another letter case, a map beside other entries, one
// inflating past the target's document limit, one with wrong checksums and
// one without the document entry; and documents (selector 1) with text,
// entities, misplaced and skipped elements, handler failures and a cut.
// Usage: ForeignMapReaderSeeds FOLDER

#include <filesystem>
#include <string>
#include <vector>

#include "MindMapArchive.h"
#include "SeedFile.h"

namespace {

std::vector<unsigned char> Bytes(std::string const& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using namespace mind_map_archive;
    std::string const topics =
        "<ap:OneTopic><ap:Topic><ap:Text PlainText=\"Plan &amp; more\" F=\"1,2\">text</ap:Text><ap:SubTopics>"
        "<ap:Topic><ap:Notes><ap:Text PlainText=\"n\"/></ap:Notes><ap:Text PlainText=\"Gr\xC3\xBC\xC3\x9F" "e\"/>"
        "</ap:Topic></ap:SubTopics></ap:Topic></ap:OneTopic>";
    std::string const map = Document(topics);
    try {
        fuzz::WriteSeed(folder, "map.mmap", 0, Bytes(Archive(map)));
        fuzz::WriteSeed(folder, "case.mmap", 0, Bytes(Archive(map, L"document.XML")));
        fuzz::WriteSeed(folder, "entries.mmap", 0,
                        Bytes(Archive(map, L"Document.xml", {Entry(L"bin/a.png", "png"), Entry(L"Preview.png", "p")})));
        fuzz::WriteSeed(folder, "large.mmap", 0, Bytes(Archive(Document(topics + std::string(2 << 20, ' ')))));
        fuzz::WriteSeed(folder, "checksum.mmap", 0, Bytes(WithWrongChecksums(Archive(map))));
        fuzz::WriteSeed(folder, "other.mmap", 0, Bytes(Archive(map, L"Other.xml")));
        fuzz::WriteSeed(folder, "fail.mmap", 2, Bytes(Archive(Document("<ap:Fail/>" + topics))));
    } catch (...) {
        return 1;
    }
    fuzz::WriteSeed(folder, "map.xml", 1, Bytes(map));
    fuzz::WriteSeed(folder, "misplaced.xml", 1,
                    Bytes(Document("<ap:Map><ap:OneTopic/></ap:Map><ap:Topic/><x><ap:OneTopic>t</ap:OneTopic></x>")));
    fuzz::WriteSeed(folder, "skipped.xml", 1, Bytes(Document("<ap:Skip><ap:Skip><a/></ap:Skip></ap:Skip>" + topics)));
    fuzz::WriteSeed(folder, "fail.xml", 5, Bytes(Document("<ap:Fail/>" + topics)));
    fuzz::WriteSeed(folder, "throw.xml", 9, Bytes(Document("<ap:Throw/>" + topics)));
    fuzz::WriteSeed(folder, "entities.xml", 1,
                    Bytes("<?xml version=\"1.0\"?><!DOCTYPE ap:Map [<!ENTITY e \"&#x20AC;&amp;\">]>" +
                          Document(topics + "<ap:OneTopic>&e;&e;<![CDATA[<x>]]></ap:OneTopic>").substr(39)));
    fuzz::WriteSeed(folder, "laughs.xml", 1, Bytes(Laughs(9)));
    fuzz::WriteSeed(folder, "cut.xml", 1, Bytes(map.substr(0, map.size() / 2)));
    fuzz::WriteSeed(folder, "other-root.xml", 1, Bytes(Document(topics, "ap:Other")));
    return 0;
}
