#pragma once
// A presentation file read back as other programs read it: Info-ZIP's
// unzip tests the archive; the parts are unpacked and each XML part parsed
// by libxml2; the content types and every relationship are checked; a
// slide's picture is decoded from its PNG. LibreOffice converts the file
// to PDF, which poppler's tools count and render.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CZIPCompression.h"
#include "FileBytes.h"
#include "GYBMContext.h"
#include "GYPngCodec.h"

namespace deckform_package {

namespace fs = std::filesystem;

struct XmlFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlFree>;

// Null when the part is not well-formed XML.
inline XmlDocument ParseXml(fs::path const& part)
{
    std::string const bytes = ReadFile(part);
    return XmlDocument(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

inline std::string Attribute(xmlNode* node, char const* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<xmlChar const*>(name));
    std::string text = value != nullptr ? reinterpret_cast<char const*>(value) : "";
    xmlFree(value);
    return text;
}

inline void CollectElements(xmlNode* node, std::string const& name, std::vector<xmlNode*>& found)
{
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (name == reinterpret_cast<char const*>(node->name))
            found.push_back(node);
        CollectElements(node->children, name, found);
    }
}

// The elements of that local name anywhere in the document, in document
// order.
inline std::vector<xmlNode*> Elements(xmlDoc* document, std::string const& name)
{
    std::vector<xmlNode*> found;
    CollectElements(xmlDocGetRootElement(document), name, found);
    return found;
}

inline std::string ElementText(xmlDoc* document, std::string const& name)
{
    std::vector<xmlNode*> const found = Elements(document, name);
    if (found.empty())
        return {};
    xmlChar* content = xmlNodeGetContent(found.front());
    std::string text = content != nullptr ? reinterpret_cast<char const*>(content) : "";
    xmlFree(content);
    return text;
}

// A relationship's target resolved against its source part's folder.
inline std::string Resolved(std::string const& relationshipsPart, std::string const& target)
{
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    // "x/_rels/y.xml.rels" belongs to "x/y.xml".
    fs::path const source = fs::path(relationshipsPart).parent_path().parent_path();
    return (source / target).lexically_normal().generic_string();
}

// The unpacked package: its parts by name, relative to the folder.
class Package {
public:
    // Checks the file as a whole; the failures as test failures.
    Package(fs::path const& file, fs::path const& folder) : m_folder(folder)
    {
        std::string const command = "unzip -tq '" + file.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "unzip -t";
        std::vector<fs::path> written;
        EXPECT_EQ(CZIPCompression().ExtractArchive(file, folder, &written), EZipResult::Ok);
        for (fs::path const& part : written)
            m_parts.insert(part.lexically_relative(folder).generic_string());
        CheckParts();
    }

    std::set<std::string> const& Parts() const { return m_parts; }
    XmlDocument Xml(std::string const& part) const { return ParseXml(m_folder / part); }
    int SlideCount() const
    {
        XmlDocument const presentation = Xml("ppt/presentation.xml");
        return presentation ? static_cast<int>(Elements(presentation.get(), "sldId").size()) : -1;
    }
    // Slide n's picture (from 1), through the slide's relationships; null
    // when it cannot be had.
    std::unique_ptr<GYBMContext> SlidePicture(int n) const
    {
        std::string const rels = "ppt/slides/_rels/slide" + std::to_string(n) + ".xml.rels";
        XmlDocument const document = Xml(rels);
        if (!document)
            return nullptr;
        for (xmlNode* relationship : Elements(document.get(), "Relationship")) {
            if (Attribute(relationship, "Type").find("/image") == std::string::npos)
                continue;
            std::string const png = ReadFile(m_folder / Resolved(rels, Attribute(relationship, "Target")));
            auto picture = std::make_unique<GYBMContext>();
            if (!picture->Adopt(GYPngCodec::Decode(reinterpret_cast<unsigned char const*>(png.data()), png.size())))
                return nullptr;
            return picture;
        }
        return nullptr;
    }

private:
    void CheckParts() const
    {
        ASSERT_TRUE(m_parts.count("[Content_Types].xml"));
        XmlDocument const types = Xml("[Content_Types].xml");
        ASSERT_TRUE(types);
        std::set<std::string> defaults;
        std::set<std::string> overrides;
        for (xmlNode* node : Elements(types.get(), "Default"))
            defaults.insert(Attribute(node, "Extension"));
        for (xmlNode* node : Elements(types.get(), "Override"))
            overrides.insert(Attribute(node, "PartName"));
        for (std::string const& part : m_parts) {
            if (part == "[Content_Types].xml")
                continue;
            // As packages name it: "_rels/.rels" has the extension "rels".
            std::size_t const dot = part.rfind('.');
            std::string const extension = dot == std::string::npos ? std::string() : part.substr(dot + 1);
            EXPECT_TRUE(overrides.count("/" + part) || defaults.count(extension)) << part << " has no type";
            if (extension != "png") {
                EXPECT_TRUE(Xml(part)) << part << " is not well-formed XML";
            }
            if (extension == "rels")
                CheckRelationships(part);
        }
        for (std::string const& name : overrides)
            EXPECT_TRUE(m_parts.count(name.substr(1))) << name << " is typed but missing";
    }
    void CheckRelationships(std::string const& part) const
    {
        XmlDocument const document = Xml(part);
        if (!document)
            return;
        std::set<std::string> ids;
        for (xmlNode* relationship : Elements(document.get(), "Relationship")) {
            EXPECT_TRUE(ids.insert(Attribute(relationship, "Id")).second) << part << ": a repeated ID";
            std::string const target = Resolved(part, Attribute(relationship, "Target"));
            EXPECT_TRUE(m_parts.count(target)) << part << " leads to the missing " << target;
        }
    }

    fs::path m_folder;
    std::set<std::string> m_parts;
};

// The file converted by LibreOffice, with a profile of its own so that
// runs at once do not meet; the PDF's path, or nothing.
inline std::optional<fs::path> ConvertToPdf(fs::path const& file, fs::path const& folder)
{
    std::string const command = "soffice -env:UserInstallation=file://" + (folder / "profile").string() +
                                " --headless --convert-to pdf --outdir '" + folder.string() + "' '" +
                                file.string() + "' > /dev/null 2>&1";
    fs::path const pdf = folder / file.filename().replace_extension(".pdf");
    if (std::system(command.c_str()) != 0 || !fs::exists(pdf))
        return std::nullopt;
    return pdf;
}

// The page count pdfinfo reports; -1 when it cannot.
inline int PdfPageCount(fs::path const& pdf, fs::path const& folder)
{
    fs::path const info = folder / "pdfinfo.txt";
    std::string const command = "pdfinfo '" + pdf.string() + "' > '" + info.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return -1;
    std::string const text = ReadFile(info);
    std::size_t const at = text.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

// Page n of the PDF rendered by pdftoppm at the width in pixels.
inline std::unique_ptr<GYBMContext> PdfPage(fs::path const& pdf, int n, int width, fs::path const& folder)
{
    fs::path const base = folder / ("page" + std::to_string(n));
    std::string const command = "pdftoppm -png -singlefile -f " + std::to_string(n) + " -l " + std::to_string(n) +
                                " -scale-to-x " + std::to_string(width) + " -scale-to-y -1 '" + pdf.string() +
                                "' '" + base.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return nullptr;
    std::string const png = ReadFile(base.string() + ".png");
    auto picture = std::make_unique<GYBMContext>();
    if (!picture->Adopt(GYPngCodec::Decode(reinterpret_cast<unsigned char const*>(png.data()), png.size())))
        return nullptr;
    return picture;
}

struct Rgb {
    int red, green, blue;
};
inline Rgb PixelAt(GYBMContext const& bitmap, int x, int y)
{
    cairo_surface_flush(bitmap.GetSurface());
    unsigned char const* p = bitmap.GetImagePixels() + y * bitmap.GetBytesPerRow() + x * 4;
    return {p[2], p[1], p[0]};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 6)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

}  // namespace deckform_package
