/*
 * Carries out the runtime layer's window requests with Qt, converting between UTF-16 strings and
 * QString at each call. The file choosers share one path: build a start location, run a Qt dialog,
 * then turn its result into an optional. The other ports pass the request to Qt and hand its
 * result back.
 */
#include "platform/qt/qt_ports.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include "platform/qt/qt_strings.h"

namespace {
std::optional<std::u16string> chosen(const QString& s) {
    // Qt's file dialogs return an empty string on cancel, so empty means "nothing chosen".
    if (s.isEmpty()) return std::nullopt;
    return FromQ(s);
}
// Folder "/a" and name "b.txt" give "/a/b.txt". With no folder the name stands alone, since a
// leading '/' would point it at the root.
QString startAt(const TFileChoice& c) {
    if (c.name.empty()) return ToQ(c.folder);
    if (c.folder.empty()) return ToQ(c.name);
    return ToQ(c.folder) + QLatin1Char('/') + ToQ(c.name);
}
}  // namespace

std::optional<std::u16string> TQtFileChooser::ChooseFileToOpen(const TFileChoice& c) {
    return chosen(QFileDialog::getOpenFileName(fParent, ToQ(c.caption), startAt(c), ToQ(c.filter)));
}

std::optional<std::u16string> TQtFileChooser::ChooseFileToSave(const TFileChoice& c) {
    return chosen(QFileDialog::getSaveFileName(fParent, ToQ(c.caption), startAt(c), ToQ(c.filter)));
}

std::optional<std::u16string> TQtFileChooser::ChooseFolder(const TFileChoice& c) {
    return chosen(QFileDialog::getExistingDirectory(fParent, ToQ(c.caption), ToQ(c.folder)));
}

void TQtEventPump::ProcessEvents() { QCoreApplication::processEvents(); }

void TQtClipboard::SetText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(ToQ(text));
}

std::u16string TQtClipboard::Text() const { return FromQ(QGuiApplication::clipboard()->text()); }

bool TQtDesktop::OpenFile(const std::u16string& path) {
    // fromLocalFile keeps '#' or '?' as part of the path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(path)));
}

bool TQtDesktop::OpenUrl(const std::u16string& url) {
    // StrictMode rejects malformed addresses instead of repairing them. QUrl lowercases the
    // scheme, so "HTTPS" passes too.
    const QUrl u(ToQ(url), QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != "https" && u.scheme() != "http")) return false;
    return QDesktopServices::openUrl(u);
}

bool TQtPrinter::PrintText(const std::u16string& title, const std::u16string& text) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(ToQ(title));
    if (!fPdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fPdfFile);
    } else {
        QPrintDialog dialog(&printer, fParent);
        // A cancelled dialog returns false, just as a printer error does.
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    QTextDocument doc;
    doc.setPlainText(ToQ(text));
    doc.print(&printer);
    return printer.printerState() != QPrinter::Error;
}
