#pragma once
// A wide text that its copies share with a count. A text is never changed
// in place (assigning puts another one), so every holder sees what it was
// given. A page holds some texts more than once: a topic's note tip lies
// in its note button on the map and in its note cell in the outline, and
// each took a block of its own for the same few words. One word; an empty
// text takes no block, and empty and absent are equal.

#include <atomic>
#include <string>
#include <utility>

#include "QKSmallBlockPool.h"

class CQKSharedText {
public:
    CQKSharedText() = default;
    explicit CQKSharedText(std::wstring text) : m_block(text.empty() ? nullptr : new Block(std::move(text))) {}
    CQKSharedText(CQKSharedText const& other) : m_block(Share(other.m_block)) {}
    CQKSharedText(CQKSharedText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    CQKSharedText& operator=(CQKSharedText const& other)
    {
        if (m_block != other.m_block) {
            Block* const shared = Share(other.m_block);
            LetGo(m_block);
            m_block = shared;
        }
        return *this;
    }
    CQKSharedText& operator=(CQKSharedText&& other) noexcept
    {
        if (this != &other) {
            LetGo(m_block);
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    ~CQKSharedText() { LetGo(m_block); }

    std::wstring const& Get() const { return m_block != nullptr ? m_block->text : Empty(); }
    bool IsEmpty() const { return m_block == nullptr; }
    // Whether both hold the same block (both empty counts too).
    bool SharesWith(CQKSharedText const& other) const { return m_block == other.m_block; }

    bool operator==(CQKSharedText const& other) const { return m_block == other.m_block || Get() == other.Get(); }
    bool operator!=(CQKSharedText const& other) const { return !(*this == other); }

private:
    struct Block {
        explicit Block(std::wstring from) : text(std::move(from)) {}
        // Atomic, so sharing stays sound whichever thread copies a holder.
        std::atomic<long> uses{1};
        std::wstring const text;
        QK_SMALL_BLOCK_POOLED
    };

    static std::wstring const& Empty()
    {
        static std::wstring const none;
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
