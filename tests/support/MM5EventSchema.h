#pragma once
// A small schema for the foreign-map reader's tests and fuzz target: a
// handful of the format's elements, looked up without their colons, whose
// handlers write what they see into a log ("<pass> start apTopic",
// "<pass> text apText=..."), so a test compares the whole dispatch.
//
//   apMap (top) > apOneTopic > apTopic > apText, apNotes, apSubTopics > apTopic
//   apMap > apSkip (unloads itself at its start)
//   apTopic > apNotes (unloaded in pass 0)
//   apMap > apFail (adds an error in the pass `failInPass`)
//   apMap > apThrow (throws when `throwOnStart` is set)

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CMM5ImportSchema.h"
#include "CMM5NewParamCell.h"
#include "CMM5NewXmlArch.h"
#include "CMM5TagDelegate.h"

class MM5EventSchema : public CMM5ImportSchema {
public:
    std::vector<std::string> log;
    int failInPass = -1;
    bool throwOnStart = false;
    int initializeCalls = 0;
    std::vector<int> passes;

    bool Initialize() override
    {
        ++initializeCalls;
        using D = CMM5TagDelegate<MM5EventSchema>;
        auto both = [&] { return D::Make(this, &MM5EventSchema::Start, &MM5EventSchema::End); };
        return AddItem("apMap", "NULL", D::Make(this, &MM5EventSchema::MapStart, &MM5EventSchema::End)) &&
               AddItem("apOneTopic", "apMap", both()) && AddItem("apTopic", "apOneTopic", both()) &&
               AddItem("apSubTopics", "apTopic", both()) && AddItem("apTopic", "apSubTopics", nullptr) &&
               AddItem("apText", "apTopic", D::Make(this, &MM5EventSchema::Start, &MM5EventSchema::TextEnd)) &&
               AddItem("apNotes", "apTopic", D::Make(this, &MM5EventSchema::NotesStart, &MM5EventSchema::End)) &&
               AddItem("apSkip", "apMap", D::Make(this, &MM5EventSchema::SkipStart, &MM5EventSchema::End)) &&
               AddItem("apFail", "apMap", D::Make(this, &MM5EventSchema::FailStart, nullptr)) &&
               AddItem("apThrow", "apMap", D::Make(this, &MM5EventSchema::ThrowStart, nullptr));
    }

    void SetPassCount(int pass) override
    {
        CMM5ImportSchema::SetPassCount(pass);
        passes.push_back(pass);
    }

    CHashItem* FindItem(char const* name) override
    {
        if (name == nullptr)
            return nullptr;
        std::string plain(name);
        plain.erase(std::remove(plain.begin(), plain.end(), ':'), plain.end());
        return CMM5ImportSchema::FindItem(plain.c_str());
    }

private:
    void Note(char const* what, std::string const& detail)
    {
        log.push_back(std::to_string(GetPassCount()) + " " + what + " " + detail);
    }
    void MapStart(char const* name)
    {
        SetMapRead();
        Start(name);
    }
    void Start(char const* name) { Note("start", name); }
    void End(char const* name) { Note("end", name); }
    void TextEnd(char const* name)
    {
        CMM5NewParamCell const* cell = GetArch() != nullptr ? GetArch()->LoadTag(name) : nullptr;
        char const* plain = cell != nullptr ? cell->GetAttribute("PlainText") : nullptr;
        char const* text = cell != nullptr ? cell->GetData() : nullptr;
        Note("text", std::string(name) + "=" + (plain != nullptr ? plain : "-") + "|" + (text != nullptr ? text : "-"));
    }
    void NotesStart(char const* name)
    {
        Start(name);
        if (GetPassCount() == 0 && GetArch() != nullptr)
            GetArch()->UnloadTag(name);
    }
    void SkipStart(char const* name)
    {
        Start(name);
        if (GetArch() != nullptr)
            GetArch()->UnloadTag(name);
    }
    void FailStart(char const* name)
    {
        Start(name);
        if (GetPassCount() == failInPass && GetArch() != nullptr)
            GetArch()->AddError("the handler refuses the element");
    }
    void ThrowStart(char const* name)
    {
        Start(name);
        if (throwOnStart)
            throw std::runtime_error("handler failure");
    }
};
