// The web exports read back as a browser reads them: the linked pages with
// their folder, names, navigation, preview bar and image-map areas, and the
// outline page with its lists, numbers, task information and notes. Pages
// are parsed with libxml2's HTML parser, so a text that escaped its markup
// shows as a wrong text, not as a string that merely looks right.

#include "DocumentModelFixture.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "CKQHtmlMapExport.h"
#include "FixedMetricRichTextService.h"
#include "CKQHtmlOutlineExport.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CKQVozuDevViewController.h"
#include "CVJExportHtmlMapData.h"
#include "CVJExportHtmlOutlineData.h"
#include "IQKKernelProperty.h"
#include "IQKStringManager.h"
#include "KQHtmlText.h"
#include "NumberedStrings.h"
#include "KQSingleHyperLink.h"
#include "Utf16Text.h"
#include "VJStdTime.h"

namespace document_model_test {

namespace {

// One parsed page: the attributes and texts of its elements by tag name
// (lower case, as the HTML parser gives them).
class ParsedPage {
public:
    explicit ParsedPage(fs::path const& file)
    {
        // The parser repairs faulty markup and stays silent about it, and the no-network option
        // keeps it from fetching anything. It gives null when there is no document, which Ok
        // reports.
        m_doc = htmlReadFile(file.c_str(), "UTF-8", HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    }
    // xmlFreeDoc accepts null, so a page that failed to parse needs no special case.
    ~ParsedPage() { xmlFreeDoc(m_doc); }
    // The document is owned by one object; a copy would free it a second time.
    ParsedPage(ParsedPage const&) = delete;
    ParsedPage& operator=(ParsedPage const&) = delete;

    bool Ok() const { return m_doc != nullptr; }
    // The values of an attribute on every element that has it.
    std::vector<std::string> Attributes(char const* name) const
    {
        std::vector<std::string> values;
        Walk([&](xmlNode* node) {
            // xmlGetProp returns a fresh copy with its entities decoded, or null when the element
            // lacks the attribute. The copy is ours to free.
            if (xmlChar* value = xmlGetProp(node, reinterpret_cast<xmlChar const*>(name))) {
                values.emplace_back(reinterpret_cast<char const*>(value));
                xmlFree(value);
            }
        });
        return values;
    }
    // The whole text of every element of the tag.
    std::vector<std::string> Texts(char const* tag) const
    {
        std::vector<std::string> texts;
        Walk([&](xmlNode* node) {
            if (xmlStrcasecmp(node->name, reinterpret_cast<xmlChar const*>(tag)) != 0)
                return;
            // The content includes the text of nested elements, so an element inside another of
            // the same tag adds its text to both entries. As with attributes, the string must be
            // freed here.
            xmlChar* text = xmlNodeGetContent(node);
            texts.emplace_back(text != nullptr ? reinterpret_cast<char const*>(text) : "");
            xmlFree(text);
        });
        return texts;
    }
    int Count(char const* tag) const { return static_cast<int>(Texts(tag).size()); }

private:
    // In document order; the pages are shallow.
    void Walk(std::function<void(xmlNode*)> const& visit) const
    {
        // Siblings are handled by the loop and children by recursion, so the call depth follows
        // the nesting of elements and not their number. The lambda captures itself by reference,
        // which holds because it runs only while Walk is active.
        std::function<void(xmlNode*)> descend = [&](xmlNode* node) {
            for (; node != nullptr; node = node->next) {
                if (node->type != XML_ELEMENT_NODE)
                    continue;
                visit(node);
                descend(node->children);
            }
        };
        // Without a document nothing is visited, so Attributes and Texts return empty lists; a
        // test that expects emptiness should check Ok as well.
        if (m_doc != nullptr)
            descend(xmlDocGetRootElement(m_doc));
    }

    xmlDoc* m_doc = nullptr;
};

std::string PercentDecoded(std::string const& text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // An escape needs two characters after the sign, otherwise the sign is copied as it is. In
        // "a%20b" the sign is at 1 and 1 + 2 < 5, so "20" becomes a space and the index moves on
        // to "b". The two characters must be hex digits, since std::stoi throws on others.
        if (text[at] == '%' && at + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

bool IsExternal(std::string const& reference)
{
    // The prefix "http" covers https as well, and "#" marks an anchor within the same page.
    // Whatever is left is taken as a path relative to the page.
    return reference.starts_with("http") || reference.starts_with("mailto:") || reference.starts_with("file:") ||
           reference.starts_with("#");
}

void SetLink(IKJTask* task, std::wstring const& text, EKQHyperLinkType type)
{
    CKQSingleHyperLink links;
    // For a link to a topic the text is the decimal ID of its task, for the other types it is the
    // address itself.
    links.Add(CKQHyperLink(text, type, eKQHyperLinkSaveAbsolute));
    task->SetHyperlink(links.MakeString(), -1);
}

std::string Utf8(std::wstring const& text)
{
    return platform::text::WideToUtf8(text);
}

}  // namespace

// Keeps the helpers the export tests share: they build maps through undoable edits, export into
// the test's own folder and read the written files back.
class WebExportTest : public DocumentModelTest {
protected:
    // A map whose pages have these names (the first page's name is its
    // caption only), each with its central topic.
    std::unique_ptr<CKQDocument> Pages(std::vector<std::wstring> const& names)
    {
        auto document = NewMap();
        // NewMap already supplies the first page, so the loop starts at 1: three names add two
        // pages.
        for (std::size_t n = 1; n < names.size(); ++n)
            document->AddPage({0.0, 0.0});
        Edit(*document, [&] {
            for (std::size_t n = 0; n < names.size(); ++n)
                document->GetPage(static_cast<int>(n))->SetProjectName(names[n]);
        });
        return document;
    }
    static IKQBranchPos* AddTopic(CKQDocument& document, IKQBranchPos* parent, std::wstring const& name)
    {
        // Declared outside the edit because the lambda fills it in; the pointer stays owned by the
        // document.
        IKQBranchPos* topic = nullptr;
        Edit(document, [&] {
            topic = KQBranchManagerOf(document.GetKernel())->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
            topic->GetBranch()->GetTask()->SetName(name);
        });
        return topic;
    }
    static IKQBranchPos* Central(CKQDocument& document, int page = 0)
    {
        return KQBranchManagerOf(document.GetKernel())->FindMainIdea(document.GetPage(page));
    }
    static void SetText(CKQDocument& document, int property, std::wstring const& text)
    {
        Edit(document, [&] { KQPropertiesOf(document.GetKernel())->SetPropertyValue(property, text); });
    }
    std::wstring Path(std::string const& name) const { return WidePath(File(name)); }
    // Every relative SRC and HREF of the page names a file of the export.
    void ExpectEveryReferenceExists(fs::path const& page) const
    {
        ParsedPage parsed(page);
        // An ASSERT in a helper leaves only the helper, so the calling test goes on to its next
        // page.
        ASSERT_TRUE(parsed.Ok()) << page;
        for (char const* attribute : {"src", "href"}) {
            for (std::string const& reference : parsed.Attributes(attribute)) {
                if (IsExternal(reference))
                    continue;
                // References resolve against the folder of the page that holds them: "../Map.html"
                // in Map/Ideas-hdr.html means the Map.html beside the folder. Names on disk carry
                // no percent escapes, hence the decoding.
                fs::path const target = page.parent_path() / PercentDecoded(reference);
                EXPECT_TRUE(fs::exists(target)) << page.filename() << " names " << reference;
            }
        }
    }

    FixedMetricServiceFactory services{7.0, 14.0};
};

TEST_F(WebExportTest, OnePageGivesItsFramesetFolderPictureAndTheFirstFiveDecorations)
{
    auto document = Pages({L"Plan"});
    CVJExportHtmlMapData options;
    // The bar is asked for on purpose: the checks below show that a single page gets none even so.
    options.m_nPreviewBar = 1;
    ASSERT_EQ(document->SaveHTMLMap(options, Path("Map.html")), 0);
    fs::path const folder = File("Map");
    for (char const* name : {"Map-hdr.html", "Map-pic.html", "Map.png"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    std::vector<std::wstring> const& decorations = CKQHtmlMapExport::DecorationFiles();
    // Compares in both directions: files before the limit must exist, and those from the limit on
    // must not.
    for (std::size_t n = 0; n < decorations.size(); ++n)
        EXPECT_EQ(fs::exists(folder / Utf8(decorations[n])), n < CKQHtmlMapExport::kSinglePageDecorations)
            << Utf8(decorations[n]);
    EXPECT_FALSE(fs::exists(folder / "Map-thumb.png")) << "one page has no preview bar";
    EXPECT_FALSE(fs::exists(folder / "Map_Preview_Bar.html"));

    ParsedPage frameset(File("Map.html"));
    // Tag names are compared whole, so the frameset element is not counted as a frame.
    EXPECT_EQ(frameset.Count("frame"), 2);
    EXPECT_EQ(frameset.Count("frameset"), 1);
    ParsedPage header(folder / "Map-hdr.html");
    EXPECT_TRUE(header.Attributes("title").empty()) << "no navigation for one page";
    for (fs::path const& page : {File("Map.html"), folder / "Map-hdr.html", folder / "Map-pic.html"})
        ExpectEveryReferenceExists(page);
}

TEST_F(WebExportTest, PagesNamedAlikeGetTheirPositionAndLinkToEachOther)
{
    // The second and third pages share a name. The second keeps "Ideas", and the third takes its
    // position, counted from 1, as "Ideas(3)".
    auto document = Pages({L"Plan", L"Ideas", L"Ideas"});
    ASSERT_EQ(document->SaveHTMLMap(CVJExportHtmlMapData{}, Path("Map.html")), 0);
    fs::path const folder = File("Map");
    EXPECT_TRUE(fs::exists(folder / "Ideas.html"));
    EXPECT_TRUE(fs::exists(folder / "Ideas(3).html"));
    EXPECT_TRUE(fs::exists(folder / "Ideas3-thumb.png")) << "parentheses leave thumbnail names";
    EXPECT_TRUE(fs::exists(folder / "Map_Preview_Bar.html"));

    ParsedPage second(folder / "Ideas-hdr.html");
    std::vector<std::string> const links = second.Attributes("href");
    ASSERT_EQ(links.size(), 3U) << "Home, Back, Next";
    // Seen from the second page, Home and Back are both the first page. That one lies outside the
    // folder under the export's own name, hence the "../", while Next is a neighbour in the same
    // folder.
    EXPECT_EQ(links[0], "../Map.html");
    EXPECT_EQ(links[1], "../Map.html");
    EXPECT_EQ(links[2], "Ideas(3).html");
    EXPECT_EQ(second.Texts("span").front().find("Ideas") != std::string::npos, true);

    ParsedPage bar(folder / "Map_Preview_Bar.html");
    // Three rows belong to the frame around the entries, so three pages make six rows in all. A
    // change to the frame's layout must change the 3 that is subtracted.
    EXPECT_EQ(bar.Count("tr") - 3, 3) << "one row a page inside the bar's frame";
    for (fs::path const& page : {File("Map.html"), folder / "Ideas.html", folder / "Ideas(3).html",
                                 folder / "Ideas-hdr.html", folder / "Ideas(3)-pic.html", folder / "Map_Preview_Bar.html"})
        ExpectEveryReferenceExists(page);

    // Without the preview bar: no thumbnails, the navigation stays.
    CVJExportHtmlMapData options;
    options.m_nPreviewBar = 0;
    // Exported under another name so that its folder starts empty; thumbnails left in Map by the
    // first export would spoil the checks for missing files.
    ASSERT_EQ(document->SaveHTMLMap(options, Path("Plain.html")), 0);
    EXPECT_FALSE(fs::exists(File("Plain") / "Ideas-thumb.png"));
    EXPECT_FALSE(fs::exists(File("Plain") / "Map_Preview_Bar.html"));
    ParsedPage plain(File("Plain") / "Ideas-hdr.html");
    EXPECT_EQ(plain.Attributes("href").size(), 3U);
    ParsedPage plainFrames(File("Plain.html"));
    EXPECT_EQ(plainFrames.Count("frameset"), 1);
}

TEST_F(WebExportTest, AreasMapTopicsAtTheZoomWithTheirSymbolsFirst)
{
    RegisterNumberedStrings(IQKStringManager::GetInstance());
    auto document = Pages({L"Plan"});
    IKQBranchPos* central = Central(*document);
    Edit(*document, [&] {
        central->GetBranch()->InsertSymbol(3, 0);
        central->GetBranch()->InsertSymbol(5, 1);
        // Holds one case of each conversion: a CR LF pair, markup characters, quotes and a tab.
        central->GetBranch()->GetTask()->SetNote(L"first line\r\n<b> & \"x\"\tend");
        SetLink(central->GetBranch()->GetTask(), L"https://example.org/a?b=1&c=2", eKQHyperLinkURL);
    });
    // Fetched after the edit, so the geometry read below includes the two symbols.
    CKQVozuDevViewController* controller = document->GetPageController(document->GetPage(0));
    auto* drawing = dynamic_cast<CKQTopicDrawing*>(controller->GetTopicDrawing(central));
    ASSERT_NE(drawing, nullptr);
    // The top left corner of this rectangle is the zero point of the picture, so every expected
    // coordinate is taken relative to it.
    TQKRect<double> const bounds = controller->GetVozuDevDrawManager()->GetAllDrawingsBoundRect(false);
    TQKPoint<double> const origin = drawing->iGetOrigin();
    TQKSize<double> const size = drawing->iGetSize();
    TQKRect<double> const margins = drawing->GetTopicMargins();

    for (int zoom : {100, 50}) {
        SCOPED_TRACE(zoom);
        CKQHtmlMapExport exporter(*document, CVJExportHtmlMapData{});
        std::string const areas = exporter.Areas(zoom, document->GetPage(0), {drawing});
        double const z = zoom / 100.0;
        // Symbols stand on the bottom edge of the topic's content, 20 units high. The position is
        // scaled, moved by the picture's 20 pixel border and rounded up: an offset of 10.5 at zoom
        // 50 gives 5.25 + 20 = 25.25, so 26.
        auto const top = static_cast<long long>(std::ceil((origin.y + size.y - margins.bottom - 20 - bounds.top) * z + 20));
        auto symbolAt = [&](int j) {
            // The step of 22 between symbols is scaled, but the area stays 20 by 20 pixels at
            // either zoom. At zoom 50 the second area therefore starts 11 pixels after the first.
            auto const left = static_cast<long long>(std::ceil((origin.x + margins.left - bounds.left + 22 * j) * z + 20));
            return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(left + 20) + "," +
                   std::to_string(top + 20);
        };
        // The closing quote is part of the search, so a coordinate that merely begins with the
        // same digits does not match.
        std::size_t const first = areas.find("COORDS=\"" + symbolAt(0) + "\"");
        std::size_t const second = areas.find("COORDS=\"" + symbolAt(1) + "\"");
        // Unlike the symbols, the topic's edges are cut down to whole pixels before the border is
        // added.
        auto const l = static_cast<long long>((origin.x - bounds.left) * z) + 20;
        auto const t = static_cast<long long>((origin.y - bounds.top) * z) + 20;
        // The far edges are cut once, after position and size are summed. A scaled left of 10.6
        // and width of 20.6 give 31.2, so 31 + 20 = 51; cutting each part first would give 50.
        auto const r = static_cast<long long>((origin.x - bounds.left) * z + size.x * z) + 20;
        auto const b = static_cast<long long>((origin.y - bounds.top) * z + size.y * z) + 20;
        std::size_t const topic = areas.find("COORDS=\"" + std::to_string(l) + "," + std::to_string(t) + "," +
                                             std::to_string(r) + "," + std::to_string(b) + "\"");
        ASSERT_NE(first, std::string::npos) << areas;
        ASSERT_NE(second, std::string::npos) << areas;
        ASSERT_NE(topic, std::string::npos) << areas;
        // Where areas of an image map overlap, a browser takes the one that comes first. Written
        // after the topic's area, a symbol within it could never be hit.
        EXPECT_LT(first, second);
        EXPECT_LT(second, topic) << "symbol areas come before the topic's";
    }

    ASSERT_EQ(document->SaveHTMLMap(CVJExportHtmlMapData{}, Path("Map.html")), 0);
    ParsedPage picture(File("Map") / "Map-pic.html");
    std::vector<std::string> const titles = picture.Attributes("title");
    // One title for each of the two symbols and one for the topic, which comes last.
    ASSERT_EQ(titles.size(), 3U);
    // Each "\xC2\xA0" is one no-break space in UTF-8. The literal is split before "end" because
    // the "e" is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(titles[2], "first line<BR><b> & \"x\"\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0" "end")
        << "the note reads back as written, its line end as <BR>, its tab as four spaces";
    std::vector<std::string> const links = picture.Attributes("href");
    // The symbols have areas but no link; only the topic contributes an address, with its
    // ampersand decoded again by the parser.
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0], "https://example.org/a?b=1&c=2");
}

TEST_F(WebExportTest, TopicLinksReachTheirPageAndUnsafeLinksAreLeftOut)
{
    auto document = Pages({L"Plan", L"Ideas"});
    // On the second page, so the link to it has to lead to another file of the export.
    IKQBranchPos* target = AddTopic(*document, Central(*document, 1), L"Target");
    IKQBranchPos* a = AddTopic(*document, Central(*document), L"To target");
    IKQBranchPos* b = AddTopic(*document, Central(*document), L"Script");
    IKQBranchPos* c = AddTopic(*document, Central(*document), L"Mail");
    IKQBranchPos* d = AddTopic(*document, Central(*document), L"Bare");
    Edit(*document, [&] {
        SetLink(a->GetBranch()->GetTask(), std::to_wstring(target->GetBranch()->GetTask()->GetID()), eKQHyperLinkTopic);
        SetLink(b->GetBranch()->GetTask(), L"javascript:alert(1)", eKQHyperLinkURL);
        SetLink(c->GetBranch()->GetTask(), L"ann smith@example.org", eKQHyperLinkEMail);
        SetLink(d->GetBranch()->GetTask(), L"www.example.org", eKQHyperLinkURL);
    });
    ASSERT_EQ(document->SaveHTMLMap(CVJExportHtmlMapData{}, Path("Map.html")), 0);
    ParsedPage picture(File("Map") / "Map-pic.html");
    std::vector<std::string> const all = picture.Attributes("href");
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{"Ideas.html", "mailto:ann%20smith@example.org", "http://www.example.org"}));
    ExpectEveryReferenceExists(File("Map") / "Map-pic.html");
}

TEST_F(WebExportTest, UserTextsReadBackExactlyFromEveryPage)
{
    // Mixes tags, an ampersand, both kinds of quote and letters outside ASCII, so a missing escape
    // or a wrong encoding changes what the parser returns.
    std::wstring const awkward = L"<b>Tom & \"Jerry\"</b> 'n' Grüße";
    auto document = Pages({awkward, awkward});
    SetText(*document, 288, awkward);
    SetText(*document, 290, awkward);
    SetText(*document, 291, L"ann@example.org");
    ASSERT_EQ(document->SaveHTMLMap(CVJExportHtmlMapData{}, Path("Map.html")), 0);
    std::string const expected = Utf8(awkward);
    ParsedPage frameset(File("Map.html"));
    ASSERT_EQ(frameset.Texts("title").size(), 1U);
    // The same text fills both halves of the title, and each must come back whole around the
    // separator.
    EXPECT_EQ(frameset.Texts("title")[0], expected + " | " + expected);
    ParsedPage header(File("Map") / "Map-hdr.html");
    std::vector<std::string> const spans = header.Texts("span");
    ASSERT_GE(spans.size(), 2U);
    EXPECT_NE(spans[0].find(expected), std::string::npos);
    EXPECT_NE(spans[1].find(expected), std::string::npos) << "the author";

    CVJExportHtmlOutlineData outline;
    outline.m_nSymbols = 0;
    outline.m_nFormatting = 0;
    Edit(*document, [&] { CentralTopic(*document)->SetName(awkward); });
    Edit(*document, [&] { CentralTopic(*document)->SetNote(awkward); });
    ASSERT_EQ(document->SaveHTMLOutline(outline, Path("Outline.html")), 0);
    ParsedPage page(File("Outline.html"));
    EXPECT_EQ(page.Texts("title")[0], expected);
    EXPECT_NE(page.Texts("h1")[0].find(expected), std::string::npos);
    std::vector<std::string> const notes = page.Texts("span");
    // Searches for a span whose entire text is this, so stray markup or a lost character inside
    // the note makes the search fail.
    EXPECT_NE(std::find(notes.begin(), notes.end(), expected + ": " + expected), notes.end())
        << "the author before the note";
    std::vector<std::string> const lists = page.Texts("ol");
    ASSERT_EQ(lists.size(), 1U);
    // The line break before the name is part of the match: the topic's text has to begin a line of
    // its own inside the list item.
    EXPECT_NE(lists[0].find("\n" + expected), std::string::npos) << lists[0];
}

TEST_F(WebExportTest, TheOutlineNestsNumbersAndWritesTaskInformation)
{
    auto document = Pages({L"Plan"});
    IKQBranchPos* central = Central(*document);
    Edit(*document, [&] { central->GetBranch()->GetTask()->SetName(L"Plan"); });
    IKQBranchPos* first = AddTopic(*document, central, L"Alpha");
    IKQBranchPos* second = AddTopic(*document, central, L"Beta");
    IKQBranchPos* sub = AddTopic(*document, second, L"Gamma");
    Edit(*document, [&] {
        first->GetBranch()->SetTaskFlags(1 | 4 | 16, true);
        // A fractional duration is written with two decimals, as "2.50", whereas the whole 3.0
        // given to Gamma below is written as "3".
        first->GetBranch()->GetTask()->SetBaseDurationByMod(2.5, eVJStdTimeDay);
        first->GetBranch()->GetTask()->SetComplete(0.5);
        sub->GetBranch()->SetTaskFlags(1 | 4, true);
        sub->GetBranch()->GetTask()->SetBaseDurationByMod(3.0, eVJStdTimeDay);
        SetLink(second->GetBranch()->GetTask(), L"https://example.org", eKQHyperLinkURL);
        // Gamma links back to Alpha in the same outline, so its address must be an anchor and not
        // a file.
        SetLink(sub->GetBranch()->GetTask(), std::to_wstring(first->GetBranch()->GetTask()->GetID()), eKQHyperLinkTopic);
    });
    CVJExportHtmlOutlineData options;
    options.m_nNumbering = 1;
    options.m_nFormatting = 0;
    options.m_nSymbols = 0;
    ASSERT_EQ(document->SaveHTMLOutline(options, Path("Outline.html")), 0);
    EXPECT_FALSE(fs::exists(File("Outline"))) << "no symbols, no folder";
    ParsedPage page(File("Outline.html"));
    EXPECT_EQ(page.Count("ul"), 2) << "under the central topic and under Beta";
    std::vector<std::string> const names = page.Attributes("name");
    // Filtered by prefix because other elements may carry a name too. The four are the central
    // topic, Alpha, Beta and Gamma.
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](std::string const& n) { return n.starts_with("Task-"); }), 4)
        << "an anchor a topic";
    // The raw text is searched here because parsing would decode the no-break spaces and hide
    // where tags and line ends fall.
    std::string const body = ReadFile(File("Outline.html"));
    std::size_t const alpha = body.find("1&nbsp;&nbsp;</SPAN>\r\nAlpha");
    // A topic with a link has its name, after a tab, inside the link element, while its number
    // stays outside.
    std::size_t const beta = body.find("2&nbsp;&nbsp;</SPAN>\r\n<A HREF=\"https://example.org\">\tBeta</A>");
    std::size_t const gamma = body.find("2.1&nbsp;&nbsp;</SPAN>\r\n<A HREF=\"#Task-");
    EXPECT_NE(alpha, std::string::npos);
    EXPECT_NE(beta, std::string::npos);
    EXPECT_NE(gamma, std::string::npos);
    EXPECT_NE(body.find("Duration: 2.50 day(s); Complete: 50%}"), std::string::npos) << body;
    EXPECT_NE(body.find("Duration: 3 day(s)}"), std::string::npos);
    std::string const anchor = "Task-" + std::to_string(first->GetBranch()->GetTask()->GetID());
    EXPECT_NE(std::find(names.begin(), names.end(), anchor), names.end());
    std::vector<std::string> const links = page.Attributes("href");
    EXPECT_NE(std::find(links.begin(), links.end(), "#" + anchor), links.end()) << "a topic link reaches its anchor";

    // A deep chain: one list a level, closed in order.
    auto deep = Pages({L"Deep"});
    IKQBranchPos* parent = Central(*deep);
    constexpr int kDepth = 300;
    Edit(*deep, [&] {
        for (int level = 0; level < kDepth; ++level) {
            // Each new topic becomes the parent of the next, which gives a single chain 300 levels
            // below the central topic.
            parent = KQBranchManagerOf(deep->GetKernel())->CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
        }
    });
    ASSERT_EQ(deep->SaveHTMLOutline(options, Path("Deep.html")), 0);
    std::string const chain = ReadFile(File("Deep.html"));
    std::size_t opened = 0;
    std::size_t closed = 0;
    // Each search resumes one character after the last hit, or it would find the same tag forever.
    // The opening pattern cannot match a closing tag, because of the slash.
    for (std::size_t at = chain.find("<UL>"); at != std::string::npos; at = chain.find("<UL>", at + 1))
        ++opened;
    for (std::size_t at = chain.find("</UL>"); at != std::string::npos; at = chain.find("</UL>", at + 1))
        ++closed;
    // The central topic opens no list of this kind, so the count equals the number of levels
    // added.
    EXPECT_EQ(opened, static_cast<std::size_t>(kDepth));
    EXPECT_EQ(closed, opened);
    // The number of the last topic has 300 parts: the first "1" and 299 times ".1". No topic
    // higher in the chain has a number long enough to contain it.
    std::wstring deepest = L"1";
    for (int level = 1; level < kDepth; ++level)
        deepest += L".1";
    EXPECT_NE(chain.find(Utf8(deepest) + "&nbsp;"), std::string::npos);
}

TEST_F(WebExportTest, AnExportThatCannotWriteFailsAndKeepsWhatWasThere)
{
    auto document = Pages({L"Plan"});
    WriteBytes(File("Kept.html"), "old");
    // The folder the pages go in is taken by a file.
    WriteBytes(File("Kept"), "a file, not a folder");
    // The folder cannot be created over the file, so the export reports 1 and the earlier page
    // must still hold its old text.
    EXPECT_EQ(document->SaveHTMLMap(CVJExportHtmlMapData{}, Path("Kept.html")), 1);
    EXPECT_EQ(ReadFile(File("Kept.html")), "old");
    // Covers a file that cannot be created, since the proc file system takes no new files.
    EXPECT_EQ(document->SaveHTMLOutline(CVJExportHtmlOutlineData{}, L"/proc/version.html"), 1);
    // Covers the later failure: on Linux this device opens normally but refuses each write as if
    // the disk were full, so the error shows only while writing or closing.
    EXPECT_EQ(document->SaveHTMLOutline(CVJExportHtmlOutlineData{}, L"/dev/full"), 1);
    // A path naming something that is there is taken as given: no
    // "/dev/full.html" beside the device.
    EXPECT_EQ(document->DoExportWebPage(L"/dev/full", 1), 1);
    EXPECT_FALSE(fs::exists("/dev/full.html"));
    // An empty path has a result of its own, 2, distinct from the 1 of a failed write.
    EXPECT_EQ(document->DoExportWebPage(L"", 0), 2);
    // An unknown kind of export counts as success but writes nothing, as the next check confirms.
    EXPECT_EQ(document->DoExportWebPage(Path("Other.html"), 7), 0);
    EXPECT_FALSE(fs::exists(File("Other.html")));
    // A path without an extension gets ".html", its folder the bare name.
    ASSERT_EQ(document->DoExportWebPage(Path("Bare"), 0), 0);
    EXPECT_TRUE(fs::exists(File("Bare.html")));
    EXPECT_TRUE(fs::is_directory(File("Bare")));
}

TEST(HtmlTextTest, TextsBecomeFragmentsWithTheirMarkupCharactersEscaped)
{
    // A CR LF pair gives one break, not two, and a tab gives four no-break spaces.
    EXPECT_EQ(kq_html::PrepareTextToHTML(L"a\r\nb\nc<d>\t\"e\" & f"),
              L"a<BR>b<BR>c&lt;d&gt;&nbsp;&nbsp;&nbsp;&nbsp;&quot;e&quot; &amp; f");
    // A carriage return with no line feed after it is left as it is.
    EXPECT_EQ(kq_html::PrepareTextToHTML(L"lone\rcr"), L"lone\rcr");
    // This function returns UTF-8 bytes and also escapes the apostrophe. The literal is split
    // before "e", which would otherwise be read as part of the hex escape.
    EXPECT_EQ(kq_html::Escaped(L"'<Grüße>'"), "&#39;&lt;Gr\xC3\xBC\xC3\x9F" "e&gt;&#39;");
    // Leading spaces are dropped, and the colon is replaced by a space instead of being removed.
    EXPECT_EQ(kq_html::FileSafeName(L"  a:b"), L"a b");
    EXPECT_EQ(CKQHtmlOutlineExport::NumberText({2, 1}), L"2.1");
    // No levels give no text, without a stray dot.
    EXPECT_EQ(CKQHtmlOutlineExport::NumberText({}), L"");
}

}  // namespace document_model_test
