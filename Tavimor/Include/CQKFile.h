#pragma once
// A file of the file system through the C library's buffered streams. Every
// operation takes the file's own recursive mutex for its duration, unless
// the owner has declared the file unshared (an archive that opened it).
//
// Typed writes wait in a buffer of the file's own and reach the stream
// together, before any other operation: a page's save writes some five
// million values of a few bytes, and the stream's own call per value was
// most of it.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "CQKSingleLock.h"
#include "IQKFile.h"

class CQKFile final : public IQKFile, public CQKSingleLock {
public:
    CQKFile();
    CQKFile(const wchar_t* path, EQKMode mode);
    // The narrow path is UTF-8; a null path opens a temporary file.
    CQKFile(const char* path, EQKMode mode);
    ~CQKFile() override;

    bool IsOpen() const override;
    bool IsEOF() const override;
    QKULong GetLength() const override;
    QKULong Read(void* buffer, QKULong size, EQKDataType type) override;
    QKULong Write(const void* buffer, QKULong size, EQKDataType type) override;
    // Characters travel as UTF-8 in the file; in memory they are UTF-16
    // units, so a character beyond U+FFFF reads as two units.
    wint_t GetChar() override;
    bool UngetChar(wchar_t character) override;
    bool PutChar(wchar_t character) override;
    QKULong ReadString(wchar_t* buffer, QKULong maxCount) override;
    QKULong WriteString(const wchar_t* text) override;
    bool Flush() override;
    bool HasWriteFailed() const override;
    bool Seek(QKLong offset, EQKSeekPosition origin) override;
    QKULong Tell() const override;
    void Close() override;
    QKULong GetOpenMode() const override;
    std::optional<QKULong> GetRemainingLength() const override;

    bool Open(const wchar_t* path, EQKMode mode) override;
    const wchar_t* GetFileName() const override;
    bool SaveAs(const wchar_t* path) override;
    bool Remove() override;
    using IQKFile::Remove;
    // The owner is the file's only user: operations no longer lock.
    void SetUnshared();

private:
    class OperationGuard;
    explicit CQKFile(std::unique_ptr<IQKSyncObject> mutex);
    bool OpenTemporary(EQKMode mode);
    void CloseHandle();
    void ForgetTemporary();
    wint_t GetCharLocked();
    bool UngetCharLocked(wchar_t character);
    bool PutCharLocked(wchar_t character);
    bool PutCodePoint(char32_t codePoint);
    // The count written, noting a short write.
    QKULong Written(std::size_t written, std::size_t wanted) const;
    // Hands the waiting typed writes to the stream (a short write is noted).
    void SendPending() const;
    QKULong ReadWide(wchar_t* buffer, QKULong size);
    QKULong WriteWide(const wchar_t* buffer, QKULong size);
    QKULong MeasureLine();

    std::unique_ptr<IQKSyncObject> m_mutex;
    bool m_unshared = false;
    std::FILE* m_file = nullptr;
    std::optional<std::wstring> m_fileName;
    QKULong m_openMode = 0;
    // The second unit of a character beyond U+FFFF read by GetChar, and the
    // first unit of one that PutChar still waits to complete.
    wchar_t m_pendingLowSurrogate = 0;
    wchar_t m_pendingHighSurrogate = 0;
    // The file's size on disk as last asked, until this object writes again
    // (string readers ask before every string).
    mutable std::optional<long long> m_knownSize;
    // The typed writes waiting for the stream (made on the first one).
    mutable std::unique_ptr<unsigned char[]> m_pending;
    mutable std::size_t m_pendingSize = 0;
    mutable bool m_writeFailed = false;
};
