// Linking and unlinking of signal handlers and their owning connections.
#include "ormund/sigslot.h"

#include "ormund/assert.h"

namespace {

// The consistency checks name the fields as the design does, without the member prefix.
void check(bool ok, const char* expr, int line)
{
    if (!ok) {
        assertionFailed(expr, "sigslot", line);
    }
}

}  // namespace

SignalHandler::~SignalHandler()
{
    check(m_prev != nullptr, "prev", __LINE__);
    check(m_next == nullptr || m_next->m_prev == &m_next, "next->prev == &next", __LINE__);
    if (m_next != nullptr) {
        // The successor takes over the address of the link that pointed here, so the first handler
        // and a middle one unlink by the same steps, with no case for the head.
        m_next->m_prev = m_prev;
    }
    *m_prev = m_next;
    // The owning connection's word becomes null here, so its own destructor does not delete this
    // handler again.
    if (m_backlink != nullptr) {
        check(*m_backlink == this, "*backlink == this", __LINE__);
        *m_backlink = nullptr;
    }
}

SignalBase::~SignalBase()
{
    // Each handler's destructor writes its successor into m_head, which is what moves this loop
    // on.
    while (m_head != nullptr) {
        delete m_head;
    }
}

SignalHandler* SignalBase::link(SignalHandler* h)
{
    h->m_prev = &m_head;
    h->m_next = m_head;
    if (m_head != nullptr) {
        m_head->m_prev = &h->m_next;
    }
    m_head = h;
    return h;
}

SignalConnection::SignalConnection(SignalHandler* handler) : m_handler(handler)
{
    if (handler != nullptr) {
        check(handler->m_backlink == nullptr, "handler->backlink == 0", __LINE__);
        handler->m_backlink = &m_handler;
    }
}

SignalConnection::~SignalConnection()
{
    delete m_handler;
}

SignalConnection& SignalConnection::operator=(SignalHandler* handler)
{
    // Without this return, the delete below would destroy the very handler being adopted.
    if (handler == m_handler) {
        return *this;
    }
    delete m_handler;
    // A deleted handler has already nulled m_handler through its backlink.
    check(m_handler == nullptr, "handler == 0", __LINE__);
    if (handler != nullptr) {
        check(handler->m_backlink == nullptr, "handler->backlink == 0", __LINE__);
        handler->m_backlink = &m_handler;
    }
    m_handler = handler;
    return *this;
}
