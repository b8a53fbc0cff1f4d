// Posted window messages: queued calls to in-process receivers identified by a
// window id. The window layer installs a port that delivers through its event
// loop; tests install a recording port. The default port queues messages for
// receivers registered in this process and drops those to unknown windows
// (the controller does not run here).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/runtime/globals.h"

constexpr uint32_t WM_USER = 0x0400;

struct TPostedMessage {
    TWindowId to = 0;
    uint32_t msg = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    bool operator==(const TPostedMessage&) const = default;
};

class IMessagePort {
public:
    virtual ~IMessagePort() = default;
    virtual void Post(const TPostedMessage& m) = 0;
    // Brings a window to the front (the progress window, the application).
    virtual void BringToFront(TWindowId) {}
};

// Receivers registered by window id; messages wait in a queue until delivered.
class TLocalMessageQueue : public IMessagePort {
public:
    using Receiver = std::function<void(const TPostedMessage&)>;
    void Register(TWindowId w, Receiver r) { fReceivers[w] = std::move(r); }
    void Unregister(TWindowId w) { fReceivers.erase(w); }
    void Post(const TPostedMessage& m) override;
    // Delivers everything queued (also what handlers post meanwhile); returns the count.
    size_t DeliverAll();

private:
    std::map<TWindowId, Receiver> fReceivers;
    std::deque<TPostedMessage> fQueue;
};

// Records every post; for tests.
class TRecordingMessagePort : public IMessagePort {
public:
    void Post(const TPostedMessage& m) override { posted.push_back(m); }
    void BringToFront(TWindowId w) override { broughtToFront.push_back(w); }
    std::vector<TPostedMessage> posted;
    std::vector<TWindowId> broughtToFront;
};

namespace Vm_messages {
IMessagePort& Port();
// Installs a port (not owned; null restores the default queue).
void SetPort(IMessagePort* port);
TLocalMessageQueue& LocalQueue();
void PostMessage(TWindowId to, uint32_t msg, uint64_t wParam, int64_t lParam);
}  // namespace Vm_messages
