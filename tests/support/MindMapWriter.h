#pragma once
// Our writer of foreign maps for tests, benchmarks and fuzz seeds: the
// elements of the format's "Document.xml" as the reader's schema reads
// them (topics with texts, fonts, notes, icons, pictures, links, tasks,
// boundaries; the style group's defaults; relationships; the document
// group), put together as XML text and packed with their picture entries
// by MindMapArchive.h. Attribute values are escaped; element texts are
// given as XML.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MindMapArchive.h"

namespace mind_map_writer {

inline std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char const c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// <ap:name a="v" ...>inner</ap:name>, or an empty element without inner.
inline std::string Element(std::string_view name, Attributes const& attributes = {}, std::string_view inner = {})
{
    std::string xml = "<";
    xml += name;
    for (auto const& [attribute, value] : attributes)
        xml += " " + attribute + "=\"" + Escaped(value) + "\"";
    if (inner.empty())
        return xml + "/>";
    xml += ">";
    xml += inner;
    xml += "</";
    xml += name;
    xml += ">";
    return xml;
}

struct Topic {
    std::string id;
    std::string text;
    // Further elements of the topic (fonts go inside the text: `fonts`).
    std::string fonts;
    std::string inner;
    std::vector<Topic> subTopics;
    std::vector<Topic> floating;
    bool emptySubTopics = false;
};

inline std::string TopicXml(Topic const& topic)
{
    std::string inner;
    if (!topic.text.empty() || !topic.fonts.empty())
        inner += Element("ap:Text", {{"PlainText", topic.text}}, topic.fonts);
    inner += topic.inner;
    if (!topic.subTopics.empty() || topic.emptySubTopics) {
        std::string list;
        for (Topic const& sub : topic.subTopics)
            list += TopicXml(sub);
        inner += list.empty() ? "<ap:SubTopics></ap:SubTopics>" : Element("ap:SubTopics", {}, list);
    }
    if (!topic.floating.empty()) {
        std::string list;
        for (Topic const& sub : topic.floating)
            list += TopicXml(sub);
        inner += Element("ap:FloatingTopics", {}, list);
    }
    Attributes attributes;
    if (!topic.id.empty())
        attributes.emplace_back("OId", topic.id);
    return inner.empty() ? Element("ap:Topic", attributes) : Element("ap:Topic", attributes, inner);
}

inline std::string Font(Attributes const& attributes)
{
    return Element("ap:Font", attributes);
}

inline std::string FontRange(Attributes const& attributes)
{
    return Element("ap:FontRange", attributes);
}

inline std::string Notes(std::string_view xhtml)
{
    return Element("ap:NotesGroup", {}, Element("ap:NotesXhtmlData", {}, std::string("<html>") + std::string(xhtml) + "</html>"));
}

inline std::string Icons(std::vector<std::string> const& names)
{
    std::string icons;
    for (std::string const& name : names)
        icons += Element("ap:Icon", {{"xsi:type", "ap:StockIcon"}, {"IconType", "urn:icons:" + name}});
    return Element("ap:IconsGroup", {}, Element("ap:Icons", {}, icons));
}

inline std::string Hyperlink(std::string const& url)
{
    return Element("ap:Hyperlink", {{"Url", url}});
}

inline std::string Task(Attributes const& attributes)
{
    return Element("ap:Task", attributes);
}

// A picture kept as the container's entry (`entry`, e.g. "bin/a.png").
inline std::string PictureEntry(std::string const& entry, double width = 40, double height = 30)
{
    return Element("ap:OneImage", {},
                   Element("ap:ImageData", {}, Element("cor:Uri", {}, "mmarch://" + entry)) +
                       Element("ap:ImageSize", {{"Width", std::to_string(width)}, {"Height", std::to_string(height)}}));
}

inline std::string PictureBase64(std::string const& base64)
{
    return Element("ap:OneImage", {}, Element("ap:ImageData", {}, Element("cor:Base64", {}, base64)));
}

inline std::string Color(Attributes const& attributes)
{
    return Element("ap:Color", attributes);
}

inline std::string Boundary(std::string const& id, std::string const& shape, std::string const& inner = {})
{
    return Element("ap:OneBoundary", {},
                   Element("ap:Boundary", {{"OId", id}}, Element("ap:BoundaryShape", {{"BoundaryShape", shape}}) + inner));
}

struct Relationship {
    std::string from;
    std::string to;
    std::string startShape = "urn:NoArrow";
    std::string endShape = "urn:Arrow";
    std::string color;
    std::string dash;
    std::string width;
};

inline std::string ConnectionGroup(int index, std::string const& reference, std::string const& shape)
{
    return Element("ap:ConnectionGroup", {{"Index", std::to_string(index)}},
                   Element("ap:Connection", {}, Element("ap:ObjectReference", {{"OIdRef", reference}})) +
                       Element("ap:ConnectionStyle", {{"ConnectionShape", shape}}));
}

inline std::string RelationshipXml(Relationship const& relation)
{
    std::string inner = ConnectionGroup(0, relation.from, relation.startShape) +
                        ConnectionGroup(1, relation.to, relation.endShape);
    if (!relation.color.empty())
        inner += Color({{"LineColor", relation.color}});
    Attributes line;
    if (!relation.dash.empty())
        line.emplace_back("LineDashStyle", relation.dash);
    if (!relation.width.empty())
        line.emplace_back("LineWidth", relation.width);
    if (!line.empty())
        inner += Element("ap:LineStyle", line);
    return Element("ap:Relationship", {}, inner);
}

inline std::string Relationships(std::vector<Relationship> const& relations)
{
    std::string inner;
    for (Relationship const& relation : relations)
        inner += RelationshipXml(relation);
    return Element("ap:Relationships", {}, inner);
}

// A level group of the style group: the defaults of the topics at `level`.
inline std::string LevelGroup(std::string const& level, std::string const& inner)
{
    return Element("ap:RootSubTopicDefaultsGroup", {{"Level", level}}, inner);
}

inline std::string DefaultText(std::string const& plain, std::string const& font = {})
{
    return Element("ap:DefaultText", {{"PlainText", plain}}, font);
}

inline std::string StyleGroup(std::string const& inner)
{
    return Element("ap:StyleGroup", {}, inner);
}

inline std::string DocumentGroup(std::string const& author, std::string const& email, std::string const& company)
{
    return Element("ap:DocumentGroup", {},
                   Element("ap:Author", {{"UserName", author}, {"UserEmail", email}}) +
                       Element("ap:CreatorCompany", {{"Name", company}}));
}

// The map's document: the style group first, then the topics, the
// relationships and the document group, as the format orders them.
inline std::string Map(Topic const& central, std::string const& style = {}, std::string const& relationships = {},
                       std::string const& information = {})
{
    return mind_map_archive::Document(style + Element("ap:OneTopic", {}, TopicXml(central)) + relationships +
                                      information);
}

// The container: the document and its picture entries.
inline std::string Mmap(std::string const& document, std::vector<std::pair<std::wstring, std::string>> const& entries = {})
{
    std::vector<CZipEntry> others;
    for (auto const& [name, bytes] : entries)
        others.push_back(mind_map_archive::Entry(name, bytes));
    return mind_map_archive::Archive(document, L"Document.xml", std::move(others));
}

}  // namespace mind_map_writer
