#pragma once
// The show/hide items' titles: each says what the item does next, made
// from the state its fact records ("Hide Toolbar" while the toolbar
// shows). Map or Outline offers "Map Only" while the outline shows.

#include <span>

#include "KQCommandFacts.h"

struct SKQToggleTitle {
    int id;             // the command
    EKQFact state;      // what is on screen
    char const* whenOnKey;
    wchar_t const* whenOn;
    char const* whenOffKey;
    wchar_t const* whenOff;
};

std::span<SKQToggleTitle const> KQToggleTitles();
// The toggle of the command, or null.
SKQToggleTitle const* FindKQToggleTitle(int id);
// Registers the titles with the string manager (start-up, before Init).
class IQKStringManager;
void RegisterToggleTitleStrings(IQKStringManager& strings);
// The title for the state, in the interface language.
wchar_t const* KQToggleTitleText(SKQToggleTitle const& toggle, bool on);
// The command's title for the facts: its toggle's, else its label.
wchar_t const* KQCommandTitle(int id, SKQCommandFacts const& facts);
