// The suite lock ("Velmorian Tools mutex"): a lock file in the user's runtime folder,
// held while a tool of the suite runs. A stale lock of a crashed program is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class TSuiteLock {
public:
    // The lock file in $XDG_RUNTIME_DIR (or the private temporary folder without one).
    static QString DefaultPath();
    explicit TSuiteLock(QString path = DefaultPath());
    ~TSuiteLock();
    // True when this process now holds the lock; false when another tool holds it.
    bool TryLock();
    bool IsLocked() const { return fLock && fLock->isLocked(); }
    const QString& Path() const { return fPath; }

private:
    QString fPath;
    std::unique_ptr<QLockFile> fLock;
};
