#include "platform/qt/suite_lock.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/runtime/globals.h"

QString TSuiteLock::DefaultPath() {
    // Without a runtime folder the private temporary folder (made at start-up) holds it.
    QString folder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                         ? QString()
                         : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QString::fromStdString(Velmor_paths::my_temp_path());
    return QDir(folder).filePath(QStringLiteral("Velmorian Tools mutex.lock"));
}

TSuiteLock::TSuiteLock(QString path) : fPath(std::move(path)) {}

TSuiteLock::~TSuiteLock() {
    if (IsLocked()) fLock->unlock();
}

bool TSuiteLock::TryLock() {
    if (IsLocked()) return true;
    fLock = std::make_unique<QLockFile>(fPath);
    fLock->setStaleLockTime(0);  // only a dead owner makes the lock stale
    return fLock->tryLock(0);
}
