#pragma once
// The iPod notes export: a document's topics (or its text notes) as one
// plain-text note, handed to the "CopyTextNotes" script's handler
// "make_ipod_note" with the note and its title.

#include <memory>
#include <string>

#include "ScriptHost.h"

class IKQOutlineDocument;

class IKQIPodExporter {
public:
    virtual ~IKQIPodExporter() = default;

    // The host runs the script; it is not owned and outlives the exporter.
    static std::unique_ptr<IKQIPodExporter> CreateIPodExporter(platform::desktop::ScriptHost& scripts);

    // Not owned; set before a write call.
    IKQOutlineDocument* document = nullptr;

    // Each builds the note and sends it. False when the script did not load
    // or did not end in time; the handler's own answer is not examined.
    virtual bool WriteTopicsOutline(std::wstring title) = 0;
    virtual bool WriteNotesOutline(std::wstring title) = 0;

    // How the last write call's script ended, so that the caller can tell
    // a missing script from one that had to be stopped.
    virtual platform::desktop::ScriptHost::Outcome GetOutcome() const = 0;
};
