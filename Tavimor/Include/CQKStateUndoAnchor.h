#pragma once
// Where undo commands find an undoable object: a shared block holding the
// object's address, cleared when the object dies, so that a command that
// outlives its object does nothing. Every object a step makes or changes
// takes one, and every switch of a step holds it: a paste of thousands of
// drawings makes hundreds of thousands. So the block is two words from the
// small-block pool with a plain count, where a shared pointer took a
// control block of four words and a locked count for every switch.
//
// An object, its anchor and the commands that hold it are used by one
// thread at a time (the one its kernel runs on), as the rest of the undo
// records are.

#include "QKSmallBlockPool.h"

#include <cstdint>
#include <utility>

class CQKStateUndoObject;

class CQKStateUndoAnchor {
public:
    CQKStateUndoAnchor() = default;
    explicit CQKStateUndoAnchor(CQKStateUndoObject* object) : m_pBlock(new Block{object, 1}) {}
    CQKStateUndoAnchor(CQKStateUndoAnchor const& other) : m_pBlock(other.m_pBlock)
    {
        if (m_pBlock != nullptr)
            ++m_pBlock->uses;
    }
    CQKStateUndoAnchor(CQKStateUndoAnchor&& other) noexcept : m_pBlock(std::exchange(other.m_pBlock, nullptr)) {}
    CQKStateUndoAnchor& operator=(CQKStateUndoAnchor other) noexcept
    {
        std::swap(m_pBlock, other.m_pBlock);
        return *this;
    }
    ~CQKStateUndoAnchor()
    {
        if (m_pBlock != nullptr && --m_pBlock->uses == 0)
            delete m_pBlock;
    }

    explicit operator bool() const { return m_pBlock != nullptr; }
    // The object, or null once it has been destroyed; the object clears it
    // through this reference. Only for an anchor that holds a block.
    CQKStateUndoObject*& operator*() const { return m_pBlock->object; }

private:
    struct Block {
        CQKStateUndoObject* object;
        std::uint32_t uses;

        QK_SMALL_BLOCK_POOLED
    };

    Block* m_pBlock = nullptr;
};
