#pragma once
// Our writer of foreign-map fixtures: documents of the foreign map format's
// XML (root "ap:Map" in a namespace of our own) packed as the container's
// "Document.xml" entry of a zip archive, with room for other entries, and
// the few byte surgeries the tests and fuzz seeds need (a wrong checksum,
// a cut archive).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CZIPCompression.h"
#include "CZQKMemoryFile.h"

namespace mind_map_archive {

inline std::string Document(std::string_view body, std::string_view root = "ap:Map")
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    xml += root;
    xml += " xmlns:ap=\"urn:ventomap:fixture:map\">";
    xml += body;
    xml += "</";
    xml += root;
    xml += ">\n";
    return xml;
}

inline CZipEntry Entry(std::wstring name, std::string bytes)
{
    CZipEntry entry;
    entry.name = std::move(name);
    entry.bytes = std::move(bytes);
    entry.modified = 1588748890;
    return entry;
}

// A map whose one text expands, entity within entity, to `levels` powers
// of ten copies of "lol": what the parser must refuse before it grows.
inline std::string Laughs(int levels)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE ap:Map [\n<!ENTITY l0 \"lol\">\n";
    for (int level = 1; level <= levels; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int n = 0; n < 10; ++n)
            xml += "&l" + std::to_string(level - 1) + ";";
        xml += "\">\n";
    }
    xml += "]>\n<ap:Map><ap:OneTopic>&l" + std::to_string(levels) + ";</ap:OneTopic></ap:Map>\n";
    return xml;
}

// The archive's bytes: the XML under `entryName`, after any other entries.
inline std::string Archive(std::string xml, std::wstring entryName = L"Document.xml",
                           std::vector<CZipEntry> others = {})
{
    others.push_back(Entry(std::move(entryName), std::move(xml)));
    CZQKMemoryFile memory(CZIPCompression::InitialMemoryCapacity(others));
    if (CZIPCompression().CreateArchive(memory, others) != EZipResult::Ok)
        throw std::runtime_error("the fixture archive could not be made");
    return std::string(memory.Written());
}

// Flips the stored checksum of every entry (local headers and the central
// directory), so an entry inflates whole and then fails its check.
inline std::string WithWrongChecksums(std::string archive)
{
    auto flip = [&](std::string_view signature, std::size_t crcOffset) {
        for (std::size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4))
            if (at + crcOffset < archive.size())
                archive[at + crcOffset] = static_cast<char>(archive[at + crcOffset] ^ 0x5A);
    };
    flip(std::string_view("PK\x03\x04", 4), 14);
    flip(std::string_view("PK\x01\x02", 4), 16);
    return archive;
}

}  // namespace mind_map_archive
