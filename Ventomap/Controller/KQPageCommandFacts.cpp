/*
 * Asks the page for its selection state and for the answers of its command table, and stores both
 * in the facts. The selection is queried first into a few locals, from which several facts are
 * derived; then one row per page command is built and the rows are sorted. The snapshot has to
 * live through the whole function, as the row tests query the page too.
 */
#include "KQPageCommandFacts.h"

#include <algorithm>

#include "CKQVozuDevViewController.h"
#include "KQCommandFacts.h"
#include "KQPageCommands.h"

void GatherKQPageFacts(CKQVozuDevViewController const& page, SKQCommandFacts& facts)
{
    // Every query below reads the same selection: collected once.
    CKQVozuDevViewController::SelectionSnapshot const snapshot(page);
    bool const topics = page.HasSelectedTopics(false);
    // Wider than topics: it also holds when the page merely has something to delete, so the
    // relation fact below asks HasSelectedTopics(true) again.
    bool const anything = page.HasSelectedTopics(true) || page.OnUpdateEditDelete();
    bool const editing = page.IsTextEditing();
    facts.Set(EKQFact::Page);
    facts.Set(EKQFact::CanDelete, page.OnUpdateEditDelete());
    facts.Set(EKQFact::DetachObjects, page.IsNeedDetachConnectedObjects());
    facts.Set(EKQFact::SelectionNotEmpty, anything);
    facts.Set(EKQFact::TopicSelected, topics);
    facts.Set(EKQFact::TopicFormat, topics);
    facts.Set(EKQFact::HasSelectedTopics, topics);
    facts.Set(EKQFact::HasTextNotes, topics && page.IsTopicHasTextNotes());
    facts.Set(EKQFact::HasTaskInfo, topics && page.IsTopicHasTaskInfo());
    facts.Set(EKQFact::MainTopicSelected, page.IsSelectedTopicMain(false));
    facts.Set(EKQFact::HasHyperlink, page.IsTopicHasHyperlink());
    // The clipboard commands work on the text being edited or on what is
    // selected; Paste on whatever the clipboard holds.
    facts.Set(EKQFact::CanCopy, editing || anything);
    facts.Set(EKQFact::CanCut, editing || page.OnUpdateEditDelete());
    facts.Set(EKQFact::CanPaste);
    // A relation selected without topics.
    facts.Set(EKQFact::RelationSelected, anything && !topics && page.HasSelectedTopics(true));
    // Cleared first so that a repeated call replaces the rows. A command without a checked test is
    // stored as unchecked.
    facts.pageRows.clear();
    for (SKQPageCommand const& row : KQPageCommands())
        facts.pageRows.push_back({row.id, row.enabled(page), row.checked != nullptr && row.checked(page)});
    // Leaves the rows ascending by ID, whatever order the table lists them in.
    std::sort(facts.pageRows.begin(), facts.pageRows.end(),
              [](SKQCommandFacts::SPageRow const& a, SKQCommandFacts::SPageRow const& b) { return a.id < b.id; });
}
