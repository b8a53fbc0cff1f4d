/*
 * Queues messages as Qt events on one internal QObject and looks up the receiver again at
 * delivery. The map of receivers is therefore consulted twice, in Post and in deliver, and a
 * window may unregister in between.
 */
#include "platform/qt/qt_message_port.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/runtime/guarded_call.h"

namespace {
const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::User + 228);

class TPostedEvent : public QEvent {
public:
    // The message is copied into the event, since the caller's reference may be gone by delivery.
    explicit TPostedEvent(const TPostedMessage& m) : QEvent(kPostedMessageEvent), message(m) {}
    TPostedMessage message;
};
}  // namespace

class TQtMessagePort::TDeliverer : public QObject {
public:
    explicit TDeliverer(TQtMessagePort* port) : fPort(port) {}
    bool event(QEvent* e) override {
        // The type check is what makes the cast below valid; other events keep QObject's handling.
        if (e->type() != kPostedMessageEvent) return QObject::event(e);
        fPort->deliver(static_cast<TPostedEvent*>(e)->message);
        return true;
    }

private:
    TQtMessagePort* fPort;
};

TQtMessagePort::TQtMessagePort() : fDeliverer(std::make_unique<TDeliverer>(this)) {}
TQtMessagePort::~TQtMessagePort() = default;

void TQtMessagePort::Register(TWindowId id, Receiver receiver, QWidget* window) {
    // Registering an id again replaces its receiver and window.
    fReceivers[id] = {std::move(receiver), window};
}

void TQtMessagePort::Unregister(TWindowId id) { fReceivers.erase(id); }

void TQtMessagePort::Post(const TPostedMessage& m) {
    if (m.to == 0 || !fReceivers.count(m.to)) return;
    // Qt takes ownership of the event and deletes it after delivery, so it must come from the
    // heap.
    QCoreApplication::postEvent(fDeliverer.get(), new TPostedEvent(m));
}

void TQtMessagePort::deliver(const TPostedMessage& m) {
    auto it = fReceivers.find(m.to);
    if (it == fReceivers.end() || !it->second.receiver) return;  // unregistered meanwhile
    const Receiver receiver = it->second.receiver;  // the handler may unregister itself
    Vm_guard::Guarded("posted message", [&] { receiver(m); });
}

void TQtMessagePort::BringToFront(TWindowId id) {
    auto it = fReceivers.find(id);
    // The QPointer turns null when the widget is destroyed, so a late call does nothing.
    if (it == fReceivers.end() || !it->second.window) return;
    QWidget* w = it->second.window;
    w->show();
    w->raise();
    w->activateWindow();
}
