#pragma once
// Items for the container tests: each writes one 32-bit value of its own
// (its code plus 1000) and logs every hook it receives into a journal
// shared by the items of one manager. A read can be made to fail either by
// throwing or by setting the archive's error without throwing.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CQKArch.h"
#include "CQKSerializationManager.h"
#include "IQKSerializationItem.h"

namespace document_test {

using Journal = std::vector<std::string>;

class JournalItem : public IQKSerializationItem {
public:
    enum class Failure { None, Throws, SetsError };

    JournalItem(QKLong code, Journal& journal) : m_code(code), m_journal(journal) {}

    QKLong GetCode() const override { return m_code; }
    void BeforeSerialize(CQKArch*) override { Log("before"); }
    void AfterSerialize(CQKArch*) override { Log("after"); }
    void Serialize(CQKArch* archive) override
    {
        Log(archive->IsStoring() ? "write" : "read");
        if (m_failure == Failure::Throws)
            throw std::runtime_error("item failed");
        if (m_failure == Failure::SetsError) {
            archive->SetError(EQKArchError::InvalidValue);
            return;
        }
        if (archive->IsStoring())
            *archive << static_cast<QKLong>(m_code + 1000);
        else
            *archive >> m_read;
    }

    void FailWith(Failure failure) { m_failure = failure; }
    // The value a read found, 0 when the item was not read.
    QKLong GetRead() const { return m_read; }

private:
    void Log(char const* hook) { m_journal.push_back(std::string(hook) + " " + std::to_string(m_code)); }

    QKLong m_code;
    Journal& m_journal;
    Failure m_failure = Failure::None;
    QKLong m_read = 0;
};

// A manager set up as a map document sets it up.
inline void MakeMapDocument(CQKSerializationManager& manager)
{
    manager.SetApplicationFileType(CQKSerializationManager::kMapDocumentFileType);
    manager.SetWriteVersion(CQKSerializationManager::kMapDocumentVersion);
}

} // namespace document_test
