#pragma once
// A 10,000-topic document for the exchange benchmarks: an OPML file of
// one page (a central topic, 19 main topics, 20 topics under each and 25
// under each of those, and 100 floating topics), every topic with a note
// and every fifth linking to another topic, and that file opened as a
// document through the document object.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CKQDocument.h"

namespace linked_map_document {

// The central topic, 19 mains, 20 topics each, 25 below each of those:
// 1 + 19 + 380 + 9,500 = 9,900, and 100 floating topics make 10,000.
constexpr int kMains = 19;
constexpr int kSeconds = 20;
constexpr int kThirds = 25;
constexpr int kFloating = 100;
// Every fifth topic links to a topic further on.
constexpr int kLinkEvery = 5;

class OpmlWriter {
public:
    void Open(std::string const& text)
    {
        int const id = ++m_id;
        m_bytes += "<outline text=\"" + text + "\" id=\"" + std::to_string(id) + "\" note=\"A note&#10;about " + text +
                   "\"";
        if (id % kLinkEvery == 0)
            m_bytes += " url=\"Topic: " + std::to_string(id * 7 % 9973 + 1) + "\"";
        m_bytes += ">";
    }
    void Close() { m_bytes += "</outline>\n"; }
    std::string Finish() { return "<?xml version=\"1.0\"?><opml version=\"1.0\"><head/><body>" + m_bytes + "</body></opml>"; }
    int Count() const { return m_id; }

private:
    std::string m_bytes;
    int m_id = 0;
};

inline std::filesystem::path WriteOpml()
{
    OpmlWriter writer;
    writer.Open("Central topic");
    for (int m = 0; m < kMains; ++m) {
        writer.Open("Main topic " + std::to_string(m));
        for (int s = 0; s < kSeconds; ++s) {
            writer.Open("Topic " + std::to_string(m) + "." + std::to_string(s));
            for (int t = 0; t < kThirds; ++t) {
                writer.Open("Subtopic " + std::to_string(t));
                writer.Close();
            }
            writer.Close();
        }
        writer.Close();
    }
    writer.Close();
    for (int f = 0; f < kFloating; ++f) {
        writer.Open("Floating " + std::to_string(f));
        writer.Close();
    }
    std::filesystem::path const path = std::filesystem::temp_directory_path() / "ventomap-bench-in.opml";
    std::ofstream(path, std::ios::binary) << writer.Finish();
    return path;
}

inline std::unique_ptr<CKQDocument> ImportedDocument(std::filesystem::path const& path)
{
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    if (document->DoImportOPML(path.wstring()) == 0)
        return nullptr;
    return document;
}

}  // namespace linked_map_document
