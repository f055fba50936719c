#pragma once
// The user's mail program through xdg-email, run with an argument vector
// (no shell). A message without attachments goes as a "mailto:" address,
// every field percent-encoded as UTF-8 (RFC 6068); one with attachments as
// --subject, --body and one --attach per file, each path one argument.
// There is no way to deliver a message without showing it.

#include <string>
#include <vector>

#include "IKQMailClient.h"

class KQXdgEmailClient : public IKQMailClient {
public:
    // Looks for xdg-email on PATH.
    KQXdgEmailClient();

    bool IsAvailable() const override { return !m_program.empty(); }
    bool Open(SKQMailMessage const& message) override;
    // Direct delivery, without the mail program: not on this desktop.
    bool DoSendMail(SKQMailMessage const&) { return false; }

    // The arguments after the program's name.
    static std::vector<std::string> Arguments(SKQMailMessage const& message);
    static std::string MailtoAddress(SKQMailMessage const& message);

private:
    std::string m_program;
};
