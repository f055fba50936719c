/*
 * Writes and reads nested blocks in a stream, where a header gives a block's type, its end and,
 * for extended blocks, links to a first child and a next sibling. Saving writes a provisional
 * header in BeginBlock and rewrites it in place once the end and links are known, so m_blocks
 * holds the blocks whose headers can still change. Loading uses the same stack for the enclosing
 * blocks, whose ends limit what may be read. A successful BeginBlock needs a matching EndBlock.
 * The search methods follow the links with a stack of their own.
 */
#include "CQKBlockSerializer.h"

#include <algorithm>
#include <cstdint>

#include "CQKArchException.h"
#include "IQKBaseFileStream.h"

CQKBlockSerializer::CQKBlockSerializer(IQKBaseFileStream* stream, bool storing)
    : m_stream(stream), m_storing(storing)
{
}

CQKBlockSerializer::~CQKBlockSerializer() = default;

QKLong CQKBlockSerializer::StreamPosition() const
{
    return m_stream == nullptr ? -1 : static_cast<QKLong>(m_stream->Tell());
}

bool CQKBlockSerializer::SeekTo(QKLong position)
{
    return m_stream != nullptr && m_stream->Seek(position, IQKBaseFile::spBegin);
}

void CQKBlockSerializer::SetError(EQKArchError error)
{
    // The first error stays, so failures that follow from it do not hide it.
    if (m_error == EQKArchError::None)
        m_error = error;
}

bool CQKBlockSerializer::BeginBlock(unsigned char type)
{
    if (m_stream == nullptr)
        return false;
    if (m_storing) {
        BlockInfo block;
        block.InitDefault(type, Position());
        // This header reserves the room that SaveBlockInfo later overwrites at block.start.
        block.Save(*m_stream);
        OpenSavingBlock(block);
        return true;
    }
    BlockInfo block;
    bool const complete = block.Load(*m_stream);
    // Reading nothing or meeting another type is no error: the stream goes back to the header, and
    // the caller can try a different type. The test comes before the completeness check, so
    // DamagedBlock is reported here only for a block of the wanted type.
    if (Position() == block.start || block.type != type) {
        SeekTo(block.start);
        return false;
    }
    if (!complete || !IsPlausible(block)) {
        SetError(EQKArchError::DamagedBlock);
        SeekTo(block.start);
        return false;
    }
    m_blocks.push_back(block);
    return true;
}

// The end must lie between the content's start and whatever encloses the
// block: the enclosing block's end and the end of the stream's data.
bool CQKBlockSerializer::IsPlausible(BlockInfo const& block) const
{
    std::int64_t const contentStart = block.ContentStart();
    if (block.start < 0 || block.end < contentStart)
        return false;
    if (!m_blocks.empty() && block.end > m_blocks.back().end)
        return false;
    // The stream stands just behind the header, so content from 20 to 120 needs 100 bytes
    // remaining. A stream that cannot tell its remaining length passes.
    auto const remaining = m_stream->GetRemainingLength();
    return !remaining || block.end - contentStart <= static_cast<std::int64_t>(*remaining);
}

void CQKBlockSerializer::EndBlock()
{
    if (m_storing) {
        CloseSavingBlock();
        return;
    }
    if (m_blocks.empty())
        return;
    JumpToEndBlock();
    m_blocks.pop_back();
}

void CQKBlockSerializer::JumpToEndBlock()
{
    if (m_storing || m_blocks.empty())
        return;
    // Moves forward only, over content the reader left unread.
    if (Position() < m_blocks.back().end)
        SeekTo(m_blocks.back().end);
}

void CQKBlockSerializer::CheckEndBlockBeforeRead(int byteCount)
{
    if (m_storing || m_blocks.empty())
        return;
    // With the block's end at 100 and the position at 96, four bytes pass and five throw. The sum
    // is made in 64 bits so that it cannot wrap.
    if (static_cast<std::int64_t>(Position()) + byteCount > m_blocks.back().end) {
        SetError(EQKArchError::BlockOverrun);
        throw CQKArchException(EQKArchError::BlockOverrun, 0);
    }
}

QKULong CQKBlockSerializer::GetStreamReadableLength() const
{
    if (m_stream == nullptr || !m_stream->IsOpen())
        return 0;
    std::int64_t const position = StreamPosition();
    std::int64_t readable = 0;
    if (auto const remaining = m_stream->GetRemainingLength())
        readable = *remaining;
    else
        readable = std::max<std::int64_t>(0, std::int64_t{m_stream->GetLength()} - position);
    return CutAtBlockEnd(position, readable);
}

bool CQKBlockSerializer::RefuseCount()
{
    SetError(EQKArchError::CountTooLarge);
    return false;
}

void CQKBlockSerializer::SaveBlockInfo(BlockInfo& block)
{
    if (m_stream == nullptr)
        return;
    QKLong const position = Position();
    SeekTo(block.start);
    block.Save(*m_stream);
    SeekTo(position);
}

BlockInfo* CQKBlockSerializer::GetTopExtendedBlock()
{
    auto const found = std::find_if(m_blocks.rbegin(), m_blocks.rend(),
                                     [](BlockInfo const& block) { return block.IsExtended(); });
    return found == m_blocks.rend() ? nullptr : &*found;
}

void CQKBlockSerializer::OpenSavingBlock(BlockInfo& block)
{
    if (block.IsExtended()) {
        if (BlockInfo* const top = GetTopExtendedBlock()) {
            if (top->closed) {
                // The previous extended block at this level: now complete.
                top->nextSibling = block.start;
                // Has to come before the erase, which invalidates top.
                SaveBlockInfo(*top);
                m_blocks.erase(m_blocks.begin() + (top - m_blocks.data()));
            } else {
                // The enclosing extended block: written when it is completed.
                top->firstChild = block.start;
            }
        }
    }
    m_blocks.push_back(block);
}

void CQKBlockSerializer::CloseSavingBlock()
{
    // Closed extended blocks stay on the stack until a sibling or the end of their parent settles
    // their links, so the block to close is the last one still open, not necessarily the top one.
    auto const open = std::find_if(m_blocks.rbegin(), m_blocks.rend(),
                                   [](BlockInfo const& block) { return !block.closed; });
    if (open == m_blocks.rend())
        return;
    // Turns the reverse iterator into an index: with three blocks and the last one open, 3 - 1 =
    // 2.
    auto const index = static_cast<std::size_t>(m_blocks.rend() - open) - 1;
    BlockInfo& block = m_blocks[index];
    block.closed = true;
    block.end = Position();
    if (!block.IsExtended()) {
        SaveBlockInfo(block);
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    // Its pending descendants have no further sibling to wait for.
    for (std::size_t i = index + 1; i < m_blocks.size(); ++i)
        SaveBlockInfo(m_blocks[i]);
    m_blocks.resize(index + 1);
}

// Writes the extended block left on top when neither a sibling nor a closing parent will follow to
// do it.
void CQKBlockSerializer::CloseBlockInfo()
{
    if (!m_storing || m_blocks.empty() || !m_blocks.back().IsExtended())
        return;
    SaveBlockInfo(m_blocks.back());
    m_blocks.pop_back();
}

QKLong CQKBlockSerializer::FindFirst(SEARCH_BLOCK_INFO* search)
{
    if (search == nullptr || m_stream == nullptr)
        return -1;
    search->stack.clear();
    BlockInfo block;
    if (!block.Load(*m_stream))
        return -1;
    search->lastStart = block.start;
    search->stack.push_back(block);
    if (block.type == search->type)
        return block.start;
    return FindNext(search);
}

bool CQKBlockSerializer::FollowLink(SEARCH_BLOCK_INFO& search, QKLong link)
{
    // A link must lead forward, past the last header read, so damaged links cannot send the search
    // round in a circle.
    if (link < static_cast<std::int64_t>(search.lastStart) + BlockInfo::kExtendedHeaderSize || !SeekTo(link))
        return false;
    BlockInfo block;
    if (!block.Load(*m_stream))
        return false;
    search.lastStart = block.start;
    search.stack.push_back(block);
    return true;
}

// Walks the tree depth first, child before sibling. A link is removed from the stacked copy as it
// is followed, so it is used once, and a block without links left is popped. The state stays in
// search, which lets the next call go on from the block just found; a broken link empties the
// stack and ends the search.
QKLong CQKBlockSerializer::FindNext(SEARCH_BLOCK_INFO* search)
{
    if (search == nullptr || m_stream == nullptr)
        return -1;
    while (!search->stack.empty()) {
        BlockInfo& top = search->stack.back();
        QKLong link = -1;
        if (top.firstChild != -1)
            std::swap(link, top.firstChild);
        else if (top.nextSibling != -1)
            std::swap(link, top.nextSibling);
        if (link == -1) {
            search->stack.pop_back();
            continue;
        }
        if (!FollowLink(*search, link)) {
            SetError(EQKArchError::DamagedBlock);
            search->stack.clear();
            return -1;
        }
        if (search->stack.back().type == search->type)
            return search->stack.back().start;
    }
    return -1;
}
