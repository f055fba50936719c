#pragma once
// The texts of the commands that reach outside the program (mail, the
// planner, the update check, help, the background colour), registered by
// name at start-up.

#include <string>

class IQKStringManager;

enum class EOutsideString {
    SaveChangesTo,
    SendMailFailed,
    UpdateQuestion,
    UpdateFromPackages,
    PlannerNoFolder,
    PlannerNotWritten,
    PlannerNoProgram,
    HelpMissing,
    BackgroundTitle,
    Count,
};

void RegisterOutsideStrings(IQKStringManager& strings);
wchar_t const* OutsideString(EOutsideString text);
// The text with its "%s" replaced by the argument.
std::wstring OutsideString(EOutsideString text, std::wstring const& argument);
