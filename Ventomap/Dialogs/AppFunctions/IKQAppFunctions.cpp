/*
 * Turns paths into their document-relative form and back, lists picture files and clipart folders,
 * and puts hyperlinks and topics into words. BuildRelativeFilePath and BuildAbsoluteFilePath are
 * counterparts and must agree on how many "../" a base stands for. The file lists are appended to
 * what the caller already has, and the numbered icons are found through GetPathsByFilter.
 * FindTopic is the one search by topic ID, on which both BuildTopicPath and IsValidTopicID rest.
 */
#include "IKQAppFunctions.h"

#include "CKQTranslationTable.h"
#include "CQKFindFile.h"
#include "QKWildcard.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "KJProject.h"
#include "KJProjectManager.h"
#include "KJTreeItemWalk.h"
#include "KQPageCaption.h"
#include "KQTempRTS.h"
#include "IVJLocaleManager.h"
#include "KQSingleHyperLink.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::wstring_view kUp = L"../";

// Gives the path's length when it is blank throughout, an offset at which substr is still valid
// and returns nothing.
std::size_t FirstNonBlank(const std::wstring& path)
{
    const std::size_t at = path.find_first_not_of(L" \t");
    return at == std::wstring::npos ? path.size() : at;
}

std::wstring WithSeparator(std::wstring folder)
{
    constexpr wchar_t separator = IKQAppFunctions::kPathSeparator;
    if (folder.empty() || folder.back() != separator) folder.push_back(separator);
    return folder;
}

// folder + filter without a doubled separator where they meet.
std::wstring Pattern(const std::wstring& folder, const std::wstring& filter)
{
    // Only a separator on both sides is reduced to one. Where neither side has one, none is added,
    // so the caller has to supply it.
    constexpr wchar_t separator = IKQAppFunctions::kPathSeparator;
    if (!folder.empty() && folder.back() == separator && !filter.empty() && filter.front() == separator)
        return folder + filter.substr(1);
    return folder + filter;
}

// The translation file of the clipart folder for a language; none for
// English.
const wchar_t* ClipartTableOf(EVJLanguage language)
{
    switch (language) {
    case eVJLanguageGerman:
        return L"ClipartStringsDE.xml";
    case eVJLanguageFrench:
        return L"ClipartStringsFR.xml";
    default:
        return nullptr;
    }
}

struct LinkLabel {
    EKQHyperLinkType kind;
    std::wstring_view label;
};

// The blank at the end belongs to the label, because the link's text is put directly behind it.
constexpr std::array<LinkLabel, 5> kLinkLabels = {{
    {eKQHyperLinkURL, L"URL: "},
    {eKQHyperLinkEMail, L"Mail To: "},
    {eKQHyperLinkFile, L"File: "},
    {eKQHyperLinkFolder, L"Folder: "},
    {eKQHyperLinkTopic, L"Topic: "},
}};

}  // namespace

bool IKQAppFunctions::IsDocumentRelativePath(const std::wstring& path)
{
    // Blanks and tabs in front are passed over, so "  ../a.png" counts as relative, while "a.png"
    // and "./a.png" do not.
    return std::wstring_view(path).substr(FirstNonBlank(path)).starts_with(kUp);
}

std::wstring IKQAppFunctions::BuildRelativeFilePath(const std::wstring& path, const std::wstring& base)
{
    // A path that is already relative comes back unchanged, so a second call with the same base
    // does no harm.
    if (IsDocumentRelativePath(path) || base.empty()) return path;
    // Only whole folders count: the common part ends just after a separator
    // of the base; the base's own name never belongs to it.
    std::size_t common = 0;
    // Each comparison includes the separator, so a folder whose name merely begins like another is
    // not taken for it. With "/" as separator, base "/maps/a/plan.wqmt" and path "/maps/ab/x.png"
    // agree on "/maps/" and part at "/maps/a/", which leaves common at 6.
    for (std::size_t at = base.find(kPathSeparator); at != std::wstring::npos; at = base.find(kPathSeparator, at + 1)) {
        if (path.compare(0, at + 1, base, 0, at + 1) != 0) break;
        common = at + 1;
    }
    if (common == 0) return path;
    // One step for each folder left in the base and one for its file name, which
    // BuildAbsoluteFilePath cuts off as a step too. In the example "a/plan.wqmt" is left, which
    // makes two steps and the result "../../ab/x.png".
    const auto levels = std::count(base.begin() + static_cast<std::ptrdiff_t>(common), base.end(), kPathSeparator) + 1;
    std::wstring relative;
    for (std::ptrdiff_t i = 0; i < levels; ++i) relative += kUp;
    return relative + path.substr(common);
}

std::wstring IKQAppFunctions::BuildAbsoluteFilePath(const std::wstring& path, const std::wstring& base)
{
    if (!IsDocumentRelativePath(path) || base.empty()) return path;
    std::size_t rest = FirstNonBlank(path);
    // Each "../" cuts the base back to its previous separator; at the root
    // there is nothing left to cut.
    std::size_t end = base.size();
    while (std::wstring_view(path).substr(rest).starts_with(kUp)) {
        rest += kUp.size();
        // A surplus "../" is still used up, so it does not end up in the result.
        if (end == 0) continue;
        // Starts the search in front of the last cut, or it would find the same separator again.
        // For "/maps/a/plan.wqmt" the end goes from 17 to 7 and then to 5.
        const std::size_t previous = base.rfind(kPathSeparator, end - 1);
        if (previous != std::wstring::npos) end = previous;
        else end = 0;
    }
    // Keeps the separator at the cut, because the rest of the path begins without one: an end of 5
    // keeps "/maps/", and "ab/x.png" follows. At the root an end of 0 keeps the leading separator.
    const std::wstring kept = end < base.size() && base[end] == kPathSeparator ? base.substr(0, end + 1) : base.substr(0, end);
    return kept + path.substr(rest);
}

// Appends the files that match the filter, leaving out folders. They are sorted among themselves;
// entries already in the list stay in front, in their order.
int IKQAppFunctions::GetPathsByFilter(std::vector<std::wstring>& paths, const std::wstring& folder,
                                      const std::wstring& filter)
{
    CQKFindFile find;
    std::vector<std::wstring> found;
    for (const wchar_t* name = find.FindFirst(Pattern(folder, filter)); name != nullptr && *name != 0;
         name = find.FindNext()) {
        if (!find.IsDots() && !find.IsDirectory()) found.emplace_back(find.GetFilePath());
    }
    find.FindClose();
    std::sort(found.begin(), found.end());
    paths.insert(paths.end(), found.begin(), found.end());
    // Returned even when nothing was found, so a caller has to look at the list.
    return 1;
}

// Reads the folder once and tests each file name against all filters. The result is grouped in the
// order of the filters and sorted within each group; a file that matches two filters is listed
// twice.
int IKQAppFunctions::GetPathsByFilters(std::vector<std::wstring>& paths, const std::wstring& folder,
                                       const std::vector<std::wstring>& filters)
{
    // Each filter's name pattern, without the folder part it may carry.
    std::vector<std::wstring> names;
    for (const std::wstring& filter : filters) {
        const std::size_t slash = filter.rfind(kPathSeparator);
        names.push_back(slash == std::wstring::npos ? filter : filter.substr(slash + 1));
    }
    std::vector<std::vector<std::wstring>> found(filters.size());
    CQKFindFile find;
    for (const wchar_t* name = find.FindFirst(Pattern(folder, std::wstring(1, kPathSeparator) + L"*")); name != nullptr && *name != 0;
         name = find.FindNext()) {
        if (find.IsDots() || find.IsDirectory()) continue;
        for (std::size_t k = 0; k < names.size(); ++k)
            if (QKStr::strmatch(name, names[k].c_str())) found[k].emplace_back(find.GetFilePath());
    }
    find.FindClose();
    for (std::vector<std::wstring>& group : found) {
        std::sort(group.begin(), group.end());
        paths.insert(paths.end(), group.begin(), group.end());
    }
    return 1;
}

int IKQAppFunctions::GetClipartPaths(std::vector<std::wstring>& paths, const std::wstring& collection)
{
    IKQAppFunctions* functions = GetKQAppFunctions();
    return functions->GetPicturePaths(paths, functions->GetClipartPath() + collection + kPathSeparator);
}

int IKQAppFunctions::GetIconPaths(std::vector<std::wstring>& paths, const std::wstring& setFolder)
{
    return GetNumberedFiles(paths, WithSeparator(GetKQAppFunctions()->GetIconsPath() + setFolder));
}

// Collects the files numbered 001, 002 and so on, and stops at the first number without a file:
// with 001, 002 and 004 present, two paths are added. In a list that was empty, the file with
// number n therefore stands at index n - 1.
int IKQAppFunctions::GetNumberedFiles(std::vector<std::wstring>& paths, const std::wstring& folder)
{
    const std::wstring base = WithSeparator(folder);
    for (int number = 1; number <= 999; ++number) {
        wchar_t name[16];
        std::swprintf(name, std::size(name), L"%03d.*", number);
        std::vector<std::wstring> matches;
        GetPathsByFilter(matches, base, name);
        if (matches.empty()) break;
        // Of several files of one number the first in name order counts.
        paths.push_back(matches.front());
    }
    return 1;
}

int IKQAppFunctions::GetClipartNames(std::map<std::wstring, std::wstring>& names)
{
    return GetClipartNames(names, GetKQAppFunctions()->GetClipartPath(), IVJLocaleManager::GetInstance().GetLanguage());
}

// Maps each folder directly inside the clipart folder to the name to show for it. Entries already
// in the map stay, unless a folder of the same name replaces them.
int IKQAppFunctions::GetClipartNames(std::map<std::wstring, std::wstring>& names, const std::wstring& clipartFolder,
                                     EVJLanguage language)
{
    const std::wstring root = WithSeparator(clipartFolder);
    CKQTranslationTable table;
    if (const wchar_t* file = ClipartTableOf(language)) table.LoadFile(root + file);
    CQKFindFile find;
    for (const wchar_t* name = find.FindFirst(root + L"*"); name != nullptr && *name != 0; name = find.FindNext()) {
        if (find.IsDots() || !find.IsDirectory()) continue;
        const std::wstring folder = name;
        const std::wstring* shown = table.Find(folder);
        // A folder without a translation is shown under its own name.
        names[folder] = shown != nullptr ? *shown : folder;
    }
    find.FindClose();
    return 1;
}

// The view points at a string literal and so stays valid; a kind without an entry gives an empty
// one.
std::wstring_view IKQAppFunctions::HyperlinkLabel(EKQHyperLinkType kind)
{
    const auto found = std::find_if(kLinkLabels.begin(), kLinkLabels.end(),
                                    [kind](const LinkLabel& entry) { return entry.kind == kind; });
    return found != kLinkLabels.end() ? found->label : std::wstring_view();
}

std::wstring IKQAppFunctions::BuildHyperlinkString(const CKQHyperLink& link, const TopicPathFunction& topicPath)
{
    std::wstring text(HyperlinkLabel(link.GetType()));
    if (link.GetType() != eKQHyperLinkTopic) return text + link.GetLink();
    // Without a function to name the topic, the stored ID is shown, as in "Topic: ID=12".
    return text + (topicPath ? topicPath(link.GetLinkToInt()) : L"ID=" + link.GetLink());
}

std::wstring IKQAppFunctions::BuildHyperlinkString(IKJTask* task, const TopicPathFunction& topicPath)
{
    const std::wstring stored = task != nullptr ? task->GetHyperlink() : std::wstring();
    CKQSingleHyperLink links;
    // Only the first of the stored links is put into words. No task, no stored text, a text that
    // does not load and an empty list all give an empty string.
    if (stored.empty() || !links.LoadString(stored) || links.GetByIdx(0) == nullptr) return {};
    return BuildHyperlinkString(*links.GetByIdx(0), topicPath);
}

std::wstring IKQAppFunctions::PageCaption(IKJProject* page, int index)
{
    return KQPageCaption(page, index);
}

// Goes through the pages in index order and stops at the first that holds a live topic with this
// ID. The result gives the page's index, the item, and whether it is the page's root; a negative
// ID or a search without success gives an empty place.
IKQAppFunctions::STopicPlace IKQAppFunctions::FindTopic(int topicID, CKJProjectManager* pages)
{
    if (topicID < 0 || pages == nullptr)
        return {};
    int const count = pages->GetProjectsCount();
    for (int index = 0; index < count; ++index) {
        CKJProject* page = pages->GetProjectByIndex(static_cast<unsigned>(index));
        IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
        IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
        IKJTreeItem* found = nullptr;
        KJWalkTreeFrom(root, [&found, topicID](IKJTreeItem* item, std::size_t, int) {
            // A deleted item is not taken as a match, even when its ID fits.
            IKJTask* task = !item->IsDelete() ? item->AsTask() : nullptr;
            if (task != nullptr && static_cast<int>(task->GetID()) == topicID)
                found = item;
            return found == nullptr;
        });
        if (found != nullptr)
            return {index, found, found == root};
    }
    return {};
}

// Names a topic by its page's caption and the topics leading down to it, for example "Page
// 1/Milestones/Start"; an unknown ID gives an empty string.
std::wstring IKQAppFunctions::BuildTopicPath(int topicID, CKJProjectManager* pages)
{
    STopicPlace const place = FindTopic(topicID, pages);
    if (place.item == nullptr)
        return {};
    CKJProject* page = pages->GetProjectByIndex(static_cast<unsigned>(place.pageIndex));
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    std::wstring path;
    // Climbs from the topic to the root and puts each name in front of what is there, so the
    // outermost ends up first. The root is left out, and its own path is the caption alone.
    for (IKJTreeItem* up = place.item; up != nullptr && up != root; up = up->GetParent())
        path = L"/" + CKQTempRTS::PlainText(up->AsTask() != nullptr ? up->AsTask()->GetName() : L"") + path;
    return PageCaption(page, place.pageIndex) + path;
}

bool IKQAppFunctions::IsValidTopicID(int topicID, CKJProjectManager* pages)
{
    return FindTopic(topicID, pages).item != nullptr;
}
