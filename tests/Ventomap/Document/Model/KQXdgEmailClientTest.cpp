// The mail program through xdg-email: a fake xdg-email on PATH records the
// arguments it was run with, one per line.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "KQXdgEmailClient.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace xdg_email_test {

namespace {

// PATH for one scope.
class PathScope {
public:
    // Remembers the current PATH before replacing it, because setenv overwrites the value that
    // getenv points to.
    explicit PathScope(std::string const& path)
    {
        if (char const* previous = std::getenv("PATH"))
            m_previous = previous;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathScope()
    {
        if (m_previous)
            setenv("PATH", m_previous->c_str(), 1);
    }

private:
    // Empty when PATH was not set at all, which is different from PATH set to an empty string.
    std::optional<std::string> m_previous;
};

class XdgEmailTest : public ::testing::Test {
protected:
    // Writes the fake program as a shell script with the record's path built in. The script's
    // redirection truncates the record, so it holds the arguments of the last run only.
    XdgEmailTest()
    {
        fs::create_directories(Bin());
        std::ofstream(Bin() / "xdg-email") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                  Record().string() + "\"\n";
        // The script needs the execute permission, or it could not be run from PATH.
        fs::permissions(Bin() / "xdg-email", fs::perms::owner_all);
    }
    fs::path Bin() const { return m_folder.Path() / "bin"; }
    fs::path Record() const { return m_folder.Path() / "arguments"; }
    std::string Recorded() const
    {
        std::ifstream in(Record(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder m_folder;
};

}  // namespace

TEST_F(XdgEmailTest, AMessageWithoutAttachmentsIsAnEncodedMailtoAddress)
{
    // The fake's folder comes first, so it is found before an installed xdg-email.
    PathScope const path(Bin().string() + ":/usr/bin:/bin");
    KQXdgEmailClient client;
    ASSERT_TRUE(client.IsAvailable());
    SKQMailMessage message;
    message.subject = L"Q&A #1";
    ASSERT_TRUE(client.Open(message));
    // In the subject & becomes %26, the blank %20 and # becomes %23, so none of them can end the
    // field. An empty text still gives "body=", and the final line feed comes from the script.
    EXPECT_EQ(Recorded(), "mailto:?subject=Q%26A%20%231&body=\n");

    message.to = L"ann@example.org";
    message.subject = L"Gr\u00FC\u00DFe \"quoted\"";
    message.text = L"line one\nline=two?";
    // Letters outside ASCII are encoded as their UTF-8 bytes: U+00FC becomes %C3%BC.
    EXPECT_EQ(KQXdgEmailClient::MailtoAddress(message),
              "mailto:ann@example.org?subject=Gr%C3%BC%C3%9Fe%20%22quoted%22&body=line%20one%0Aline%3Dtwo%3F");
}

TEST_F(XdgEmailTest, AttachmentsGoAsOneArgumentEach)
{
    PathScope const path(Bin().string() + ":/usr/bin:/bin");
    SKQMailMessage message;
    message.subject = L"Plan; rm -rf ~";
    // The literal is split before the "e" because a hex escape would otherwise take that letter as
    // another digit.
    message.attachments.push_back({m_folder.Path() / "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv.zip", L"Plan.wqzv.zip"});
    KQXdgEmailClient client;
    ASSERT_TRUE(client.Open(message));
    // The subject arrives whole, with its semicolon and blanks, as one argument.
    EXPECT_EQ(Recorded(), "--subject\nPlan; rm -rf ~\n--attach\n" + (m_folder.Path() / "Plan Gr\xC3\xBC\xC3\x9F" "e.wqzv.zip").string() + "\n");
}

TEST_F(XdgEmailTest, WithoutXdgEmailNothingIsAvailable)
{
    // PATH names the folder above the fake's, so the script exists but is not found.
    PathScope const path(m_folder.Path().string());
    KQXdgEmailClient client;
    EXPECT_FALSE(client.IsAvailable());
    EXPECT_FALSE(client.Open(SKQMailMessage{}));
    EXPECT_FALSE(client.DoSendMail(SKQMailMessage{}));
}

}  // namespace xdg_email_test
