#pragma once
// The texts of following a topic's link: the questions a broken link asks
// and what the user is told when an address or a mail link did not open.
// Registered by name at start-up.

#include <string>

class IQKStringManager;

enum class ELinkString {
    FileInvalid,
    FolderInvalid,
    TopicInvalid,
    UrlNotOpened,
    MailNotOpened,
    RunQuestion,
    ChooseFile,
    ChooseFolder,
    Count,
};

void RegisterLinkStrings(IQKStringManager& strings);
const wchar_t* LinkString(ELinkString text);
// The text with its "%s" replaced by the argument.
std::wstring LinkString(ELinkString text, std::wstring const& argument);
