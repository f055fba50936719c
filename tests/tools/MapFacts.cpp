// Prints what the window tests check of a saved map, read back through the
// document model: per page its name as stored (empty for one never named),
// view mode, background, arrangement, outline numbering (1 on, 0 off),
// automatic placement (the map's sticky mode: 1 on, 0 off) and theme (its
// preset's name), per topic its kind, level, collapsed state, place on the
// page (rounded), name, font, style, colours,
// alignment, each run of its title and every paragraph's alignment, note,
// picture, task data (the task flags, base start and due as
// "YYYY-MM-DD HH:MM", the duration's number and unit) and hyperlink (its
// label and text, a topic link as its target's path). A test tool, not
// installed.
//
//   MapFacts DOCUMENT
//
// One fact a line, so that a test finds a fact with a plain search:
//
//   page 1 view 1
//   topic 1/Central/Alpha size 12
//   topic 1/Central/Alpha place 420 250
//
// A page is its number from 1 in the page order. A topic is its page's
// number, then the titles from its level-0 topic (the central topic or a
// floating one) down, joined by "/"; a "/" or "\" of a title is escaped
// with "\", a line break shows as "\n", and a title that a sibling already
// has gets "#2", "#3" ... Values: colours "#RRGGBB" or "none"; sizes in
// points; style the words "bold", "italic", "underline", "strike" present,
// else "plain"; alignment "left", "right", "centre" or "justified"; the
// note's plain text escaped as titles are (empty: nothing after the fact's
// name); the link as its kind's label and its text as stored ("File:
// /a/b.txt"), empty without one. Exit status: 0 read, 1 not opened, 64 wrong arguments.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CKQDocument.h"
#include "CKQOpenDocument.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CQKDate.h"
#include "IKQAppFunctions.h"
#include "CKQVozuDevViewController.h"
#include "IKQAppFunctions.h"
#include "CQKRichTextService.h"
#include "FileSystemPath.h"
#include "GY_COLOR.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKAppProperty.h"
#include "KQBranchManager.h"
#include "KQDocumentFormats.h"
#include "KQMapStyleAttribs.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "RtfReader.h"
#include "Utf16Text.h"

namespace {

constexpr int kRead = 0;
constexpr int kNotOpened = 1;
constexpr int kUsage = 64;

using platform::text::AttributedText;
using platform::text::CharacterAttributes;
using platform::text::TextAlignment;

std::string Utf8(std::u16string_view text)
{
    return platform::text::PlatformString(std::u16string(text)).ToUtf8();
}

// A title or a note on one line, its separators escaped.
std::string Escaped(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'/' || c == u'\\')
            out.push_back(u'\\');
        if (c == u'\n' || c == u'\r' || c == u'\u2028') {
            out += u"\\n";
            continue;
        }
        out.push_back(c);
    }
    return Utf8(out);
}

std::string Hex(unsigned red, unsigned green, unsigned blue)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red & 0xFFu, green & 0xFFu, blue & 0xFFu);
    return text;
}

// Red in the lowest byte, as rich text keeps it.
std::string Colour(std::optional<platform::text::RgbColor> colour)
{
    if (!colour)
        return "none";
    return Hex(*colour, *colour >> 8, *colour >> 16);
}

std::string PageColour(GY_COLOR const& colour)
{
    std::uint8_t const kind = colour.GetKind();
    if (kind != GY_COLOR::kRGB && kind != GY_COLOR::kARGB && kind != GY_COLOR::kCMYK)
        return "none";
    GY_ARGB const argb = colour.GetConvertedARGB();
    return Hex(argb.red, argb.green, argb.blue);
}

std::string Points(int halfPoints)
{
    std::string text = std::to_string(halfPoints / 2);
    return halfPoints % 2 != 0 ? text + ".5" : text;
}

std::string Style(CharacterAttributes const& font)
{
    std::string words;
    auto add = [&words](bool on, char const* word) {
        if (on)
            words += words.empty() ? word : std::string(" ") + word;
    };
    add(font.bold, "bold");
    add(font.italic, "italic");
    add(font.underline, "underline");
    add(font.strikethrough, "strike");
    return words.empty() ? "plain" : words;
}

char const* Alignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return "right";
    case TextAlignment::Center:
        return "centre";
    case TextAlignment::Justified:
        return "justified";
    default:
        return "left";
    }
}

void Fact(std::string const& subject, char const* name, std::string const& value)
{
    std::printf("%s %s%s%s\n", subject.c_str(), name, value.empty() ? "" : " ", value.c_str());
}

// Each run of the title ("run 2 Big: Helvetica 14 bold #CC0000", its
// characters escaped as titles are) and every paragraph's alignment
// ("aligns left centre").
void RunFacts(std::string const& subject, AttributedText const& text)
{
    std::size_t at = 0;
    int index = 0;
    for (platform::text::AttributeRun const& run : text.Runs()) {
        CharacterAttributes const& font = run.attributes;
        std::string value = std::to_string(++index) + " " +
                            Escaped(std::u16string_view(text.String().Units()).substr(at, run.length)) + ": " +
                            Utf8(font.fontName) + " " + Points(font.halfPoints) + " " + Style(font) + " " +
                            Colour(font.foreground);
        Fact(subject, "run", value);
        at += run.length;
    }
    std::string aligns;
    for (TextAlignment alignment : text.Alignments())
        aligns += std::string(aligns.empty() ? "" : " ") + Alignment(alignment);
    Fact(subject, "aligns", aligns);
}

char const* Kind(IKQBranchPos* position, int level)
{
    IKQBranch* branch = position->GetBranch();
    if (branch != nullptr && branch->IsCallout())
        return "callout";
    if (level == 0)
        return position->IsMainTopic() ? "central" : "floating";
    return "topic";
}

void TopicFacts(std::string const& subject, IKQBranchPos* position, int level)
{
    IKQBranch* branch = position->GetBranch();
    IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
    Fact(subject, "kind", Kind(position, level));
    Fact(subject, "level", std::to_string(level));
    Fact(subject, "collapsed", position->GetSubBranchPosCount() > 0 && !position->IsVisibleSubItems() ? "1" : "0");
    TQKPoint<double> const place = position->GetPos();
    Fact(subject, "place", std::to_string(std::lround(place.x)) + " " + std::to_string(std::lround(place.y)));
    if (task == nullptr)
        return;
    std::u16string const name = platform::text::WideToUtf16(task->GetName());
    AttributedText const text = platform::rtf::RtfReader::ReadRichText(name);
    Fact(subject, "name", Escaped(text.String().Units()));
    // The first character's font stands for the title's.
    CharacterAttributes const font =
        text.Runs().empty() ? CharacterAttributes{} : text.Runs().front().attributes;
    Fact(subject, "font", Utf8(font.fontName));
    Fact(subject, "size", Points(font.halfPoints));
    Fact(subject, "style", Style(font));
    Fact(subject, "colour", Colour(font.foreground));
    Fact(subject, "back", Colour(font.background));
    Fact(subject, "align", Alignment(text.Alignments().empty() ? TextAlignment::Left : text.Alignments().front()));
    RunFacts(subject, text);
    std::u16string const note = platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(task->GetNote()));
    Fact(subject, "note", Escaped(note));
    Fact(subject, "picture", std::to_string(branch->GetImageID()));
    // The marker symbols' numbers, in the topic's order.
    std::string symbols;
    for (int i = 0; i < branch->GetSymbolCount(); ++i)
        symbols += (symbols.empty() ? "" : " ") + std::to_string(branch->GetSymbol(i));
    Fact(subject, "symbols", symbols.empty() ? "none" : symbols);
}

std::string DayAndTime(double day)
{
    CQKDate date;
    date.LoadDouble(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", static_cast<int>(date.m_Year),
                  static_cast<int>(date.m_Month), static_cast<int>(date.m_Day), static_cast<int>(date.m_Hour),
                  static_cast<int>(date.m_Minute));
    return text;
}

// What the Task Info and Link panes set on a topic's task.
void TaskFacts(std::string const& subject, IKQBranch* branch, IKJTask* task, CKJProjectManager* pages)
{
    Fact(subject, "task-flags", std::to_string(branch->GetTaskFlags()));
    Fact(subject, "start", DayAndTime(task->GetBaseStartDate()));
    Fact(subject, "due", DayAndTime(task->GetBaseFinishDate()));
    Fact(subject, "duration",
         std::to_string(std::lround(task->GetDurationByMod())) + " " + std::to_string(task->GetDurationStdTime()));
    std::wstring const link = IKQAppFunctions::BuildHyperlinkString(
        task, [pages](int topicID) { return IKQAppFunctions::BuildTopicPath(topicID, pages); });
    // Paths and addresses keep their "/".
    Fact(subject, "link", Utf8(platform::text::WideToUtf16(link)));
}

// What the format palettes set on a topic's drawing: its shape, the shape's
// picture, its fill pattern, its line's width and its fill colour, as the
// drawing shows them.
void DrawingFacts(std::string const& subject, CKQVozuDevViewController* page, IKQBranchPos* position)
{
    auto* drawing = page != nullptr ? dynamic_cast<CKQTopicDrawing*>(page->FindDrawingByBranchPos(position)) : nullptr;
    CQKDStyle* style = drawing != nullptr ? drawing->GetStyle(false) : nullptr;
    if (style == nullptr)
        return;
    auto integer = [style](EQKDStyleAttribID id) {
        auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(style->GetAttribIn(id, false, false));
        return attrib != nullptr ? std::to_string(attrib->Value().AsInteger()) : std::string("none");
    };
    Fact(subject, "shape", integer(KQAttrib(kKQAttrTopicShape)));
    Fact(subject, "shape-picture", std::to_string(drawing->iGetBGImageID()));
    Fact(subject, "pattern", integer(kQKDAttrFillPattern));
    Fact(subject, "weight", integer(kQKDAttrLineWidth));
    auto* fill = dynamic_cast<CQKDStyleAttribColor*>(style->GetAttribIn(kQKDAttrFillForeColor, false, false));
    Fact(subject, "fill", fill != nullptr ? PageColour(fill->Value()) : std::string("none"));
}

// The page's topics in tree order, each named by its path of titles.
void PageTopicFacts(std::string const& page, IKJProject* project, CKQBranchManager* branches,
                    CKQVozuDevViewController* controller, CKJProjectManager* pages)
{
    IKJTreeItemManager* items = project->GetTreeItemManager();
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr || branches == nullptr)
        return;
    struct Entry {
        IKJTreeItem* item;
        std::string path;
        int level;
    };
    auto children = [&branches](IKJTreeItem* parent, std::string const& path, int level) {
        std::vector<Entry> found;
        std::map<std::string, int> seen;
        for (int i = 0; i < parent->GetSubTreeItemCount(); ++i) {
            IKJTreeItem* item = parent->GetSubTreeItem(i);
            IKQBranchPos* position = item != nullptr ? branches->GetBranchPos(item) : nullptr;
            IKJTask* task = position != nullptr && position->GetBranch() != nullptr ? position->GetBranch()->GetTask()
                                                                                     : nullptr;
            if (task == nullptr)
                continue;
            std::string title = Escaped(
                platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(task->GetName())));
            int const count = ++seen[title];
            if (count > 1)
                title += "#" + std::to_string(count);
            found.push_back({item, path + "/" + title, level});
        }
        return found;
    };
    std::vector<Entry> pending = children(root, page, 0);
    std::vector<Entry> ordered(pending.rbegin(), pending.rend());
    while (!ordered.empty()) {
        Entry const entry = ordered.back();
        ordered.pop_back();
        TopicFacts("topic " + entry.path, branches->GetBranchPos(entry.item), entry.level);
        DrawingFacts("topic " + entry.path, controller, branches->GetBranchPos(entry.item));
        if (IKQBranchPos* position = branches->GetBranchPos(entry.item))
            if (IKQBranch* branch = position->GetBranch(); branch != nullptr && branch->GetTask() != nullptr)
                TaskFacts("topic " + entry.path, branch, branch->GetTask(), pages);
        std::vector<Entry> const below = children(entry.item, entry.path, entry.level + 1);
        ordered.insert(ordered.end(), below.rbegin(), below.rend());
    }
}

void PageFacts(CKQDocument& document, int index)
{
    IKJProject* project = document.GetPage(index);
    CKQVozuDevViewController* page = project != nullptr ? document.GetPageController(project) : nullptr;
    if (page == nullptr)
        return;
    std::string const number = std::to_string(index + 1);
    std::string const subject = "page " + number;
    Fact(subject, "name", Escaped(platform::text::WideToUtf16(project->GetProjectName())));
    int const view = page->GetViewMode();
    Fact(subject, "view", view == CKQVozuDevViewController::kViewModeNotSet ? "none" : std::to_string(view));
    Fact(subject, "background", PageColour(page->GetBackgroundColor()));
    IKQBranchPos* central = page->GetCentralTopic();
    IKQBranch* branch = central != nullptr ? central->GetBranch() : nullptr;
    Fact(subject, "arrangement", branch != nullptr ? std::to_string(branch->GetGrowthDirection()) : "none");
    Fact(subject, "numbering", page->OnUpdateAutoNumerationMenu() ? "1" : "0");
    Fact(subject, "sticky", page->OnUpdateStickyMode() ? "1" : "0");
    IKQPageDocument* owner = page->GetKQDoc();
    CKQStylePresetManager* presets = owner != nullptr ? owner->GetStylePresetManager() : nullptr;
    Fact(subject, "theme",
         presets != nullptr ? Utf8(platform::text::WideToUtf16(presets->GetPresetNameByID(page->GetCurrentPresetID())))
                            : std::string());
    PageTopicFacts(number, project, page->GetBranchManager(), page, page->GetProjectManager());
}

int Run(std::wstring const& input)
{
    CKQOpenDocument open;
    SKQOpenOutcome const opened = ReadDocumentFromFile(&open, input);
    if (opened.result == 0) {
        std::fprintf(stderr, "MapFacts: the document could not be opened.\n");
        return kNotOpened;
    }
    CKQDocument& document = open.GetDocument();
    std::printf("pages %d\n", document.GetPageCount());
    for (int index = 0; index < document.GetPageCount(); ++index)
        PageFacts(document, index);
    return kRead;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MapFacts DOCUMENT\n");
        return kUsage;
    }
    std::optional<std::wstring> const input = platform::filesystem::FromFileSystem(argv[1]);
    if (!input)
        return kUsage;
    IQKAppProperty::AddPropertyType(aptApplication, L"MapFacts");
    CQKRichTextService::RegisterFactory();
    int const status = Run(*input);
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
