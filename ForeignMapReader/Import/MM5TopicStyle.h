#pragma once
// A new topic takes the style of its defaults (its level's, or the
// floating-topic or callout default): every value of the record except
// what makes it a node of its own tree (identifier, parent, children,
// relationships, boundary, vector picture, bitmap and the importer's
// scratch), which exchange records never share.

struct VORE_TOPIC;

void CopyTopicStyle(VORE_TOPIC& to, VORE_TOPIC const& from);
