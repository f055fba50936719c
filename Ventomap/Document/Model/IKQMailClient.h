#pragma once
// The desktop's mail program as the document sees it: a new message with
// a subject, a text and attachments, opened for the user to address and
// send. The window layer gives the real one; tests record what it got.

#include <filesystem>
#include <string>
#include <vector>

struct SKQMailAttachment {
    std::filesystem::path file;
    // The name the message shows (the file's own name).
    std::wstring shownName;
};

struct SKQMailMessage {
    // The recipient's address; empty leaves it to the user.
    std::wstring to;
    std::wstring subject;
    std::wstring text;
    std::vector<SKQMailAttachment> attachments;
};

class IKQMailClient {
public:
    virtual ~IKQMailClient() = default;
    // False when no mail program can be started on this desktop.
    virtual bool IsAvailable() const = 0;
    // True when the mail program took the message; it may read the
    // attachments after this returns.
    virtual bool Open(SKQMailMessage const& message) = 0;
};
