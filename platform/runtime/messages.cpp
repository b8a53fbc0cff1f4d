/*
 * Holds posted messages for receivers registered in this process until DeliverAll hands them over;
 * PostMessage goes through the installed port, or this queue when none is set.
 */
#include "platform/runtime/messages.h"

void TLocalMessageQueue::Post(const TPostedMessage& m) {
    if (m.to != 0 && fReceivers.count(m.to)) fQueue.push_back(m);
}

size_t TLocalMessageQueue::DeliverAll() {
    size_t n = 0;
    while (!fQueue.empty()) {
        const TPostedMessage m = fQueue.front();
        fQueue.pop_front();
        auto it = fReceivers.find(m.to);
        // Looked up again because the receiver may have been unregistered since Post; its message
        // is then dropped and not counted.
        if (it != fReceivers.end()) {
            it->second(m);
            ++n;
        }
    }
    return n;
}

namespace Vm_messages {
namespace {
IMessagePort*& current() {
    static IMessagePort* p = nullptr;
    return p;
}
}  // namespace

TLocalMessageQueue& LocalQueue() {
    static TLocalMessageQueue q;
    return q;
}
IMessagePort& Port() { return current() ? *current() : LocalQueue(); }
void SetPort(IMessagePort* port) { current() = port; }
void PostMessage(TWindowId to, uint32_t msg, uint64_t wParam, int64_t lParam) {
    Port().Post({to, msg, wParam, lParam});
}
}  // namespace Vm_messages
