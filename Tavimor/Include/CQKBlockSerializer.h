#pragma once
// Typed, nested blocks inside a stream. A writer wraps a run of data in a
// block whose header records where the block ends, so that a reader can
// check the type before reading, skip the unread rest of a block, refuse to
// read past its end, and search for blocks of a type without understanding
// the data between them. Extended blocks (type below 100) also link to their
// first extended child and their next extended sibling; the search walks
// those links.
//
// The serializer also carries the error state of a read: the first error
// that the serializer or any reader reported (SetError), kept until
// ClearError. Loaders test HasError() when a load ends.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BlockInfo.h"
#include "CQKMemoryFile.h"
#include "EQKArchError.h"
#include "QKTypes.h"

class IQKBaseFileStream;

class CQKBlockSerializer {
public:
    struct SEARCH_BLOCK_INFO {
        unsigned char type = 0;
        std::vector<BlockInfo> stack;
        // Start of the header loaded last; every link followed must lead
        // beyond it, so a damaged stream cannot make the search loop.
        QKLong lastStart = -1;
    };

    // The stream is not owned.
    CQKBlockSerializer(IQKBaseFileStream* stream, bool storing);
    CQKBlockSerializer(CQKBlockSerializer const&) = delete;
    CQKBlockSerializer& operator=(CQKBlockSerializer const&) = delete;
    virtual ~CQKBlockSerializer();

    // Writing: opens a block here; always true. Reading: true and the
    // position at the block's content when the header here has this type;
    // otherwise false with the position unchanged (a damaged header of the
    // right type also sets DamagedBlock).
    virtual bool BeginBlock(unsigned char type);
    // Ends the innermost block; reading continues after it.
    virtual void EndBlock();
    // Reading: moves to the end of the innermost block without ending it.
    virtual void JumpToEndBlock();
    // The position of the next header of the searched type, or -1. The
    // caller stands on a header; a found block is read by seeking to the
    // position and calling BeginBlock.
    virtual QKLong FindFirst(SEARCH_BLOCK_INFO* search);
    virtual QKLong FindNext(SEARCH_BLOCK_INFO* search);
    // Reading guard: when `byteCount` more bytes would pass the innermost
    // block's end, sets BlockOverrun and throws CQKArchException (code 0).
    virtual void CheckEndBlockBeforeRead(int byteCount);
    // Writes the block's header at its start and comes back.
    virtual void SaveBlockInfo(BlockInfo& block);
    virtual void OpenSavingBlock(BlockInfo& block);
    virtual void CloseSavingBlock();
    // Completes the last pending header; archives call it when closed.
    virtual void CloseBlockInfo();
    // The innermost extended block of the list (open or closed), or null.
    virtual BlockInfo* GetTopExtendedBlock();

    bool IsStoring() const { return m_storing; }
    IQKBaseFileStream* GetStream() const { return m_stream; }
    // Open blocks, innermost last (while writing also the pending ones).
    std::vector<BlockInfo> const& GetBlocks() const { return m_blocks; }

    // Reading guard for counts: true when `count` items of `bytesPerItem`
    // bytes can still come, both from the stream and inside the innermost
    // block. Otherwise sets CountTooLarge and answers false; the reader then
    // allocates nothing and gives up. Always true when writing.
    bool CheckCountBeforeRead(QKULong count, QKULong bytesPerItem)
    {
        if (m_storing || std::uint64_t{count} * bytesPerItem <= GetReadableLength())
            return true;
        return RefuseCount();
    }
    // Bytes a reader can still take: the stream's remainder, cut at the
    // innermost block's end.
    QKULong GetReadableLength() const
    {
        if (m_readMemory == nullptr)
            return GetStreamReadableLength();
        if (!m_readMemory->IsOpen())
            return 0;
        return CutAtBlockEnd(Position(), m_readMemory->RemainingUnshared());
    }

    bool HasError() const { return m_error != EQKArchError::None; }
    EQKArchError GetError() const { return m_error; }
    // Keeps the first error; None is ignored.
    void SetError(EQKArchError error);
    void ClearError() { m_error = EQKArchError::None; }

protected:
    // The stream is this memory file, whose only user is this serializer's
    // owner: positions and lengths are taken from it directly. A page read
    // checks a million counts and record heads against them.
    void ReadDirectlyFrom(CQKMemoryFile const* memory) { m_readMemory = memory; }

private:
    QKLong Position() const
    {
        return m_readMemory != nullptr ? static_cast<QKLong>(m_readMemory->TellUnshared()) : StreamPosition();
    }
    QKLong StreamPosition() const;
    QKULong GetStreamReadableLength() const;
    QKULong CutAtBlockEnd(std::int64_t position, std::int64_t readable) const
    {
        if (!m_blocks.empty())
            readable = std::min<std::int64_t>(readable, std::max<std::int64_t>(0, m_blocks.back().end - position));
        return static_cast<QKULong>(readable);
    }
    bool RefuseCount();
    bool SeekTo(QKLong position);
    bool IsPlausible(BlockInfo const& block) const;
    // Loads the header at `link` and pushes it; false on damage.
    bool FollowLink(SEARCH_BLOCK_INFO& search, QKLong link);

    IQKBaseFileStream* m_stream;
    bool m_storing;
    EQKArchError m_error = EQKArchError::None;
    std::vector<BlockInfo> m_blocks;
    CQKMemoryFile const* m_readMemory = nullptr;
};
