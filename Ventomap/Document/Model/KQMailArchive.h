#pragma once
// A saved document sent by mail: the file packed as the single entry of
// "<file name>.zip" in a new folder of its own (mkdtemp, mode 0700) inside
// the private temporary folder, and handed to the mail client as the
// message's one attachment. The folder is removed when the send fails; a
// mail program that took the message reads it later, so it stays then,
// until a later start clears the folders older than a day.

#include <chrono>
#include <filesystem>
#include <string>

class IKQMailClient;

// 0 when the mail client took the message, -1 otherwise.
int KQSendFileByMail(std::filesystem::path const& file, std::wstring const& subject, IKQMailClient* client);

// Removes the attachment folders of earlier sends older than the age (a
// later start calls it); answers how many went.
int KQClearOldMailFolders(std::chrono::hours age = std::chrono::hours(24));
