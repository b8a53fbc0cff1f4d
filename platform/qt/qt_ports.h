// The window-system ports (platform/runtime/window_ports.h) over Qt: file choosers,
// the event pump, the clipboard, the desktop and the printer.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/runtime/window_ports.h"

class TQtFileChooser : public IFileChooser {
public:
    explicit TQtFileChooser(QWidget* parent = nullptr) : fParent(parent) {}
    std::optional<std::u16string> ChooseFileToOpen(const TFileChoice& c) override;
    std::optional<std::u16string> ChooseFileToSave(const TFileChoice& c) override;
    std::optional<std::u16string> ChooseFolder(const TFileChoice& c) override;

private:
    QWidget* fParent;
};

// Processes the pending events once; installed as the runtime layer's yield.
class TQtEventPump : public IEventPump {
public:
    void ProcessEvents() override;
};

class TQtClipboard : public IClipboard {
public:
    void SetText(const std::u16string& text) override;
    std::u16string Text() const override;
};

// Opens files and addresses through the desktop's associations (no shell involved).
class TQtDesktop : public IDesktop {
public:
    bool OpenFile(const std::u16string& path) override;
    bool OpenUrl(const std::u16string& url) override;
};

// Prints through the print dialog, or straight into a PDF file when one is named
// (tests, and printing to a file).
class TQtPrinter : public IPrinter {
public:
    explicit TQtPrinter(QWidget* parent = nullptr, QString pdfFile = {})
        : fParent(parent), fPdfFile(std::move(pdfFile)) {}
    bool PrintText(const std::u16string& title, const std::u16string& text) override;

private:
    QWidget* fParent;
    QString fPdfFile;
};
