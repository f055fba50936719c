#pragma once
// Pages into OPML outlines: every topic an outline with its plain text,
// plain note, task ID and link. The top-level topics of every page added
// follow each other under the body.

class CKQOPMLTree;
class IKJProject;
class IKJTreeItem;
struct SKQOPMLOutline;

class CKQOPMLExport {
public:
    void AddPage(IKJProject* page, CKQOPMLTree& tree);

private:
    void FillOutline(IKJTreeItem* item, SKQOPMLOutline& outline);
};
