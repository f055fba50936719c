#pragma once
// Fields of an undo record that record copies share until one of them is
// written. A layout moves every topic already on a side of the page for
// each main topic added, and each move copies the moved drawing's record
// into the undo step; what a move writes (the origin) lies in the record's
// bases, while a drawing's own fields (texts, sizes, lists of lines and
// zones) stay as they were. Kept here, a copy takes one pointer for them,
// and the version before and after a move hold the same block.
//
// A block is never changed while another record holds it: Change() copies
// it first (copy on first write). An empty holder stands for the default
// fields and takes no block. The fields class names what it compares in
// Own(), as the records do.
//
// A reference the object manager registers for rebinding while a record is
// read points into the block Change() answered; a read makes its records
// afresh and copies none of them before the references are bound, so that
// block is still the record's own when they are.

#include <atomic>
#include <utility>

#include "QKSmallBlockPool.h"

template <class Fields>
class TQKDSharedFields {
public:
    TQKDSharedFields() = default;
    TQKDSharedFields(TQKDSharedFields const& other) : m_block(Share(other.m_block)) {}
    TQKDSharedFields(TQKDSharedFields&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    TQKDSharedFields& operator=(TQKDSharedFields const& other)
    {
        if (m_block != other.m_block) {
            Block* const shared = Share(other.m_block);
            LetGo(m_block);
            m_block = shared;
        }
        return *this;
    }
    TQKDSharedFields& operator=(TQKDSharedFields&& other) noexcept
    {
        if (this != &other) {
            LetGo(m_block);
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    ~TQKDSharedFields() { LetGo(m_block); }

    Fields const& Get() const { return m_block != nullptr ? m_block->fields : Default(); }
    // The fields for a change: a block another holder shares is copied
    // first, so the other holder keeps what it had.
    Fields& Change()
    {
        if (m_block == nullptr) {
            m_block = new Block();
        } else if (m_block->uses.load(std::memory_order_acquire) > 1) {
            Block* const own = new Block(m_block->fields);
            LetGo(m_block);
            m_block = own;
        }
        return m_block->fields;
    }
    // Whether both hold the same block (both empty counts too).
    bool SharesWith(TQKDSharedFields const& other) const { return m_block == other.m_block; }
    // Whether a block is held (an empty holder stands for the default fields).
    bool HoldsBlock() const { return m_block != nullptr; }

    bool operator==(TQKDSharedFields const& other) const
    {
        return m_block == other.m_block || Get().Own() == other.Get().Own();
    }

private:
    struct Block {
        Block() = default;
        explicit Block(Fields const& from) : fields(from) {}
        // Atomic, so sharing stays sound whichever thread copies a record.
        std::atomic<long> uses{1};
        Fields fields;
        // Blocks come and go with the records of a layout's steps.
        QK_SMALL_BLOCK_POOLED
    };

    static Fields const& Default()
    {
        static Fields const none;
        return none;
    }
    static Block* Share(Block* block)
    {
        if (block != nullptr)
            block->uses.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
    static void LetGo(Block* block)
    {
        if (block != nullptr && block->uses.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete block;
    }

    Block* m_block = nullptr;
};
