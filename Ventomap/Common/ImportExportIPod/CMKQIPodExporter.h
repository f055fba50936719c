#pragma once
// The note of every page in page order, each topic before its subtopics:
// the topics form indents a title by one blank per level; the notes form
// writes "title LF >>note LF LF" for each topic with a note.

#include "IKQIPodExporter.h"

class IKJTreeItem;

class CMKQIPodExporter final : public IKQIPodExporter {
public:
    explicit CMKQIPodExporter(platform::desktop::ScriptHost& scripts) : m_scripts(scripts) {}

    bool WriteTopicsOutline(std::wstring title) override;
    bool WriteNotesOutline(std::wstring title) override;
    platform::desktop::ScriptHost::Outcome GetOutcome() const override { return m_outcome; }

    // The note built by the last write call.
    std::wstring const& Text() const { return m_text; }

private:
    enum class Form { Topics, Notes };

    bool Write(Form form, std::wstring title);
    void AppendTree(IKJTreeItem* topLevel, Form form);
    void AppendEntry(IKJTreeItem* item, std::size_t level, Form form);
    bool Export();

    platform::desktop::ScriptHost& m_scripts;
    std::wstring m_title;
    std::wstring m_text;
    platform::desktop::ScriptHost::Outcome m_outcome = platform::desktop::ScriptHost::Outcome::NotLoaded;
};
