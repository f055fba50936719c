#pragma once
// The XML archive's writing half: an indented UTF-8 XML file written
// element by element. One tab per open element at the start of a line,
// none directly after the declaration; numbers in the "C" form whatever the
// user's locale; text escaped and stripped of what XML 1.0 forbids.
//
// The file is written through a safe save: the bytes go to a temporary file
// beside the target, and Close renames it over the target only when every
// byte was written and synced. A failed write (a full disk) makes Close
// fail and leaves the previous file as it was.
//
// Errors are collected as text ("Error: <text>" entries) and, when a log is
// asked for, copied to it (see CXmlArchLog).

#include "CXmlArchLog.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CQKSafeFileSave;

class CNewXmlArch {
public:
    enum ErrCode {
        errNone = 0,
        errTerminated = 1,
        errCreateObject = 2,
        errAllocate = 3,
        errLoadLibrary = 4,
        errInitialization = 5,
        errOpenFile = 6,
        errProcessCommand = 7,
        errParsing = 8,
        errTypeMismatch = 9,
        errDuplicate = 10,
        errMisplaced = 11,
        errMissingAttribute = 12,
        errUnknown = 13,
    };
    enum StoreMode { modeNone = -1, modeStoring = 0, modeLoading = 1 };

    // Longest indentation written, in tabs.
    static constexpr unsigned kMaxTabs = 256;
    static constexpr std::size_t kBase64Piece = 100;

    CNewXmlArch();
    ~CNewXmlArch();
    CNewXmlArch(CNewXmlArch const&) = delete;
    CNewXmlArch& operator=(CNewXmlArch const&) = delete;

    // Only storing is built: the archive writes. False (error 6) when the
    // file cannot be made (a folder, a device, no right to write there).
    bool Open(std::wstring const& path, StoreMode mode, bool createLog);
    // Renames the written file over the target; false when anything could
    // not be written (the target then keeps its previous contents).
    bool Close();
    // Drops what was written; the target is not touched.
    void Abort();

    bool IsOpen() const { return m_save != nullptr; }
    bool IsStoring() const { return m_mode == modeStoring; }
    std::wstring const& GetFileName() const { return m_fileName; }
    ErrCode GetErrorCode() const { return m_error; }
    std::wstring const& GetErrors() const { return m_errors; }

    // Errors. A code above 13 counts as 13; 0 clears the code.
    ErrCode AddError(ErrCode code);
    ErrCode AddError(std::wstring const& text);
    static wchar_t const* ErrorText(ErrCode code);

    // The log: an empty name takes the open file's name.
    void CreateLog(std::wstring const& name);
    void CloseLog();
    CXmlArchLog const& GetLog() const { return m_log; }

    // Writing.
    CNewXmlArch& operator<<(std::string_view text);
    void EndLn();
    void SaveTagBegin(std::string_view name);
    void SaveContextBegin();
    void SaveContextCdataBegin();
    void SaveTagEnd(std::string_view name);
    void SaveTagCdataEnd(std::string_view name);
    void SaveTagEnd();

    void SaveTagContext(bool value);
    void SaveTagContext(char value);
    void SaveTagContext(int value);
    void SaveTagContext(short value);
    void SaveTagContext(long value);
    void SaveTagContext(float value);
    void SaveTagContext(double value);
    // A colour: red in bits 0-7, green 8-15, blue 16-23, as RGB(r,g,b).
    void SaveTagContext(unsigned long colour);
    void SaveTagContext(char const* utf8);
    void SaveTagContext(wchar_t const* text);
    void SaveTagContext(std::wstring const& text);
    // Base64, each piece of 100 bytes encoded on its own.
    void SaveTagContext(void const* bytes, std::size_t size);
    void SaveTagCdataContext(std::wstring_view text);

    template <typename Value>
    void SaveTagAttribute(std::string_view name, Value const& value)
    {
        if (name.empty())
            return;
        BeginAttribute(name);
        SaveTagContext(value);
        EndAttribute();
    }
    void SaveTagAttribute(std::string_view name, void const* bytes, std::size_t size);

    template <typename Value>
    void SaveTag(std::string_view name, Value const& value)
    {
        if (name.empty())
            return;
        SaveTagBegin(name);
        SaveContextBegin();
        SaveTagContext(value);
        SaveTagEnd(name);
    }
    void SaveTag(std::string_view name, void const* bytes, std::size_t size);
    void SaveCdataTag(std::string_view name, std::wstring_view text);

    unsigned GetWriterLevel() const { return m_level; }

private:
    std::string_view MakeTabs();
    void Put(std::string_view bytes);
    void PutText(std::wstring_view text);
    void Flush();
    void BeginAttribute(std::string_view name);
    void EndAttribute();
    void AppendEntry(std::wstring const& text);

    std::wstring m_fileName;
    StoreMode m_mode = modeNone;
    std::unique_ptr<CQKSafeFileSave> m_save;
    std::string m_pending;
    bool m_writeFailed = false;
    bool m_lineStart = false;
    bool m_inAttribute = false;
    unsigned m_level = 0;
    ErrCode m_error = errNone;
    std::wstring m_errors;
    CXmlArchLog m_log;
};
