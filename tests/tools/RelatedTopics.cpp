// The relations of a map's first page, read and made with no window, for
// the window tests that copy related topics between maps. A test tool, not
// installed.
//
//   RelatedTopics MAP                  writes each relation of the first
//       page as "FROM -> TO", one a line, in the order of the names;
//   RelatedTopics MAP relate FROM TO   relates the first page's topics of
//       those names and saves the map in place.
//
// Exit status: 0 done; 1 the map could not be opened; 2 a topic was not
// found or the map could not be saved; 64 for wrong arguments.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CKQDocument.h"
#include "CKQOpenDocument.h"
#include "CQKKernel.h"
#include "CQKRichTextService.h"
#include "EKQFormatCode.h"
#include "FileSystemPath.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQRelation.h"
#include "IKQRelationManager.h"
#include "IQKAppProperty.h"
#include "IQKRichTextService.h"
#include "KQBranchManager.h"
#include "KQDocumentFormats.h"
#include "KQDocumentKernel.h"
#include "KQRelationManager.h"
#include "KQTempRTS.h"
#include "Utf16Text.h"

namespace {

constexpr int kDone = 0;
constexpr int kNotOpened = 1;
constexpr int kNotDone = 2;
constexpr int kUsage = 64;

// A topic's text as the user reads it: names may be kept as rich text.
std::wstring PlainName(IKQBranch* branch)
{
    if (branch == nullptr || branch->GetTask() == nullptr)
        return L"?";
    std::wstring name = branch->GetTask()->GetName();
    if (name.starts_with(L"{\\rtf")) {
        CKQTempRTS service;
        service->SetText(name);
        name = service->GetText(false);
    }
    while (!name.empty() && (name.back() == L'\n' || name.back() == L'\r'))
        name.pop_back();
    return name;
}

IKQRelationManager* Relations(CKQDocument& document)
{
    return static_cast<IKQRelationManager*>(
        document.GetKernel()->GetObjectManager()->GetManager<CKQRelationManager>());
}

IKQBranch* TopicNamed(CKQDocument& document, std::wstring const& name)
{
    for (IKQBranchPos* position : KQBranchManagerOf(document.GetKernel())->GetAllPageBranches(document.GetPage(0)))
        if (PlainName(position->GetBranch()) == name)
            return position->GetBranch();
    return nullptr;
}

int List(CKQDocument& document)
{
    std::vector<std::string> lines;
    IKJProject* page = document.GetPage(0);
    for (auto it = Relations(document)->CreateIterator(); !it.IsEnd(); ++it) {
        IKQRelation* relation = *it;
        if (relation->FindRelationPosByPage(page) == nullptr)
            continue;
        std::string const line = platform::text::WideToUtf8(PlainName(relation->GetBranchBegin())) + " -> " +
                                 platform::text::WideToUtf8(PlainName(relation->GetBranchEnd()));
        // The manager lists a relation under both its topics.
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    for (std::string const& line : lines)
        std::printf("%s\n", line.c_str());
    return kDone;
}

int Relate(CKQOpenDocument& open, std::wstring const& path, std::wstring const& from, std::wstring const& to)
{
    CKQDocument& document = open.GetDocument();
    IKQBranch* begin = TopicNamed(document, from);
    IKQBranch* end = TopicNamed(document, to);
    if (begin == nullptr || end == nullptr) {
        std::fprintf(stderr, "RelatedTopics: no topic of that name\n");
        return kNotDone;
    }
    document.GetDocumentKernel()->BeginUpdate();
    Relations(document)->NewRelation(begin, end);
    document.GetDocumentKernel()->EndUpdate();
    return SaveDocumentOfFormat(&open, path, eFormatNative, path).result == 0 ? kDone : kNotDone;
}

int Run(std::vector<std::wstring> const& arguments)
{
    CKQOpenDocument open;
    if (ReadDocumentFromFile(&open, arguments[0]).result == 0)
        return kNotOpened;
    if (arguments.size() == 1)
        return List(open.GetDocument());
    if (arguments.size() == 4 && arguments[1] == L"relate")
        return Relate(open, arguments[0], arguments[2], arguments[3]);
    return kUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i) {
        std::optional<std::wstring> argument = platform::filesystem::FromFileSystem(argv[i]);
        if (!argument)
            return kUsage;
        arguments.push_back(*argument);
    }
    if (arguments.size() != 1 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: RelatedTopics MAP [relate FROM TO]\n");
        return kUsage;
    }
    IQKAppProperty::AddPropertyType(aptApplication, L"RelatedTopics");
    CQKRichTextService::RegisterFactory();
    int const status = Run(arguments);
    CKQTempRTS::ClearPool();
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
