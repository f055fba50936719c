#pragma once
// Send to New Page: each selected topic of the page (none below another,
// no callout, not the central topic) goes to a new page of its own, named
// after the topic's plain text, as one undo step of the document. When a
// copy cannot be made the whole step is taken back and nothing changes.

#include <functional>
#include <vector>

class CKQDocument;
class CKQVozuDevViewController;

// The new pages' IDs in the order made; empty when nothing was sent.
// added hears of each page as soon as it stands (the page bar's cell).
std::vector<int> KQSendToNewPages(CKQDocument& document, CKQVozuDevViewController& source,
                                  std::function<void(int pageID)> const& added = {});
