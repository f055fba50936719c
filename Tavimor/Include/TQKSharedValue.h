#pragma once
// A value that copies of its holder share with a count until one of them
// changes it: Change() copies a block another holder shares first (copy on
// first write), so the other keeps what it had. An empty holder stands for
// the default value and takes no block; a holder is one word.
//
// Undo records keep fields no step writes this way (TQKDSharedFields), and
// texts held in several places one copy (CQKSharedText).

#include <atomic>
#include <utility>

#include "QKSmallBlockPool.h"

template <class Value>
class TQKSharedValue {
public:
    TQKSharedValue() = default;
    TQKSharedValue(TQKSharedValue const& other) : m_block(Share(other.m_block)) {}
    TQKSharedValue(TQKSharedValue&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    TQKSharedValue& operator=(TQKSharedValue const& other)
    {
        if (m_block != other.m_block) {
            Block* const shared = Share(other.m_block);
            LetGo(m_block);
            m_block = shared;
        }
        return *this;
    }
    TQKSharedValue& operator=(TQKSharedValue&& other) noexcept
    {
        if (this != &other) {
            LetGo(m_block);
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    ~TQKSharedValue() { LetGo(m_block); }

    Value const& Get() const { return m_block != nullptr ? m_block->value : Default(); }
    // The value for a change: a block another holder shares is copied
    // first, so the other holder keeps what it had.
    Value& Change()
    {
        if (m_block == nullptr) {
            m_block = new Block();
        } else if (m_block->uses.load(std::memory_order_acquire) > 1) {
            Block* const own = new Block(m_block->value);
            LetGo(m_block);
            m_block = own;
        }
        return m_block->value;
    }
    // Whether both hold the same block (both empty counts too).
    bool SharesWith(TQKSharedValue const& other) const { return m_block == other.m_block; }
    // Whether a block is held (an empty holder stands for the default value).
    bool HoldsBlock() const { return m_block != nullptr; }

private:
    struct Block {
        Block() = default;
        explicit Block(Value const& from) : value(from) {}
        // Atomic, so sharing stays sound whichever thread copies a holder.
        std::atomic<long> uses{1};
        Value value;
        // Blocks come and go with the records that hold them.
        QK_SMALL_BLOCK_POOLED
    };

    static Value const& Default()
    {
        static Value const none;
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
