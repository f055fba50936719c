#pragma once
// The texts of the inspector's Task Info and Link panes and of the topic
// chooser, registered by name at start-up.

class IQKStringManager;

enum class ETaskLinkString {
    StartDate,
    DueDate,
    Duration,
    Months,
    Weeks,
    Days,
    Hours,
    Resources,
    Complete,
    LinkType,
    None,
    URL,
    Topic,
    File,
    Folder,
    EMail,
    Relative,
    Absolute,
    Choose,
    GoTo,
    ChooseTopic,
    OK,
    Cancel,
    Count,
};

void RegisterTaskLinkWindowStrings(IQKStringManager& strings);
const wchar_t* TaskLinkString(ETaskLinkString text);
