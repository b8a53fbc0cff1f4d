// Posted window messages through the Qt event loop: a message to a window id becomes
// a queued event for the receiver registered under that id, delivered later on the
// user-interface thread. Messages to unknown windows (the controller, which does not
// run here) are dropped. Each delivery is guarded (platform/runtime/guarded_call.h).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/runtime/messages.h"

class TQtMessagePort : public IMessagePort {
public:
    using Receiver = std::function<void(const TPostedMessage&)>;
    TQtMessagePort();
    ~TQtMessagePort() override;
    // `window` (optional) is what BringToFront raises.
    void Register(TWindowId id, Receiver receiver, QWidget* window = nullptr);
    void Unregister(TWindowId id);
    void Post(const TPostedMessage& m) override;
    void BringToFront(TWindowId id) override;

private:
    class TDeliverer;
    struct TEntry {
        Receiver receiver;
        QPointer<QWidget> window;
    };
    void deliver(const TPostedMessage& m);
    std::map<TWindowId, TEntry> fReceivers;
    std::unique_ptr<QObject> fDeliverer;
};
