// Writes the map templates the application ships, Templates/*.wqmt: each
// is a new map made through the document model as the application makes
// one, given its topics and saved by the native writer. Run it (target
// update_templates) after changing a template below; the files are kept in
// the tree, and a test opens every shipped template and exports it.
// Usage: MakeTemplates FOLDER

#include "CKQDocument.h"
#include "CQKRichTextService.h"
#include "CQKStateUndoManager.h"
#include "FileSystemPath.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IQKAppProperty.h"
#include "CQKKernel.h"
#include "IKJProject.h"
#include "KQBranchManager.h"
#include "KQDocumentKernel.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A topic of the second level; a null note means that none is set.
struct SSubTopic {
    const wchar_t* name;
    const wchar_t* note;
};

struct SMainTopic {
    const wchar_t* name;
    std::vector<SSubTopic> subTopics;
    // A marker symbol of the set the user chose; -1 for none.
    int symbol = -1;
};

// One map: its file name within the output folder, the text of the central topic, and the main
// topics in the order they are made.
struct STemplate {
    const char* file;
    const wchar_t* central;
    std::vector<SMainTopic> mainTopics;
};

// Built at the first call and kept until the program ends. The number that closes some main topics
// is their symbol; where it is left out, the default of -1 applies.
const std::vector<STemplate>& Templates()
{
    static const std::vector<STemplate> templates = {
        {"Project Plan.wqmt",
         L"Project",
         {{L"Goals", {{L"What success looks like", L"One sentence each, measurable where possible."}}, 0},
          {L"Scope", {{L"In", nullptr}, {L"Out", nullptr}}},
          {L"Milestones", {{L"Start", nullptr}, {L"Review", nullptr}, {L"Delivery", nullptr}}, 1},
          {L"Team", {{L"Owner", nullptr}, {L"Members", nullptr}}, 2},
          {L"Risks", {{L"Risk and what we do about it", nullptr}}, 3},
          {L"Budget", {}, 4}}},
        {"Meeting.wqmt",
         L"Meeting",
         {{L"Agenda", {{L"Item 1", nullptr}, {L"Item 2", nullptr}}},
          {L"Attendees", {}},
          {L"Decisions", {}},
          {L"Action Items", {{L"Who does what by when", L"Give every action an owner and a date."}}},
          {L"Next Meeting", {}}}},
        {"Weekly Plan.wqmt",
         L"Week",
         {{L"Monday", {}},
          {L"Tuesday", {}},
          {L"Wednesday", {}},
          {L"Thursday", {}},
          {L"Friday", {}},
          {L"Weekend", {}},
          {L"Carried Over", {}}}},
        {"Brainstorm.wqmt",
         L"Central Question",
         {{L"Ideas", {{L"Wild ones welcome", L"Judge later: first gather as many as you can."}}},
          {L"Facts", {}},
          {L"Questions", {}},
          {L"Pros", {}},
          {L"Cons", {}},
          {L"Next Steps", {}}}},
        {"Book Notes.wqmt",
         L"Book Title",
         {{L"Author", {}},
          {L"Characters", {}},
          {L"Themes", {}},
          {L"Quotes", {{L"Page and words", nullptr}}},
          {L"Summary", {{L"In three sentences", nullptr}}},
          {L"My Opinion", {}}}},
    };
    return templates;
}

// Makes a topic below the parent and returns its position, so that subtopics can be hung under it.
// Returns null when no position was made or it has no branch; name and note are then not set.
IKQBranchPos* AddTopic(CKQBranchManager& branches, IKQBranchPos* parent, const wchar_t* name, const wchar_t* note)
{
    IKQBranchPos* made = branches.CreateBranchPos(parent, 0.0, 0.0, true, nullptr);
    if (made == nullptr || made->GetBranch() == nullptr) return nullptr;
    IKJTask* task = made->GetBranch()->GetTask();
    task->SetName(name);
    if (note != nullptr) task->SetNote(note);
    return made;
}

// Turns the first page of a new document into the given map. A topic that cannot be made does not
// end the work early: the update and the undo group are closed in any case, and the failure shows
// in the result.
bool Fill(CKQDocument& document, const STemplate& map)
{
    CKQBranchManager* branches = KQBranchManagerOf(document.GetKernel());
    IKQBranchPos* central = branches != nullptr ? branches->FindMainIdea(document.GetPage(0)) : nullptr;
    // Tested before the undo group and the update are opened, so this return leaves nothing to
    // close.
    if (central == nullptr || central->GetBranch() == nullptr) return false;
    CQKStateUndoManager* undo = document.GetStateUndoManager();
    undo->BeginGroup(nullptr);
    document.GetDocumentKernel()->BeginUpdate();
    // The new page already has its central topic, so that one is renamed and not created.
    central->GetBranch()->GetTask()->SetName(map.central);
    bool whole = true;
    for (const SMainTopic& main : map.mainTopics) {
        IKQBranchPos* topic = AddTopic(*branches, central, main.name, nullptr);
        whole = whole && topic != nullptr;
        // Symbol 0 is a real one, used by "Goals", so the test is for a negative number.
        if (topic != nullptr && main.symbol >= 0) topic->GetBranch()->InsertSymbol(main.symbol, 0);
        // Once whole is false, the short circuit skips AddTopic and no further subtopics are made,
        // while the remaining main topics are still tried. Write does not save such a map.
        for (const SSubTopic& sub : main.subTopics)
            whole = whole && topic != nullptr && AddTopic(*branches, topic, sub.name, sub.note) != nullptr;
    }
    IKQBranch* centralTopic = central->GetBranch();
    // Arranged once, after all topics exist, with the growth direction and subtopic order the
    // central topic itself reports.
    branches->ArrangeBranches(central, centralTopic->GetGrowthDirection(), centralTopic->GetSubtopicOrder());
    // The update was opened inside the undo group and so is closed first; the undo manager is
    // cleared last, when this group is no longer open.
    document.GetDocumentKernel()->EndUpdate();
    undo->EndGroup();
    undo->ClearAll();
    return whole;
}

// Makes one template file and tells whether that worked. Saving comes after Fill has succeeded, so
// an incomplete map does not replace a file written earlier.
bool Write(const std::string& folder, const STemplate& map)
{
    const std::optional<std::wstring> path = platform::filesystem::FromFileSystem(folder + "/" + map.file);
    if (!path) return false;
    auto document = std::make_unique<CKQDocument>();
    document->Initialize();
    // Fill looks for the central topic on page 0, so the page must be there first.
    document->AddPage({0.0, 0.0});
    if (!Fill(*document, map)) return false;
    return document->DoSaveDocument(*path, *path) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeTemplates <Templates folder>\n";
        return 2;
    }
    IQKAppProperty::AddPropertyType(aptApplication, L"MakeTemplates");
    // Topics measure their texts through the rich-text service, as in the
    // application.
    CQKRichTextService::RegisterFactory();
    // A failed template sets the status and the loop goes on, so one run names every template that
    // could not be written.
    int status = 0;
    for (const STemplate& map : Templates()) {
        if (!Write(argv[1], map)) {
            std::cerr << "MakeTemplates: cannot write " << map.file << "\n";
            status = 1;
        }
    }
    // Each document was local to its call of Write and is gone by now, so the property outlives
    // them all.
    IQKAppProperty::RemovePropertyType(aptApplication);
    return status;
}
