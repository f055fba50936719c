/*
 * Keeps two raw, non-owning links in step: a listener is in a broadcaster's list exactly while its
 * back pointer names that broadcaster. AddListener and RemoveListener change both sides together,
 * and each destructor clears the other side's link.
 */
#pragma once
// A minimal observer pair over a tag type: the broadcaster keeps its
// listeners in registration order, each listener knows its broadcaster, and
// whichever dies first unlinks the pair.

#include <algorithm>
#include <vector>

template <class Tag>
class CObserverListener;

template <class Tag>
class CObserverBroadcaster {
public:
    CObserverBroadcaster() = default;
    CObserverBroadcaster(CObserverBroadcaster const&) = delete;
    CObserverBroadcaster& operator=(CObserverBroadcaster const&) = delete;
    virtual ~CObserverBroadcaster()
    {
        // Clears the links directly, since RemoveListener would erase from the vector being
        // walked.
        for (CObserverListener<Tag>* l : m_listeners)
            l->m_pBroadcaster = nullptr;
    }

    // Ignores null and a listener already registered.
    void AddListener(CObserverListener<Tag>* l)
    {
        if (l == nullptr || std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
            return;
        // A listener has one broadcaster at a time, so adding it here first takes it off the
        // other's list.
        if (l->m_pBroadcaster != nullptr && l->m_pBroadcaster != this)
            l->m_pBroadcaster->RemoveListener(l);
        m_listeners.push_back(l);
        l->m_pBroadcaster = this;
    }

    void RemoveListener(CObserverListener<Tag>* l)
    {
        if (l == nullptr)
            return;
        auto found = std::find(m_listeners.begin(), m_listeners.end(), l);
        // A listener registered elsewhere keeps its link.
        if (found == m_listeners.end())
            return;
        m_listeners.erase(found);
        l->m_pBroadcaster = nullptr;
    }

    // The live list, not a copy: adding or removing listeners while iterating over it invalidates
    // the iterators.
    std::vector<CObserverListener<Tag>*> const& GetListeners() const { return m_listeners; }

private:
    std::vector<CObserverListener<Tag>*> m_listeners;
};

template <class Tag>
class CObserverListener {
public:
    CObserverListener() = default;
    // A copied back pointer would name a broadcaster that does not list the copy.
    CObserverListener(CObserverListener const&) = delete;
    CObserverListener& operator=(CObserverListener const&) = delete;
    virtual ~CObserverListener()
    {
        if (m_pBroadcaster != nullptr)
            m_pBroadcaster->RemoveListener(this);
    }

    CObserverBroadcaster<Tag>* GetBroadcaster() const { return m_pBroadcaster; }

private:
    friend class CObserverBroadcaster<Tag>;
    CObserverBroadcaster<Tag>* m_pBroadcaster = nullptr;
};
