/*
 * Opens the older format's archive over a file or a caller's memory and reads its length-prefixed
 * texts. A text's length passes CheckLength before a buffer is made, so a damaged length costs no
 * memory.
 */
#include "CArch.h"

namespace {

// What an archive over no bytes reads: the framework's memory archive makes
// a buffer of its own for a null one.
unsigned char g_noBytes = 0;

CQKArch::EQKStoreMode StoreMode(CArch::Mode mode)
{
    return mode == CArch::load ? CQKArch::smLoad : CQKArch::smStore;
}

}  // namespace

CArch::CArch(char const* path, Mode mode) : CQKArch(path, StoreMode(mode)), m_path(path), m_loading(mode == load) {}

CArch::CArch(void* block, int length, Mode mode)
    : CQKArch(block != nullptr ? block : &g_noBytes, static_cast<QKULong>(block != nullptr && length > 0 ? length : 0),
              StoreMode(mode)),
      m_loading(mode == load)
{
}

bool CArch::CheckLength(std::int32_t length)
{
    return length >= 0 && CheckCountBeforeRead(static_cast<QKULong>(length), 1);
}

CArch& operator>>(CArch& archive, CString& text)
{
    std::int32_t length = 0;
    archive >> length;
    if (length <= 0 || !archive.CheckLength(length))
        return archive;
    // The bytes go into a local string first, so the caller's text keeps its old value when no
    // buffer can be had.
    CString read;
    char* buffer = read.GetBuffer(length);
    if (buffer == nullptr)
        return archive;
    archive.Read(buffer, static_cast<QKULong>(length), IQKBaseFile::dtBytes);
    read.ReleaseBuffer(length);
    text = read;
    return archive;
}

CArch& operator<<(CArch& archive, CString&)
{
    return archive;
}
