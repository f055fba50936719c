#pragma once
// The facts of the command table that the page shown decides: the
// selection's and the page commands' own answers, asked once after a
// change so that validating the menus asks the page nothing more.

struct SKQCommandFacts;
class CKQVozuDevViewController;

// Sets the Page fact, the selection facts and the page rows; leaves the
// window's and the document's facts as they are.
void GatherKQPageFacts(CKQVozuDevViewController const& page, SKQCommandFacts& facts);
