/*
 * Builds the part names and XML texts of the presentation package as plain strings, without
 * keeping any state. The parts refer to one another by relationship IDs and by file names, so
 * these functions work in pairs: an r:id written by Master, Slide or Presentation must be the one
 * its relationships function gives to the same target. Slide numbers run from 1 and tie a slide,
 * its relationships and its picture together. The texts that list slides take only the count and
 * derive the same names and IDs again from it.
 */
#include "KQDeckParts.h"


#include "DeckformRecords.h"
#include "XmlTextEncoding.h"

namespace kq_deck_parts {

namespace {

constexpr char const* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Begins with a space because it is put directly behind an element name, as in "<p:sld".
constexpr char const* kNamespaces =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
constexpr char const* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The group at the root of each shape tree. It takes shape ID 1, which is why the picture in Slide
// has ID 2.
constexpr char const* kEmptyTree =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
    "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/>"
    "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
// The first slide's ID and the first ID of masters and layouts, as the
// format requires them to begin.
constexpr int kFirstSlideId = 256;
// Relationships of the presentation part: the master, the theme, then the
// slides from rId3.
constexpr int kFirstSlideRelationship = 3;

// An ID counts only within the part that owns the relationships, so rId1 can mean a different
// target in each part.
struct SKQRelationship {
    std::string id;
    std::string type;
    std::string target;
};

// The list has a fixed length at each call; entries whose number is known only at run time come
// ready-made in more and are placed after it. Nothing is escaped here, so the values must not hold
// XML special characters; the callers pass fixed texts and numbers.
std::string Relationships(std::initializer_list<SKQRelationship> list, std::string more = {})
{
    std::string xml = kDeclaration;
    xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (SKQRelationship const& one : list)
        xml += "<Relationship Id=\"" + one.id + "\" Type=\"" + one.type + "\" Target=\"" + one.target + "\"/>";
    return xml + more + "</Relationships>";
}

// For example, "slide" gives the type ending in "/relationships/slide". The core properties type
// lies under another prefix and is therefore written out in RootRelationships.
std::string OfficeType(char const* name)
{
    return std::string(kRelationshipType) + name;
}

// Copies character by character without any encoding, so it is right for ASCII only. That holds
// for the names SlideName makes; titles and authors must go through Escaped.
std::string Narrow(std::wstring const& text)
{
    return std::string(text.begin(), text.end());
}

std::string Escaped(std::wstring const& text)
{
    std::string out;
    xml_text::AppendEscaped(out, text, xml_text::EPlace::Content);
    return out;
}

}  // namespace

// The picture keeps its shape, and the side that does not fill the slide is centred. 1000 x 1000
// is narrower than the slide: the width becomes 6858000 and x becomes (9906000 - 6858000) / 2 =
// 1524000. 2000 x 1000 is wider: the height becomes 4953000 and y becomes 952500. The slide
// constants are long long, so the products do not overflow an int.
SKQPlacement PlacePicture(int width, int height)
{
    SKQPlacement placement;
    // Without a usable size the default placement, the full slide, is returned, and the divisions
    // below never meet a zero.
    if (width <= 0 || height <= 0)
        return placement;
    // Compared as cross products, so the usual 1040 x 720 fills the slide
    // exactly with no rounding.
    if (kSlideWidth * height > kSlideHeight * width) {
        placement.width = kSlideHeight * width / height;
        placement.x = (kSlideWidth - placement.width) / 2;
    } else if (kSlideWidth * height < kSlideHeight * width) {
        placement.height = kSlideWidth * height / width;
        placement.y = (kSlideHeight - placement.height) / 2;
    }
    return placement;
}

// PresentationRelationships spells the same file name in its targets, so a change here must be
// made there too.
std::wstring SlideName(int n)
{
    return L"ppt/slides/slide" + std::to_wstring(n) + L".xml";
}

std::wstring SlideRelationshipsName(int n)
{
    return L"ppt/slides/_rels/slide" + std::to_wstring(n) + L".xml.rels";
}

// SlideRelationships names the same file relative to the slide's folder; both must change
// together.
std::wstring MediaName(int n)
{
    return L"ppt/media/image" + std::to_wstring(n) + L".png";
}

// The entry point of the package, with targets relative to its root. It is written at the start,
// while the three parts it names follow only in CKQDeck::Finish.
std::string RootRelationships()
{
    return Relationships({
        {"rId1", OfficeType("officeDocument"), "ppt/presentation.xml"},
        {"rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
         "docProps/core.xml"},
        {"rId3", OfficeType("extended-properties"), "docProps/app.xml"},
    });
}

// rId1 is the layout in MasterRelationships; the theme is reached through its relationship alone
// and is not named in this XML. The layout ID must differ from the master's 2147483648 in
// Presentation, as the format counts both in one range, so it takes the next number.
std::string Master()
{
    return std::string(kDeclaration) + "<p:sldMaster" + kNamespaces +
           "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg><p:spTree>" +
           kEmptyTree +
           "</p:spTree></p:cSld>"
           "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" accent2=\"accent2\""
           " accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" hlink=\"hlink\""
           " folHlink=\"folHlink\"/>"
           "<p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/></p:sldLayoutIdLst></p:sldMaster>";
}

// Targets are relative to the folder of the master part, hence the leading "../".
std::string MasterRelationships()
{
    return Relationships({
        {"rId1", OfficeType("slideLayout"), "../slideLayouts/slideLayout1.xml"},
        {"rId2", OfficeType("theme"), "../theme/theme1.xml"},
    });
}

std::string Layout()
{
    return std::string(kDeclaration) + "<p:sldLayout" + kNamespaces +
           " type=\"blank\" preserve=\"1\"><p:cSld name=\"Blank\"><p:spTree>" + kEmptyTree +
           "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>";
}

// The layout points back to its master, as the master points to the layout; the format wants both
// directions.
std::string LayoutRelationships()
{
    return Relationships({{"rId1", OfficeType("slideMaster"), "../slideMasters/slideMaster1.xml"}});
}

std::string Theme()
{
    // The least a theme holds: twelve colours, the two fonts, and three of
    // each style list.
    std::string const solid = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    // The width is in EMU: at 12700 to the point, 9525 is 0.75 point.
    std::string const line = "<a:ln w=\"9525\">" + solid + "</a:ln>";
    std::string const effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
    std::string const font = "<a:latin typeface=\"Liberation Sans\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
    return std::string(kDeclaration) +
           "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Ventomap\">"
           "<a:themeElements><a:clrScheme name=\"Ventomap\">"
           "<a:dk1><a:srgbClr val=\"000000\"/></a:dk1><a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1>"
           "<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2><a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
           "<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1><a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2>"
           "<a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3><a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4>"
           "<a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5><a:accent6><a:srgbClr val=\"F79646\"/></a:accent6>"
           "<a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink><a:folHlink><a:srgbClr val=\"800080\"/></a:folHlink>"
           "</a:clrScheme><a:fontScheme name=\"Ventomap\"><a:majorFont>" +
           font + "</a:majorFont><a:minorFont>" + font +
           "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Ventomap\"><a:fillStyleLst>" + solid + solid + solid +
           "</a:fillStyleLst><a:lnStyleLst>" + line + line + line + "</a:lnStyleLst><a:effectStyleLst>" + effect +
           effect + effect + "</a:effectStyleLst><a:bgFillStyleLst>" + solid + solid + solid +
           "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

// The empty fillRect stretches the picture over its whole frame, so its proportions are right only
// because PlacePicture gave the frame the picture's shape. rId2 is the picture in
// SlideRelationships.
std::string Slide(SKQPlacement const& placement)
{
    return std::string(kDeclaration) + "<p:sld" + kNamespaces + "><p:cSld><p:spTree>" + kEmptyTree +
           "<p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"Map\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/>"
           "</p:cNvPicPr><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"rId2\"/><a:stretch><a:fillRect/>"
           "</a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"" +
           std::to_string(placement.x) + "\" y=\"" + std::to_string(placement.y) + "\"/><a:ext cx=\"" +
           std::to_string(placement.width) + "\" cy=\"" + std::to_string(placement.height) +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>"
           "</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>";
}

// Each slide uses the one layout and its own picture; slide 3 points to ../media/image3.png.
std::string SlideRelationships(int n)
{
    return Relationships({
        {"rId1", OfficeType("slideLayout"), "../slideLayouts/slideLayout1.xml"},
        {"rId2", OfficeType("image"), "../media/image" + std::to_string(n) + ".png"},
    });
}

// Relationship parts and PNG files are covered by their extension. The xml extension gives only a
// general type, so each other XML part needs an override of its own; a new kind of part must be
// added here as well.
std::string ContentTypes(int slides)
{
    std::string const main = "application/vnd.openxmlformats-officedocument.";
    // A legal name for a variable: override is special only in member function declarations. The
    // slash is added because part names here are absolute within the package, while the zip names
    // have none.
    auto const override = [](std::string const& part, std::string const& type) {
        return "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
    };
    std::string xml = std::string(kDeclaration) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/"
                      "vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Default Extension=\"png\" ContentType=\"image/png\"/>";
    xml += override("ppt/presentation.xml", main + "presentationml.presentation.main+xml");
    xml += override("ppt/slideMasters/slideMaster1.xml", main + "presentationml.slideMaster+xml");
    xml += override("ppt/slideLayouts/slideLayout1.xml", main + "presentationml.slideLayout+xml");
    xml += override("ppt/theme/theme1.xml", main + "theme+xml");
    xml += override("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    xml += override("docProps/app.xml", main + "extended-properties+xml");
    for (int n = 1; n <= slides; ++n)
        xml += override(Narrow(SlideName(n)), main + "presentationml.slide+xml");
    return xml + "</Types>";
}

// Two slides give ID 256 with rId3 and ID 257 with rId4. The order of these entries is the order
// in which the slides are shown.
std::string Presentation(int slides)
{
    std::string xml = std::string(kDeclaration) + "<p:presentation" + kNamespaces +
                      "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>";
    // Without slides the whole list element is left out.
    if (slides > 0) {
        xml += "<p:sldIdLst>";
        for (int n = 0; n < slides; ++n)
            xml += "<p:sldId id=\"" + std::to_string(kFirstSlideId + n) + "\" r:id=\"rId" +
                   std::to_string(kFirstSlideRelationship + n) + "\"/>";
        xml += "</p:sldIdLst>";
    }
    // The slide size uses the constants PlacePicture fits to, so placements and slide cannot drift
    // apart. The format requires a notes size even though no notes are written.
    return xml + "<p:sldSz cx=\"" + std::to_string(kSlideWidth) + "\" cy=\"" + std::to_string(kSlideHeight) +
           "\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/></p:presentation>";
}

std::string PresentationRelationships(int slides)
{
    std::string more;
    // Counts from 1 for the file names, where Presentation counts from 0, hence the - 1: slide 1
    // gets rId3 in both.
    for (int n = 1; n <= slides; ++n)
        more += "<Relationship Id=\"rId" + std::to_string(kFirstSlideRelationship + n - 1) + "\" Type=\"" +
                OfficeType("slide") + "\" Target=\"slides/slide" + std::to_string(n) + ".xml\"/>";
    return Relationships({
                             {"rId1", OfficeType("slideMaster"), "slideMasters/slideMaster1.xml"},
                             {"rId2", OfficeType("theme"), "theme/theme1.xml"},
                         },
                         more);
}

// Title and author are free text, so they are escaped before they enter the XML; empty ones leave
// empty elements.
std::string CoreProperties(SKQPPointDeckInfo const& info)
{
    return std::string(kDeclaration) +
           "<cp:coreProperties"
           " xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>" +
           Escaped(info.title) + "</dc:title><dc:creator>" + Escaped(info.author) +
           "</dc:creator></cp:coreProperties>";
}

std::string AppProperties(int slides)
{
    return std::string(kDeclaration) +
           "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
           "<Application>Ventomap</Application><Slides>" +
           std::to_string(slides) + "</Slides></Properties>";
}

}  // namespace kq_deck_parts
