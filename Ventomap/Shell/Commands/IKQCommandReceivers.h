#pragma once
// Where the command router hands commands: the receivers of its roads,
// looked up afresh for every command. The window layer implements it;
// the tests use a recording one.

#include "KQCommandFacts.h"
#include "KQCommandRoutes.h"

// The controller of a document window.
class IKQWindowReceiver {
public:
    virtual ~IKQWindowReceiver() = default;
    virtual void ReceiveWindowMessage(EKQWindowMessage message, int argument) = 0;
};

class IKQCommandReceivers {
public:
    virtual ~IKQCommandReceivers() = default;
    // The facts as they are now (gathered afresh: a command fires on the
    // state it finds, not on the last idle pass's).
    virtual SKQCommandFacts const& GatherFacts() = 0;
    // The main window: the document window last active, whatever palette,
    // panel or dialog is active now; null without one.
    virtual IKQWindowReceiver* MainWindow() = 0;
    // The application's own commands (files, panels, help).
    virtual void RunApplicationCommand(int id) = 0;
    // A command on the page the main window shows.
    virtual void RunPageCommand(int id) = 0;
    // An edit command: on the text being edited, else on the selection.
    virtual void RunTextCommand(int id) = 0;
};
