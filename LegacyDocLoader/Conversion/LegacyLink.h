#pragma once
// A paint's hyperlink as the topic's link record. Kinds 0 to 2 name a
// file, 3 a web address, 4 a page of the same document (its number as
// decimal text); a broken link (-1) and unknown kinds leave the record
// empty. Addresses leave the loader as UTF-8.

struct VORE_HLINK;
class CHyperLink;

namespace legacy_link {

// Whether the record now holds the link.
bool SetHyperLink(CHyperLink const* link, VORE_HLINK& record);

}  // namespace legacy_link
