// The iPod note built from a kernel's pages and handed to a fake
// "CopyTextNotes" hook: both forms, pages one after another, and the
// answer when the hook is missing or hangs.

#include <chrono>
#include <string>

#include "../Corvanta/VJKernelX/VozuDev/MindMapFixture.h"
#include "CKQKernelOutlineDocument.h"
#include "FakeHook.h"
#include "IKQIPodExporter.h"
#include "ScriptHost.h"
#include "TempFolder.h"

namespace {

using platform::desktop::ScriptHost;

class IPodNotesExport : public kernel_test::MindMap {
protected:
    // One page: A with B, and B's C.
    void BuildFirstPage()
    {
        m_a = NewMap();
        m_kernel.Edit([&] { m_a->SetName(L"A"); });
        m_b = NewTask(m_a, L"B");
        m_c = NewTask(m_b, L"C");
    }
    // What the hook received: handler, text, title; empty when it never ran.
    std::vector<std::string> Send(bool notes, std::wstring const& title = L"Plan")
    {
        std::filesystem::remove(m_hook.string() + ".args");
        auto exporter = IKQIPodExporter::CreateIPodExporter(*m_host);
        exporter->document = &m_document;
        m_written = notes ? exporter->WriteNotesOutline(title) : exporter->WriteTopicsOutline(title);
        return RecordedArguments(m_hook);
    }
    static std::vector<std::string> Call(std::string const& text, std::string const& title = "Plan")
    {
        return {"make_ipod_note", text, title};
    }

    CKQKernelOutlineDocument m_document{m_kernel.Kernel()};
    TempFolder m_folder;
    std::filesystem::path m_hook = WriteHook(m_folder, "Scripts/CopyTextNotes");
    std::unique_ptr<ScriptHost> m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
    bool m_written = false;
    CKJTask* m_a = nullptr;
    CKJTask* m_b = nullptr;
    CKJTask* m_c = nullptr;
};

}  // namespace

TEST_F(IPodNotesExport, TopicsIndentedByOneBlankPerLevelAndPagesFollowEachOther)
{
    BuildFirstPage();
    EXPECT_EQ(Send(false, L"Été"), Call("A\n B\n  C\n", "Été"));
    EXPECT_TRUE(m_written);
    CKJTask* x = NewMap();
    m_kernel.Edit([&] { x->SetName(L"X"); });
    NewTask(x, L"Y");
    EXPECT_EQ(Send(false), Call("A\n B\n  C\nX\n Y\n"));
}

TEST_F(IPodNotesExport, NotesFormHoldsOnlyTopicsWithANote)
{
    BuildFirstPage();
    EXPECT_EQ(Send(true), Call(""));
    EXPECT_TRUE(m_written);
    m_kernel.Edit([&] { m_b->SetNote(L"about B"); });
    EXPECT_EQ(Send(true), Call("B\n>>about B\n\n"));
    // Line breaks inside a note stay.
    m_kernel.Edit([&] { m_c->SetNote(L"first\nsecond"); });
    EXPECT_EQ(Send(true), Call("B\n>>about B\n\nC\n>>first\nsecond\n\n"));
    // A note emptied to rich text without characters adds nothing.
    m_kernel.Edit([&] { m_c->SetNote(L"{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 }"); });
    EXPECT_EQ(Send(true), Call("B\n>>about B\n\n"));
}

TEST_F(IPodNotesExport, AMissingOrHangingHookIsNotWritten)
{
    BuildFirstPage();
    std::filesystem::remove(m_hook);
    EXPECT_TRUE(Send(false).empty());
    EXPECT_FALSE(m_written);
    WriteHook(m_folder, "Scripts/CopyTextNotes", "#!/bin/sh\nsleep 30\n");
    m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"}, std::chrono::milliseconds(100));
    Send(false);
    EXPECT_FALSE(m_written);
    // A hook that ends with an error is the script's own answer (under the
    // usual limit: a busy machine may take longer than the short one to
    // start even a hook that ends at once).
    WriteHook(m_folder, "Scripts/CopyTextNotes", "#!/bin/sh\nexit 1\n");
    m_host = ScriptHost::CreateHooks({m_folder.Path() / "Scripts"});
    Send(false);
    EXPECT_TRUE(m_written);
}
