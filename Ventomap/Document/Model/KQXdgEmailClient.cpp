/*
 * Hands a message to the desktop's mail program by starting xdg-email as a child process. The
 * constructor looks the program up once and keeps its path; an empty path means mail is not
 * available. Open turns the message into arguments, starts the child and waits a limited time for
 * its exit code, so the calling thread can be held for about ten seconds.
 */
#include "KQXdgEmailClient.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "Utf16Text.h"

// POSIX leaves it to the program to declare this variable; the child gets the same environment
// through it.
extern char** environ;

namespace kq_xdg_email_client {

constexpr char kProgram[] = "xdg-email";
constexpr auto kAnswerLimit = std::chrono::seconds(10);

std::string FindOnPath(std::string const& program)
{
    // The fixed folders serve only when PATH is not set at all; a PATH that is set but empty finds
    // nothing.
    char const* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in "/usr/local/bin::/usr/bin", traditionally means the current folder
        // and is passed over here.
        if (folder.empty())
            continue;
        std::string const candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Every byte but the unreserved characters is written as %XX.
std::string PercentEncode(std::wstring const& text, std::string_view keep = {})
{
    std::string encoded;
    // The bytes are taken as unsigned so that those above 127 give two hex digits: "é" becomes
    // "%C3%A9". A space becomes "%20" and "&" becomes "%26", so text in a subject cannot start
    // another field.
    for (unsigned char c : platform::text::WideToUtf8(text)) {
        bool const unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

}  // namespace kq_xdg_email_client

KQXdgEmailClient::KQXdgEmailClient() : m_program(kq_xdg_email_client::FindOnPath(kq_xdg_email_client::kProgram)) {}

std::string KQXdgEmailClient::MailtoAddress(SKQMailMessage const& message)
{
    using kq_xdg_email_client::PercentEncode;
    return "mailto:" + PercentEncode(message.to, "@") + "?subject=" + PercentEncode(message.subject) +
           "&body=" + PercentEncode(message.text);
}

std::vector<std::string> KQXdgEmailClient::Arguments(SKQMailMessage const& message)
{
    if (message.attachments.empty())
        return {MailtoAddress(message)};
    std::vector<std::string> arguments{"--subject", platform::text::WideToUtf8(message.subject)};
    if (!message.text.empty()) {
        arguments.push_back("--body");
        arguments.push_back(platform::text::WideToUtf8(message.text));
    }
    for (SKQMailAttachment const& attachment : message.attachments) {
        arguments.push_back("--attach");
        arguments.push_back(attachment.file.string());
    }
    // The address comes last, after the options, and is not percent-encoded as in the mailto form.
    if (!message.to.empty())
        arguments.push_back(platform::text::WideToUtf8(message.to));
    return arguments;
}

bool KQXdgEmailClient::Open(SKQMailMessage const& message)
{
    if (!IsAvailable())
        return false;
    std::vector<std::string> command{m_program};
    for (std::string& argument : Arguments(message))
        command.push_back(std::move(argument));
    // argv points into the strings of command, so command must be complete before the first
    // pointer is taken and stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, m_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // xdg-email answers once the mail program took the message; one that
    // keeps it waiting (a mail program in a terminal) counts as taken, and
    // is reaped when it ends.
    auto const end = std::chrono::steady_clock::now() + kq_xdg_email_client::kAnswerLimit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // With WNOHANG the answer is 0 while the child still runs, the pid once it has ended, and
        // negative on an error.
        pid_t const done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The thread copies the pid because Open returns before it ends; without this wait the
    // finished child would stay a zombie.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}
